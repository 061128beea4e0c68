// Soft light: (1 - 2 layer) src^2 + 2 layer src per channel, mixed with src
// by fOpacity.  A picture over itself gets 3 src^2 - 2 src^3: darker
// shadows, brighter highlights, mid grey kept.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 l=texture2D(TextureLayer,TexCoord).rgb;
vec3 r=(1.0-2.0*l)*s*s+2.0*l*s;
gl_FragColor=vec4(clamp(mix(s,r,fOpacity),0.0,1.0),1.0);
}
