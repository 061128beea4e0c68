// Sketch over a colour wash: the wash (the source) is first paled by a
// screen over itself, 1 - (1 - s)^2, like watercolour on white paper; the
// layer (the grey sketch), squared to deepen its strokes, multiplies it per
// channel, so the strokes take the wash's own hue, darker; mixed with the
// unpaled wash by fOpacity.  Reads
// and result are whole levels (a filtered read may carry a trace of its
// neighbour; the target then has nothing left to round).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
void main(){
vec3 s=floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5)/255.0;
vec3 l=floor(texture2D(TextureLayer,TexCoord).rgb*255.0+0.5)/255.0;
vec3 p=1.0-(1.0-s)*(1.0-s);
gl_FragColor=vec4(floor(mix(s,p*l*l,fOpacity)*255.0+0.5)/255.0,1.0);
}
