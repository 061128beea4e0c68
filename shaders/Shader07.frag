// Local maximum per channel over the square of -nRadius .. nRadius steps
// (fWidthStep across, fHeightStep down; 10 at most), in whole levels.
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc;
uniform float fWidthStep,fHeightStep;
uniform int nRadius;
void main(){
vec3 m=texture2D(TextureSrc,TexCoord).rgb;
for(int j=0;j<21;j++){
if(j>2*nRadius)break;
for(int i=0;i<21;i++){
if(i>2*nRadius)break;
m=max(m,texture2D(TextureSrc,TexCoord+vec2(float(i-nRadius)*fWidthStep,float(j-nRadius)*fHeightStep)).rgb);
}
}
gl_FragColor=vec4(floor(m*255.0+0.5)/255.0,1.0);
}
