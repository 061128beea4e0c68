// Shadows and highlights: fShadows lifts the dark tones, fHighlights lowers
// the bright ones, each weighted by the pixel's luma; the shift is the same
// for R, G and B, so the colour is kept.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fShadows;
uniform float fHighlights;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb;
float l=dot(c,vec3(0.299,0.587,0.114));
float d=fShadows*(1.0-l)*(1.0-l)-fHighlights*l*l;
gl_FragColor=vec4(clamp(c+d,0.0,1.0),1.0);
}
