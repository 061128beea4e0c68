/*
 * Works out in floats what each stage program should draw, so that rendered pictures have
 * something to be compared with. The pixel models hand a small formula to PerPixel, which supplies
 * the colour and texture coordinate and does the clamping and rounding; the formulas themselves
 * may leave 0..1. Layers are read through SampleLinear, tables through TableEntry or TableValue.
 * The rest builds table images for those lookups and compares drawn maps with decoded files.
 */
#include "StageModels.h"

#include <algorithm>
#include <cmath>

#include "filter/ToneCurve.h"

namespace {

float Unit(uint8_t b) { return static_cast<float>(b) / 255.0f; }
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// A two-input blend: g(s, l) per channel, mixed with s by opacity.
template <typename G>
Picture Blend(const Picture& src, const Picture& layer, float opacity, G g) {
    return PerPixel(src, [&](const float* s, float u, float v, float* r) {
        for (int c = 0; c < 3; ++c) {
            // A layer of the source's own size is read at texel centres, so this gives the
            // matching texel up to float rounding; another size is stretched over the source.
            const float l = SampleLinear(layer, u, v, c);
            r[c] = Mix(s[c], g(s[c], l), opacity);
        }
    });
}

// A blend with a constant colour: g(s, c) per channel, mixed with s by
// opacity * color[3].
template <typename G>
Picture ColorBlend(const Picture& src, const float color[4], float opacity, G g) {
    // The colour's alpha scales the opacity: alpha 0.5 at opacity 0.5 mixes in a quarter of the
    // blend.
    const float t = opacity * color[3];
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = Mix(s[c], g(s[c], color[c]), t);
        }
    });
}

Picture PerChannelLookup(const Picture& src, const Picture& table) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        for (int c = 0; c < 3; ++c) {
            r[c] = TableEntry(table, s[c], c);
        }
    });
}

}  // namespace

uint8_t ToByte(float v) {
    const float c = std::min(1.0f, std::max(0.0f, v));
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

float SampleLinear(const Picture& picture, float u, float v, int c) {
    // An empty picture has no texel to read, and MirroredTexel would divide by a period of 0.
    if (picture.width <= 0 || picture.height <= 0) {
        return 0.0f;
    }
    // Texel centres lie at half positions. With width 4, pixel 1 has u = 0.375, so tx = 1.0 and ax
    // = 0: texel 1 alone. Without the 0.5 every read would blend two neighbours.
    const float tx = u * static_cast<float>(picture.width) - 0.5f;
    const float ty = v * static_cast<float>(picture.height) - 0.5f;
    const float fx0 = std::floor(tx);
    const float fy0 = std::floor(ty);
    const float ax = tx - fx0;
    const float ay = ty - fy0;
    const int x0 = static_cast<int>(fx0);
    const int y0 = static_cast<int>(fy0);
    const int xs[2] = {MirroredTexel(x0, picture.width), MirroredTexel(x0 + 1, picture.width)};
    const int ys[2] = {MirroredTexel(y0, picture.height), MirroredTexel(y0 + 1, picture.height)};
    const float top = Mix(Unit(picture.At(xs[0], ys[0])[c]), Unit(picture.At(xs[1], ys[0])[c]), ax);
    const float bottom = Mix(Unit(picture.At(xs[0], ys[1])[c]), Unit(picture.At(xs[1], ys[1])[c]), ax);
    return Mix(top, bottom, ay);
}

int MirroredTexel(int i, int size) {
    const int period = 2 * size;
    // The remainder keeps the sign of i, hence the correction below. With size 4 the period is 8:
    // -1 becomes 7 and reads texel 0, 4 reads 3, and 8 reads 0 again. The edge texel is therefore
    // read twice in a row. The size must be above 0.
    int m = i % period;
    if (m < 0) {
        m += period;
    }
    return m < size ? m : period - 1 - m;
}

float SampleNearest(const Picture& picture, float u, float v, int c) {
    if (picture.width <= 0 || picture.height <= 0) {
        return 0.0f;
    }
    // Here no half texel is taken off, since the floor already picks the texel that holds the
    // point. At u = 1 the index equals the width and mirrors back to the last texel.
    const int x = MirroredTexel(static_cast<int>(std::floor(u * static_cast<float>(picture.width))), picture.width);
    const int y =
        MirroredTexel(static_cast<int>(std::floor(v * static_cast<float>(picture.height))), picture.height);
    return Unit(picture.At(x, y)[c]);
}

float TableValue(const Picture& table, float v, int c) {
    if (table.width <= 0 || table.height <= 0) {
        return 0.0f;
    }
    // x = (v * 255 + 0.5) / 256 on a 256-wide row: texel position v * 255.
    const float p = std::min(1.0f, std::max(0.0f, v)) * 255.0f;
    const float f0 = std::floor(p);
    const int i0 = std::min(table.width - 1, static_cast<int>(f0));
    // At v = 1 the position is 255 and has no right neighbour, so the index stays on the last
    // entry. At v = 0.5 the position is 127.5, halfway between entries 127 and 128.
    const int i1 = std::min(table.width - 1, i0 + 1);
    return Mix(Unit(table.At(i0, 0)[c]), Unit(table.At(i1, 0)[c]), p - f0);
}

float TableEntry(const Picture& table, float v, int c) {
    if (table.width <= 0 || table.height <= 0) {
        return 0.0f;
    }
    // The added half matters: a byte divided by 255 and multiplied back can land just below its
    // level in floats, and a bare floor would then read the entry before it.
    const int level = static_cast<int>(std::floor(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f));
    return Unit(table.At(std::min(table.width - 1, level), 0)[c]);
}

Picture ScreenBlend(const Picture& src, const Picture& layer, float opacity) {
    return Blend(src, layer, opacity, [](float s, float l) { return 1.0f - (1.0f - s) * (1.0f - l); });
}

Picture GreyBT601(const Picture& src) {
    return PerPixel(src, [](const float* s, float, float, float* r) {
        const float l = Luma601(s);
        r[0] = r[1] = r[2] = l;
    });
}

Picture SoftLightBlend(const Picture& src, const Picture& layer, float opacity) {
    // A layer of 0.5 leaves s as it is, 0 darkens it to s * s, and 1 lightens it to 2s - s * s.
    return Blend(src, layer, opacity,
                 [](float s, float l) { return (1.0f - 2.0f * l) * s * s + 2.0f * l * s; });
}

Picture ColourAdjustModel(const Picture& src, float saturation, float contrast, float brightness) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        float p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = (s[c] - 0.5f) * contrast + 0.5f + brightness;
        }
        // The luma is taken from the adjusted colour before any clamp, so p may lie outside 0..1
        // here. Clamping p first would change the result for strong contrast or brightness.
        const float l = Luma601(p);
        for (int c = 0; c < 3; ++c) {
            r[c] = l + (p[c] - l) * saturation;
        }
    });
}

float SelectiveColorWeight(const float rgb[3], int colorType) {
    const float r = rgb[0], g = rgb[1], b = rgb[2];
    const float mx = std::max(r, std::max(g, b));
    const float mn = std::min(r, std::min(g, b));
    // The middle value without sorting: for (0.9, 0.2, 0.5) the inner terms are 0.2 and min(0.9,
    // 0.5) = 0.5, and the larger is 0.5.
    const float md = std::max(std::min(r, g), std::min(std::max(r, g), b));
    switch (colorType) {
        case kRangeReds:
            // Exact comparison works because mx is a copy of one of the channels. When two
            // channels share the maximum, md equals mx and the weight is 0, so a tie favours
            // neither primary.
            return r == mx ? mx - md : 0.0f;
        case kRangeYellows:
            return b == mn ? md - mn : 0.0f;
        case kRangeGreens:
            return g == mx ? mx - md : 0.0f;
        case kRangeCyans:
            return r == mn ? md - mn : 0.0f;
        case kRangeBlues:
            return b == mx ? mx - md : 0.0f;
        case kRangeMagentas:
            return g == mn ? md - mn : 0.0f;
        case kRangeWhites:
            return Clamp01((mn - 0.5f) * 2.0f);
        case kRangeNeutrals:
            // Mid grey scores 1. White, black and a pure primary each lie 0.5 away at both ends
            // and score 0.
            return Clamp01(1.0f - (std::fabs(mx - 0.5f) + std::fabs(mn - 0.5f)));
        case kRangeBlacks:
            return Clamp01((0.5f - mx) * 2.0f);
        default:
            return 0.0f;
    }
}

Picture CurveLookup(const Picture& src, const Picture& curve) { return PerChannelLookup(src, curve); }

Picture ExcludeColor(const Picture& src, const float color[4], float opacity) {
    // A colour channel of 0 leaves s unchanged, and 1 inverts it.
    return ColorBlend(src, color, opacity, [](float s, float c) { return s + c - 2.0f * s * c; });
}

Picture MultiplyBlend(const Picture& src, const Picture& layer, float opacity) {
    return Blend(src, layer, opacity, [](float s, float l) { return s * l; });
}

Picture LevelsLookup(const Picture& src, const Picture& table) { return PerChannelLookup(src, table); }

Picture MultiplyColor(const Picture& src, const float color[4], float opacity) {
    return ColorBlend(src, color, opacity, [](float s, float c) { return s * c; });
}

Picture ToneLookup(const Picture& src, const Picture& table) { return PerChannelLookup(src, table); }

Picture LumaLookup(const Picture& src, const Picture& table) {
    return PerPixel(src, [&](const float* s, float, float, float* r) {
        const float l = Luma601(s);
        for (int c = 0; c < 3; ++c) {
            // A luma mostly falls between two levels, so this lookup interpolates, while the
            // per-channel ones start from a stored level and take its entry.
            r[c] = TableValue(table, l, c);
        }
    });
}

Picture MakeTableImage(const uint8_t red[256], const uint8_t green[256], const uint8_t blue[256],
                       uint8_t alpha, int rows) {
    // A row count below 1 is raised to 1, because the loop writes row 0 in any case.
    Picture table(256, std::max(1, rows));
    for (int i = 0; i < 256; ++i) {
        uint8_t* p = table.At(i, 0);
        p[0] = red[i];
        p[1] = green[i];
        p[2] = blue[i];
        p[3] = alpha;
    }
    return table;
}

Picture MakeGreyTableImage(const uint8_t table[256], uint8_t alpha, int rows) {
    return MakeTableImage(table, table, table, alpha, rows);
}

// Reads 1024 ints from table, so the caller must supply that many. Alpha comes first in each entry
// and moves to the last byte of the pixel; the casts keep only the low eight bits.
Picture MakeArgbTableImage(const int32_t* table) {
    Picture picture(256, 1);
    for (int i = 0; i < 256; ++i) {
        uint8_t* p = picture.At(i, 0);
        p[0] = static_cast<uint8_t>(table[i * 4 + 1]);
        p[1] = static_cast<uint8_t>(table[i * 4 + 2]);
        p[2] = static_cast<uint8_t>(table[i * 4 + 3]);
        p[3] = static_cast<uint8_t>(table[i * 4 + 0]);
    }
    return picture;
}

ToneTable BuildToneTable(const std::vector<uint8_t>& points) {
    ToneTable table{};
    // The count is in pairs, so an odd last byte is left out.
    BuildToneCurve(static_cast<int>(points.size() / 2), points.data(), table.data());
    return table;
}

Picture ComposedCurvePicture(const ToneTable& master, const ToneTable& red, const ToneTable& green,
                             const ToneTable& blue) {
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        // The order matters: with master[10] = 40 and red[40] = 90, input 10 gives 90, whereas red
        // first would look up master[red[10]].
        r[i] = red[master[i]];
        g[i] = green[master[i]];
        b[i] = blue[master[i]];
    }
    return MakeTableImage(r, g, b);
}

Picture ShadowsHighlightsModel(const Picture& in, float shadows, float highlights) {
    return PerPixel(in, [&](const float* s, float, float, float* r) {
        const float l = Luma601(s);
        // Black moves up by the whole of shadows, white down by the whole of highlights, and luma
        // 0.5 feels a quarter of each. All channels move by the same d, which keeps their
        // differences until the clamp.
        const float d = shadows * (1.0f - l) * (1.0f - l) - highlights * l * l;
        for (int c = 0; c < 3; ++c) {
            r[c] = s[c] + d;
        }
    });
}

int ToLevel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

double SampleMapImage(const looks::MapImage& map, int channel, double u, double v) {
    // Needs a map of at least 1 x 1, as std::clamp requires a lower bound no greater than the
    // upper one. Clamping first also makes the casts below act as a floor, because fx and fy
    // cannot be negative.
    const double fx = std::clamp(u * map.width - 0.5, 0.0, map.width - 1.0);
    const double fy = std::clamp(v * map.height - 0.5, 0.0, map.height - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, map.width - 1), y1 = std::min(y0 + 1, map.height - 1);
    const double tx = fx - x0, ty = fy - y0;
    const double top = map.At(x0, y0)[channel] * (1 - tx) + map.At(x1, y0)[channel] * tx;
    const double bottom = map.At(x0, y1)[channel] * (1 - tx) + map.At(x1, y1)[channel] * tx;
    return (top * (1 - ty) + bottom * ty) / 255.0;
}

Picture MapImagePicture(const looks::MapImage& map) {
    Picture picture(map.width, map.height);
    picture.rgba = map.rgba;
    return picture;
}

::testing::AssertionResult PackFileHoldsDrawing(const std::string& file, const looks::MapImage& drawing) {
    const std::string path = BuiltPackRoot() + "/" + file;
    const Picture decoded = ReadPngPicture(path);
    if (IsEmpty(decoded)) {
        return ::testing::AssertionFailure() << path << " does not decode to tight RGBA rows";
    }
    // Sizes are compared before bytes, since a 2 x 8 and a 4 x 4 picture hold equally many bytes.
    if (decoded.width != drawing.width || decoded.height != drawing.height) {
        return ::testing::AssertionFailure() << path << " is " << decoded.width << "x" << decoded.height
                                             << ", the drawing " << drawing.width << "x" << drawing.height;
    }
    if (decoded.rgba != drawing.rgba) {
        return ::testing::AssertionFailure() << path << " differs from its drawing";
    }
    // Visits the alpha bytes alone. The bytes already match here, so an opaque drawing means an
    // opaque file too.
    for (size_t i = 3; i < drawing.rgba.size(); i += 4) {
        if (drawing.rgba[i] != 255) {
            return ::testing::AssertionFailure() << "drawing pixel " << i / 4 << " is not opaque";
        }
    }
    return ::testing::AssertionSuccess();
}
