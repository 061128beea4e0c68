// Skin blur along one axis (fWidthStep, fHeightStep): taps -nRadius ..
// nRadius weighted by fKernel[0 .. 2 nRadius], each tap also by how close it
// is to the centre, 1 - (d / fThreshold)^2 for the mean channel difference
// d (0 from fThreshold on), so edges above the threshold stay.  The blurred
// colour replaces the centre by 0.4, up to 1.0 where the centre is a skin
// tone (its Cb, Cr near the skin cluster).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep,fThreshold;
uniform int nRadius;
uniform float fKernel[21];
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb;
int r=nRadius<0?0:(nRadius>10?10:nRadius);
float t=max(fThreshold,0.0001);
vec2 st=vec2(fWidthStep,fHeightStep);
vec3 sum=vec3(0.0);
float ws=0.0;
for(int i=0;i<21;i++){
if(i>2*r)break;
vec3 s=texture2D(TextureSrc,TexCoord+float(i-r)*st).rgb;
float d=dot(abs(s-c),vec3(1.0/3.0))/t;
float w=fKernel[i]*max(1.0-d*d,0.0);
sum+=s*w;
ws+=w;
}
vec3 b=ws>0.000001?sum/ws:c;
vec2 q=(vec2(dot(c,vec3(-0.168736,-0.331264,0.5)),dot(c,vec3(0.5,-0.418688,-0.081312)))-vec2(-0.12,0.13))/vec2(0.1,0.07);
float skin=1.0-smoothstep(0.5,1.0,length(q));
gl_FragColor=vec4(clamp(mix(c,b,0.4+0.6*skin),0.0,1.0),1.0);
}
