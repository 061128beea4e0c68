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
void main(){
vec4 c=texture2D(TextureSrc,TexCoord);
float r=float(nRadius);
float s=-2.0/max(r*r,1.0);
float k=-0.5/max(fThreshold*fThreshold,1e-6);
vec3 sum=c.rgb;
float total=1.0;
for(int j=1;j<=2;j++){
float d=floor(r*float(j)/2.0+0.5);
for(int i=0;i<8;i++){
float a=(float(i)+0.5*float(j-1))*0.785398;
vec2 o=floor(vec2(cos(a),sin(a))*d+0.5);
vec4 n=texture2D(TextureSrc,TexCoord+o*vec2(fWidthStep,fHeightStep));
vec3 e=n.rgb-c.rgb;
float w=exp(s*dot(o,o)+k*dot(e,e))*n.a;
sum+=n.rgb*w;
total+=w;
}
}
vec3 v=mix(c.rgb,sum/total,clamp(fOpacity*c.a,0.0,1.0));
vec3 x=(floor(v*255.0+0.5)+0.5)/256.0;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.5)).r,texture2D(TextureLayer,vec2(x.g,0.5)).g,texture2D(TextureLayer,vec2(x.b,0.5)).b,1.0);
}
