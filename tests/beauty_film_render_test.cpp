// The two film emulations on the real GL path: the whole chains against CPU
// references built from the stage models and the film models, the selective
// colour of both film programs range by range, the looks' character, and the
// exported interface (alias ids, both YUV layouts, RGBA input, mirroring).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FilmEmulationModels.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/ShaderFilter.h"
#include "filters/beauty/C1FilmFilter.h"
#include "filters/beauty/HBFilmFilter.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The nine named colours of the selective colour ranges, in range order
// (1 reds ... 9 blacks); the neutral grey sits just below mid grey, so that
// it lies in no other range.
const uint8_t kNamed[9][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                              {255, 0, 255}, {255, 255, 255}, {127, 127, 127}, {0, 0, 0}};
constexpr int kPatch = 10;  // named patch i covers x in [10 i, 10 i + 10), y < 16

// Top band: the named patches; below: a field over many hues, lights and
// saturations.
Picture MakePalette() {
    Picture p(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* px = p.At(x, y);
            if (y < 16 && x < 9 * kPatch) {
                const uint8_t* c = kNamed[x / kPatch];
                px[0] = c[0], px[1] = c[1], px[2] = c[2];
            } else {
                px[0] = static_cast<uint8_t>((x * 255) / (kWidth - 1));
                px[1] = static_cast<uint8_t>((y * 255) / (kHeight - 1));
                px[2] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
            }
            px[3] = 255;
        }
    }
    return p;
}

// ---------------------------------------------------------- whole chains

struct ChainCase {
    const char* name;
    FilterCreator create;
    Picture (*model)(const Picture&);
    Picture (*picture)();
};

Picture TestPicture() { return MakeTestPicture(kWidth, kHeight); }
Picture GreyRamp() { return MakeGreyRampPicture(); }

const ChainCase kChains[] = {
    {"HBFilmTestPicture", &CreateHBFilmFilter, &HBFilmLook, &TestPicture},
    {"HBFilmPalette", &CreateHBFilmFilter, &HBFilmLook, &MakePalette},
    {"HBFilmGreyRamp", &CreateHBFilmFilter, &HBFilmLook, &GreyRamp},
    {"C1FilmTestPicture", &CreateC1FilmFilter, &C1FilmLook, &TestPicture},
    {"C1FilmPalette", &CreateC1FilmFilter, &C1FilmLook, &MakePalette},
    {"C1FilmGreyRamp", &CreateC1FilmFilter, &C1FilmLook, &GreyRamp},
};

class FilmChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FilmChain, MatchesTheCpuReference) {
    const ChainCase& c = GetParam();
    const Picture picture = c.picture();
    const Picture out = RenderRgbaOnOwnRenderer(c.create, picture);
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    const Picture expected = c.model(picture);
    EXPECT_TRUE(PicturesWithin(expected, out, 3, 1, picture.width * picture.height / 20));
    // The reference is a real change of the picture, not the picture itself.
    EXPECT_GT(CountDifferentPixels(expected, picture, 6), picture.width * picture.height / 4);
}

INSTANTIATE_TEST_SUITE_P(Films, FilmChain, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// -------------------------------------------------------- selective colour

// The conversion, then one film program with every step but the selective
// colour left out and one colour range in "nColorType".
class SelectiveProbe : public ShaderFilter {
public:
    SelectiveProbe(GLESBase* renderer, int program, int colourType, const float cmyk[4])
        : ShaderFilter(renderer, kMsgCreateProgramIsFailed), m_nProgram(program) {
        m_nColorType[0] = colourType;
        m_nColorType[1] = 0;  // selects nothing
        std::copy(cmyk, cmyk + 4, m_fCMYKAdjust);
        AddProgram(Shader01);
        AddProgram(program);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        PassBuilder film = AddPass(passes);
        film.Previous("TextureSrc");
        if (m_nProgram == Shader44) {
            m_nColorTypeCount = 2;
            film.Float("fSoftLightOpacity", &m_fZero)
                .Float("fScreenOpacity", &m_fZero)
                .Float("fSaturation", &m_fOne)
                .Float("fContrast", &m_fOne)
                .Float("fBrightness", &m_fZero);
        } else {
            m_nColorTypeCount = 1;
            film.Float("fScreenOpacity", &m_fZero);
        }
        film.IntArray("nColorType", m_nColorType, &m_nColorTypeCount)
            .FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nCMYKAdjustCount);
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }

private:
    int m_nProgram;
    int m_nColorType[2];
    int m_nColorTypeCount = 1;
    float m_fCMYKAdjust[4];
    int m_nCMYKAdjustCount = 4;
    float m_fZero = 0.0f;
    float m_fOne = 1.0f;
};

struct SelectiveCase {
    int program;
    int colourType;
    int adjustment;  // row of kAdjustments
};

// The first row moves every named colour of its range visibly.
const float kAdjustments[][4] = {{0.5f, 0.5f, 0.5f, -0.5f}, {-0.6f, 0.3f, -0.2f, 0.4f}};

std::vector<SelectiveCase> SelectiveCases() {
    std::vector<SelectiveCase> cases;
    for (int program : {Shader44, Shader45}) {
        for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
            for (int row = 0; row < 2; ++row) {
                cases.push_back({program, type, row});
            }
        }
    }
    return cases;
}

std::string SelectiveName(const ::testing::TestParamInfo<SelectiveCase>& info) {
    return std::string(info.param.program == Shader44 ? "Shader44" : "Shader45") + "Type" +
           std::to_string(info.param.colourType) + "Adjust" + std::to_string(info.param.adjustment);
}

class FilmSelectiveColour : public ::testing::TestWithParam<SelectiveCase> {};

TEST_P(FilmSelectiveColour, ActsOnItsOwnRangeOnly) {
    const SelectiveCase& c = GetParam();
    const Picture picture = MakePalette();
    RgbaRenderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.Ready());
    const float* cmyk = kAdjustments[c.adjustment];
    SelectiveProbe probe(&renderer.render, c.program, c.colourType, cmyk);
    const Picture out = RenderFilterRgba(probe, renderer.render, picture);
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));

    const Picture expected = SelectiveColour(picture, {c.colourType}, cmyk);
    EXPECT_LE(MaxRgbDifference(expected, out), 1);

    // Named patch i belongs to range i + 1 alone.
    for (int i = 0; i < 9; ++i) {
        const int x = i * kPatch + kPatch / 2, y = 8;
        int change = 0;
        for (int ch = 0; ch < 3; ++ch) {
            change = std::max(change, std::abs(out.At(x, y)[ch] - picture.At(x, y)[ch]));
        }
        if (i + 1 == c.colourType) {
            if (c.adjustment == 0) {
                EXPECT_GT(change, 24) << "named colour " << i + 1 << " is its range's own";
            }
        } else {
            EXPECT_EQ(0, change) << "named colour " << i + 1 << " lies outside range " << c.colourType;
        }
    }
    if (c.colourType < 1 || c.colourType > 9) {
        EXPECT_EQ(0, MaxRgbDifference(picture, out)) << "a number outside 1..9 selects nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FilmSelectiveColour, ::testing::ValuesIn(SelectiveCases()), SelectiveName);

// ------------------------------------------------------------------ looks

struct Stats {
    double chroma = 0.0;    // mean max - min
    double coolness = 0.0;  // mean blue - red
    double lumaSpread = 0.0;  // standard deviation of the BT.601 luma
};

Stats Measure(const Picture& p) {
    Stats s;
    double sum = 0.0, sum2 = 0.0;
    const double n = static_cast<double>(p.width) * p.height;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
        s.chroma += std::max(r, std::max(g, b)) - std::min(r, std::min(g, b));
        s.coolness += b - r;
        const double l = 0.299 * r + 0.587 * g + 0.114 * b;
        sum += l;
        sum2 += l * l;
    }
    s.chroma /= n;
    s.coolness /= n;
    s.lumaSpread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    return s;
}

// HB: cool, slightly faded, muted colour.
TEST(FilmLooks, HBIsCoolFadedAndMuted) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture out = RenderRgbaOnOwnRenderer(&CreateHBFilmFilter, picture);
    ASSERT_FALSE(IsEmpty(out));
    const Stats in = Measure(picture), look = Measure(out);
    EXPECT_LT(look.chroma, in.chroma * 0.9) << "muted colour";
    EXPECT_GT(look.coolness, in.coolness + 5.0) << "cooler";

    // On grey: the shadows lean blue.
    const Picture ramp = RenderRgbaOnOwnRenderer(&CreateHBFilmFilter, MakeGreyRampPicture());
    ASSERT_FALSE(IsEmpty(ramp));
    for (int level : {40, 70, 100}) {
        const uint8_t* px = ramp.At(level, 1);
        EXPECT_GT(px[2], px[0] + 4) << "grey " << level << " leans blue";
    }
}

// C1: punchy, warm highlights and teal shadows.
TEST(FilmLooks, C1IsPunchyWarmAndTeal) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture out = RenderRgbaOnOwnRenderer(&CreateC1FilmFilter, picture);
    ASSERT_FALSE(IsEmpty(out));
    const Stats in = Measure(picture), look = Measure(out);
    EXPECT_GE(look.chroma, in.chroma) << "colour kept or stronger";

    const Picture ramp = RenderRgbaOnOwnRenderer(&CreateC1FilmFilter, MakeGreyRampPicture());
    ASSERT_FALSE(IsEmpty(ramp));
    for (int level : {50, 70, 90}) {
        const uint8_t* px = ramp.At(level, 1);
        EXPECT_LT(px[0] + 4, px[1]) << "grey " << level << " leans teal";
        EXPECT_LE(std::abs(px[1] - px[2]), 1) << "grey " << level;
    }
    for (int level : {190, 210}) {
        const uint8_t* px = ramp.At(level, 1);
        EXPECT_GT(px[0], px[2] + 4) << "grey " << level << " leans warm";
    }
}

// ----------------------------------------------------- exported interface

const Picture& Rendered(int id) { return RenderedTestFrame(id, kWidth, kHeight); }

struct IdCase {
    const char* name;
    int id;
    int alias;
    Picture (*model)(const Picture&);
};

const IdCase kIds[] = {{"HBFilm", 34, 71, &HBFilmLook}, {"C1Film", 35, 70, &C1FilmLook}};

class FilmThroughPhoto : public ::testing::TestWithParam<IdCase> {};

TEST_P(FilmThroughPhoto, RendersTheChainOfTheConvertedFrame) {
    const Picture& out = Rendered(GetParam().id);
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    // The converted frame as the library's conversion gives it: the picture
    // of the pass-through filter (id 0).
    const Picture& converted = Rendered(0);
    ASSERT_FALSE(IsEmpty(converted));
    EXPECT_LE(MaxRgbDifference(converted, ConvertedTestFrame(kWidth, kHeight)), 1);
    const Picture expected = GetParam().model(converted);
    EXPECT_LE(MaxRgbDifference(expected, out), 3);
    EXPECT_GT(CountDifferentPixels(expected, converted, 6), kWidth * kHeight / 4);
}

TEST_P(FilmThroughPhoto, AliasIdRendersTheSamePicture) {
    EXPECT_TRUE(RenderTheSamePicture(GetParam().id, GetParam().alias, kWidth, kHeight));
}

TEST_P(FilmThroughPhoto, LayoutsAndRgbaAgree) {
    const Picture& semi = Rendered(GetParam().id);
    ASSERT_FALSE(IsEmpty(semi));
    const Picture planar = RenderThroughPhoto(GetParam().id, PlanarTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(planar));
    EXPECT_LE(MaxRgbDifference(semi, planar), 1);

    // An RGBA frame of the colours the YUV frame converts to.
    const Picture rgba = RenderRgbaThroughPhoto(GetParam().id, ConvertedTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(rgba));
    EXPECT_TRUE(PicturesWithin(semi, rgba, 4, 2, kWidth * kHeight / 50));
}

// The look works pixel by pixel: a mirrored frame gives the mirrored look.
TEST_P(FilmThroughPhoto, MirroredFrameGivesTheMirroredLook) {
    const Picture& plain = Rendered(GetParam().id);
    ASSERT_FALSE(IsEmpty(plain));
    const Picture mirrored = RenderThroughPhoto(GetParam().id, SemiPlanarTestFrame(kWidth, kHeight), true);
    ASSERT_FALSE(IsEmpty(mirrored));
    EXPECT_LE(MaxRgbDifference(MirrorPicture(plain), mirrored), 1);
    EXPECT_GT(CountDifferentPixels(plain, mirrored, 8), kWidth * kHeight / 10);
}

INSTANTIATE_TEST_SUITE_P(Films, FilmThroughPhoto, ::testing::ValuesIn(kIds),
                         [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

}  // namespace
