// Earlybird: two warming curves (blue, then green and blue held down),
// softened colour with a warm glow towards the centre, the vignette map,
// brightened mids and a faded, rosy finishing curve.  Each pair of curves
// comes composed in one table (inputTexture2, inputTexture5); inputTexture3
// and inputTexture6 hold the second curves on their own and are not read.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3,inputTexture4,inputTexture5,inputTexture6;
// Per-channel curve from a 256 x 1 table, sampled at texel centres.
vec3 curve(sampler2D t,vec3 c){
vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;
return vec3(texture2D(t,vec2(x.r,0.5)).r,texture2D(t,vec2(x.g,0.5)).g,texture2D(t,vec2(x.b,0.5)).b);
}
void main(){
vec3 c=curve(inputTexture2,texture2D(TextureSrc,TexCoord).rgb);
float l=dot(c,vec3(0.299,0.587,0.114));
c=mix(vec3(l),c,0.8);
float v=texture2D(inputTexture4,TexCoord).r;
// A warm screen glow where the vignette is open, darkening at the rim.
c=1.0-(1.0-c)*(1.0-vec3(0.1,0.06,0.0)*v);
c*=mix(1.0,v,0.7);
gl_FragColor=vec4(curve(inputTexture5,c),1.0);
}
