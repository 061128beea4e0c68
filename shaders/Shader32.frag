// Sierra: faded warm curve, then a soft-light falloff read from the
// light map through the soft-light map, with muted colour.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3,inputTexture4;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture4,vec2(c.r,0.5)).r,texture2D(inputTexture4,vec2(c.g,0.5)).g,texture2D(inputTexture4,vec2(c.b,0.5)).b)*0.99609375+0.001953125;
float y=texture2D(inputTexture2,TexCoord).r*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture3,vec2(c.r,y)).r,texture2D(inputTexture3,vec2(c.g,y)).g,texture2D(inputTexture3,vec2(c.b,y)).b);
c=mix(vec3(dot(c,vec3(0.299,0.587,0.114))),c,0.8);
gl_FragColor=vec4(clamp(c,0.0,1.0),1.0);
}
