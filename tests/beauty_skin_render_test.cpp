// The skin-smoothing looks on the real GL path.  The input program converts
// every layout as the plain conversion does and carries the skin likeness in
// alpha; whole chains match the CPU models; and the look holds its
// properties through the exported interface: a flat patch comes out as the
// curve of its colour, hard edges keep their width, noise on skin drops (more
// with the level class) while noise on saturated colours stays, alias ids
// and input layouts agree.  The smoothing program alone reads exactly the
// taps of its radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SkinModels.h"
#include "StageModels.h"
#include "StageRunner.h"
#include "TestSupport.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "filters/beauty/FaceBeaultyFilter.h"
#include "render/OffScreenRender.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

struct SkinLook {
    const char* name;
    int id;
    FilterCreator create;
    int smoothingProgram;
    SkinSmoothingSettings settings;
};

const SkinLook kLooks[] = {
    {"FaceBeaulty", 33, CreateFaceBeaultyFilter, Shader42, {4, 2, 0.1f, 0.4f}},
    {"FaceBeaultyLevel", 37, CreateFaceBeaultyLevelFilter, Shader43, {6, 3, 0.12f, 0.6f}},
};

void PrintTo(const SkinLook& look, std::ostream* os) { *os << look.name; }

// Deterministic noise: uniform in -amplitude..amplitude per channel.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    int Next(int amplitude) {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
    }

private:
    uint32_t m_state;
};

uint8_t Clamp255(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Fills the rectangle with a colour plus noise (amplitude 0: flat).
void Fill(Picture& p, int x0, int y0, int x1, int y1, const uint8_t rgb[3], int amplitude, uint32_t seed) {
    Noise noise(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint8_t* px = p.At(x, y);
            for (int c = 0; c < 3; ++c) {
                px[c] = Clamp255(rgb[c] + (amplitude > 0 ? noise.Next(amplitude) : 0));
            }
            px[3] = 255;
        }
    }
}

const uint8_t kSkin[3] = {226, 172, 142};
const uint8_t kDarkSkin[3] = {150, 98, 72};
const uint8_t kHair[3] = {52, 36, 28};
const uint8_t kWhite[3] = {244, 242, 238};
const uint8_t kBlue[3] = {40, 62, 200};
const uint8_t kGreen[3] = {50, 180, 60};

// The test picture with a noisy skin patch, a noisy blue patch and a skin
// patch with a dark mark on it.
Picture MixedPicture() {
    Picture p = MakeTestPicture(kWidth, kHeight);
    Fill(p, 4, 30, 40, 60, kSkin, 10, 7);
    Fill(p, 44, 30, 64, 60, kBlue, 10, 11);
    Fill(p, 68, 30, 92, 60, kDarkSkin, 6, 13);
    Fill(p, 76, 40, 82, 46, kHair, 0, 0);
    return p;
}

// The curve image of a filter, rebuilt from its composed tables.
Picture CurveOf(const SkinSmoothingFilter& f) {
    return MakeTableImage(f.m_pComposedR, f.m_pComposedG, f.m_pComposedB);
}

// The curve image both classes compose (from a filter made on a renderer
// that is never initialised).
const Picture& SharedCurve() {
    static const Picture curve = [] {
        RecordingRenderer renderer;
        renderer.Configure(kFormatRGBA, 8, 8);
        FaceBeaultyFilter f(&renderer);
        return CurveOf(f);
    }();
    return curve;
}

// ------------------------------------------------------ the input program

// The camera frame through one input program alone, read back with alpha.
class InputOnly : public ShaderFilter {
public:
    InputOnly(GLESBase* renderer, int program) : ShaderFilter(renderer, kMsgCreateProgramIsFailed) {
        AddProgram(program);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override { AddInputPass(passes); }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        m_pRender->Render(0, frame, output, kSourcePicture, kTargetOutput, nullptr);
    }
};

// A frame of any layout on a renderer of its own, as an engine runs it.
Picture RenderFrame(const std::function<IFilter*(GLESBase*)>& create, int format, const YuvFrame* yuv,
                    const Picture* rgba, bool mirror) {
    const int width = yuv != nullptr ? yuv->width : rgba->width;
    const int height = yuv != nullptr ? yuv->height : rgba->height;
    OffScreenRender render;
    const RenderConfig config = yuv != nullptr
                                    ? MakeRenderConfig(format, width, height, yuv->stride, yuv->scanline)
                                    : MakeRenderConfig(format, width, height);
    if (render.Init(&config) != 0) {
        ADD_FAILURE() << "renderer Init failed";
        return Picture();
    }
    std::vector<uint8_t> copy = rgba != nullptr ? rgba->rgba : std::vector<uint8_t>();
    void* planes[3] = {nullptr, nullptr, nullptr};
    if (yuv != nullptr) {
        planes[0] = yuv->planes[0];
        planes[1] = yuv->planes[1];
        planes[2] = yuv->planes[2];
    } else {
        planes[0] = copy.data();
    }
    Picture out(width, height);
    {
        std::unique_ptr<IFilter> filter(create(&render));
        FilterSetup setup{};
        EXPECT_EQ(0, filter->Init());
        EXPECT_EQ(0, filter->SetupPasses(&setup));
        FrameInfo info{};
        info.bMirror = mirror ? 1 : 0;
        render.SetMirror(&info);
        ImageBuffer input{planes, width, height, 0, {0, 0}};
        ImageBuffer output{out.rgba.data(), width, height, 4 * width, {0, 0}};
        EXPECT_EQ(0, filter->Process(&input, &output, &info));
        EXPECT_EQ(0, filter->Release());
    }
    EXPECT_EQ(0, render.Release());
    return out;
}

struct InputCase {
    const char* name;
    int format;
    bool mirror;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SkinInputProgram : public ::testing::TestWithParam<InputCase> {};

// Colours exactly as the plain conversion gives them, for every layout and
// with mirroring.
TEST_P(SkinInputProgram, ConvertsLikeThePlainConversion) {
    const InputCase& c = GetParam();
    const Picture picture = MixedPicture();
    const YuvFrame semi = ToSemiPlanar(picture, kWidth + 8, kHeight + 2);
    const YuvFrame planar = ToPlanar(picture, kWidth + 8, kHeight + 2);
    const YuvFrame* yuv = c.format == kFormatSemiPlanar ? &semi : c.format == kFormatPlanar ? &planar : nullptr;
    const Picture* rgba = yuv == nullptr ? &picture : nullptr;
    auto with = [](int program) {
        return [program](GLESBase* r) -> IFilter* { return new InputOnly(r, program); };
    };
    const Picture skin = RenderFrame(with(Shader41), c.format, yuv, rgba, c.mirror);
    const Picture plain = RenderFrame(with(Shader01), c.format, yuv, rgba, c.mirror);
    ASSERT_FALSE(IsEmpty(skin));
    ASSERT_FALSE(IsEmpty(plain));
    EXPECT_EQ(0, MaxRgbDifference(skin, plain));
    // The plain conversion itself is the picture (mirrored when asked).
    const Picture expected = yuv != nullptr ? YuvToRgbaReference(*yuv) : picture;
    EXPECT_LE(MaxRgbDifference(c.mirror ? MirrorPicture(expected) : expected, plain), 1);

    // Alpha: the skin likeness of the converted colour.
    const Picture model = SkinInputModel(plain);
    int worst = 0;
    int skinPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            worst = std::max(worst, std::abs(model.At(x, y)[3] - skin.At(x, y)[3]));
            skinPixels += skin.At(x, y)[3] > 200 ? 1 : 0;
        }
    }
    // Rounding the converted colour to bytes moves the likeness a little
    // where it falls off; RGBA frames reach the program as bytes.
    EXPECT_LE(worst, yuv != nullptr ? 24 : 1);
    EXPECT_GT(skinPixels, kWidth * kHeight / 8) << "the skin patches read as skin";
    // Saturated blue and the dark mark are no skin.
    const int blueX = c.mirror ? kWidth - 1 - 54 : 54;
    const int markX = c.mirror ? kWidth - 1 - 79 : 79;
    EXPECT_LT(skin.At(blueX, 45)[3], 8);
    EXPECT_LT(skin.At(markX, 43)[3], 8);
    const int skinX = c.mirror ? kWidth - 1 - 20 : 20;
    EXPECT_GT(skin.At(skinX, 45)[3], 200);
}

const InputCase kInputCases[] = {
    {"SemiPlanar", kFormatSemiPlanar, false}, {"Planar", kFormatPlanar, false}, {"Rgba", kFormatRGBA, false},
    {"SemiPlanarMirrored", kFormatSemiPlanar, true}, {"RgbaMirrored", kFormatRGBA, true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SkinInputProgram, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// ------------------------------------------------------- whole chains

class SkinLookRender : public ::testing::TestWithParam<SkinLook> {};

std::string LookName(const ::testing::TestParamInfo<SkinLook>& info) { return info.param.name; }

// The whole chain against the CPU model: input program, smoothing, curve.
TEST_P(SkinLookRender, ChainMatchesTheModel) {
    const SkinLook& look = GetParam();
    const Picture picture = MixedPicture();
    Picture curve;
    const Picture out = RenderRgbaOnOwnRenderer(look.create, picture, [&](IFilter& filter) {
        curve = CurveOf(dynamic_cast<const SkinSmoothingFilter&>(filter));
    });
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));

    const Picture expected = SkinSmoothingChain(picture, look.settings, curve);
    EXPECT_TRUE(PicturesWithin(expected, out, 3, 1, kWidth * kHeight / 100));
    // The model is not the curve alone: the noisy skin changed.
    const Picture curveOnly = CurveLookup(picture, curve);
    EXPECT_GT(CountDifferentPixels(curveOnly, out, 3), 36 * 30 / 5);
}

// The smoothing program alone, at the radius its class binds, on one white
// texel in black, every texel fully skin-like, a threshold too wide to weigh
// colour and full opacity: each tap weighs by its distance alone (3 levels
// of the white texel or more), so the texels that change are exactly the
// white one and those one tap away from it.  A tap at another offset than
// the ring's nearest texel shows as a changed texel where none belongs, or a
// missing one.
TEST_P(SkinLookRender, SmoothingProgramReadsTheTapsOfItsRadius) {
    const SkinLook& look = GetParam();
    constexpr int kSide = 25;  // the taps reach 6 texels out
    constexpr int kMiddle = kSide / 2;
    Picture src(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            src.At(x, y)[3] = 255;
        }
    }
    std::fill(src.At(kMiddle, kMiddle), src.At(kMiddle, kMiddle) + 3, 255);
    uint8_t identity[256];
    for (int i = 0; i < 256; ++i) {
        identity[i] = static_cast<uint8_t>(i);
    }
    const Picture curve = MakeGreyTableImage(identity);
    SkinSmoothingSettings settings = look.settings;
    settings.threshold = 1000.0f;
    settings.opacity = 1.0f;
    StageInputs inputs;
    inputs.layer = &curve;
    inputs.uniforms = {FloatUniform("fWidthStep", 1.0f / kSide), FloatUniform("fHeightStep", 1.0f / kSide),
                       IntUniform("nRadius", settings.radius), FloatUniform("fThreshold", settings.threshold),
                       FloatUniform("fOpacity", settings.opacity)};

    StageRunner runner(kSide, kSide);
    ASSERT_TRUE(runner.Ready());
    const Picture out = runner.Run(look.smoothingProgram, src, inputs);
    ASSERT_EQ(kSide, out.width);

    std::set<std::pair<int, int>> reaching = {{kMiddle, kMiddle}};
    for (const auto& o : SkinTapOffsets(settings.radius, settings.rings)) {
        reaching.insert({kMiddle - o.first, kMiddle - o.second});
    }
    ASSERT_EQ(8u * settings.rings + 1, reaching.size()) << "the model's taps are all different";
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (out.At(x, y)[0] != 0) {
                changed.insert({x, y});
            }
        }
    }
    EXPECT_EQ(reaching, changed);
    EXPECT_LE(MaxRgbDifference(SkinSmoothModel(src, settings), out), 1);
    EXPECT_EQ(0, CountAlphaBelow255(out));
}

// Rendered pictures through the exported interface, by filter id and frame.
Picture ThroughPhoto(int id, const Picture& picture, int format) {
    return RenderPictureThroughPhoto(id, picture, format, picture.width + 8, picture.height + 2);
}

// Flat patches of skin and other colours come out as the curve of their
// colour: nothing to smooth there.
TEST_P(SkinLookRender, FlatPatchIsTheCurveOfItsColour) {
    const uint8_t* colours[] = {kSkin, kDarkSkin, kHair, kWhite, kBlue, kGreen};
    for (const uint8_t* colour : colours) {
        SCOPED_TRACE(std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]));
        Picture flat(64, 48);
        Fill(flat, 0, 0, 64, 48, colour, 0, 0);
        const YuvFrame frame = ToSemiPlanar(flat, 72, 50);
        const Picture out = RenderThroughPhoto(GetParam().id, frame);
        ASSERT_FALSE(IsEmpty(out));
        const Picture expected = CurveLookup(YuvToRgbaReference(frame), SharedCurve());
        EXPECT_LE(MaxRgbDifference(expected, out), 1);
        EXPECT_EQ(0, CountAlphaBelow255(out));
    }
}

// Hard edges between skin and hair, white or a darker skin keep their width:
// every pixel is the curve of its own colour, up to rounding.
TEST_P(SkinLookRender, HardEdgesKeepTheirWidth) {
    struct Edge {
        const char* name;
        const uint8_t* left;
        const uint8_t* right;
    };
    const Edge edges[] = {{"skin|hair", kSkin, kHair}, {"skin|white", kSkin, kWhite}, {"skin|dark skin", kSkin, kDarkSkin}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        Picture p(64, 48);
        Fill(p, 0, 0, 32, 48, e.left, 0, 0);
        Fill(p, 32, 0, 64, 48, e.right, 0, 0);
        // A thin dark line (an eyelash, a strand of hair) across the skin
        // side, on whole chroma blocks.
        Fill(p, 0, 20, 32, 22, kHair, 0, 0);
        const YuvFrame frame = ToSemiPlanar(p, 72, 50);
        const Picture out = RenderThroughPhoto(GetParam().id, frame);
        ASSERT_FALSE(IsEmpty(out));
        const Picture expected = CurveLookup(YuvToRgbaReference(frame), SharedCurve());
        EXPECT_LE(MaxRgbDifference(expected, out), 2);
        // The columns beside the edge still hold the two plateaus.
        const int row = 40;
        EXPECT_LE(std::abs(out.At(31, row)[0] - out.At(24, row)[0]), 1);
        EXPECT_LE(std::abs(out.At(32, row)[0] - out.At(40, row)[0]), 1);
        EXPECT_GT(std::abs(out.At(31, row)[0] - out.At(32, row)[0]), 10);
    }
}

// Root-mean-square deviation of the green channel from its mean over a
// rectangle.
double Spread(const Picture& p, int x0, int y0, int x1, int y1) { return ChannelSpread(p, x0, y0, x1, y1, 1); }

struct NoiseRatios {
    double skin;
    double saturated;
};

// The noise left on a skin patch and on a saturated blue patch, each as a
// share of the noise the curve alone leaves there.
NoiseRatios NoiseLeft(int id) {
    Picture p(96, 48);
    Fill(p, 0, 0, 48, 48, kSkin, 12, 5);
    Fill(p, 48, 0, 96, 48, kBlue, 12, 9);
    const YuvFrame frame = ToSemiPlanar(p, 104, 50);
    const Picture out = RenderThroughPhoto(id, frame);
    if (IsEmpty(out)) {
        return {0.0, 0.0};
    }
    const Picture curveOnly = CurveLookup(YuvToRgbaReference(frame), SharedCurve());
    // The patches' insides, away from their common edge.
    return {Spread(out, 6, 6, 40, 42) / Spread(curveOnly, 6, 6, 40, 42),
            Spread(out, 56, 6, 90, 42) / Spread(curveOnly, 56, 6, 90, 42)};
}

TEST(SkinLookNoise, NoiseOnSkinDropsMoreWithTheLevelClassAndStaysOnSaturatedColour) {
    const NoiseRatios plain = NoiseLeft(33);
    const NoiseRatios level = NoiseLeft(37);
    ASSERT_GT(plain.skin, 0.0);
    ASSERT_GT(level.skin, 0.0);
    std::cout << "noise left on skin " << plain.skin << " / " << level.skin << ", on blue " << plain.saturated
              << " / " << level.saturated << std::endl;
    EXPECT_LT(plain.skin, 0.85);
    EXPECT_LT(level.skin, plain.skin - 0.08) << "the level class smooths visibly more";
    EXPECT_GT(plain.saturated, 0.95);
    EXPECT_GT(level.saturated, 0.95);
    EXPECT_GT(plain.saturated, plain.skin + 0.1);
    EXPECT_GT(level.saturated, level.skin + 0.1);
}

// Ids 33 and 54 are one look; the two YUV layouts give the same picture and
// an RGBA frame of the converted colours nearly the same.
TEST_P(SkinLookRender, AliasesAndLayoutsAgree) {
    const SkinLook& look = GetParam();
    const Picture picture = MixedPicture();
    const Picture semi = ThroughPhoto(look.id, picture, kFormatSemiPlanar);
    ASSERT_FALSE(IsEmpty(semi));
    EXPECT_EQ(0, CountAlphaBelow255(semi));
    if (look.id == 33) {
        const Picture alias = ThroughPhoto(54, picture, kFormatSemiPlanar);
        ASSERT_FALSE(IsEmpty(alias));
        EXPECT_EQ(semi.rgba, alias.rgba);
    }
    const Picture planar = ThroughPhoto(look.id, picture, kFormatPlanar);
    ASSERT_FALSE(IsEmpty(planar));
    EXPECT_LE(MaxRgbDifference(semi, planar), 1);

    const Picture converted = YuvToRgbaReference(ToSemiPlanar(picture, kWidth + 8, kHeight + 2));
    const Picture rgba = ThroughPhoto(look.id, converted, kFormatRGBA);
    ASSERT_FALSE(IsEmpty(rgba));
    EXPECT_TRUE(PicturesWithin(semi, rgba, 4, 2, kWidth * kHeight / 50));
}

INSTANTIATE_TEST_SUITE_P(Looks, SkinLookRender, ::testing::ValuesIn(kLooks), LookName);

}  // namespace
