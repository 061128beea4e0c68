// Pencil sketch: TextureSrc holds the grey picture, TextureLayer its local
// maximum.  A stroke falls where a pixel is darker than the brightest of its
// neighbours, by the contrast a person sees: (grey + 31) / (maximum + 30),
// of whole levels and at most 1.  The offset of 30 levels keeps a step of a
// level or two among dark pixels (sensor noise, the rounding of a dark
// gradient) from drawing a full stroke, and the one level more above it
// leaves a one-level step as paper; real edges, dark ones included, still
// draw.  It is 1 on flat surfaces and drops along edges; squared, it deepens
// the strokes.  The drawing is laid over white paper by fOpacity, then takes
// the selective colour of nColorType / fCMYKAdjust; rounded to whole levels
// here (the target's conversion has nothing left to round).
precision highp float;
varying vec2 TexCoord;
uniform sampler2D TextureSrc,TextureLayer;
uniform float fOpacity;
uniform int nColorType;
uniform float fCMYKAdjust[4];
// The weight of a pixel in the range nColorType names: the numbering of
// selective-colour tools, 1 reds, 2 yellows, 3 greens, 4 cyans, 5 blues,
// 6 magentas, 7 whites, 8 neutrals, 9 blacks (any other value: none).
// A primary counts by max - mid where its channel is the largest, a
// secondary by mid - min where its opposite channel is the smallest.
float RangeWeight(vec3 c){
float mx=max(c.r,max(c.g,c.b));
float mn=min(c.r,min(c.g,c.b));
float md=max(min(c.r,c.g),min(max(c.r,c.g),c.b));
if(nColorType==1)return c.r==mx?mx-md:0.0;
if(nColorType==2)return c.b==mn?md-mn:0.0;
if(nColorType==3)return c.g==mx?mx-md:0.0;
if(nColorType==4)return c.r==mn?md-mn:0.0;
if(nColorType==5)return c.b==mx?mx-md:0.0;
if(nColorType==6)return c.g==mn?md-mn:0.0;
if(nColorType==7)return clamp((mn-0.5)*2.0,0.0,1.0);
if(nColorType==8)return clamp(1.0-(abs(mx-0.5)+abs(mn-0.5)),0.0,1.0);
if(nColorType==9)return clamp((0.5-mx)*2.0,0.0,1.0);
return 0.0;
}
// Relative adjustment by fCMYKAdjust (cyan, magenta, yellow, black; -1..1):
// each amount scales the ink the pixel already holds, by the range weight.
// Cyan, magenta and yellow are the inks 1 - r, 1 - g, 1 - b; black is
// 1 - max and darkens all three channels alike.  Pure white holds no ink.
vec3 SelectiveColor(vec3 c){
float w=RangeWeight(c);
float k=1.0-max(c.r,max(c.g,c.b));
vec3 a=vec3(fCMYKAdjust[0],fCMYKAdjust[1],fCMYKAdjust[2]);
return clamp(c-w*(a*(1.0-c)+fCMYKAdjust[3]*k),0.0,1.0);
}
void main(){
float g=floor(texture2D(TextureSrc,TexCoord).r*255.0+0.5);
float m=floor(texture2D(TextureLayer,TexCoord).r*255.0+0.5);
float s=min((g+31.0)/(m+30.0),1.0);
s=mix(1.0,s*s,fOpacity);
gl_FragColor=vec4(floor(SelectiveColor(vec3(s))*255.0+0.5)/255.0,1.0);
}
