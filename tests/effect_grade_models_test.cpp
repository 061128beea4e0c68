// The grading programs on the real GL path against their CPU models
// (tests/support/GradeModels.h): the colour adjustment, the two movie curve
// passes, the gradient map, the normal blend, the colour blend and the soft
// light with a colour, over a picture of many colours, with several
// opacities, colours and tables.  Every output pixel is opaque, and a few
// properties of each formula hold on the GL's own pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GradeModels.h"
#include "StageModels.h"
#include "StageRunner.h"
#include "TestSupport.h"
#include "filter/ShaderStore.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

enum class Table { None, Jumpy, Coloured };

// Jumpy: neighbouring entries far apart, so any read off a texel centre
// shows.  Coloured: three smooth, different curves.
Picture MakeTable(Table kind, uint8_t alpha) {
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        if (kind == Table::Coloured) {
            r[i] = static_cast<uint8_t>(std::lround(42 + 213 * std::pow(i / 255.0, 0.9)));
            g[i] = static_cast<uint8_t>(std::lround(7 + 217 * (i / 255.0)));
            b[i] = static_cast<uint8_t>(std::lround(69 + 155 * std::pow(i / 255.0, 1.3)));
        } else {
            r[i] = static_cast<uint8_t>((i * 37 + 11) % 256);
            g[i] = static_cast<uint8_t>(255 - i);
            b[i] = static_cast<uint8_t>((i * 101) % 256);
        }
    }
    return MakeTableImage(r, g, b, alpha);
}

enum class Program { Adjust, Curve, Gradient, Normal, ColourBlend, SoftLightColour };

struct Case {
    const char* label;
    int shader;
    Program program;
    float opacity;     // < 0: no "fOpacity"
    float values[4];   // fColor, or saturation, contrast, brightness
    Table table = Table::None;
    uint8_t tableAlpha = 255;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.label; }

Case Adjust(const char* label, float saturation, float contrast, float brightness) {
    return {label, Shader11, Program::Adjust, -1.0f, {saturation, contrast, brightness, 0.0f}};
}
Case Curve(const char* label, int shader, Table table, float opacity) {
    return {label, shader, Program::Curve, opacity, {}, table, 255};
}
Case Gradient(const char* label, Table table, uint8_t alpha) {
    return {label, Shader16, Program::Gradient, -1.0f, {}, table, alpha};
}
Case Normal(const char* label, float opacity) { return {label, Shader17, Program::Normal, opacity, {}}; }
Case Colour(const char* label, int shader, Program program, float opacity, float r, float g, float b, float a) {
    return {label, shader, program, opacity, {r, g, b, a}};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> kCases = {
        Adjust("adjust_japan_style", 0.88f, 1.0f, 0.0f),
        Adjust("adjust_fair_skinned", 0.8f, 1.0f, 0.0f),
        Adjust("adjust_contrast_brightness", 1.0f, 1.05f, -0.06f),
        Adjust("adjust_more_saturation_less_contrast", 1.3f, 0.9f, 0.05f),
        Curve("movie_first_jumpy", Shader14, Table::Jumpy, 1.0f),
        Curve("movie_first_half", Shader14, Table::Coloured, 0.5f),
        Curve("movie_first_opacity_0", Shader14, Table::Jumpy, 0.0f),
        Curve("movie_second_jumpy", Shader15, Table::Jumpy, 1.0f),
        Curve("movie_second_coloured", Shader15, Table::Coloured, 0.7f),
        Gradient("gradient_alpha_0", Table::Coloured, 0),
        Gradient("gradient_alpha_255", Table::Coloured, 255),
        Normal("normal_opacity_0", 0.0f),
        Normal("normal_opacity_0_5", 0.5f),
        Normal("normal_opacity_0_9", 0.9f),
        Normal("normal_opacity_1", 1.0f),
        Colour("colour_pink", Shader22, Program::ColourBlend, 0.6f, 0.776f, 0.569f, 0.663f, 1.0f),
        Colour("colour_pink_full", Shader22, Program::ColourBlend, 1.0f, 0.776f, 0.569f, 0.663f, 1.0f),
        Colour("colour_red_clips_both_ends", Shader22, Program::ColourBlend, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f),
        Colour("colour_blue_alpha_0_5", Shader22, Program::ColourBlend, 1.0f, 0.1f, 0.3f, 0.9f, 0.5f),
        Colour("colour_opacity_0", Shader22, Program::ColourBlend, 0.0f, 0.1f, 0.3f, 0.9f, 1.0f),
        Colour("soft_cream", Shader24, Program::SoftLightColour, 0.4f, 0.976f, 0.941f, 0.894f, 1.0f),
        Colour("soft_cream_full", Shader24, Program::SoftLightColour, 1.0f, 0.976f, 0.941f, 0.894f, 1.0f),
        Colour("soft_dark_blue", Shader24, Program::SoftLightColour, 1.0f, 0.1f, 0.3f, 0.7f, 1.0f),
        Colour("soft_alpha_0_5", Shader24, Program::SoftLightColour, 1.0f, 0.9f, 0.1f, 0.5f, 0.5f),
        Colour("soft_opacity_0", Shader24, Program::SoftLightColour, 0.0f, 0.9f, 0.1f, 0.5f, 1.0f),
    };
    return kCases;
}

StageInputs InputsFor(const Case& c, const Picture* layer) {
    StageInputs inputs;
    switch (c.program) {
        case Program::Adjust:
            inputs.uniforms = {FloatUniform("fSaturation", c.values[0]), FloatUniform("fContrast", c.values[1]),
                               FloatUniform("fBrightness", c.values[2])};
            break;
        case Program::Curve:
        case Program::Normal:
            inputs.layer = layer;
            inputs.uniforms = {FloatUniform("fOpacity", c.opacity)};
            break;
        case Program::Gradient:
            inputs.layer = layer;
            break;
        case Program::ColourBlend:
        case Program::SoftLightColour:
            inputs.uniforms = {FloatArrayUniform("fColor", {c.values[0], c.values[1], c.values[2], c.values[3]}),
                               FloatUniform("fOpacity", c.opacity)};
            break;
    }
    return inputs;
}

Picture Model(const Case& c, const Picture& src, const Picture& layer) {
    switch (c.program) {
        case Program::Adjust:
            return ColourAdjustModel(src, c.values[0], c.values[1], c.values[2]);
        case Program::Curve:
            return CurveMixModel(src, layer, c.opacity);
        case Program::Gradient:
            return LumaLookup(src, layer);
        case Program::Normal:
            return NormalBlendModel(src, layer, c.opacity);
        case Program::ColourBlend:
            return ColourBlendModel(src, c.values, c.opacity);
        case Program::SoftLightColour:
            return SoftLightColourModel(src, c.values, c.opacity);
    }
    return Picture();
}

double Luma(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

class GradeProgram : public ::testing::TestWithParam<Case> {};

TEST_P(GradeProgram, MatchesItsCpuModel) {
    const Case& c = GetParam();
    const Picture src = MakeTestPicture(kWidth, kHeight);
    Picture layer;
    if (c.program == Program::Normal) {
        layer = MakeLayerTestPicture(kWidth, kHeight);
    } else if (c.table != Table::None) {
        layer = MakeTable(c.table, c.tableAlpha);
    }

    StageRunner runner(kWidth, kHeight);
    ASSERT_TRUE(runner.Ready());
    const Picture out = runner.Run(c.shader, src, InputsFor(c, &layer));
    ASSERT_EQ(kWidth, out.width);
    const Picture expected = Model(c, src, layer);

    EXPECT_LE(MaxRgbDifference(expected, out), 1);
    EXPECT_EQ(0, CountAlphaBelow255(out));
    if (c.opacity == 0.0f) {
        EXPECT_EQ(0, MaxRgbDifference(src, out)) << "opacity 0 leaves the source";
    } else {
        EXPECT_GT(CountDifferentPixels(src, out, 4), kWidth * kHeight / 8) << "the program changes the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(GradePrograms, GradeProgram, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// ------------------------------------------------- properties on the GL path

Picture RunColour(int shader, const float color[4], float opacity, const Picture& src) {
    StageRunner runner(src.width, src.height);
    EXPECT_TRUE(runner.Ready());
    StageInputs inputs;
    inputs.uniforms = {FloatArrayUniform("fColor", {color[0], color[1], color[2], color[3]}),
                       FloatUniform("fOpacity", opacity)};
    return runner.Run(shader, src, inputs);
}

// The colour blend keeps the source's luma and takes the colour's hue: with
// the colour's own luma subtracted, every unclipped pixel is a positive
// multiple of the colour's difference from its grey.
TEST(ColourBlendProgram, KeepsLumaAndTakesTheColoursHue) {
    const Picture src = MakeTestPicture(kWidth, kHeight);
    const float colours[][4] = {{0.776f, 0.569f, 0.663f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.6f, 0.9f, 1.0f}};
    for (const auto& colour : colours) {
        SCOPED_TRACE(std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]));
        const Picture out = RunColour(Shader22, colour, 1.0f, src);
        ASSERT_EQ(kWidth, out.width);
        const double cl = 0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2];
        const double dc[3] = {colour[0] - cl, colour[1] - cl, colour[2] - cl};
        const int big = std::fabs(dc[0]) >= std::fabs(dc[1]) && std::fabs(dc[0]) >= std::fabs(dc[2]) ? 0
                        : std::fabs(dc[1]) >= std::fabs(dc[2])                                    ? 1
                                                                                                   : 2;
        int checkedHue = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* s = src.At(x, y);
                const uint8_t* o = out.At(x, y);
                ASSERT_NEAR(Luma(s), Luma(o), 1.0) << x << "," << y;
                const double l = Luma(o);
                const double d[3] = {o[0] - l, o[1] - l, o[2] - l};
                if (std::fabs(d[big]) < 20.0) {
                    continue;  // too close to grey for the direction to show
                }
                ++checkedHue;
                const double k = d[big] / (255.0 * dc[big]);
                ASSERT_GT(k, 0.0) << x << "," << y;
                for (int ch = 0; ch < 3; ++ch) {
                    ASSERT_NEAR(k * 255.0 * dc[ch], d[ch], 2.5) << "channel " << ch << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(checkedHue, kWidth * kHeight / 4);
    }
}

// Soft light with a colour: black and white stay, a channel of 0.5 stays,
// a lighter colour lifts and a darker one lowers the middle tones.
TEST(SoftLightColourProgram, KeepsEndsAndMovesMiddleTonesByTheColour) {
    Picture ramp(256, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = ramp.At(x, y);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(x);
            p[3] = 255;
        }
    }
    const float colour[4] = {0.9f, 0.5f, 0.1f, 1.0f};
    const Picture out = RunColour(Shader24, colour, 1.0f, ramp);
    ASSERT_EQ(256, out.width);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(0, out.At(0, 1)[ch]);
        EXPECT_EQ(255, out.At(255, 1)[ch]);
    }
    for (int x = 1; x < 255; ++x) {
        const uint8_t* o = out.At(x, 2);
        EXPECT_GT(o[0], x) << x;        // 0.9 lifts
        EXPECT_NEAR(o[1], x, 1) << x;   // 0.5 keeps
        EXPECT_LT(o[2], x) << x;        // 0.1 lowers
    }
    // The middle moves most: 2 c s (1 - s) peaks at s = 0.5.
    EXPECT_GT(out.At(128, 0)[0] - 128, out.At(32, 0)[0] - 32);
    EXPECT_GT(out.At(128, 0)[0] - 128, out.At(224, 0)[0] - 224);
}

// ---------------------------------------------------- the models by hand

TEST(GradeModels, GiveTheFormulasValues) {
    Picture p(1, 1);
    uint8_t* px = p.At(0, 0);
    px[0] = 51;   // 0.2
    px[1] = 153;  // 0.6
    px[2] = 204;  // 0.8
    px[3] = 255;
    // Saturation 0: the luma 0.299 * 0.2 + 0.587 * 0.6 + 0.114 * 0.8 = 0.5032 -> 128.
    const Picture grey = ColourAdjustModel(p, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(128, grey.At(0, 0)[0]);
    EXPECT_EQ(128, grey.At(0, 0)[2]);
    // Contrast 2 about mid grey: 0.6 -> 0.7 -> 179; brightness 0.2: 0.2 -> 0.4 -> 102.
    EXPECT_EQ(179, ColourAdjustModel(p, 1.0f, 2.0f, 0.0f).At(0, 0)[1]);
    EXPECT_EQ(102, ColourAdjustModel(p, 1.0f, 1.0f, 0.2f).At(0, 0)[0]);
    // Saturation 2 pushes away from the luma: 0.8 -> 0.5032 + 2 * 0.2968 = 1.0968 -> 255.
    EXPECT_EQ(255, ColourAdjustModel(p, 2.0f, 1.0f, 0.0f).At(0, 0)[2]);

    // Normal blend at 0.25 over a white layer: 0.2 + 0.8 * 0.25 = 0.4 -> 102.
    Picture white(1, 1);
    std::fill(white.rgba.begin(), white.rgba.end(), 255);
    EXPECT_EQ(102, NormalBlendModel(p, white, 0.25f).At(0, 0)[0]);

    // Soft light with 0.75: (1 - 1.5) 0.36 + 1.5 * 0.6 = 0.72 -> 184.
    const float light[4] = {0.75f, 0.75f, 0.75f, 1.0f};
    EXPECT_EQ(184, SoftLightColourModel(p, light, 1.0f).At(0, 0)[1]);
    // Half the colour's alpha: half way, (0.6 + 0.72) / 2 = 0.66 -> 168.
    const float halfLight[4] = {0.75f, 0.75f, 0.75f, 0.5f};
    EXPECT_EQ(168, SoftLightColourModel(p, halfLight, 1.0f).At(0, 0)[1]);

    // Colour blend with pure red at luma 0.5032: red + (0.5032 - 0.299) =
    // (1.2042, 0.2042, 0.2042), above 1, pulled back by
    // (1 - 0.5032) / (1.2042 - 0.5032) = 0.7087: (1.0, 0.2913, 0.2913) ->
    // (255, 74, 74).
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const Picture tinted = ColourBlendModel(p, red, 1.0f);
    EXPECT_EQ(255, tinted.At(0, 0)[0]);
    EXPECT_EQ(74, tinted.At(0, 0)[1]);
    EXPECT_EQ(74, tinted.At(0, 0)[2]);
    // A dark pixel with cyan: luma 0.02, cyan + (0.02 - 0.701) goes below 0
    // in red: -0.681 -> pulled to 0 and the rest scaled by 0.02 / 0.701.
    Picture dark(1, 1);
    dark.At(0, 0)[0] = dark.At(0, 0)[1] = dark.At(0, 0)[2] = 5;  // 0.0196
    dark.At(0, 0)[3] = 255;
    const float cyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    const Picture darkTint = ColourBlendModel(dark, cyan, 1.0f);
    EXPECT_EQ(0, darkTint.At(0, 0)[0]);
    // 0.0196 + 0.299 * 0.0196 / 0.701 = 0.0280 -> 7.
    EXPECT_EQ(7, darkTint.At(0, 0)[1]);
    EXPECT_EQ(7, darkTint.At(0, 0)[2]);

    // The curve mix at half opacity: half way between source and entry.
    uint8_t r[256], g[256], b[256];
    for (int i = 0; i < 256; ++i) {
        r[i] = static_cast<uint8_t>(255 - i);
        g[i] = static_cast<uint8_t>(i / 2);
        b[i] = 0;
    }
    const Picture table = MakeTableImage(r, g, b);
    // Red: 51 -> 204 at full opacity, (0.2 + 0.8) / 2 = 0.5 -> 128 at half.
    EXPECT_EQ(204, CurveMixModel(p, table, 1.0f).At(0, 0)[0]);
    EXPECT_EQ(128, CurveMixModel(p, table, 0.5f).At(0, 0)[0]);
    EXPECT_EQ(76, CurveMixModel(p, table, 1.0f).At(0, 0)[1]);
}

}  // namespace
