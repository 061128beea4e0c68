// Colour dodge of the layer over the source: src / (1 - layer), 1 where the
// layer is 1, at most 1, of whole levels (small divisors do not magnify the
// reads' rounding); mixed with src by fOpacity.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 n=floor(s*255.0+0.5);
vec3 d=floor(255.5-texture2D(TextureLayer,TexCoord).rgb*255.0);
vec3 r=vec3(1.0);
if(d.r>0.0)r.r=min(n.r/d.r,1.0);
if(d.g>0.0)r.g=min(n.g/d.g,1.0);
if(d.b>0.0)r.b=min(n.b/d.b,1.0);
gl_FragColor=vec4(mix(s,r,fOpacity),1.0);
}
