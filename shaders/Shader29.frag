// LOFI: S-curve contrast per channel, rich saturation, dark vignette.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture2,vec2(c.r,0.1666667)).r,texture2D(inputTexture2,vec2(c.g,0.5)).g,texture2D(inputTexture2,vec2(c.b,0.8333333)).b);
c=mix(vec3(dot(c,vec3(0.299,0.587,0.114))),c,1.35);
float v=texture2D(inputTexture3,TexCoord).r;
gl_FragColor=vec4(clamp(c*mix(1.0,v*v,0.9),0.0,1.0),1.0);
}
