// CPU models of the sketch and milkshake programs (shaders/Shader05 to 10,
// 12, 13) and of the whole chains of SketchGrayFilter, SketchColorFilter and
// MilkshakeFilter, in the conventions of StageModels.h: bytes read as b / 255,
// every pass stores round(clamp(v) * 255), samplers read bilinearly with mirrored repeat
// at the pixel's texture coordinate ((x + 0.5) / width, (y + 0.5) / height).
#ifndef OLPO_TESTS_SKETCH_MODELS_H
#define OLPO_TESTS_SKETCH_MODELS_H

#include "TestSupport.h"

// ------------------------------------------------- selective colour

// Selective colour, relative: cmyk = (cyan, magenta, yellow, black), each
// scaling the ink the colour holds, weighted by the range weight w:
// out_c = clamp(c - w (cmyk[c] (1 - c) + cmyk[3] (1 - max))).
void SelectiveColorModel(const float rgb[3], int colorType, const float cmyk[4], float out[3]);

// ------------------------------------------------------ one program

// Shader05: edge-preserving blur along (stepU, stepV) in texture coordinates;
// taps -radius .. radius weighted kernel[i + radius], each read as whole
// levels from the nearest texel (the blurs read the renderer's output
// texture, which filters by nearest texel), each also weighted by its largest
// channel difference from the centre: fully up to half of threshold (with
// half a level of margin), falling linearly to nothing past threshold; the
// weights renormalised.
Picture EdgePreservingBlurModel(const Picture& src, float stepU, float stepV, int radius, float threshold,
                                const float kernel[21]);
// Shader06: BT.601 grey of whole levels, rounded.
Picture SketchGreyModel(const Picture& src);
// Shader07: per-channel maximum of the centre and the eight directions out
// to radius steps (at most 3): the 3 x 3 square at radius 1, a star wider.
Picture LocalMaximumModel(const Picture& src, float stepU, float stepV, int radius);
// Shader08: pencil strokes ((grey + 31) / (maximum + 30) of whole levels, at
// most 1, squared) over white by opacity, then selective colour.
Picture PencilSketchModel(const Picture& grey, const Picture& maximum, float opacity, int colorType,
                          const float cmyk[4]);
// Shader09: 1 - c.
Picture InvertModel(const Picture& src);
// Shader10: colour dodge src / (1 - layer) as (n + 31) / (d + 30) of whole
// levels n = src, d = 255 - layer, at most 1, mixed with src by opacity.
Picture ColorDodgeModel(const Picture& src, const Picture& layer, float opacity);
// Shader12: (1 - (1 - src)^2) * layer^2 (the wash paled, then the sketch
// multiplied over it), mixed with src by opacity.
Picture SketchOverWashModel(const Picture& wash, const Picture& sketch, float opacity);
// Shader13: SelectiveColorModel on every pixel.
Picture SelectiveColorPicture(const Picture& src, int colorType, const float cmyk[4]);

// ------------------------------------------------------ whole chains

// The sizes a chain steps by: the camera's luma plane (stride, scanline; the
// blurs) and the render target (the maximum).
struct ChainSteps {
    int planeWidth, planeHeight;
    int renderWidth, renderHeight;
};

// The six passes of SketchGrayFilter after the input conversion, from the
// converted frame.
Picture SketchGrayChainModel(const Picture& converted, const ChainSteps& steps);
// The ten passes of SketchColorFilter after the input conversion.
Picture SketchColorChainModel(const Picture& converted, const ChainSteps& steps);
// The five passes of MilkshakeFilter after the input conversion.
Picture MilkshakeChainModel(const Picture& converted);

#endif  // OLPO_TESTS_SKETCH_MODELS_H
