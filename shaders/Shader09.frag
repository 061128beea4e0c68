// Invert: 1 - c per channel, in whole levels.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
void main(){
gl_FragColor=vec4(1.0-floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5)/255.0,1.0);
}
