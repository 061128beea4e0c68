// Soft light with a colour: (1 - 2 c) src^2 + 2 c src per channel
// (c = fColor[0..2]), mixed with src by fOpacity * fColor[3].  A light colour
// lifts the middle tones most; black and white stay.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fColor[4];
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 c=vec3(fColor[0],fColor[1],fColor[2]);
vec3 r=(1.0-2.0*c)*s*s+2.0*c*s;
gl_FragColor=vec4(clamp(mix(s,r,fOpacity*fColor[3]),0.0,1.0),1.0);
}
