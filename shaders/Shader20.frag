// Exclusion with a colour: src + c - 2 src c per channel (c = fColor[0..2]),
// mixed with src by fOpacity * fColor[3].
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fColor[4];
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 c=vec3(fColor[0],fColor[1],fColor[2]);
gl_FragColor=vec4(clamp(mix(s,s+c-2.0*s*c,fOpacity*fColor[3]),0.0,1.0),1.0);
}
