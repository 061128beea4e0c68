// Film: screen of the picture over itself, 1 - (1 - c)^2, mixed in by
// fScreenOpacity; then selective colour for each entry of nColorType.
//
// Selective colour ranges (nColorType): 1 reds, 2 yellows, 3 greens,
// 4 cyans, 5 blues, 6 magentas, 7 whites, 8 neutrals, 9 blacks; any other
// value selects nothing.  The share w of a pixel in its range:
//   reds   max(r - max(g, b), 0)   (greens, blues alike)
//   yellows max(min(r, g) - b, 0)  (cyans: low red, magentas: low green)
//   whites max(2 min - 1, 0), blacks max(1 - 2 max, 0),
//   neutrals max(1 - |max - 0.5| - |min - 0.5|, 0).
// fCMYKAdjust holds cyan, magenta, yellow and black amounts a in -1..1.
// Ink on a channel (cyan on red, magenta on green, yellow on blue) moves
// it by the fraction w |a| towards 0 for a > 0 (more ink) and towards 1 for
// a < 0 (less ink).  Black: the pixel's black 1 - max moves by the fraction
// w |k| towards 0 (k < 0) or 1 (k > 0), and all three channels shift by the
// change, so pure bright colours keep their light and dark ones lift.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform int nColorType[1];
uniform float fCMYKAdjust[4];
uniform float fScreenOpacity;
float share(vec3 c,int t){
float mx=max(c.r,max(c.g,c.b)),mn=min(c.r,min(c.g,c.b));
if(t==1)return max(c.r-max(c.g,c.b),0.0);
if(t==2)return max(min(c.r,c.g)-c.b,0.0);
if(t==3)return max(c.g-max(c.r,c.b),0.0);
if(t==4)return max(min(c.g,c.b)-c.r,0.0);
if(t==5)return max(c.b-max(c.r,c.g),0.0);
if(t==6)return max(min(c.r,c.b)-c.g,0.0);
if(t==7)return max(2.0*mn-1.0,0.0);
if(t==8)return max(1.0-abs(mx-0.5)-abs(mn-0.5),0.0);
if(t==9)return max(1.0-2.0*mx,0.0);
return 0.0;
}
vec3 selective(vec3 c,int t){
float w=share(c,t);
vec3 a=vec3(fCMYKAdjust[0],fCMYKAdjust[1],fCMYKAdjust[2]);
c=mix(c,vec3(lessThan(a,vec3(0.0))),w*abs(a));
float k=fCMYKAdjust[3],b=1.0-max(c.r,max(c.g,c.b));
return clamp(c+b-mix(b,k<0.0?0.0:1.0,w*abs(k)),0.0,1.0);
}
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb;
c=mix(c,1.0-(1.0-c)*(1.0-c),fScreenOpacity);
for(int i=0;i<1;i++)c=selective(c,nColorType[i]);
gl_FragColor=vec4(clamp(c,0.0,1.0),1.0);
}
