// Curve: each channel v becomes that channel of the curve image's row 0 at
// texel v*255 (x at texel centres; y 0.25 reads row 0 of 1- and 2-row images).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
vec3 x=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.25)).r,texture2D(TextureLayer,vec2(x.g,0.25)).g,texture2D(TextureLayer,vec2(x.b,0.25)).b,1.0);
}
