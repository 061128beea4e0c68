// The curve images of the two film emulations, composed in the constructor:
// every pixel equals the channel's tone curve applied after the master tone
// curve, both built by BuildToneCurve from the films' control points.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "filters/beauty/C1FilmFilter.h"
#include "filters/beauty/HBFilmFilter.h"
#include "StageModels.h"
#include "support/TestSupport.h"

namespace {

using Points = std::vector<uint8_t>;  // x0, y0, x1, y1, ...
using Table = std::array<uint8_t, 256>;

// One film under test: its factory and the control points, as x, y pairs, from which the expected
// tables are built independently of the filter.
struct CurveCase {
    const char* name;
    FilterCreator create;
    Points master, red, green, blue;
};

// Each point has x equal to y; both the green and the blue curve of C1Film use this list.
const Points kDiagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};

const CurveCase kCases[] = {
    {"HBFilm",
     &CreateHBFilmFilter,
     {107, 114, 154, 165, 215, 217},
     {20, 8, 52, 32, 80, 62, 133, 132, 205, 211},
     {39, 41, 88, 78, 128, 128, 190, 190},
     {32, 36, 82, 92, 128, 140, 158, 168, 204, 210}},
    {"C1Film",
     &CreateC1FilmFilter,
     {52, 32, 90, 81, 169, 180},
     {32, 5, 53, 19, 85, 63, 112, 101, 160, 153, 183, 185, 218, 240, 243, 254},
     kDiagonal,
     kDiagonal},
};

BaseCurveFilter* AsCurveFilter(IFilter* filter) { return dynamic_cast<BaseCurveFilter*>(filter); }

// The image is reached through the concrete film classes, hence one cast per film; a new film in
// kCases needs its own branch, or SetUp fails on the null.
ImageBuffer* CurveImageOf(IFilter* filter) {
    if (auto* hb = dynamic_cast<HBFilmFilter*>(filter)) {
        return hb->m_pCurveImage;
    }
    if (auto* c1 = dynamic_cast<C1FilmFilter*>(filter)) {
        return c1->m_pCurveImage;
    }
    return nullptr;
}

class FilmCurves : public ::testing::TestWithParam<CurveCase> {
protected:
    void SetUp() override {
        // The renderer is configured before the factory runs, because the curves are composed
        // while the filter is constructed.
        renderer.Configure(kFormatSemiPlanar, 32, 32);
        filter.reset(GetParam().create(&renderer));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // results without checking them again.
        ASSERT_NE(nullptr, AsCurveFilter(filter.get()));
        ASSERT_NE(nullptr, CurveImageOf(filter.get()));
    }
    // Declared before the filter so that it is destroyed after it; the filter was created with a
    // pointer to this renderer.
    RecordingRenderer renderer;
    std::unique_ptr<IFilter> filter;
};

TEST_P(FilmCurves, CurveImageIsEachChannelCurveAfterTheMasterCurve) {
    const CurveCase& c = GetParam();
    const Table master = BuildToneTable(c.master);
    const Table channel[3] = {BuildToneTable(c.red), BuildToneTable(c.green), BuildToneTable(c.blue)};
    const ImageBuffer* image = CurveImageOf(filter.get());
    ASSERT_NE(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    // 256 pixels of 4 bytes each, with no padding.
    EXPECT_EQ(1024, image->nStride);
    const auto* pixels = static_cast<const uint8_t*>(image->pPixels);
    for (int i = 0; i < 256; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            // The master value is the index into the channel table, not the other way round. Entry
            // 10 of green is read from byte 10 * 4 + 1 = 41.
            ASSERT_EQ(channel[ch][master[i]], pixels[i * 4 + ch]) << "entry " << i << " channel " << ch;
        }
        ASSERT_EQ(255, pixels[i * 4 + 3]) << "entry " << i;
    }
}

// The tables of the curve block: the master and channel curves as built,
// the composed outputs, and the two tables the films leave zero.
TEST_P(FilmCurves, CurveBlockHoldsTheBuiltTables) {
    const CurveCase& c = GetParam();
    const BaseCurveFilter* f = AsCurveFilter(filter.get());
    // Nine tables of 256 bytes: the master, three channel curves, three composed curves and the
    // two that stay zero.
    EXPECT_EQ(2304, f->m_nCurveBlockSize);
    const Table master = BuildToneTable(c.master);
    const Table channel[3] = {BuildToneTable(c.red), BuildToneTable(c.green), BuildToneTable(c.blue)};
    const uint8_t* curves[3] = {f->m_pCurveR, f->m_pCurveG, f->m_pCurveB};
    const uint8_t* composed[3] = {f->m_pComposedR, f->m_pComposedG, f->m_pComposedB};
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(master[i], f->m_pMasterCurve[i]) << i;
        for (int ch = 0; ch < 3; ++ch) {
            ASSERT_EQ(channel[ch][i], curves[ch][i]) << i << " channel " << ch;
            ASSERT_EQ(channel[ch][master[i]], composed[ch][i]) << i << " channel " << ch;
        }
        ASSERT_EQ(0, f->m_pCurve2[i]) << i;
        ASSERT_EQ(0, f->m_pCurve3[i]) << i;
    }
}

// The film's name becomes the test suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Films, FilmCurves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// C1's green and blue pass through the same diagonal points, so they agree
// everywhere; its red differs (the warm and teal split).
TEST(FilmCurvesC1, GreenAndBlueAgreeAndRedSplits) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 32, 32);
    C1FilmFilter filter(&renderer);
    const auto* pixels = static_cast<const uint8_t*>(filter.m_pCurveImage->pPixels);
    ASSERT_NE(nullptr, pixels);
    int redBelow = 0, redAbove = 0;
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(pixels[i * 4 + 1], pixels[i * 4 + 2]) << i;
        // The sum is computed as int and cannot wrap at 255. The gap must exceed 4: red 10 against
        // green 15 counts, red 11 does not.
        redBelow += i < 96 && pixels[i * 4] + 4 < pixels[i * 4 + 1] ? 1 : 0;
        redAbove += i > 176 && pixels[i * 4] > pixels[i * 4 + 1] + 4 ? 1 : 0;
    }
    EXPECT_GT(redBelow, 40) << "shadows lean teal";
    // Entries 177 to 255 give 79 candidates, of which at least 31 must show the gap.
    EXPECT_GT(redAbove, 30) << "highlights lean warm";
}

}  // namespace
