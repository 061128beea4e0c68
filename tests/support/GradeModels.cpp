/*
 * Models colour grading at two levels: single blends computed per pixel, and whole looks that send
 * a converted picture through those blends and the stage models. Curve images come from control
 * points, with a master table and channel tables composed into one picture; two looks also read
 * built-in colour tables by luma. Stages are not interchangeable, because a later one reads the
 * colours the earlier one produced.
 */
#include "GradeModels.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "filters/effect/GradeTables.h"

Picture CurveMixModel(const Picture& src, const Picture& curve, float opacity) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], TableEntry(curve, s[c], c), opacity);
        }
    });
}

Picture NormalBlendModel(const Picture& src, const Picture& layer, float opacity) {
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], SampleLinear(layer, u, v, c), opacity);
        }
    });
}

Picture ColourBlendModel(const Picture& src, const float color[4], float opacity) {
    // The colour's alpha scales the opacity, so alpha 0 returns the source colour.
    const float t = opacity * color[3];
    const float cl = Luma601(color);
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        const float l = Luma601(s);
        float b[3];
        for (int c = 0; c < 3; ++c) {
            // Adding the same luma difference to all channels gives the colour the luma of the
            // source and keeps the distances between its channels, but can push channels outside
            // 0..1.
            b[c] = color[c] + (l - cl);
        }
        const float n = std::min(std::min(b[0], b[1]), b[2]);
        const float x = std::max(std::max(b[0], b[1]), b[2]);
        // Shrinking the distances to l brings the lowest channel to 0 and keeps the luma: l = 0.2
        // and n = -0.1 give the factor 2/3, and -0.1 becomes 0. Since l is at least 0 here, l - n
        // cannot be zero.
        if (n < 0.0f) {
            for (float& v : b) {
                v = l + (v - l) * (l / (l - n));
            }
        }
        // The same towards 1: l = 0.8 and x = 1.2 give the factor 0.5, and 1.2 becomes 1. x was
        // measured before the low clip, so when both ends overflow this scaling comes on top of
        // the first.
        if (x > 1.0f) {
            for (float& v : b) {
                v = l + (v - l) * ((1.0f - l) / (x - l));
            }
        }
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], b[c], t);
        }
    });
}

Picture SoftLightColourModel(const Picture& src, const float color[4], float opacity) {
    const float t = opacity * color[3];
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            const float k = color[c];
            // k = 0.5 leaves the channel unchanged, k = 0 squares it and k = 1 gives 2 s - s^2, so
            // colours above mid grey lighten and those below darken.
            r[c] = Mix(s[c], (1.0f - 2.0f * k) * s[c] * s[c] + 2.0f * k * s[c], t);
        }
    });
}

// ------------------------------------------------------------ chains

ToneTable GradeLiftRamp(int floor, int slope) {
    ToneTable table{};
    for (int i = 0; i < 255; ++i) {
        // The 128 rounds the shift to the nearest level: floor 33 and slope 222 give 33 + 220 =
        // 253 at i = 254.
        table[i] = static_cast<uint8_t>(floor + ((slope * i + 128) >> 8));
    }
    // Set apart because the formula can fall short of white: 33 and 222 would give 254 here, as
    // would 12 and 243.
    table[255] = 255;
    return table;
}

namespace {

using Points = std::vector<uint8_t>;  // x0, y0, x1, y1, ...
using Table = ToneTable;

// lead[i] = second[first[i]].
Table Chain(const Table& first, const Table& second) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        // The first table's output is the index into the second, so swapping the arguments gives
        // another curve. Both hold bytes, so the index stays within 256 entries.
        t[i] = second[first[i]];
    }
    return t;
}

Picture ColourTablePicture(const int32_t* table, uint8_t alpha) {
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        // Entries are four ints wide; the first int is skipped and the next three become red,
        // green and blue, cut to their low byte.
        r[i] = static_cast<uint8_t>(table[i * 4 + 1]);
        g[i] = static_cast<uint8_t>(table[i * 4 + 2]);
        b[i] = static_cast<uint8_t>(table[i * 4 + 3]);
    }
    return MakeTableImage(r, g, b, alpha);
}

const Points kDiagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};

}  // namespace

std::vector<Picture> MovieCurvePictures() {
    const Table master = BuildToneTable({0, 17, 25, 26, 73, 58, 101, 91, 128, 128, 160, 167, 180, 190, 230, 237});
    const Table diagonal = BuildToneTable(kDiagonal);
    const Table blue = BuildToneTable({0, 14, 49, 57, 128, 128, 184, 184});
    // Both images contain the master curve, so a chain that applies them in turn applies it twice.
    return {ComposedCurvePicture(master, diagonal, diagonal, diagonal),
            ComposedCurvePicture(master, diagonal, diagonal, blue)};
}

Picture JapanStyleCurvePicture() {
    const Table master = BuildToneTable({39, 64, 69, 109, 100, 149, 140, 189, 192, 225, 229, 245});
    const Table red = BuildToneTable({16, 1, 32, 10, 64, 36, 96, 65, 128, 99, 160, 135, 192, 174, 224, 213});
    const Table green = BuildToneTable({32, 0, 64, 26, 96, 58, 128, 96, 160, 136, 192, 177, 224, 220});
    const Table blue = BuildToneTable({16, 32, 32, 56, 64, 97, 96, 133, 128, 167, 160, 198, 192, 229, 224, 255});
    // The lift ramp runs before the master curve: input 0 is lifted to 33 and then reads the
    // master's entry 33.
    return ComposedCurvePicture(Chain(GradeLiftRamp(33, 222), master), red, green, blue);
}

Picture FairSkinnedCurvePicture() {
    const Table master = BuildToneTable({28, 39, 54, 76, 89, 120, 118, 152, 151, 183, 191, 214, 222, 235});
    const Table red = BuildToneTable({16, 14, 32, 29, 64, 60, 96, 91, 128, 123, 160, 156, 192, 189, 224, 222});
    const Table green = BuildToneTable({16, 17, 32, 33, 64, 66, 96, 98, 128, 130, 160, 161, 192, 193, 224, 225});
    const Table blue = BuildToneTable({16, 19, 32, 36, 64, 69, 96, 101, 128, 133, 160, 164, 192, 195, 224, 226});
    return ComposedCurvePicture(Chain(GradeLiftRamp(12, 243), master), red, green, blue);
}

Picture PinkCurvePicture() {
    const Table master = BuildToneTable(
        {14, 14, 24, 26, 46, 52, 68, 75, 93, 103, 118, 128, 142, 152, 169, 178, 198, 204, 220, 225, 243, 245});
    const Table green =
        BuildToneTable({7,   1,   16,  4,   34,  12,  50,  25,  68,  42,  84,  60,  91,  65,  107, 83,  120, 94,
                        127, 101, 131, 105, 135, 108, 142, 115, 170, 144, 195, 174, 212, 197, 231, 221, 246, 243});
    return ComposedCurvePicture(master, BuildToneTable({20, 20, 75, 75, 128, 128, 173, 173, 221, 221}), green,
                                BuildToneTable(kDiagonal));
}

Picture MovieChain(const Picture& converted) {
    const std::vector<Picture> curves = MovieCurvePictures();
    // At opacity 1 each curve replaces the colour entirely, and the second reads what the first
    // produced.
    return CurveMixModel(CurveMixModel(converted, curves[0], 1.0f), curves[1], 1.0f);
}

Picture PurpleChain(const Picture& converted) {
    const Picture duotone = LumaLookup(converted, ColourTablePicture(grade::PurpleTable(), 0));
    // The duotone depends on luma alone; the tenth of the converted picture that stays in the mix
    // keeps some of its own colour.
    return NormalBlendModel(converted, duotone, 0.9f);
}

Picture JapanStyleChain(const Picture& converted) {
    return CurveLookup(ColourAdjustModel(converted, 0.88f, 1.0f, 0.0f), JapanStyleCurvePicture());
}

Picture FairSkinnedChain(const Picture& converted) {
    const Picture curved = CurveLookup(ColourAdjustModel(converted, 0.8f, 1.0f, 0.0f), FairSkinnedCurvePicture());
    // The curved picture is both inputs of the blend, so it has to be finished before this step.
    return SoftLightBlend(curved, curved, 0.5f);
}

Picture PinkChainBeforeCurve(const Picture& converted) {
    const float dusty[4] = {0.776f, 0.569f, 0.663f, 1.0f};
    const float cream[4] = {0.976f, 0.941f, 0.894f, 1.0f};
    const Picture tinted = ColourBlendModel(converted, dusty, 0.6f);
    // The gradient is looked up from the tinted picture, not the converted one, and is then
    // multiplied over that same picture.
    const Picture gradient = LumaLookup(tinted, ColourTablePicture(grade::PinkTable(), 255));
    const Picture multiplied = MultiplyBlend(tinted, gradient, 0.8f);
    return SoftLightColourModel(multiplied, cream, 0.4f);
}

Picture PinkChain(const Picture& converted) {
    return CurveLookup(PinkChainBeforeCurve(converted), PinkCurvePicture());
}
