// CPU models of the shared stage programs (shaders/Shader02, 03, 04, 11, 18, 20,
// 23, 25, 26, 28, 48), in float arithmetic that follows each program's
// formula step by step, so that a chain of stages can be checked against the
// pictures the GL path produces.
//
// Conventions (those of the GL path):
// - a byte b reads as b / 255; a result v is stored as round(clamp(v) * 255);
// - output alpha is always 255;
// - a layer picture is sampled at the output pixel's texture coordinate with
//   bilinear filtering and mirrored repeat, so a layer of another size is
//   scaled to the source's size as the GL path scales it;
// - a table image is 256 pixels wide (RGBA8, one or more rows), read in
//   row 0.  The per-channel lookups (curve, levels, tone) take the entry of
//   the input level round(v * 255) itself; the luma lookup samples at texel
//   position l * 255, between neighbouring entries linearly as GL_LINEAR
//   does at x = (l * 255 + 0.5) / 256.
#ifndef OLPO_TESTS_STAGE_MODELS_H
#define OLPO_TESTS_STAGE_MODELS_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MapDrawings.h"
#include "TestSupport.h"

// Shader02: screen, 1 - (1 - src)(1 - layer), mixed with src by opacity.
Picture ScreenBlend(const Picture& src, const Picture& layer, float opacity);
// Shader03: grey, BT.601 luma 0.299 R + 0.587 G + 0.114 B in R, G and B.
Picture GreyBT601(const Picture& src);
// Shader04: soft light, (1 - 2 layer) src^2 + 2 layer src, mixed with src by
// opacity.
Picture SoftLightBlend(const Picture& src, const Picture& layer, float opacity);
// Shader11: contrast about mid grey, the brightness offset, then saturation
// about the BT.601 luma of the adjusted colour; clamped per channel.
Picture ColourAdjustModel(const Picture& src, float saturation, float contrast, float brightness);
// Shader18: per-channel curve through row 0 of a 256-wide curve image (one
// or two rows).
Picture CurveLookup(const Picture& src, const Picture& curve);
// Shader20: exclusion with color[0..2], src + c - 2 src c, mixed with src by
// opacity * color[3].
Picture ExcludeColor(const Picture& src, const float color[4], float opacity);
// Shader23: multiply, src * layer, mixed with src by opacity.
Picture MultiplyBlend(const Picture& src, const Picture& layer, float opacity);
// Shader25: per-channel levels through a one-row 256-wide table.
Picture LevelsLookup(const Picture& src, const Picture& table);
// Shader26: multiply by color[0..2], mixed with src by opacity * color[3].
Picture MultiplyColor(const Picture& src, const float color[4], float opacity);
// Shader28: per-channel tone through a one-row 256-wide table.
Picture ToneLookup(const Picture& src, const Picture& table);
// Shader48: the table's colour at the BT.601 luma of src.
Picture LumaLookup(const Picture& src, const Picture& table);

// The class-own shadows-and-highlights program: with the BT.601 luma l,
// every channel moves by shadows (1 - l)^2 - highlights l^2, clamped.
Picture ShadowsHighlightsModel(const Picture& src, float shadows, float highlights);

// ------------------------------------------------------ selective colour

// The range weights every selective-colour program uses.
// The colour ranges of selective colour, numbered as selective-colour tools
// number them.
enum SelectiveColorRange : int {
    kRangeReds = 1,
    kRangeYellows = 2,
    kRangeGreens = 3,
    kRangeCyans = 4,
    kRangeBlues = 5,
    kRangeMagentas = 6,
    kRangeWhites = 7,
    kRangeNeutrals = 8,
    kRangeBlacks = 9,
};

// The weight (0..1) of a colour rgb (0..1) in a range: a primary by
// max - mid where its channel is the largest, a secondary by mid - min where
// its opposite channel is the smallest, whites by 2 (min - 0.5), blacks by
// 2 (0.5 - max), neutrals by 1 - (|max - 0.5| + |min - 0.5|) (the last three
// clamped); 0 for any other colorType.
float SelectiveColorWeight(const float rgb[3], int colorType);
// ------------------------------------------------------------ helpers

// A 256 x rows table image: row 0 pixel i = (red[i], green[i], blue[i],
// alpha), every further row all zero (as a two-row curve image holds it).
Picture MakeTableImage(const uint8_t red[256], const uint8_t green[256], const uint8_t blue[256],
                       uint8_t alpha = 255, int rows = 1);
// The same table in all three channels.
Picture MakeGreyTableImage(const uint8_t table[256], uint8_t alpha = 255, int rows = 1);
// A 256 x 1 table image of 256 entries of four ints each (alpha, red, green,
// blue), the layout of the library's colour tables.
Picture MakeArgbTableImage(const int32_t* table);

// A 256-entry tone table.
using ToneTable = std::array<uint8_t, 256>;
// The table BuildToneCurve makes of control points x0, y0, x1, y1, ...
ToneTable BuildToneTable(const std::vector<uint8_t>& points);
// A 256 x 1 curve image of channel tables taken after a master table: pixel
// i = (red[master[i]], green[master[i]], blue[master[i]], 255).
Picture ComposedCurvePicture(const ToneTable& master, const ToneTable& red, const ToneTable& green,
                             const ToneTable& blue);

// Channel c (0 R, 1 G, 2 B, 3 A) of a picture sampled at texture
// coordinate (u, v) as GL_LINEAR with GL_MIRRORED_REPEAT gives it, in 0..1.
float SampleLinear(const Picture& picture, float u, float v, int c);
// The same as GL_NEAREST with GL_MIRRORED_REPEAT gives it.
float SampleNearest(const Picture& picture, float u, float v, int c);
// The texel that texel index i (any integer) reads under GL_MIRRORED_REPEAT
// in a row or column of size texels.
int MirroredTexel(int i, int size);
// Channel c of row 0 of a 256-wide table at texel position v * 255 (v in
// 0..1), linear between neighbouring entries.
float TableValue(const Picture& table, float v, int c);
// Channel c of the entry round(v * 255) of row 0, in 0..1.
float TableEntry(const Picture& table, float v, int c);
// round(clamp(v, 0, 1) * 255).
uint8_t ToByte(float v);
// A level 0..1 stored as round(clamp(v) * 255).
int ToLevel(double v);
// Channel (0 R, 1 G, 2 B) of a map image sampled bilinearly at (u, v), in
// 0..1, edges clamped (mirrored repeat gives the edge texel half a texel
// beyond it).
double SampleMapImage(const looks::MapImage& map, int channel, double u, double v);
// A drawn map image as a picture (the same pixels).
Picture MapImagePicture(const looks::MapImage& map);
// Passes when the built pack's file (a path below the pack's root, "f1.png")
// decodes by readPNG to tight RGBA rows holding the drawing's pixels, and
// every pixel of the drawing is opaque.
::testing::AssertionResult PackFileHoldsDrawing(const std::string& file, const looks::MapImage& drawing);

// a + (b - a) t, as the programs' mix().
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
// The BT.601 luma 0.299 R + 0.587 G + 0.114 B of a colour in 0..1.
inline float Luma601(const float rgb[3]) { return 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]; }

// Runs f(s, u, v, out) for every pixel of src, as a program runs per pixel:
// s = the pixel's R, G, B in 0..1, (u, v) its texture coordinate (the
// pixel's centre); out receives R, G, B in 0..1 (starting at 0), stored as
// round(clamp(v) * 255) with alpha 255.
template <typename F>
Picture PerPixel(const Picture& src, F f) {
    Picture out(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* p = src.At(x, y);
            const float s[3] = {static_cast<float>(p[0]) / 255.0f, static_cast<float>(p[1]) / 255.0f,
                                static_cast<float>(p[2]) / 255.0f};
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(src.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(src.height);
            float r[3] = {0.0f, 0.0f, 0.0f};
            f(s, u, v, r);
            uint8_t* q = out.At(x, y);
            q[0] = ToByte(r[0]);
            q[1] = ToByte(r[1]);
            q[2] = ToByte(r[2]);
            q[3] = 255;
        }
    }
    return out;
}

#endif  // OLPO_TESTS_STAGE_MODELS_H
