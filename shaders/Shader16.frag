// Gradient map: the table's colour at texel l*255 (texel centres), l the
// BT.601 luma of src; the table's alpha is not read.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
float l=dot(texture2D(TextureSrc,TexCoord).rgb,vec3(0.299,0.587,0.114));
gl_FragColor=vec4(texture2D(TextureLayer,vec2(l*0.99609375+0.001953125,0.5)).rgb,1.0);
}
