// Grey: BT.601 luma 0.299 R + 0.587 G + 0.114 B in R, G and B.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
void main(){
float l=dot(texture2D(TextureSrc,TexCoord).rgb,vec3(0.299,0.587,0.114));
gl_FragColor=vec4(l,l,l,1.0);
}
