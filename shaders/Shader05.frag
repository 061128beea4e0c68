// Edge-preserving blur along one axis: taps at -nRadius .. nRadius steps of
// (fWidthStep, fHeightStep), weighted by fKernel (tap i at index
// i + nRadius) and by the tap's likeness to the centre: its largest channel
// difference from the centre, in levels, keeps the full weight up to half
// of fThreshold and falls linearly to nothing past fThreshold.  Edges
// stronger than the threshold stay sharp while noise below it is smoothed,
// and the soft fall keeps a level or two of sensor noise from switching a
// tap wholly in or out (which made the blurred picture jump from frame to
// frame).  A zero step reads the centre only and leaves the picture as it
// is.  The centre is read once.  Reads are taken as whole levels (a filtered
// read may carry a trace of its neighbour), and the result is rounded here,
// so the target has nothing left to round.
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
float fall=2.0/lim;
vec3 sum=vec3(0.0);
float ws=0.0;
for(int i=0;i<21;i++){
if(i>2*nRadius)break;
vec3 t=i==nRadius?c:floor(texture2D(TextureSrc,TexCoord+float(i-nRadius)*st).rgb*255.0+0.5);
vec3 d=abs(t-c);
float w=fKernel[i]*clamp((lim-max(d.r,max(d.g,d.b)))*fall,0.0,1.0);
sum+=w*t;
ws+=w;
}
gl_FragColor=vec4(floor((ws>0.0?sum/ws:c)+0.5)/255.0,1.0);
}
