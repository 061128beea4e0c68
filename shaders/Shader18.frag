// Curve: channel v becomes that channel of the curve image at texel
// round(v*255) of row 0 (texel centres; y 0.25 reads row 0 of 1 or 2 rows).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
void main(){
vec3 x=(floor(texture2D(TextureSrc,TexCoord).rgb*255.0+0.5)+0.5)/256.0;
gl_FragColor=vec4(texture2D(TextureLayer,vec2(x.r,0.25)).r,texture2D(TextureLayer,vec2(x.g,0.25)).g,texture2D(TextureLayer,vec2(x.b,0.25)).b,1.0);
}
