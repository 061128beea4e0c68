// The film and print looks on the real GL path: each whole chain against a
// CPU reference built from the stage models, grey ramps through the print
// curves against the lookup itself, and the exported interface (alias ids,
// both YUV layouts and RGBA, mirroring).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FilmFxModels.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/NoneFilter.h"
#include "filters/effect/FilmLooks.h"
#include "filters/effect/FilmTables.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A 256-wide table image held by a filter, as a picture.
Picture ImagePicture(const ImageBuffer* image) {
    Picture p(image->nWidth, image->nHeight);
    const auto* bytes = static_cast<const uint8_t*>(image->pPixels);
    std::copy(bytes, bytes + p.rgba.size(), p.rgba.begin());
    return p;
}

// A filter on a real renderer, and the CPU reference of its chain from the
// images it holds before they are handed over.
struct ChainCase {
    const char* name;
    int id;
    std::function<IFilter*(GLESBase*)> make;
    std::function<Picture(IFilter*, const Picture&)> reference;
};

std::vector<ChainCase> ChainCases() {
    return {
        {"Aestheticism", 10, [](GLESBase* r) { return new AestheticismFilter(r); },
         [](IFilter* f, const Picture& src) {
             return AestheticismChainModel(src, ImagePicture(dynamic_cast<AestheticismFilter*>(f)->m_pCurveImage));
         }},
        {"Film", 15, [](GLESBase* r) { return new FilmFilter(r); },
         [](IFilter* f, const Picture& src) {
             auto* c = dynamic_cast<FilmChainFilter*>(f);
             return FilmChainModel(src, ImagePicture(c->m_pRampImage), ImagePicture(c->m_pCurveImage), false);
         }},
        {"BWFilm", 31, [](GLESBase* r) { return new BWFilmFilter(r); },
         [](IFilter* f, const Picture& src) {
             auto* c = dynamic_cast<FilmChainFilter*>(f);
             return FilmChainModel(src, ImagePicture(c->m_pRampImage), ImagePicture(c->m_pCurveImage), true);
         }},
        {"Time", 16, [](GLESBase* r) { return new TimeFilter(r); },
         [](IFilter* f, const Picture& src) {
             return CurveLookup(src, ImagePicture(dynamic_cast<TimeFilter*>(f)->m_pCurveImage));
         }},
        {"Blues", 17, [](GLESBase* r) { return new BluesFilter(r); },
         [](IFilter* f, const Picture& src) {
             return CurveLookup(src, ImagePicture(dynamic_cast<BluesFilter*>(f)->m_pCurveImage));
         }},
    };
}

// Renders picture through a fresh filter of the case on a renderer for RGBA
// input and gives the CPU reference beside it.
void RenderWithReference(const ChainCase& c, const Picture& picture, Picture* out, Picture* reference) {
    *out = RenderRgbaOnOwnRenderer(c.make, picture,
                                   [&](IFilter& filter) { *reference = c.reference(&filter, picture); });
}

const Picture& Rendered(int id) { return RenderedTestFrame(id, kWidth, kHeight); }

class FilmFxChain : public ::testing::TestWithParam<ChainCase> {};

std::string CaseName(const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; }

// The whole chain, feedback passes included (a pass that reads t0 while it
// draws), matches the reference within 3 levels everywhere.
TEST_P(FilmFxChain, WholeChainMatchesTheCpuReference) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    Picture out, reference;
    RenderWithReference(GetParam(), picture, &out, &reference);
    ASSERT_FALSE(IsEmpty(out));
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_LE(MaxRgbDifference(reference, out), 3);
    // Not the picture itself.
    EXPECT_GT(CountDifferentPixels(picture, out, 8), kWidth * kHeight / 3);
}

// Through the photo instance: the YUV frame's look is the chain applied to
// the frame's converted colours, and the planar layout gives the same.
TEST_P(FilmFxChain, YuvLayoutsAndRgbaGiveTheSameLook) {
    const ChainCase& c = GetParam();
    const Picture& semi = Rendered(c.id);
    ASSERT_FALSE(IsEmpty(semi));
    EXPECT_EQ(0, CountAlphaBelow255(semi));
    const Picture planar = RenderThroughPhoto(c.id, PlanarTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(planar));
    EXPECT_LE(MaxRgbDifference(semi, planar), 1);

    const Picture converted = ConvertedTestFrame(kWidth, kHeight);
    const Picture rgba = RenderRgbaThroughPhoto(c.id, converted);
    ASSERT_FALSE(IsEmpty(rgba));
    // Up to the conversion's rounding, which steep curves magnify.
    EXPECT_TRUE(PicturesWithin(semi, rgba, 6, 2, kWidth * kHeight / 50));

    // And the RGBA road equals the CPU reference of the converted colours.
    Picture direct, reference;
    RenderWithReference(c, converted, &direct, &reference);
    EXPECT_EQ(direct.rgba, rgba.rgba);
    EXPECT_LE(MaxRgbDifference(reference, rgba), 3);
}

TEST_P(FilmFxChain, MirroringMirrorsTheLook) {
    const ChainCase& c = GetParam();
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture plain = RenderRgbaThroughPhoto(c.id, picture);
    const Picture mirrored = RenderRgbaThroughPhoto(c.id, picture, true);
    ASSERT_FALSE(IsEmpty(plain));
    ASSERT_FALSE(IsEmpty(mirrored));
    EXPECT_EQ(MirrorPicture(plain).rgba, mirrored.rgba);
    EXPECT_NE(plain.rgba, mirrored.rgba);
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxChain, ::testing::ValuesIn(ChainCases()), CaseName);

TEST(FilmFxIds, AliasIdsRenderTheSamePicture) {
    const int pairs[][2] = {{15, 74}, {31, 76}, {17, 83}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(RenderTheSamePicture(pair[0], pair[1], kWidth, kHeight));
    }
}

TEST(FilmFxIds, FiveDistinctLooks) {
    EXPECT_TRUE(RenderDistinctPictures({10, 15, 16, 17, 31}, kWidth, kHeight, 6, kWidth * kHeight / 5));
}

// With the buffers left to the filters (create-buffers flag 0) TimeFilter
// keeps them at its Release, and the next filter's Init makes them over
// Time's: switching from Time to the pass-through filter and back leaves
// nothing of Time's behind, and every frame is right.
TEST(FilmFxTime, SwitchingAwayLeavesNoBuffersBehind) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    OffScreenRender render;
    const RenderConfig config = MakeRenderConfig(kFormatRGBA, kWidth, kHeight, 0, 0, 0);
    ASSERT_EQ(0, render.Init(&config));
    std::vector<size_t> keptByTime;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            TimeFilter time(&render);
            const Picture reference = CurveLookup(picture, ImagePicture(time.m_pCurveImage));
            EXPECT_LE(MaxRgbDifference(reference, RenderFilterRgba(time, render, picture)), 3);
        }
        const LiveGlObjects kept = LiveObjectsOf(render);
        EXPECT_EQ(1u, kept.framebuffers.size()) << "Time's Release keeps the buffers";
        keptByTime.push_back(kept.buffers.size() + kept.textures.size() + kept.framebuffers.size());
        {
            NoneFilter none(&render);
            EXPECT_LE(MaxRgbDifference(picture, RenderFilterRgba(none, render, picture)), 1);
        }
        // The pass-through filter's Release frees the buffers its Init made,
        // and those were all there were.
        const LiveGlObjects left = LiveObjectsOf(render);
        EXPECT_TRUE(left.buffers.empty()) << left.buffers.size() << " buffers left";
        EXPECT_TRUE(left.textures.empty()) << left.textures.size() << " textures left";
        EXPECT_TRUE(left.framebuffers.empty()) << left.framebuffers.size() << " framebuffers left";
    }
    EXPECT_EQ(keptByTime[0], keptByTime[1]);
    EXPECT_EQ(0, render.Release());
}

// ----------------------------------------------------- grey ramps

struct RampCase {
    const char* name;
    std::function<IFilter*(GLESBase*)> make;
    std::function<int(int level, int channel)> lookup;
};

std::vector<RampCase> RampCases() {
    return {
        {"Time", [](GLESBase* r) { return new TimeFilter(r); },
         [](int level, int ch) { return filmfx::TimeTable(ch)[filmfx::TimePosition(level)]; }},
        {"Blues", [](GLESBase* r) { return new BluesFilter(r); },
         [](int level, int ch) { return filmfx::BluesTable(ch)[level]; }},
    };
}

class FilmFxGreyRamp : public ::testing::TestWithParam<RampCase> {};

TEST_P(FilmFxGreyRamp, EveryLevelTakesItsTableEntries) {
    const RampCase& c = GetParam();
    const Picture ramp = MakeGreyRampPicture();
    const Picture out = RenderRgbaOnOwnRenderer(c.make, ramp);
    ASSERT_FALSE(IsEmpty(out));
    int worst = 0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint8_t* px = out.At(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                worst = std::max(worst, std::abs(c.lookup(x, ch) - px[ch]));
            }
            ASSERT_EQ(255, px[3]) << "level " << x;
        }
    }
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxGreyRamp, ::testing::ValuesIn(RampCases()),
                         [](const ::testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST(FilmFxBWFilm, RendersGrey) {
    for (const Picture* p : {&Rendered(31), &Rendered(76)}) {
        ASSERT_FALSE(IsEmpty(*p));
        EXPECT_EQ(0, MaxGreyDeviation(*p));
    }
}

// The looks' character on a grey ramp: matte film blacks, a yellowed print,
// a cool bright print.
TEST(FilmFxLooks, GreyRampShowsEachLooksCharacter) {
    const Picture ramp = MakeGreyRampPicture();
    auto render = [&](int id) { return RenderRgbaThroughPhoto(id, ramp); };
    const Picture film = render(15), bw = render(31), time = render(16), blues = render(17), aes = render(10);
    for (const Picture* p : {&film, &bw, &time, &blues, &aes}) {
        ASSERT_FALSE(IsEmpty(*p));
    }
    // Matte: black comes out as a lifted dark grey, white stays bright.
    EXPECT_GE(film.At(0, 0)[1], 25);
    EXPECT_GE(bw.At(0, 0)[1], 60);
    EXPECT_GE(film.At(255, 0)[1], 230);
    // Aged and yellowed: red leads in the middle tones, the light tones
    // fall from red to green to blue.
    EXPECT_GT(time.At(128, 0)[0], time.At(128, 0)[2]);
    EXPECT_GT(time.At(200, 0)[0], time.At(200, 0)[1]);
    EXPECT_GT(time.At(200, 0)[1], time.At(200, 0)[2]);
    // Cool and bright: more blue than red, and brighter than the input.
    EXPECT_GT(blues.At(128, 0)[2], blues.At(128, 0)[0]);
    EXPECT_GT(blues.At(128, 0)[0] + blues.At(128, 0)[1] + blues.At(128, 0)[2], 3 * 128);
    // Navy tint: the shadows lean blue.
    EXPECT_GT(aes.At(32, 0)[2], aes.At(32, 0)[0]);
}

}  // namespace
