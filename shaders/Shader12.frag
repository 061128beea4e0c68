// Sketch over a colour wash: the layer (the grey sketch), squared to deepen
// its strokes, multiplies the source (the wash) per channel, so the strokes
// take the wash's own hue, darker; mixed with the wash by fOpacity.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=texture2D(TextureSrc,TexCoord).rgb;
vec3 l=texture2D(TextureLayer,TexCoord).rgb;
gl_FragColor=vec4(mix(s,s*l*l,fOpacity),1.0);
}
