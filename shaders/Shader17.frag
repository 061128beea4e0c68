// Normal blend: the layer over src, mixed with src by fOpacity.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 l=texture2D(TextureLayer,TexCoord).rgb;
gl_FragColor=vec4(mix(s,l,fOpacity),1.0);
}
