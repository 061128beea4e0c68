// Camera planes to RGBA (full-range BT.601), mirrored on request.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureY,TextureUV,TextureV,TextureU;
uniform float mirror,factor;
uniform int nInputFormat;
void main(){
vec2 p=vec2(mix(TexCoord.x,1.0-TexCoord.x,mirror),TexCoord.y);
vec4 c=texture2D(TextureY,p);
if(nInputFormat==4||nInputFormat==6){
vec2 d=(nInputFormat==4?texture2D(TextureUV,p).ra:vec2(texture2D(TextureU,p).r,texture2D(TextureV,p).r))-0.50196;
c.rgb=c.rrr+vec3(1.402*d.y,-0.344136*d.x-0.714136*d.y,1.772*d.x);
}
gl_FragColor=vec4(clamp(c.rgb*factor,0.0,1.0),1.0);
}
