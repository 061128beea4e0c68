// Edge-preserving blur along one axis: taps at -nRadius .. nRadius steps of
// (fWidthStep, fHeightStep), weighted by fKernel (tap i at index
// i + nRadius).  A tap whose largest channel difference from the centre
// exceeds fThreshold is left out and the weights of the others are
// renormalised, so edges stronger than the threshold stay sharp while noise
// below it is smoothed.  Levels are whole numbers of 1/255: the half-level
// margin keeps the decision off the rounding of the comparison.  A zero step
// reads the centre only and leaves the picture as it is.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep,fThreshold;
uniform int nRadius;
uniform float fKernel[21];
void main(){
vec2 st=vec2(fWidthStep,fHeightStep);
vec3 c=texture2D(TextureSrc,TexCoord).rgb;
float lim=fThreshold+0.5/255.0;
vec3 sum=vec3(0.0);
float ws=0.0;
for(int i=0;i<21;i++){
if(i>2*nRadius)break;
vec3 t=texture2D(TextureSrc,TexCoord+float(i-nRadius)*st).rgb;
vec3 d=abs(t-c);
if(max(d.r,max(d.g,d.b))<=lim){sum+=fKernel[i]*t;ws+=fKernel[i];}
}
gl_FragColor=vec4(ws>0.0?sum/ws:c,1.0);
}
