// Modern curve: each channel v reads the curve at texel round(v*255);
// saturation 0.85.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
vec3 x=(floor(texture2D(TextureSrc,TexCoord).rgb*255.+.5)+.5)/256.;
vec3 c=vec3(texture2D(TextureLayer,vec2(x.r,.5)).r,texture2D(TextureLayer,vec2(x.g,.5)).g,texture2D(TextureLayer,vec2(x.b,.5)).b);
gl_FragColor=vec4(mix(vec3(dot(c,vec3(.299,.587,.114))),c,.85),1.);
}
