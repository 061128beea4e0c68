// Each shared stage program on the real GL path against its CPU model
// (tests/support/StageModels.h): a picture of many colours, a second layer
// picture, several opacities and colours, and table images with alpha 255 and
// alpha 0.  Every output pixel is opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "StageModels.h"
#include "StageRunner.h"
#include "TestSupport.h"
#include "filter/ShaderStore.h"

namespace {

// Each StageCase row names a stage program, its CPU model and the layer, table, opacity and colour
// to use. The parameterised test builds the source and layer pictures, draws them through a
// StageRunner with the inputs from InputsFor, runs the model on the same pictures and compares the
// two within two levels. Two further GL tests cover a two-row curve image and soft light of a
// picture on itself. The last test needs no GL: it holds the models to hand-worked numbers, so
// that agreement with a model means something. A runner has to report Ready before Run is called.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// ------------------------------------------------------------ inputs

// A smooth vignette-like layer of another size (scaled by the GL path).
Picture MakeScaledLayer() {
    // Neither side divides 64 or 48, so the layer's texels do not line up with the output pixels.
    // Both sides are odd, which puts one texel exactly at the centre, where d is 0.
    const int w = 23, h = 17;
    Picture layer(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            // The divisor is just above the centre-to-corner distance, sqrt(0.5) = 0.70711, so d
            // stays below 1 and no channel leaves 0 to 255. The centre texel is 255, 255, 240; a
            // corner has d of about 0.949 and gives 61, 117, 50.
            const double d = std::sqrt(dx * dx + dy * dy) / 0.7072;
            uint8_t* q = layer.At(x, y);
            q[0] = static_cast<uint8_t>(std::lround(255.0 * (1.0 - 0.8 * d)));
            q[1] = static_cast<uint8_t>(std::lround(255.0 * (1.0 - 0.6 * d * d)));
            q[2] = static_cast<uint8_t>(std::lround(200.0 * (1.0 - d) + 40.0));
            q[3] = 255;
        }
    }
    return layer;
}

enum class Table {
    None,
    Jumpy,     // neighbouring entries far apart: any sampling off a texel centre shows
    Levels,    // a grey levels ramp: 0 up to 28, 255 from 225
    Ramp,      // a grey tone ramp from 38 up to 255
    Coloured,  // three smooth, different channel curves
};

// Fills 256 entries per channel and hands them to MakeTableImage with the wanted alpha. With rows
// = 2 the curves sit in row 0, and the curve test checks that row 1 is zero.
Picture MakeTable(Table kind, uint8_t alpha, int rows = 1) {
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        switch (kind) {
            case Table::None:
            // None shares these values, so the arrays are filled for every kind. Red steps by 37
            // and blue by 101 modulo 256: entry 6 has red 233 and entry 7 has 14. Green only falls
            // by one per entry, so it is red and blue that expose sampling between entries.
            case Table::Jumpy:
                r[i] = static_cast<uint8_t>((i * 37 + 11) % 256);
                g[i] = static_cast<uint8_t>(255 - i);
                b[i] = static_cast<uint8_t>((i * 101) % 256);
                break;
            case Table::Levels: {
                // The divisor 197 is 225 - 28, so the slope meets both flat ends without a jump:
                // entry 29 gives 1 and entry 224 gives 254.
                const int v = i <= 28 ? 0 : i >= 225 ? 255 : static_cast<int>(std::lround((i - 28) * 255.0 / 197.0));
                r[i] = g[i] = b[i] = static_cast<uint8_t>(v);
                break;
            }
            case Table::Ramp:
                // The division is on integers and truncates. Entry 253 reaches 38 + 217 = 255, but
                // entry 255 would give 38 + 218 = 256, which the cast would wrap to 0; min keeps
                // it at 255.
                r[i] = g[i] = b[i] = static_cast<uint8_t>(std::min(255, 38 + i * 217 / 253));
                break;
            case Table::Coloured:
                // The channels run from 28 to 242, 29 to 231 and 31 to 229. The exponents 0.8 and
                // 1.2 bend red up and blue down around the straight green, so swapped channels
                // would show in the result.
                r[i] = static_cast<uint8_t>(std::lround(28 + 214 * std::pow(i / 255.0, 0.8)));
                g[i] = static_cast<uint8_t>(std::lround(29 + 202 * (i / 255.0)));
                b[i] = static_cast<uint8_t>(std::lround(31 + 198 * std::pow(i / 255.0, 1.2)));
                break;
        }
    }
    return MakeTableImage(r, g, b, alpha, rows);
}

// ------------------------------------------------------------- cases

enum class Layer {
    None,
    Picture,  // MakeLayerTestPicture at "TextureLayer"
    Scaled,   // MakeScaledLayer at "TextureLayer"
    Self,     // the source's own texture at "TextureLayer"
    Table,    // the case's table image at "TextureLayer"
};

using Model = Picture (*)(const Picture& src, const Picture& layer, float opacity, const float* color);

// The first four fields have no useful default and are set by position in the braces, so their
// order matters to the helpers and to the table of cases. The label also becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct StageCase {
    const char* label;
    int shader;
    Model model;
    Layer layer;
    Table table = Table::None;
    uint8_t tableAlpha = 255;
    // The negative default also reaches the model, whose adapter ignores it for stages that take
    // no opacity.
    float opacity = -1.0f;  // < 0: the stage has no "fOpacity"
    bool hasColor = false;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Lets the test framework print a failing case by its label instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const StageCase& c) { return os << c.label; }

// These adapters give every model the one signature that StageCase stores, dropping the arguments
// a stage does not use. The two colour models take the colour before the opacity, the reverse of
// the adapters' own order.
Picture Screen(const Picture& s, const Picture& l, float o, const float*) { return ScreenBlend(s, l, o); }
Picture Grey(const Picture& s, const Picture&, float, const float*) { return GreyBT601(s); }
Picture SoftLight(const Picture& s, const Picture& l, float o, const float*) { return SoftLightBlend(s, l, o); }
Picture Curve(const Picture& s, const Picture& l, float, const float*) { return CurveLookup(s, l); }
Picture Exclude(const Picture& s, const Picture&, float o, const float* c) { return ExcludeColor(s, c, o); }
Picture Multiply(const Picture& s, const Picture& l, float o, const float*) { return MultiplyBlend(s, l, o); }
Picture Levels(const Picture& s, const Picture& l, float, const float*) { return LevelsLookup(s, l); }
Picture MultiplyBy(const Picture& s, const Picture&, float o, const float* c) { return MultiplyColor(s, c, o); }
Picture Tone(const Picture& s, const Picture& l, float, const float*) { return ToneLookup(s, l); }
Picture Luma(const Picture& s, const Picture& l, float, const float*) { return LumaLookup(s, l); }

StageCase Blend(const char* label, int shader, Model model, Layer layer, float opacity) {
    StageCase c{label, shader, model, layer};
    c.opacity = opacity;
    return c;
}

// The colour's alpha is a second factor on the opacity, so 0.5 here with opacity 1 should act like
// half opacity.
StageCase WithColor(const char* label, int shader, Model model, float opacity, float r, float g, float b, float a) {
    StageCase c{label, shader, model, Layer::None};
    c.opacity = opacity;
    c.hasColor = true;
    c.color[0] = r;
    c.color[1] = g;
    c.color[2] = b;
    c.color[3] = a;
    return c;
}

// Opacity keeps its negative default, so no "fOpacity" is set and the test expects the lookup to
// change the picture. Alpha 0 must not reach the output, which has to stay opaque.
StageCase Lookup(const char* label, int shader, Model model, Table table, uint8_t alpha) {
    StageCase c{label, shader, model, Layer::Table};
    c.table = table;
    c.tableAlpha = alpha;
    return c;
}

const std::vector<StageCase>& Cases() {
    // A local static is built on the first call, so the cases do not depend on the initialization
    // order of other globals, and later calls return the same vector.
    static const std::vector<StageCase> kCases = {
        Blend("screen_opacity_0", Shader02, Screen, Layer::Picture, 0.0f),
        Blend("screen_opacity_0_5", Shader02, Screen, Layer::Picture, 0.5f),
        Blend("screen_opacity_1", Shader02, Screen, Layer::Picture, 1.0f),
        Blend("screen_scaled_layer", Shader02, Screen, Layer::Scaled, 0.7f),
        Blend("screen_over_itself", Shader02, Screen, Layer::Self, 0.6f),
        {"grey", Shader03, Grey, Layer::None},
        Blend("soft_light_opacity_0", Shader04, SoftLight, Layer::Picture, 0.0f),
        Blend("soft_light_opacity_0_5", Shader04, SoftLight, Layer::Picture, 0.5f),
        Blend("soft_light_opacity_1", Shader04, SoftLight, Layer::Picture, 1.0f),
        Blend("soft_light_scaled_layer", Shader04, SoftLight, Layer::Scaled, 1.0f),
        Blend("soft_light_over_itself", Shader04, SoftLight, Layer::Self, 0.6f),
        Lookup("curve_jumpy", Shader18, Curve, Table::Jumpy, 255),
        Lookup("curve_coloured", Shader18, Curve, Table::Coloured, 255),
        Lookup("curve_alpha_0", Shader18, Curve, Table::Coloured, 0),
        WithColor("exclusion_opacity_0", Shader20, Exclude, 0.0f, 0.027f, 0.141f, 0.294f, 1.0f),
        WithColor("exclusion_opacity_0_8", Shader20, Exclude, 0.8f, 0.027f, 0.141f, 0.294f, 1.0f),
        WithColor("exclusion_opacity_1", Shader20, Exclude, 1.0f, 0.016f, 0.141f, 0.529f, 1.0f),
        WithColor("exclusion_colour_alpha_0_5", Shader20, Exclude, 1.0f, 0.9f, 0.2f, 0.6f, 0.5f),
        Blend("multiply_opacity_0", Shader23, Multiply, Layer::Picture, 0.0f),
        Blend("multiply_opacity_0_5", Shader23, Multiply, Layer::Picture, 0.5f),
        Blend("multiply_opacity_1", Shader23, Multiply, Layer::Picture, 1.0f),
        Blend("multiply_scaled_layer", Shader23, Multiply, Layer::Scaled, 0.9f),
        Lookup("levels_grey_ramp", Shader25, Levels, Table::Levels, 255),
        Lookup("levels_jumpy", Shader25, Levels, Table::Jumpy, 255),
        Lookup("levels_alpha_0", Shader25, Levels, Table::Levels, 0),
        WithColor("multiply_colour_opacity_0", Shader26, MultiplyBy, 0.0f, 0.863f, 0.902f, 0.784f, 1.0f),
        WithColor("multiply_colour_opacity_0_8", Shader26, MultiplyBy, 0.8f, 0.973f, 0.855f, 0.722f, 1.0f),
        WithColor("multiply_colour_opacity_1", Shader26, MultiplyBy, 1.0f, 0.851f, 0.843f, 0.847f, 1.0f),
        WithColor("multiply_colour_alpha_0_5", Shader26, MultiplyBy, 1.0f, 0.2f, 0.5f, 0.9f, 0.5f),
        Lookup("tone_ramp", Shader28, Tone, Table::Ramp, 255),
        Lookup("tone_jumpy", Shader28, Tone, Table::Jumpy, 255),
        Lookup("tone_alpha_0", Shader28, Tone, Table::Ramp, 0),
        Lookup("luma_coloured", Shader48, Luma, Table::Coloured, 255),
        Lookup("luma_alpha_0", Shader48, Luma, Table::Coloured, 0),
    };
    return kCases;
}

// The inputs hold a pointer to the layer, not a copy, so the caller's picture must outlive the Run
// that uses them.
StageInputs InputsFor(const StageCase& c, const Picture* layer) {
    StageInputs inputs;
    // Self passes no picture and sets the flag instead, so the source's texture is bound a second
    // time. That covers reading one texture through two samplers, which uploading an equal copy
    // would not.
    inputs.layer = c.layer == Layer::Self ? nullptr : layer;
    inputs.layerIsSource = c.layer == Layer::Self;
    if (c.hasColor) {
        inputs.uniforms.push_back(FloatArrayUniform("fColor", {c.color[0], c.color[1], c.color[2], c.color[3]}));
    }
    // Zero is a real opacity and must be sent; only negative values mean that the uniform is
    // absent.
    if (c.opacity >= 0.0f) {
        inputs.uniforms.push_back(FloatUniform("fOpacity", c.opacity));
    }
    return inputs;
}

class StageProgram : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageProgram, MatchesItsCpuModel) {
    const StageCase& c = GetParam();
    const Picture src = MakeTestPicture(kWidth, kHeight);
    Picture layer;
    switch (c.layer) {
        case Layer::Picture:
            layer = MakeLayerTestPicture(kWidth, kHeight);
            break;
        case Layer::Scaled:
            layer = MakeScaledLayer();
            break;
        case Layer::Self:
            // The model has no notion of a shared texture, so it gets an equal copy of the source
            // as its layer.
            layer = src;
            break;
        case Layer::Table:
            layer = MakeTable(c.table, c.tableAlpha);
            break;
        case Layer::None:
            break;
    }

    StageRunner runner(kWidth, kHeight);
    ASSERT_TRUE(runner.Ready());
    const Picture out = runner.Run(c.shader, src, InputsFor(c, &layer));
    // Stops the test before the comparisons if Run did not give a picture of the expected width.
    ASSERT_EQ(kWidth, out.width);
    const Picture expected = c.model(src, layer, c.opacity, c.color);

    EXPECT_LE(MaxRgbDifference(expected, out), 2);
    // The maximum above tells how far off the worst channel is; this count tells how widespread a
    // failure is.
    EXPECT_EQ(0, CountDifferentPixels(expected, out, 2));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    // The exact comparison is sound because 0.0f comes straight from the table of cases. Stages
    // without an opacity hold -1 and take the other branch.
    if (c.opacity == 0.0f) {
        EXPECT_LE(MaxRgbDifference(src, out), 1) << "opacity 0 leaves the source";
    } else {
        // More than 768 of the 3072 pixels must move beyond a tolerance of 4. Without this, a case
        // whose model and program both returned the source would pass and prove nothing.
        EXPECT_GT(CountDifferentPixels(src, out, 4), kWidth * kHeight / 4) << "the stage changes the picture";
    }
}

// The labels give readable names such as SharedStages/StageProgram.MatchesItsCpuModel/grey, which
// can be used in a test filter.
INSTANTIATE_TEST_SUITE_P(SharedStages, StageProgram, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.label); });

// ------------------------------------------------------------ curve rows

// The curve program reads row 0 of a two-row curve image whose second row is
// zero exactly as it reads a one-row image: nothing of the zero row blends in.
TEST(CurveStage, ReadsRowZeroOfOneAndTwoRowImages) {
    const Picture src = MakeTestPicture(kWidth, kHeight);
    StageRunner runner(kWidth, kHeight);
    ASSERT_TRUE(runner.Ready());
    // The smooth table stands for ordinary curves; the jumpy one also makes a small horizontal
    // sampling error visible.
    for (Table kind : {Table::Coloured, Table::Jumpy}) {
        const Picture oneRow = MakeTable(kind, 255, 1);
        const Picture twoRows = MakeTable(kind, 255, 2);
        ASSERT_EQ(2, twoRows.height);
        // Both bytes are unsigned, so a sum of 0 means that each is 0. This confirms the fixture:
        // if the second row repeated the first, blending the rows would go unnoticed.
        ASSERT_EQ(0, twoRows.At(100, 1)[0] + twoRows.At(100, 1)[3]);
        StageInputs one, two;
        one.layer = &oneRow;
        two.layer = &twoRows;
        const Picture a = runner.Run(Shader18, src, one);
        const Picture b = runner.Run(Shader18, src, two);
        ASSERT_EQ(kWidth, a.width);
        ASSERT_EQ(kWidth, b.width);
        // The tolerance is zero because both runs share the program, source and runner. Even a
        // quarter of the zero row would turn an entry of 200 into 150.
        EXPECT_EQ(0, MaxRgbDifference(a, b));
        const Picture expected = CurveLookup(src, oneRow);
        EXPECT_LE(MaxRgbDifference(expected, a), 2);
        EXPECT_LE(MaxRgbDifference(expected, b), 2);
        EXPECT_EQ(0, CountAlphaBelow255(b));
    }
}

// --------------------------------------------------- soft light on itself

// A picture blended with itself through the soft-light program is not the
// picture: mid-tones move by well over 10 levels (darker below mid grey,
// brighter above), and the result is the model's.
TEST(SoftLightStage, PictureOverItselfChangesMidTones) {
    const Picture src = MakeTestPicture(kWidth, kHeight);
    StageRunner runner(kWidth, kHeight);
    ASSERT_TRUE(runner.Ready());
    StageInputs inputs;
    inputs.layerIsSource = true;
    inputs.uniforms.push_back(FloatUniform("fOpacity", 1.0f));
    const Picture out = runner.Run(Shader04, src, inputs);
    ASSERT_EQ(kWidth, out.width);
    EXPECT_LE(MaxRgbDifference(SoftLightBlend(src, src, 1.0f), out), 2);

    int midTones = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                const int v = src.At(x, y)[ch];
                const int r = out.At(x, y)[ch];
                // On itself the blend follows 3a^2 - 2a^3, which leaves 0, mid grey and 255 in
                // place, so levels near those are left out. At the edges of this band 40 goes to
                // about 17 and 90 to about 73, so a drop of 10 holds with room for the two-level
                // tolerance. The light band mirrors it: 165 goes to about 182 and 215 to about
                // 238.
                if (v >= 40 && v <= 90) {
                    ++midTones;
                    EXPECT_LE(r, v - 10) << "dark mid-tone " << v << " at " << x << "," << y;
                } else if (v >= 165 && v <= 215) {
                    ++midTones;
                    EXPECT_GE(r, v + 10) << "light mid-tone " << v << " at " << x << "," << y;
                }
            }
        }
    }
    // Guards against an empty check: with too few of the 9216 channel values in the two bands, the
    // loop would pass without having tested much.
    EXPECT_GT(midTones, 200);
}

// ------------------------------------------------------------ the models

// A few values worked out by hand from each formula.
TEST(StageModels, GiveTheFormulasValues) {
    // One pixel is enough because each formula works on a pixel alone. Its channels give a value
    // near mid grey, a dark one and full white.
    Picture p(1, 1);
    uint8_t* px = p.At(0, 0);
    px[0] = 128;
    px[1] = 64;
    px[2] = 255;
    px[3] = 255;
    // Screen of a pixel over itself: 1 - (127/255)^2 = 0.752 -> 192;
    // 1 - (191/255)^2 = 0.439 -> 112; 255 stays.
    const Picture screen = ScreenBlend(p, p, 1.0f);
    EXPECT_EQ(192, screen.At(0, 0)[0]);
    EXPECT_EQ(112, screen.At(0, 0)[1]);
    EXPECT_EQ(255, screen.At(0, 0)[2]);
    // Soft light over itself: 3a^2 - 2a^3; 64 -> 40, 128 -> 128.
    const Picture soft = SoftLightBlend(p, p, 1.0f);
    EXPECT_EQ(128, soft.At(0, 0)[0]);
    EXPECT_EQ(40, soft.At(0, 0)[1]);
    EXPECT_EQ(255, soft.At(0, 0)[2]);
    // Half opacity lands half way: (64 + 40) / 2 = 52.
    EXPECT_EQ(52, SoftLightBlend(p, p, 0.5f).At(0, 0)[1]);
    // Grey: 0.299 * 128 + 0.587 * 64 + 0.114 * 255 = 104.7 -> 105.
    const Picture grey = GreyBT601(p);
    EXPECT_EQ(105, grey.At(0, 0)[0]);
    // Blue started at 255 and red at 128, so the same 105 in both shows that one luma is written
    // to the channels.
    EXPECT_EQ(105, grey.At(0, 0)[2]);
    EXPECT_EQ(255, grey.At(0, 0)[3]);
    // Exclusion with 0.2: 64/255 + 0.2 - 0.4 * 64/255 = 0.3506 -> 89.
    const float fifth[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    EXPECT_EQ(89, ExcludeColor(p, fifth, 1.0f).At(0, 0)[1]);
    // Multiply by 0.5: 64 -> 32, 255 -> 128 (127.5 rounded up).
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(32, MultiplyColor(p, half, 1.0f).At(0, 0)[1]);
    EXPECT_EQ(128, MultiplyColor(p, half, 1.0f).At(0, 0)[2]);
    // The colour's alpha scales the opacity: 64 + (32 - 64) * 0.5 = 48.
    const float halfAlpha[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(48, MultiplyColor(p, halfAlpha, 1.0f).At(0, 0)[1]);

    // Lookups take the entry at the input level exactly.
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        // Each channel tests the entry in its own way: red falls, so 128 gives 127; green halves,
        // so 64 gives 32; blue alternates between 10 and 250, so reading 255 even partly from
        // entry 254 would miss 250 clearly.
        r[i] = static_cast<uint8_t>(255 - i);
        g[i] = static_cast<uint8_t>(i / 2);
        b[i] = static_cast<uint8_t>(i % 2 == 0 ? 10 : 250);
    }
    // Alpha 0 and a zero second row are chosen on purpose: the expected values hold only if the
    // model reads row 0 alone and keeps the table's alpha out of the result.
    const Picture table = MakeTableImage(r, g, b, 0, 2);
    const Picture curve = CurveLookup(p, table);
    EXPECT_EQ(127, curve.At(0, 0)[0]);
    EXPECT_EQ(32, curve.At(0, 0)[1]);
    EXPECT_EQ(250, curve.At(0, 0)[2]);
    EXPECT_EQ(255, curve.At(0, 0)[3]);
    // The luma 104.7 falls between entries 104 and 105: 255 - 104.7 = 150.3.
    EXPECT_EQ(150, LumaLookup(p, table).At(0, 0)[0]);
}

}  // namespace
