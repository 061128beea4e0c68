// Skin smoothing: an edge-preserving blur over two rings of eight taps
// (about nRadius / 2 and nRadius texels out, the outer ring turned by half a
// step).  A tap's weight falls with its distance, with its colour difference
// from the centre (fThreshold) and with its own skin likeness (alpha); the
// blur is mixed in by fOpacity times the centre's skin likeness, then each
// channel goes through the curve image at texel round(v * 255).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fWidthStep,fHeightStep,fThreshold,fOpacity;
uniform int nRadius;
vec4 c;
float s,k,total;
vec3 sum;
// One ring of eight taps d texels out: the first in direction u, each next
// one turned by 45 degrees (no trigonometry per pixel).
void ring(float d,vec2 u){
for(int i=0;i<8;i++){
vec2 o=floor(u*d+0.5);
u=vec2(u.x-u.y,u.x+u.y)*0.707107;
vec4 n=texture2D(TextureSrc,TexCoord+o*vec2(fWidthStep,fHeightStep));
vec3 e=n.rgb-c.rgb;
float w=exp(s*dot(o,o)+k*dot(e,e))*n.a;
sum+=n.rgb*w;
total+=w;
}
}
void main(){
c=texture2D(TextureSrc,TexCoord);
float r=float(nRadius);
s=-2.0/max(r*r,1.0);
k=-0.5/max(fThreshold*fThreshold,1e-6);
sum=c.rgb;
total=1.0;
ring(floor(r/2.0+0.5),vec2(1.0,0.0));
ring(floor(r+0.5),vec2(0.92388,0.382683));
vec3 v=mix(c.rgb,sum/total,clamp(fOpacity*c.a,0.0,1.0));
vec3 x=(floor(v*255.0+0.5)+0.5)/256.0;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b,1.0);
}
