// Colour dodge of the layer over the source, src / (1 - layer) (1 where the
// layer is 1, at most 1), in whole levels; mixed with src by fOpacity.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 n=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5);
vec3 d=floor(255.5-texture2D(TextureLayer,TexCoord).rgb*255.0);
vec3 r=vec3(255.0);
if(d.r>0.0)r.r=min(n.r/d.r,1.0)*255.0;
if(d.g>0.0)r.g=min(n.g/d.g,1.0)*255.0;
if(d.b>0.0)r.b=min(n.b/d.b,1.0)*255.0;
gl_FragColor=vec4(floor(mix(n,r,fOpacity)+0.5)/255.0,1.0);
}
