// Colour adjustment: contrast about mid grey, brightness offset, then
// saturation about the pixel's luma.  (1, 1, 0) leaves the picture as it is.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fSaturation,fContrast,fBrightness;
void main(){
vec4 c=texture2D(TextureSrc,TexCoord);
vec3 p=(c.rgb-0.5)*fContrast+0.5+fBrightness;
float l=dot(p,vec3(0.299,0.587,0.114));
gl_FragColor=vec4(clamp(mix(vec3(l),p,fSaturation),0.0,1.0),c.a);
}
