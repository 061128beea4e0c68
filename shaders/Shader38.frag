// Nashville: pink-cream.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture2,vec2(c.r,0.16667)).r,texture2D(inputTexture2,vec2(c.g,0.5)).g,texture2D(inputTexture2,vec2(c.b,0.83333)).b);
gl_FragColor=vec4(1.0-(1.0-c*vec3(1.0,0.97,0.88))*vec3(0.84,0.93,0.97),1.0);
}
