/*
 * Computes on the CPU the pictures that the sketch and milkshake filters should give, as a
 * reference for their programs. The first models each stand for one program, and the chain models
 * at the end feed one stage's picture into the next. Values are rounded to whole 8-bit levels at
 * the points where the programs do so, and moving a rounding shifts results by a level. Sampling
 * steps come from the chain's plane and render sizes, not from the picture passed in.
 */
#include "SketchModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "StageModels.h"

namespace {

// The upper bound is applied last, but with 0 below 1 the order makes no difference.
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// A read taken as whole levels, as the programs take them.
float Level(float unit) { return std::floor(unit * 255.0f + 0.5f); }

// fn(s, l, out) per pixel, the layer sampled at the pixel's coordinate and
// taken as whole levels.
template <typename Fn>
Picture WithLayer(const Picture& src, const Picture& layer, Fn fn) {
    // The layer is read by coordinate, so its size may differ from the source's. Its interpolated
    // value is rounded to a level and scaled back to 0..1, while s is handed on unrounded.
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        const float l[3] = {Level(SampleLinear(layer, u, v, 0)) / 255.0f,
                            Level(SampleLinear(layer, u, v, 1)) / 255.0f,
                            Level(SampleLinear(layer, u, v, 2)) / 255.0f};
        fn(s, l, r);
    });
}

}  // namespace

// ------------------------------------------------- selective colour

void SelectiveColorModel(const float rgb[3], int colorType, const float cmyk[4], float out[3]) {
    const float w = SelectiveColorWeight(rgb, colorType);
    // Black is the distance of the brightest channel from 1. Pure white has none and no room in
    // any channel, so it stays white whatever the amounts. With weight 1, cyan 1 and black 0, a
    // red of 0.8 drops by 0.2 to 0.6.
    const float black = 1.0f - std::max(rgb[0], std::max(rgb[1], rgb[2]));
    for (int c = 0; c < 3; ++c) {
        out[c] = Clamp01(rgb[c] - w * (cmyk[c] * (1.0f - rgb[c]) + cmyk[3] * black));
    }
}

// ------------------------------------------------------ one program

Picture EdgePreservingBlurModel(const Picture& src, float stepU, float stepV, int radius, float threshold,
                                const float kernel[21]) {
    Picture out(src.width, src.height);
    // In whole levels, as the program works: full weight up to half the
    // limit, none from the limit on.
    const float limit = threshold * 255.0f + 0.5f;
    // The extra half level keeps the limit above zero at threshold 0, so this division holds. For
    // a threshold of 15/255 the limit is 15.5: a difference up to 7.75 counts fully, 12 counts
    // about 0.45, and 15.5 or more not at all.
    const float fall = 2.0f / limit;
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(src.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(src.height);
            float c[3];
            for (int ch = 0; ch < 3; ++ch) {
                c[ch] = Level(SampleNearest(src, u, v, ch));
            }
            float sum[3] = {0.0f, 0.0f, 0.0f};
            float weights = 0.0f;
            // Radius 3 reads entries 0 to 6 at offsets -3 to 3. The table ends at 21 entries, so
            // offsets stay symmetrical only up to radius 10.
            for (int i = 0; i < 21 && i <= 2 * radius; ++i) {
                const float o = static_cast<float>(i - radius);
                float t[3];
                float d = 0.0f;
                for (int ch = 0; ch < 3; ++ch) {
                    t[ch] = Level(SampleNearest(src, u + o * stepU, v + o * stepV, ch));
                    // The largest difference over the channels gives one weight for all three, so
                    // a strong edge in a single channel is enough to keep a neighbour out.
                    d = std::max(d, std::fabs(t[ch] - c[ch]));
                }
                const float w = kernel[i] * Clamp01((limit - d) * fall);
                for (int ch = 0; ch < 3; ++ch) {
                    sum[ch] += w * t[ch];
                }
                weights += w;
            }
            uint8_t* p = out.At(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                // Dividing by the weights actually used keeps the brightness when neighbours are
                // left out. With no weight at all the centre pixel is kept.
                const float level = std::floor((weights > 0.0f ? sum[ch] / weights : c[ch]) + 0.5f);
                p[ch] = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, level)));
            }
            p[3] = 255;
        }
    }
    return out;
}

Picture SketchGreyModel(const Picture& src) {
    Picture out(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* s = src.At(x, y);
            // Works on the stored bytes directly. The factors add up to 1, so white stays 255;
            // (200, 100, 50) gives 124.2 and is stored as 124.
            const float l = std::floor(static_cast<float>(s[0]) * 0.299f + static_cast<float>(s[1]) * 0.587f +
                                       static_cast<float>(s[2]) * 0.114f + 0.5f);
            uint8_t* o = out.At(x, y);
            o[0] = o[1] = o[2] = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, l)));
            o[3] = 255;
        }
    }
    return out;
}

Picture LocalMaximumModel(const Picture& src, float stepU, float stepV, int radius) {
    return PerPixel(src, [&](const float*, float u, float v, float* m) {
        // Starting from the pixel itself makes radius 0 a plain copy.
        for (int ch = 0; ch < 3; ++ch) {
            m[ch] = SampleLinear(src, u, v, ch);
        }
        // Each round reads the eight neighbours k steps away, straight and diagonal, and not the
        // full square: radius 3 reads 24 of the 48 surrounding points. Radii above 3 act as 3.
        for (int k = 1; k <= std::min(radius, 3); ++k) {
            for (int j = -1; j <= 1; ++j) {
                for (int i = -1; i <= 1; ++i) {
                    const float du = static_cast<float>(i * k) * stepU;
                    const float dv = static_cast<float>(j * k) * stepV;
                    for (int ch = 0; ch < 3; ++ch) {
                        m[ch] = std::max(m[ch], SampleLinear(src, u + du, v + dv, ch));
                    }
                }
            }
        }
    });
}

Picture PencilSketchModel(const Picture& grey, const Picture& maximum, float opacity, int colorType,
                          const float cmyk[4]) {
    return WithLayer(grey, maximum, [&](const float* s, const float* l, float* r) {
        // Whole levels, as the program takes them.
        const float g = std::floor(s[0] * 255.0f + 0.5f);
        const float m = std::floor(l[0] * 255.0f + 0.5f);
        // A flat area, where grey equals the maximum, is capped at 1 and stays white. Grey 100
        // beside a maximum of 200 gives 131/230, about 0.57, which the squaring below darkens to
        // about 0.32. The 30 keeps the divisor above zero on black.
        float stroke = std::min((g + 31.0f) / (m + 30.0f), 1.0f);
        stroke = Mix(1.0f, stroke * stroke, opacity);
        const float paper[3] = {stroke, stroke, stroke};
        SelectiveColorModel(paper, colorType, cmyk, r);
    });
}

Picture InvertModel(const Picture& src) {
    return PerPixel(src, [](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = 1.0f - s[c];
        }
    });
}

Picture ColorDodgeModel(const Picture& src, const Picture& layer, float opacity) {
    return WithLayer(src, layer, [&](const float* s, const float* l, float* r) {
        for (int c = 0; c < 3; ++c) {
            // Whole levels, as the program takes them.
            const float n = std::floor(s[c] * 255.0f + 0.5f);
            // Undoes an inverted layer: a maximum of 200 arrives as 55 and is 200 again here, so
            // the ratio matches the pencil sketch's before its squaring.
            const float d = 255.0f - std::floor(l[c] * 255.0f + 0.5f);
            const float dodge = std::min((n + 31.0f) / (d + 30.0f), 1.0f);
            r[c] = Mix(s[c], dodge, opacity);
        }
    });
}

Picture SketchOverWashModel(const Picture& wash, const Picture& sketch, float opacity) {
    return WithLayer(wash, sketch, [&](const float* s, const float* l, float* r) {
        for (int c = 0; c < 3; ++c) {
            // Lightens the wash, 0.5 becoming 0.75, while squaring the sketch deepens its lines. A
            // sketch value of 0.8 then gives 0.75 x 0.64 = 0.48, and a white one leaves the pale
            // wash as it is.
            const float pale = 1.0f - (1.0f - s[c]) * (1.0f - s[c]);
            r[c] = Mix(s[c], pale * l[c] * l[c], opacity);
        }
    });
}

Picture SelectiveColorPicture(const Picture& src, int colorType, const float cmyk[4]) {
    return PerPixel(src, [&](const float* s, float, float, float* r) { SelectiveColorModel(s, colorType, cmyk, r); });
}

// ------------------------------------------------------ whole chains

namespace {

// A size of zero or less gives step 0, so all taps fall on the centre and the blur changes
// nothing.
float Step(int size) { return size > 0 ? 1.0f / static_cast<float>(size) : 0.0f; }

float FromBits(uint32_t bits) {
    float value;
    // Copying the bits gives the exact float without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Normalised Gaussian weights of standard deviation 2 at -3 .. 3.
const float kGaussian7[21] = {0.070159f, 0.131075f, 0.190713f, 0.216106f, 0.190713f, 0.131075f, 0.070159f};

// The row and then the column blur at the plane's steps.
Picture BlurBothWays(const Picture& converted, const ChainSteps& steps, float threshold) {
    // The radius must stay 3 to match the seven weights; the rest of the table is zero. The column
    // pass weighs its neighbours against levels the row pass has already smoothed and rounded, so
    // the two cannot be swapped freely.
    const Picture rows =
        EdgePreservingBlurModel(converted, Step(steps.planeWidth), 0.0f, 3, threshold, kGaussian7);
    return EdgePreservingBlurModel(rows, 0.0f, Step(steps.planeHeight), 3, threshold, kGaussian7);
}

}  // namespace

Picture SketchGrayChainModel(const Picture& converted, const ChainSteps& steps) {
    const Picture blurred = BlurBothWays(converted, steps, 15.0f / 255.0f);
    const Picture grey = SketchGreyModel(blurred);
    // Radius 1 looks only at direct neighbours, which keeps the lines thin; the colour chain uses
    // 3.
    const Picture maximum = LocalMaximumModel(grey, Step(steps.renderWidth), Step(steps.renderHeight), 1);
    const float cmyk[4] = {0.0f, 0.0f, 0.0f, 0.02f};
    return PencilSketchModel(grey, maximum, 1.0f, kRangeWhites, cmyk);
}

Picture SketchColorChainModel(const Picture& converted, const ChainSteps& steps) {
    const Picture blurred = BlurBothWays(converted, steps, 50.0f / 255.0f);
    const Picture grey = SketchGreyModel(blurred);
    const Picture maximum = LocalMaximumModel(grey, Step(steps.renderWidth), Step(steps.renderHeight), 3);
    // The dodge inverts its layer again, so the inverted maximum must go in. The wash below starts
    // from the blurred picture, since the grey one has lost the colour.
    const Picture sketch = ColorDodgeModel(grey, InvertModel(maximum), 1.0f);
    // The wash's exact floats: 1.18099260 and 0.399999976.
    const Picture wash = ColourAdjustModel(blurred, FromBits(0x3f972ac4u), FromBits(0x3ecccccc), 0.0f);
    const Picture drawn = SketchOverWashModel(wash, sketch, 1.0f);
    const float cmyk[4] = {0.0f, 0.0f, 0.0f, 0.16f};
    return SelectiveColorPicture(drawn, kRangeWhites, cmyk);
}

Picture MilkshakeChainModel(const Picture& converted) {
    // The levels ramp: black up to 28, white from 225, linear between.
    uint8_t ramp[256];
    // The divisor 197 is 225 - 28. Entry 126 becomes 98 x 255 / 197 = 126.85, stored as 127, and
    // entry 224 becomes 254, just short of the white end.
    for (int i = 0; i < 256; ++i) {
        ramp[i] = static_cast<uint8_t>(
            i <= 28 ? 0 : i >= 225 ? 255 : std::lround(static_cast<double>(i - 28) * 255.0 / 197.0));
    }
    const Picture levels = LevelsLookup(converted, MakeGreyTableImage(ramp));
    const Picture glow = ScreenBlend(levels, levels, 0.6f);
    const Picture muted = ColourAdjustModel(glow, 0.68f, 1.0f, 0.0f);
    // With black at 0, only the red channel can change. The correction comes after the glow and
    // the colour adjustment, so the weight for reds is taken from the muted colours.
    const float cyanOnReds[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const Picture toned = SelectiveColorPicture(muted, kRangeReds, cyanOnReds);
    const float grey[4] = {0.851f, 0.843f, 0.847f, 1.0f};
    return MultiplyColor(toned, grey, 1.0f);
}
