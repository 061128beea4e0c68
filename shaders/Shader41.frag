// Planes to RGBA as the plain conversion; alpha: skin likeness
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureY,TextureUV,TextureV,TextureU;
uniform float mirror,factor;
void main(){
vec2 p=vec2(mix(TexCoord.x,1.0-TexCoord.x,mirror),TexCoord.y);
vec4 c=texture2D(TextureY,p);
#if INPUT_FORMAT==4||INPUT_FORMAT==6
#if INPUT_FORMAT==4
vec2 d=texture2D(TextureUV,p).ra;
#else
vec2 d=vec2(texture2D(TextureU,p).r,texture2D(TextureV,p).r);
#endif
d-=0.50196;
c.rgb=c.rrr+vec3(1.402*d.y,-0.344136*d.x-0.714136*d.y,1.772*d.x);
#endif
c.rgb=clamp(c.rgb*factor,0.0,1.0);
float y=dot(c.rgb,vec3(0.299,0.587,0.114));
vec2 q=((vec2(c.b,c.r)-y)*vec2(0.564,0.713)-vec2(-0.085,0.105))/vec2(0.1,0.08);
gl_FragColor=vec4(c.rgb,(1.0-smoothstep(0.6,1.0,length(q)))*smoothstep(0.06,0.2,y));
}
