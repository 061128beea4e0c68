// Colour dodge, in whole levels: src / (1 - layer) as (n + 31) / (d + 30)
// with d = 255 - layer, at most 1, mixed with src by fOpacity.  The offset
// weighs contrast as the eye does: a level or two of noise in the dark
// stays paper, real edges (dark ones too) still draw.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 n=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5);
vec3 d=floor(255.5-texture2D(TextureLayer,TexCoord).rgb*255.0);
vec3 r=min((n+31.0)/(d+30.0),1.0)*255.0;
gl_FragColor=vec4(floor(mix(n,r,fOpacity)+0.5)/255.0,1.0);
}
