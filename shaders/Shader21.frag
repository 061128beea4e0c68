// Levels ramp: each channel v becomes that channel of the one-row ramp image
// at texel round(v*255) (texel centres).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
vec3 x=(floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5)+0.5)/256.0;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b,1.0);
}
