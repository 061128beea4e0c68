// Brannan: metallic high contrast.  A hard colour curve, muted colour, a
// touch of shadow lift, two contrast curves, a cool steel sheen over the
// mids and highlights, and a final tint.  The lift and the two contrast
// curves come composed in one table (inputTexture3); inputTexture4 and
// inputTexture5 hold the contrast curves on their own and are not read.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3,inputTexture4,inputTexture5,inputTexture6;
// Per-channel curve from a 256 x 1 table, sampled at texel centres.
vec3 curve(sampler2D t,vec3 c){
vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;
return vec3(texture2D(t,vec2(x.r,0.5)).r,texture2D(t,vec2(x.g,0.5)).g,texture2D(t,vec2(x.b,0.5)).b);
}
void main(){
const vec3 W=vec3(0.299,0.587,0.114);
vec3 c=curve(inputTexture2,texture2D(TextureSrc,TexCoord).rgb);
c=curve(inputTexture3,mix(vec3(dot(c,W)),c,0.55));
float l=dot(c,W);
c=mix(c,vec3(l)*vec3(0.92,0.98,1.06),0.45*smoothstep(0.2,0.8,l));
gl_FragColor=vec4(curve(inputTexture6,c),1.0);
}
