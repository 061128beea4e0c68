// Toaster: a warm burn curve, the burn layer overlaid, a burnt vignette
// (the burn map indexed by value and by the burn amount map) and a final
// colour shift.  The burn map comes with the colour shift applied to it;
// inputTexture6 holds the shift on its own and is not read.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3,inputTexture4,inputTexture5,inputTexture6;
// Per-channel curve from a 256 x 1 table, sampled at texel centres.
vec3 curve(sampler2D t,vec3 c){
vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;
return vec3(texture2D(t,vec2(x.r,0.5)).r,texture2D(t,vec2(x.g,0.5)).g,texture2D(t,vec2(x.b,0.5)).b);
}
vec3 overlay(vec3 b,vec3 l){
return mix(2.0*b*l,1.0-2.0*(1.0-b)*(1.0-l),step(0.5,b));
}
void main(){
vec3 c=curve(inputTexture4,texture2D(TextureSrc,TexCoord).rgb);
c=mix(c,overlay(c,texture2D(inputTexture2,TexCoord).rgb),0.55);
float a=texture2D(inputTexture5,TexCoord).r*0.99609375+0.001953125;
vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;
gl_FragColor=vec4(texture2D(inputTexture3,vec2(x.r,a)).r,texture2D(inputTexture3,vec2(x.g,a)).g,texture2D(inputTexture3,vec2(x.b,a)).b,1.0);
}
