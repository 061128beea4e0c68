// Max of centre + 8 directions to nRadius<=3; h: fast max(m,v).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep;
uniform int nRadius;
vec3 at(vec2 o){return texture2D(TextureSrc,TexCoord+o).rgb;}
vec3 h(vec3 m,vec3 v){return m+max(v-m,0.);}
void main(){
vec3 m=at(vec2(0.));
for(int k=1;k<4;k++){
if(k>nRadius)break;
vec2 a=vec2(float(k)*fWidthStep,0.),b=vec2(0.,float(k)*fHeightStep);
m=h(m,h(h(at(a),at(-a)),h(at(b),at(-b))));
m=h(m,h(h(at(a+b),at(-a-b)),h(at(a-b),at(b-a))));
}
gl_FragColor=vec4(floor(m*255.+.5)/255.,1.);
}
