// Per-channel max of the centre and 8 directions out to nRadius
// steps (3 at most; 1: 3x3).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep;
uniform int nRadius;
vec3 at(vec2 o){return texture2D(TextureSrc,TexCoord+o).rgb;}
void main(){
vec3 m=at(vec2(0.));
for(int k=1;k<4;k++){
if(k>nRadius)break;
vec2 a=vec2(float(k)*fWidthStep,0.),b=vec2(0.,float(k)*fHeightStep);
m=max(m,max(max(at(a),at(-a)),max(at(b),at(-b))));
m=max(m,max(max(at(a+b),at(-a-b)),max(at(a-b),at(b-a))));
}
gl_FragColor=vec4(floor(m*255.+.5)/255.,1.);
}
