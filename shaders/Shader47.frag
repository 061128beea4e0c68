// Freshness layer: wash at |origin-coord| times 1-0.4 luma, plus half
// of what a channel lacks of the luma.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fMirrorOriX,fMirrorOriY;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
float l=dot(s,vec3(.299,.587,.114));
vec2 p=abs(vec2(fMirrorOriX,fMirrorOriY)-TexCoord);
gl_FragColor=vec4(texture2D(TextureLayer,p).rgb*(1.-.4*l)+.5*max(l-s,0.),1.);
}
