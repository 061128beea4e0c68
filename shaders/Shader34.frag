// XproII: cross-processed curves (cyan-blue shadows, yellow highlights),
// extra saturation and a hard, teal-tinted vignette.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,inputTexture2,inputTexture3;
void main(){
vec3 c=texture2D(TextureSrc,TexCoord).rgb*0.99609375+0.001953125;
c=vec3(texture2D(inputTexture2,vec2(c.r,0.5)).r,texture2D(inputTexture2,vec2(c.g,0.5)).g,texture2D(inputTexture2,vec2(c.b,0.5)).b);
float l=dot(c,vec3(0.299,0.587,0.114));
c+=vec3(0.05,0.04,-0.07)*smoothstep(0.5,1.0,l)-vec3(0.06,0.0,-0.03)*(1.0-smoothstep(0.0,0.5,l));
c=mix(vec3(l),c,1.2);
float v=texture2D(inputTexture3,TexCoord).r;
gl_FragColor=vec4(clamp(c*mix(vec3(0.7,0.8,0.85),vec3(1.0),v)*v,0.0,1.0),1.0);
}
