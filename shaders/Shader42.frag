// Skin smoothing: an edge-preserving blur over two rings of eight taps, 2 and
// 4 texels out (nRadius / 2 and nRadius for the radius 4 the filter binds),
// the outer ring turned by half a step.  A tap's weight falls with its
// distance (scaled by nRadius), with its colour difference from the centre
// (fThreshold) and with its own skin likeness (alpha); the blur is mixed in
// by fOpacity times the centre's skin likeness, then each channel goes
// through the curve image at texel round(v * 255).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fWidthStep,fHeightStep,fThreshold,fOpacity;
uniform int nRadius;
vec4 c;
float s,k,total;
vec3 sum;
// One tap o texels from the centre.
void tap(vec2 o){
vec4 n=texture2D(TextureSrc,TexCoord+o*vec2(fWidthStep,fHeightStep));
vec3 e=n.rgb-c.rgb;
float w=exp(s*dot(o,o)+k*dot(e,e))*n.a;
sum+=n.rgb*w;
total+=w;
}
void main(){
c=texture2D(TextureSrc,TexCoord);
float r=float(nRadius);
s=-2.0/max(r*r,1.0);
k=-0.5/max(fThreshold*fThreshold,1e-6);
sum=c.rgb;
total=1.0;
// Radius 4: each ring's texels nearest to its 45 degree points, as constants
// (rounded per pixel they cost a tenth of the pass).
tap(vec2(2.0,0.0));tap(vec2(1.0,1.0));tap(vec2(0.0,2.0));tap(vec2(-1.0,1.0));
tap(vec2(-2.0,0.0));tap(vec2(-1.0,-1.0));tap(vec2(0.0,-2.0));tap(vec2(1.0,-1.0));
tap(vec2(4.0,2.0));tap(vec2(2.0,4.0));tap(vec2(-2.0,4.0));tap(vec2(-4.0,2.0));
tap(vec2(-4.0,-2.0));tap(vec2(-2.0,-4.0));tap(vec2(2.0,-4.0));tap(vec2(4.0,-2.0));
vec3 v=mix(c.rgb,sum/total,clamp(fOpacity*c.a,0.0,1.0));
vec3 x=(floor(v*255.0+0.5)+0.5)/256.0;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b,1.0);
}
