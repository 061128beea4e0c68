// Movie grade, first curve: each channel v becomes that channel of the
// 256 x 1 curve image at texel round(v*255) (texel centres), mixed with src
// by fOpacity.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 x=(floor(s*255.0+0.5)+0.5)/256.0;
vec3 c=vec3(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b);
gl_FragColor=vec4(mix(s,c,fOpacity),1.0);
}
