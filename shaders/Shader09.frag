// Invert: 1 - c per channel.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
void main(){
gl_FragColor=vec4(1.0-texture2D(TextureSrc,TexCoord).rgb,1.0);
}
