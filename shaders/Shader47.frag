// Freshness layer: the wash image read at |origin - coordinate| (origin
// 0, 0 keeps it upright), times 1 - 0.4 luma of the source.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fMirrorOriX,fMirrorOriY;
void main(){
vec2 p=abs(vec2(fMirrorOriX,fMirrorOriY)-TexCoord);
float l=dot(texture2D(TextureSrc,TexCoord).rgb,vec3(.299,.587,.114));
gl_FragColor=vec4(texture2D(TextureLayer,p).rgb*(1.0-0.4*l),1.0);
}
