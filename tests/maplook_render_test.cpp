// The texture-map looks on the real GL path: every class renders a look of
// its own, alias ids render the same picture, missing maps do not break a
// look, the colour-adjustment program is neutral at (1, 1, 0), and the
// tables and maps are read the way they are designed (checked against CPU
// models of two looks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MapDrawings.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/ShaderFilter.h"
#include "filters/maplook/MapLookFilter.h"
#include "filters/maplook/MapTables.h"
#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

struct LookCase {
    const char* name;
    int id;
    bool readsFiles;
};

const LookCase kLooks[] = {
    {"LOFI", 19, true},      {"Toaster", 20, true},   {"Daintily", 21, true},   {"Sierra", 22, true},
    {"Amaro", 23, true},     {"XproII", 24, true},    {"Valencia", 25, true},   {"Earlybird", 26, true},
    {"Brannan", 27, false},  {"Nashville", 28, false}, {"Walden", 29, true},    {"Childhood", 30, true},
};

// Rendered pictures by filter id, made once (the pack's maps in place).
const Picture& Rendered(int id) { return RenderedTestFrame(id, kWidth, kHeight); }

const YuvFrame& SemiPlanarFrame() { return SemiPlanarTestFrame(kWidth, kHeight); }

// Pixels of the renderer's clear colour (pure red).  The test picture's red
// bar holds a few percent of such pixels itself, so the checks allow a tenth.
int CountClearColour(const Picture& p) { return CountClearColourPixels(p); }

class MapLookRender : public ::testing::TestWithParam<LookCase> {};

std::string LookName(const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; }

TEST_P(MapLookRender, RendersItsOwnSteadyLook) {
    const LookCase& look = GetParam();
    const Picture& out = Rendered(look.id);
    ASSERT_FALSE(IsEmpty(out));
    const int pixels = kWidth * kHeight;
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_LT(CountClearColour(out), pixels / 10) << "the look pass drew over the clear colour";

    // The same on a second run.
    const Picture again = RenderThroughPhoto(look.id, SemiPlanarFrame());
    ASSERT_FALSE(IsEmpty(again));
    EXPECT_EQ(out.rgba, again.rgba);

    // Not the pass-through picture: most pixels change visibly.
    const Picture& plain = Rendered(0);
    ASSERT_FALSE(IsEmpty(plain));
    EXPECT_GT(CountDifferentPixels(out, plain, 8), pixels / 3);
}

// The planar layout of the same frame gives the same look.
TEST_P(MapLookRender, BothYuvLayoutsGiveTheSameLook) {
    const Picture out = RenderThroughPhoto(GetParam().id, PlanarTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_LE(MaxRgbDifference(Rendered(GetParam().id), out), 1);
}

// An RGBA frame holding the colours the YUV frame converts to gets the same
// look (up to the conversion's rounding, which steep curves magnify).
TEST_P(MapLookRender, RgbaInputGetsTheSameLook) {
    const Picture out = RenderRgbaThroughPhoto(GetParam().id, ConvertedTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_TRUE(PicturesWithin(Rendered(GetParam().id), out, 6, 2, kWidth * kHeight / 50));
}

// Without any map file the look still renders a whole picture; classes that
// read no file render exactly their usual look.
TEST_P(MapLookRender, MissingMapFilesStillRender) {
    const LookCase& look = GetParam();
    Picture out;
    {
        ScopedResourceRoot empty;
        LogCapture log;
        out = RenderThroughPhoto(look.id, SemiPlanarFrame());
        EXPECT_EQ(look.readsFiles, log.Contains("quorix, readPNG error, nError = 1.", kLogError));
    }
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_LT(CountClearColour(out), kWidth * kHeight / 10);
    if (!look.readsFiles) {
        EXPECT_EQ(Rendered(look.id).rgba, out.rgba);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, MapLookRender, ::testing::ValuesIn(kLooks), LookName);

TEST(MapLookRenderIds, AliasIdsRenderTheSamePicture) {
    const int pairs[][2] = {{29, 85}, {21, 90}, {23, 95}, {20, 91}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(RenderTheSamePicture(pair[0], pair[1], kWidth, kHeight));
    }
}

// Twelve distinct looks: no two classes give nearly the same picture.
TEST(MapLookRenderIds, EveryClassLooksDifferent) {
    std::vector<int> ids;
    for (const LookCase& look : kLooks) {
        ids.push_back(look.id);
    }
    EXPECT_TRUE(RenderDistinctPictures(ids, kWidth, kHeight, 6, kWidth * kHeight / 5));
}

// ---------------------------------------------- direct rendering harness

class DirectRender : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_renderer.Ready()); }

    RgbaRenderer m_renderer{kWidth, kHeight};
};

// The conversion pass, then the colour-adjustment program with fixed values.
class ColourAdjustment : public ShaderFilter {
public:
    ColourAdjustment(GLESBase* renderer, float saturation, float contrast, float brightness)
        : ShaderFilter(renderer, kMsgCreateProgramIsFailed),
          m_fSaturation(saturation),
          m_fContrast(contrast),
          m_fBrightness(brightness) {
        AddProgram(Shader01);
        AddProgram(Shader11);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        AddPass(passes)
            .Previous("TextureSrc")
            .Float("fSaturation", &m_fSaturation)
            .Float("fContrast", &m_fContrast)
            .Float("fBrightness", &m_fBrightness);
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }

private:
    float m_fSaturation, m_fContrast, m_fBrightness;
};

double MeanRgb(const Picture& p) {
    double sum = 0.0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    }
    return sum / (3.0 * p.width * p.height);
}

TEST_F(DirectRender, ColourAdjustmentIsNeutralAtOneOneZero) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    ColourAdjustment filter(&m_renderer.render, 1.0f, 1.0f, 0.0f);
    const Picture out = RenderFilterRgba(filter, m_renderer.render, picture);
    EXPECT_LE(MaxRgbDifference(picture, out), 1);
    EXPECT_EQ(0, CountAlphaBelow255(out));
}

TEST_F(DirectRender, ColourAdjustmentControlsActOnThePicture) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    {
        // No saturation: grey.
        ColourAdjustment filter(&m_renderer.render, 0.0f, 1.0f, 0.0f);
        const Picture out = RenderFilterRgba(filter, m_renderer.render, picture);
        EXPECT_LE(MaxGreyDeviation(out), 1);
        EXPECT_NEAR(MeanRgb(picture), MeanRgb(out), 8.0);
    }
    {
        // ToasterFilter's values: a little more contrast, darker overall.
        ColourAdjustment filter(&m_renderer.render, 1.0f, 1.05f, -0.06f);
        const Picture out = RenderFilterRgba(filter, m_renderer.render, picture);
        for (size_t i = 0; i < out.rgba.size(); ++i) {
            if (i % 4 != 3) {
                ASSERT_LE(out.rgba[i], picture.rgba[i] + 1) << "byte " << i;
            }
        }
        const double drop = MeanRgb(picture) - MeanRgb(out);
        EXPECT_GT(drop, 8.0);
        EXPECT_LT(drop, 24.0);
    }
}

// ------------------------------------------------------------ CPU models


// Entry of a table row, per channel (channel 0..2).
int TableEntry(const int32_t* table, int row, int index, int channel) {
    return table[(row * 256 + index) * 4 + 1 + channel];
}


// NashvilleFilter: each channel through its own row of the three-row table,
// then the blue held back and a pink screen.
TEST_F(DirectRender, NashvilleMatchesItsCurves) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    NashvilleFilter filter(&m_renderer.render);
    const Picture out = RenderFilterRgba(filter, m_renderer.render, picture);
    const int32_t* table = maplook::NashvilleTable();
    const double scale[3] = {1.0, 0.97, 0.88};
    const double screen[3] = {0.84, 0.93, 0.97};
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                const double curve = TableEntry(table, ch, picture.At(x, y)[ch], ch) / 255.0;
                const int expected = ToLevel(1.0 - (1.0 - curve * scale[ch]) * screen[ch]);
                worst = std::max(worst, std::abs(expected - out.At(x, y)[ch]));
            }
        }
    }
    EXPECT_LE(worst, 1);
}

// SierraFilter: the one-row curve, then soft light by the wide light map
// (f2) looked up in the soft-light map (f1), then muted colour.
TEST_F(DirectRender, SierraMatchesItsCurveAndMaps) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    SierraFilter filter(&m_renderer.render);
    const Picture out = RenderFilterRgba(filter, m_renderer.render, picture);
    const int32_t* table = maplook::SierraTable();
    const looks::MapImage light = looks::DrawMap(2);
    const looks::MapImage softLight = looks::DrawMap(1);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double u = (x + 0.5) / kWidth, v = (y + 0.5) / kHeight;
            const double amount = SampleMapImage(light, 0, u, v);
            double c[3];
            for (int ch = 0; ch < 3; ++ch) {
                const int curve = TableEntry(table, 0, picture.At(x, y)[ch], ch);
                // Column = the curve's level, row = amount x 255.
                c[ch] = SampleMapImage(softLight, ch, (curve + 0.5) / 256.0, (amount * 255.0 + 0.5) / 256.0);
            }
            const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            for (int ch = 0; ch < 3; ++ch) {
                const int expected = ToLevel(l + (c[ch] - l) * 0.8);
                worst = std::max(worst, std::abs(expected - out.At(x, y)[ch]));
            }
        }
    }
    EXPECT_LE(worst, 2);
}

}  // namespace
