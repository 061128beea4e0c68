// Valencia: faded warm curves, graded through the warm gradient map by
// luma, slightly muted and warmed.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture2,vec2(c.r,0.1666667)).r,texture2D(inputTexture2,vec2(c.g,0.5)).g,texture2D(inputTexture2,vec2(c.b,0.8333333)).b);
float l=dot(c,vec3(0.299,0.587,0.114));
vec3 g=texture2D(inputTexture3,vec2(l*0.99609375+0.001953125,0.5)).rgb;
c=mix(vec3(l),mix(c,g,0.35),0.88)*vec3(1.03,1.0,0.94)+vec3(0.02,0.012,0.0);
gl_FragColor=vec4(clamp(c,0.0,1.0),1.0);
}
