// Overlay: the layer laid over the source per channel, 2 s l where the
// source is below mid grey and 1 - 2 (1 - s)(1 - l) above it, mixed with
// the source by fOpacity.  A grey layer of the source itself deepens the
// contrast and mutes the colour a little.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 l=texture2D(TextureLayer,TexCoord).rgb;
vec3 lo=2.0*s*l;
vec3 hi=1.0-2.0*(1.0-s)*(1.0-l);
vec3 r=mix(lo,hi,step(0.5,s));
gl_FragColor=vec4(clamp(mix(s,r,fOpacity),0.0,1.0),1.0);
}
