// The programs of the sketch and milkshake filters, one pass at a time on the
// real GL path, against their CPU models: the edge-preserving blur keeps an
// edge larger than its threshold, smooths noise below it and moves little
// when a tap moves by a level near the threshold, the local
// maximum, the pencil strokes, invert, colour dodge, the sketch over the
// wash, and selective colour changing only the range it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SketchModels.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"

namespace {

// A uniform of the probed pass: an int, a float, or a float array.
struct ProbeValue {
    std::string name;
    int kind;  // BindingKind::Int, Float or FloatArray
    std::vector<float> floats;
    int integer = 0;
};

ProbeValue IntValue(const std::string& name, int v) { return {name, BindingKind::Int, {}, v}; }
ProbeValue FloatValue(const std::string& name, float v) { return {name, BindingKind::Float, {v}, 0}; }
ProbeValue FloatArrayValue(const std::string& name, std::vector<float> v) {
    return {name, BindingKind::FloatArray, std::move(v), 0};
}

// The conversion pass, then one stored program over the frame ("TextureSrc")
// with an optional layer picture ("TextureLayer", uploaded as an image) and
// the given uniforms, read back.
class ProgramProbe : public ShaderFilter {
public:
    ProgramProbe(GLESBase* renderer, int shaderId, const Picture* layer, std::vector<ProbeValue> values)
        : ShaderFilter(renderer, kMsgCreateProgramIsFailed), m_values(std::move(values)) {
        AddProgram(Shader01);
        AddProgram(shaderId);
        if (layer != nullptr) {
            m_layerPixels = layer->rgba;
            m_layer = {m_layerPixels.data(), layer->width, layer->height, 4 * layer->width, {0, 0}};
            m_bLayer = true;
        }
        for (ProbeValue& v : m_values) {
            m_counts.push_back(static_cast<int>(v.floats.size()));
        }
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        PassBuilder pass = AddPass(passes);
        pass.Previous("TextureSrc");
        if (m_bLayer) {
            pass.Image("TextureLayer", &m_layer);
        }
        for (size_t i = 0; i < m_values.size(); ++i) {
            ProbeValue& v = m_values[i];
            if (v.kind == BindingKind::Int) {
                pass.Int(v.name.c_str(), &v.integer);
            } else if (v.kind == BindingKind::Float) {
                pass.Float(v.name.c_str(), v.floats.data());
            } else {
                pass.FloatArray(v.name.c_str(), v.floats.data(), &m_counts[i]);
            }
        }
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        GLuint* layer[1] = {m_bLayer ? m_pRender->GetBindingSlot(1, 1) : nullptr};
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, m_bLayer ? layer : nullptr);
    }

private:
    std::vector<ProbeValue> m_values;
    std::vector<int> m_counts;
    std::vector<uint8_t> m_layerPixels;
    ImageBuffer m_layer{};
    bool m_bLayer = false;
};

// One pass of a program over src on a fresh renderer of src's size.
Picture RunProgram(int shaderId, const Picture& src, const Picture* layer, std::vector<ProbeValue> values) {
    return RenderRgbaOnOwnRenderer(
        [&](GLESBase* renderer) -> IFilter* { return new ProgramProbe(renderer, shaderId, layer, std::move(values)); },
        src);
}

uint8_t Byte(int v) { return static_cast<uint8_t>(std::min(255, std::max(0, v))); }

// Four flat quadrants split at (edgeX, edgeY), each with noise of +-6 levels.
const int kQuadrant[4][3] = {{60, 70, 80}, {150, 160, 170}, {200, 120, 90}, {90, 180, 220}};

Picture QuadrantPicture(int width, int height, int edgeX, int edgeY) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int q = (x >= edgeX ? 1 : 0) + (y >= edgeY ? 2 : 0);
            uint8_t* px = p.At(x, y);
            for (int c = 0; c < 3; ++c) {
                px[c] = Byte(kQuadrant[q][c] + PixelNoise(x, y, c, 6));
            }
            px[3] = 255;
        }
    }
    return p;
}

// Every byte random.
Picture RandomPicture(int width, int height, int seed, bool grey) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.At(x, y);
            for (int c = 0; c < 3; ++c) {
                px[c] = Byte(128 + PixelNoise(x + seed * 977, y, grey ? 0 : c, 127));
            }
            px[3] = 255;
        }
    }
    return p;
}

const float kGaussian[21] = {0.070159f, 0.131075f, 0.190713f, 0.216106f, 0.190713f, 0.131075f, 0.070159f};

std::vector<ProbeValue> BlurValues(float stepU, float stepV, int radius, float threshold) {
    return {FloatValue("fWidthStep", stepU), FloatValue("fHeightStep", stepV), IntValue("nRadius", radius),
            FloatValue("fThreshold", threshold),
            FloatArrayValue("fKernel", std::vector<float>(kGaussian, kGaussian + 21))};
}

// ------------------------------------------------------------------ blur

constexpr int kW = 48;
constexpr int kH = 32;
constexpr int kEdgeX = 21;
constexpr int kEdgeY = 13;

struct BlurCase {
    const char* name;
    float stepU, stepV;  // in texels of the picture
    float threshold;     // levels
    bool keepsEdges;     // the quadrant edges exceed the threshold
};

std::ostream& operator<<(std::ostream& os, const BlurCase& c) { return os << c.name; }

const BlurCase kBlurCases[] = {
    {"rows_threshold15", 1.0f, 0.0f, 15.0f, true},
    {"columns_threshold15", 0.0f, 1.0f, 15.0f, true},
    {"rows_threshold50_fractional_step", 48.0f / 56.0f, 0.0f, 50.0f, true},
    {"rows_threshold_above_the_edges", 1.0f, 0.0f, 160.0f, false},
};

class SketchBlurStage : public ::testing::TestWithParam<BlurCase> {};

TEST_P(SketchBlurStage, MatchesTheModelKeepsEdgesAboveTheThresholdAndSmoothsNoise) {
    const BlurCase& bc = GetParam();
    const Picture src = QuadrantPicture(kW, kH, kEdgeX, kEdgeY);
    const float su = bc.stepU / kW, sv = bc.stepV / kH, thr = bc.threshold / 255.0f;
    const Picture out = RunProgram(Shader05, src, nullptr, BlurValues(su, sv, 3, thr));
    ASSERT_EQ(static_cast<size_t>(kW * kH * 4), out.rgba.size());
    const Picture model = EdgePreservingBlurModel(src, su, sv, 3, thr, kGaussian);
    EXPECT_LE(MaxRgbDifference(out, model), 1);

    // Noise inside a quadrant, away from the edges, is smoothed.
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(ChannelSpread(out, 2, 2, kEdgeX - 4, kEdgeY - 4, c),
                  0.6 * ChannelSpread(src, 2, 2, kEdgeX - 4, kEdgeY - 4, c))
            << "channel " << c;
    }
    // Across the edge the blur runs along: the pixel beside it keeps its own
    // quadrant's level when the edge exceeds the threshold, and takes in the
    // other side when it does not.
    const bool rows = bc.stepU > 0.0f;
    int bleed = 0;
    for (int i = 2; i < (rows ? kH : kW) - 2; ++i) {
        const int x = rows ? kEdgeX - 1 : (i < kEdgeX - 1 || i > kEdgeX ? i : 2);
        const int y = rows ? (i < kEdgeY - 1 || i > kEdgeY ? i : 2) : kEdgeY - 1;
        const int q = (x >= kEdgeX ? 1 : 0) + (y >= kEdgeY ? 2 : 0);
        for (int c = 0; c < 3; ++c) {
            bleed = std::max(bleed, std::abs(out.At(x, y)[c] - kQuadrant[q][c]));
        }
    }
    if (bc.keepsEdges) {
        EXPECT_LE(bleed, 7) << "the edge was blurred";
    } else {
        EXPECT_GE(bleed, 20) << "the edge below the threshold stayed sharp";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SketchBlurStage, ::testing::ValuesIn(kBlurCases),
                         [](const ::testing::TestParamInfo<BlurCase>& i) { return std::string(i.param.name); });

// A zero step (what a zero size gives) reads the centre only: the picture
// comes back as it went in.
TEST(SketchBlurStageZeroStep, LeavesThePictureUnblurred) {
    const Picture src = QuadrantPicture(kW, kH, kEdgeX, kEdgeY);
    const Picture out = RunProgram(Shader05, src, nullptr, BlurValues(0.0f, 0.0f, 3, 15.0f / 255.0f));
    ASSERT_EQ(src.rgba.size(), out.rgba.size());
    EXPECT_LE(MaxRgbDifference(src, out), 1);
    // The same values with a real step do blur it.
    const Picture blurred = RunProgram(Shader05, src, nullptr, BlurValues(1.0f / kW, 0.0f, 3, 15.0f / 255.0f));
    EXPECT_GT(CountDifferentPixels(src, blurred, 2), kW * kH / 4);
}

// The weight of a tap falls smoothly with its difference from the centre, so
// a level of noise moves the blur by little: over columns that alternate
// between 100 and 100 + step, the blurred even columns rise steadily with
// the step (by at most 2 levels a step) until the step reaches the
// threshold, and stay at 100 from there on.  (A tap switched wholly in or
// out at the threshold made the picture jump by 7 levels.)
TEST(SketchBlurStageFall, ALevelMoreMovesTheBlurLittle) {
    const float threshold = 15.0f / 255.0f;
    int previous = 100;
    for (int step = 0; step <= 24; ++step) {
        Picture src(kW, kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                uint8_t* px = src.At(x, y);
                px[0] = px[1] = px[2] = static_cast<uint8_t>(100 + (x % 2) * step);
                px[3] = 255;
            }
        }
        const Picture out = RunProgram(Shader05, src, nullptr, BlurValues(1.0f / kW, 0.0f, 3, threshold));
        ASSERT_EQ(src.rgba.size(), out.rgba.size());
        EXPECT_LE(MaxRgbDifference(out, EdgePreservingBlurModel(src, 1.0f / kW, 0.0f, 3, threshold, kGaussian)), 1);
        const int even = out.At(kW / 2, kH / 2)[0];
        EXPECT_LE(std::abs(even - previous), 2) << "step " << step;
        if (step >= 4 && step <= 7) {
            EXPECT_GE(even, 100 + step / 3) << "step " << step << " was not smoothed";
        }
        if (step >= 16) {
            EXPECT_EQ(100, even) << "step " << step << " above the threshold was blurred";
        }
        previous = even;
    }
}

// --------------------------------------------------------------- maximum

struct MaximumCase {
    const char* name;
    int width, height, radius;
};

std::ostream& operator<<(std::ostream& os, const MaximumCase& c) { return os << c.name; }

const MaximumCase kMaximumCases[] = {
    {"radius1", 40, 24, 1},
    {"radius3", 40, 24, 3},
    {"radius3_odd_size", 37, 19, 3},
};

class SketchMaximumStage : public ::testing::TestWithParam<MaximumCase> {};

TEST_P(SketchMaximumStage, IsTheLocalMaximumOverTheEightDirections) {
    const MaximumCase& mc = GetParam();
    const Picture src = RandomPicture(mc.width, mc.height, mc.radius, false);
    const float su = 1.0f / mc.width, sv = 1.0f / mc.height;
    const Picture out = RunProgram(
        Shader07, src, nullptr,
        {FloatValue("fWidthStep", su), FloatValue("fHeightStep", sv), IntValue("nRadius", mc.radius)});
    ASSERT_EQ(src.rgba.size(), out.rgba.size());
    EXPECT_LE(MaxRgbDifference(out, LocalMaximumModel(src, su, sv, mc.radius)), 1);
    // Independently of the model: the brute-force maximum of the texels at
    // (k dx, k dy) for k up to the radius and dx, dy in -1..1 (the whole
    // square at radius 1), edges mirrored.
    int worst = 0;
    for (int y = 0; y < mc.height; ++y) {
        for (int x = 0; x < mc.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int m = 0;
                for (int dy = -mc.radius; dy <= mc.radius; ++dy) {
                    for (int dx = -mc.radius; dx <= mc.radius; ++dx) {
                        if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)) {
                            continue;
                        }
                        const int xx = x + dx < 0 ? -(x + dx) - 1 : x + dx >= mc.width ? 2 * mc.width - (x + dx) - 1 : x + dx;
                        const int yy = y + dy < 0 ? -(y + dy) - 1 : y + dy >= mc.height ? 2 * mc.height - (y + dy) - 1 : y + dy;
                        m = std::max(m, static_cast<int>(src.At(xx, yy)[c]));
                    }
                }
                worst = std::max(worst, std::abs(m - out.At(x, y)[c]));
            }
        }
    }
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SketchMaximumStage, ::testing::ValuesIn(kMaximumCases),
                         [](const ::testing::TestParamInfo<MaximumCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------- two-picture programs

struct LayerCase {
    const char* name;
    int shaderId;
    std::vector<ProbeValue> values;
    std::function<Picture(const Picture&, const Picture&)> model;
};

std::ostream& operator<<(std::ostream& os, const LayerCase& c) { return os << c.name; }

const std::vector<LayerCase>& LayerCases() {
    static const float kWhitesDarker[4] = {0.0f, 0.0f, 0.0f, 0.3f};
    static const float kNone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const std::vector<LayerCase> cases = {
        {"pencil_full_opacity_whites",
         Shader08,
         {FloatValue("fOpacity", 1.0f), IntValue("nColorType", kRangeWhites),
          FloatArrayValue("fCMYKAdjust", {0.0f, 0.0f, 0.0f, 0.3f})},
         [](const Picture& s, const Picture& l) { return PencilSketchModel(s, l, 1.0f, kRangeWhites, kWhitesDarker); }},
        {"pencil_half_opacity_no_range",
         Shader08,
         {FloatValue("fOpacity", 0.5f), IntValue("nColorType", 0), FloatArrayValue("fCMYKAdjust", {0, 0, 0, 0})},
         [](const Picture& s, const Picture& l) { return PencilSketchModel(s, l, 0.5f, 0, kNone); }},
        {"dodge_full", Shader10, {FloatValue("fOpacity", 1.0f)},
         [](const Picture& s, const Picture& l) { return ColorDodgeModel(s, l, 1.0f); }},
        {"dodge_partial", Shader10, {FloatValue("fOpacity", 0.35f)},
         [](const Picture& s, const Picture& l) { return ColorDodgeModel(s, l, 0.35f); }},
        {"sketch_over_wash_full", Shader12, {FloatValue("fOpacity", 1.0f)},
         [](const Picture& s, const Picture& l) { return SketchOverWashModel(s, l, 1.0f); }},
        {"sketch_over_wash_partial", Shader12, {FloatValue("fOpacity", 0.4f)},
         [](const Picture& s, const Picture& l) { return SketchOverWashModel(s, l, 0.4f); }},
    };
    return cases;
}

class SketchLayerStage : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SketchLayerStage, MatchesItsModel) {
    const LayerCase& lc = GetParam();
    Picture src = RandomPicture(32, 20, 1, lc.shaderId == Shader08);
    Picture layer = RandomPicture(32, 20, 2, lc.shaderId == Shader08);
    if (lc.shaderId == Shader08) {
        // The layer is the maximum of the grey picture: never below it.
        layer = LocalMaximumModel(src, 1.0f / 32, 1.0f / 20, 1);
    }
    // Some layer pixels at the ends of the range (dodge by a white layer).
    layer.At(0, 0)[0] = layer.At(0, 0)[1] = layer.At(0, 0)[2] = 255;
    layer.At(1, 0)[0] = layer.At(1, 0)[1] = layer.At(1, 0)[2] = 0;
    src.At(1, 0)[0] = src.At(1, 0)[1] = src.At(1, 0)[2] = 0;
    const Picture out = RunProgram(lc.shaderId, src, &layer, lc.values);
    ASSERT_EQ(src.rgba.size(), out.rgba.size());
    const Picture model = lc.model(src, layer);
    EXPECT_LE(MaxRgbDifference(out, model), 1);
    EXPECT_GT(CountDifferentPixels(out, src, 3), 32 * 20 / 4) << "the program left the picture as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, SketchLayerStage, ::testing::ValuesIn(LayerCases()),
                         [](const ::testing::TestParamInfo<LayerCase>& i) { return std::string(i.param.name); });

TEST(SketchInvertStage, IsOneMinusTheColour) {
    const Picture src = RandomPicture(30, 18, 3, false);
    const Picture out = RunProgram(Shader09, src, nullptr, {});
    ASSERT_EQ(src.rgba.size(), out.rgba.size());
    EXPECT_EQ(0, MaxRgbDifference(out, InvertModel(src)));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(255 - src.At(5, 7)[c], out.At(5, 7)[c]);
    }
}

// ------------------------------------------------------ selective colour

// One pixel per colour of a 7 x 7 x 7 grid over the RGB cube.
Picture ColourGrid() {
    static const int kLevels[7] = {0, 40, 90, 140, 190, 230, 255};
    Picture p(49, 7);
    for (int r = 0; r < 7; ++r) {
        for (int g = 0; g < 7; ++g) {
            for (int b = 0; b < 7; ++b) {
                uint8_t* px = p.At(r * 7 + g, b);
                px[0] = static_cast<uint8_t>(kLevels[r]);
                px[1] = static_cast<uint8_t>(kLevels[g]);
                px[2] = static_cast<uint8_t>(kLevels[b]);
                px[3] = 255;
            }
        }
    }
    return p;
}

struct RangeCase {
    const char* name;
    int colorType;
    float cmyk[4];
    // A colour squarely in the range and one squarely outside it.
    uint8_t inside[3], outside[3];
};

std::ostream& operator<<(std::ostream& os, const RangeCase& c) { return os << c.name; }

const RangeCase kRangeCases[] = {
    {"reds_more_cyan", kRangeReds, {1.0f, 0.0f, 0.0f, 0.0f}, {230, 40, 40}, {40, 40, 230}},
    {"yellows_less_yellow", kRangeYellows, {0.0f, 0.0f, -0.8f, 0.0f}, {230, 190, 40}, {40, 90, 230}},
    {"greens_more_magenta_and_black", kRangeGreens, {0.0f, 0.6f, 0.0f, 0.5f}, {40, 230, 90}, {230, 40, 90}},
    {"cyans_less_cyan", kRangeCyans, {-0.7f, 0.0f, 0.0f, 0.0f}, {40, 190, 230}, {230, 190, 40}},
    {"blues_more_yellow", kRangeBlues, {0.0f, 0.0f, 0.9f, 0.0f}, {40, 90, 230}, {40, 230, 40}},
    {"magentas_more_cyan_less_black", kRangeMagentas, {0.5f, 0.0f, 0.0f, -0.5f}, {190, 40, 190}, {40, 190, 40}},
    {"whites_more_black", kRangeWhites, {0.0f, 0.0f, 0.0f, 0.9f}, {230, 200, 190}, {90, 40, 40}},
    {"neutrals_more_cyan", kRangeNeutrals, {0.8f, 0.0f, 0.0f, 0.0f}, {140, 140, 140}, {255, 255, 255}},
    {"blacks_less_black_more_yellow", kRangeBlacks, {0.0f, 0.0f, 0.6f, -0.8f}, {40, 40, 90}, {190, 190, 230}},
};

class SelectiveColorStage : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SelectiveColorStage, ChangesOnlyTheRangeItNames) {
    const RangeCase& rc = GetParam();
    Picture src = ColourGrid();
    // The two probe colours in the last two pixels of the first row.
    std::memcpy(src.At(47, 0), rc.inside, 3);
    std::memcpy(src.At(48, 0), rc.outside, 3);
    const std::vector<float> cmyk(rc.cmyk, rc.cmyk + 4);
    const Picture out = RunProgram(Shader13, src, nullptr,
                                   {IntValue("nColorType", rc.colorType), FloatArrayValue("fCMYKAdjust", cmyk)});
    ASSERT_EQ(src.rgba.size(), out.rgba.size());
    EXPECT_LE(MaxRgbDifference(out, SelectiveColorPicture(src, rc.colorType, rc.cmyk)), 1);

    int outsideRange = 0, changed = 0;
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* s = src.At(x, y);
            const float rgb[3] = {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f};
            const int diff = std::max({std::abs(s[0] - out.At(x, y)[0]), std::abs(s[1] - out.At(x, y)[1]),
                                       std::abs(s[2] - out.At(x, y)[2])});
            if (SelectiveColorWeight(rgb, rc.colorType) == 0.0f) {
                ++outsideRange;
                EXPECT_EQ(0, diff) << "colour " << int(s[0]) << "," << int(s[1]) << "," << int(s[2])
                                   << " lies outside the range but changed";
            } else if (diff >= 3) {
                ++changed;
            }
        }
    }
    EXPECT_GT(outsideRange, 20);
    EXPECT_GT(changed, 10);
    // The colour in the range moves visibly, the one outside stays.
    const uint8_t* in = out.At(47, 0);
    EXPECT_GE(std::max({std::abs(in[0] - rc.inside[0]), std::abs(in[1] - rc.inside[1]),
                        std::abs(in[2] - rc.inside[2])}),
              8);
    EXPECT_EQ(0, std::memcmp(out.At(48, 0), rc.outside, 3));
}

INSTANTIATE_TEST_SUITE_P(Ranges, SelectiveColorStage, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

// Selective colour with the milkshake's values tones a red down towards its
// neighbours and leaves a blue alone; no range (0) and zero amounts leave
// every colour as it is.
TEST(SelectiveColorModelTest, KnownColours) {
    const float cyan[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const float red[3] = {0.8f, 0.2f, 0.2f};
    float out[3];
    SelectiveColorModel(red, kRangeReds, cyan, out);
    // weight 0.6, red ink 0.2: 0.8 - 0.6 * 0.2.
    EXPECT_FLOAT_EQ(0.68f, out[0]);
    EXPECT_FLOAT_EQ(0.2f, out[1]);
    const float blue[3] = {0.2f, 0.2f, 0.8f};
    SelectiveColorModel(blue, kRangeReds, cyan, out);
    EXPECT_FLOAT_EQ(0.2f, out[0]);
    SelectiveColorModel(red, 0, cyan, out);
    EXPECT_FLOAT_EQ(0.8f, out[0]);
    const float white[3] = {0.9f, 0.9f, 0.9f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.5f};
    SelectiveColorModel(white, kRangeWhites, black, out);
    // weight 0.8, black 0.1: 0.9 - 0.8 * 0.5 * 0.1 in every channel.
    EXPECT_NEAR(0.86f, out[0], 1e-6f);
    EXPECT_NEAR(0.86f, out[2], 1e-6f);
}

}  // namespace
