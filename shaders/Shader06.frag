// Grey: BT.601 luma 0.299 R + 0.587 G + 0.114 B in R, G and B, of the
// colour read as whole levels and rounded here (the target then has nothing
// left to round).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
void main(){
vec3 c=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5);
float l=floor(dot(c,vec3(0.299,0.587,0.114))+0.5)/255.0;
gl_FragColor=vec4(l,l,l,1.0);
}
