// Levels: each channel v becomes that channel of the one-row table at texel
// v*255 (texel centres).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
vec3 x=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b,1.0);
}
