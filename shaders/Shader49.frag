// Colour lookup through a 512 x 512 image of 8 x 8 tiles of 64 x 64 texels.
// Blue picks the tile (tile n = row n / 8, column n % 8); the two tiles next
// to blue x 63 are blended by its fraction.  Red runs along a tile's columns,
// green down its rows, both sampled between texel centres so that an
// identity image gives back the input.  fIntensity mixes the original (0.0)
// and the looked-up colour (1.0).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform sampler2D TextureLayer;
uniform float fIntensity;
vec2 Tile(float n){
return vec2(mod(n,8.0),floor(n/8.0))*0.125;
}
void main(){
vec4 c=texture2D(TextureSrc,TexCoord);
float b=c.b*63.0;
float n0=floor(b);
float n1=min(n0+1.0,63.0);
vec2 rg=c.rg*(63.0/512.0)+0.5/512.0;
vec3 l0=texture2D(TextureLayer,Tile(n0)+rg).rgb;
vec3 l1=texture2D(TextureLayer,Tile(n1)+rg).rgb;
vec3 l=mix(l0,l1,b-n0);
gl_FragColor=vec4(mix(c.rgb,l,fIntensity),1.0);
}
