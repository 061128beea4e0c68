// Edge-preserving blur along one axis: taps at -nRadius .. nRadius steps of
// (fWidthStep, fHeightStep), weighted by fKernel (tap i at index
// i + nRadius).  A tap whose largest channel difference from the centre
// exceeds fThreshold is left out and the weights of the others are
// renormalised, so edges stronger than the threshold stay sharp while noise
// below it is smoothed.  A zero step reads the centre only and leaves the
// picture as it is.  The centre is read once.  Reads are taken as whole levels (a filtered read may
// carry a trace of its neighbour), the decision has half a level of margin,
// and the result is rounded here, so the target has nothing left to round.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep,fThreshold;
uniform int nRadius;
uniform float fKernel[21];
void main(){
vec2 st=vec2(fWidthStep,fHeightStep);
vec3 c=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5);
float lim=fThreshold*255.0+0.5;
vec3 sum=vec3(0.0);
float ws=0.0;
for(int i=0;i<21;i++){
if(i>2*nRadius)break;
vec3 t=i==nRadius?c:floor(texture2D(TextureSrc,TexCoord+float(i-nRadius)*st).rgb*255.0+0.5);
vec3 d=abs(t-c);
if(max(d.r,max(d.g,d.b))<=lim){sum+=fKernel[i]*t;ws+=fKernel[i];}
}
gl_FragColor=vec4(floor((ws>0.0?sum/ws:c)+0.5)/255.0,1.0);
}
