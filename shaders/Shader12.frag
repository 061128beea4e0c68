// Sketch over a colour wash: the layer (the grey sketch), squared to deepen
// its strokes, multiplies the source (the wash) per channel, so the strokes
// take the wash's own hue, darker; mixed with the wash by fOpacity.  Reads
// and result are whole levels (a filtered read may carry a trace of its
// neighbour; the target then has nothing left to round).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5)/255.0;
vec3 l=floor(texture2D(TextureLayer,TexCoord).rgb*255.0+0.5)/255.0;
gl_FragColor=vec4(floor(mix(s,s*l*l,fOpacity)*255.0+0.5)/255.0,1.0);
}
