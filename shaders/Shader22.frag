// Colour blend: the hue and saturation of c = fColor[0..2] with the BT.601
// luma of src (c moved along the grey axis to that luma, and pulled back
// towards its grey where a channel leaves 0..1), mixed with src by
// fOpacity * fColor[3].
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fColor[4];
uniform float fOpacity;
void main(){
const vec3 w=vec3(0.299,0.587,0.114);
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 c=vec3(fColor[0],fColor[1],fColor[2]);
float l=dot(s,w);
vec3 r=c+(l-dot(c,w));
float n=min(min(r.r,r.g),r.b);
float x=max(max(r.r,r.g),r.b);
if(n<0.0)r=l+(r-l)*(l/(l-n));
if(x>1.0)r=l+(r-l)*((1.0-l)/(x-l));
gl_FragColor=vec4(clamp(mix(s,r,fOpacity*fColor[3]),0.0,1.0),1.0);
}
