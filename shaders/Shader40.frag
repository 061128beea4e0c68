// Childhood: milky pastel curves, low saturation, a screened pastel haze.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture2,vec2(c.r,0.5)).r,texture2D(inputTexture2,vec2(c.g,0.5)).g,texture2D(inputTexture2,vec2(c.b,0.5)).b);
c=mix(vec3(dot(c,vec3(0.299,0.587,0.114))),c,0.7);
c=1.0-(1.0-c)*(1.0-0.35*texture2D(inputTexture3,TexCoord).rgb);
gl_FragColor=vec4(clamp(c,0.0,1.0),1.0);
}
