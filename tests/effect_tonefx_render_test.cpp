// The grey, skin-blur, elegant, retro, elegant-black, lomo and fleeting-time
// chains on the real GL path: every class against a CPU reference built
// from the stage models and the tone effects' own models, within 3 levels,
// with and without the vignette files (a missing vignette leaves the layer
// on the picture itself, which the renderer never samples while drawing
// into it).  Through the exported interface: alias ids, both YUV layouts
// and RGBA input agree; the grey looks are grey; the vignettes darken the
// corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StageModels.h"
#include "TestSupport.h"
#include "ToneFxDrawings.h"
#include "ToneFxModels.h"
#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"
#include "filters/effect/LomoFilter.h"
#include "filters/effect/RetroFilter.h"
#include "platform/Log.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
const char kReadError[] = "quorix, readPNG error, nError = 1.";

// The composed curve image of a curve filter (its tables are checked on
// their own elsewhere).
Picture ComposedCurve(IFilter& filter) {
    auto* curves = dynamic_cast<BaseCurveFilter*>(&filter);
    if (curves == nullptr) {
        ADD_FAILURE() << "not a curve filter";
        return Picture();
    }
    return MakeTableImage(curves->m_pComposedR, curves->m_pComposedG, curves->m_pComposedB);
}

Picture LomoLevels() {
    uint8_t grey[256];
    for (int i = 0; i < 256; ++i) {
        grey[i] = static_cast<uint8_t>(LomoTable()[i * 4 + 1]);
    }
    return MakeGreyTableImage(grey);
}

// The fleeting-time chain; without the vignette file both vignette passes
// lay the picture over itself.
Picture FleetingTime(const Picture& s, IFilter& f, bool maps) {
    const float peach[4] = {0.973f, 0.855f, 0.722f, 1.0f};
    const Picture toned =
        MultiplyColor(CurveLookup(OverlayBlend(s, GreyBT601(s), 0.9f), ComposedCurve(f)), peach, 0.8f);
    const Picture vignette = MapImagePicture(looks::DrawGlowVignette());
    const Picture glow = SoftLightBlend(toned, maps ? vignette : toned, 1.0f);
    return MultiplyBlend(glow, maps ? vignette : glow, 0.95f);
}

// A CPU reference of a chain: the source picture, the filter (for its
// tables), and whether the vignette file was there.
using Reference = std::function<Picture(const Picture&, IFilter&, bool)>;

struct ChainCase {
    const char* name;
    FilterCreator create;
    Reference reference;
    bool readsFiles;
    // Pixels per thousand that may lie 4 to 6 levels off (none: every pixel
    // within 3).  The GL's samples of a temporary texture at texel centres
    // can lean a fraction of a level towards a neighbour (seen on llvmpipe
    // next to hard edges of the test picture); where that tips a rounding,
    // the fleeting-time chain's composed curves (up to 3 levels a step)
    // and, without its vignette file, its soft light and multiply of the
    // picture over itself carry the one level on to 4 or 5.
    int outliersPerMille = 0;
};

const std::vector<ChainCase>& Chains() {
    static const std::vector<ChainCase> chains = {
        {"Gray", CreateGrayFilter,
         [](const Picture& s, IFilter&, bool) {
             const Picture glow = GreyBT601(ScreenBlend(s, s, 0.4f));
             return SoftLightBlend(glow, glow, 0.6f);
         },
         false},
        {"SkinBlur", CreateSkinBlurFilter,
         [](const Picture& s, IFilter&, bool) {
             float kernel[21] = {0.292815f, 0.414371f, 0.292815f};
             const Picture rows = SkinBlurPass(s, 1, 0, 1, 20.0f / 255.0f, kernel);
             const Picture both = SkinBlurPass(rows, 0, 1, 1, 20.0f / 255.0f, kernel);
             return ScreenBlend(both, both, 0.5f);
         },
         false},
        {"Elegant", CreateElegantFilter,
         [](const Picture& s, IFilter&, bool) {
             const float blue[4] = {0.0f, 0.14f, 0.45f, 1.0f};
             const Picture light = ColourAdjustModel(s, 0.7f, 1.0f, 0.125f);
             const Picture tinted = ExcludeColor(GreyBT601(light), blue, 1.0f);
             return SoftLightBlend(SoftLightBlend(tinted, light, 1.0f), light, 1.0f);
         },
         false},
        {"Retro", CreateRetroFilter,
         [](const Picture& s, IFilter&, bool) {
             const float navy[4] = {0.027f, 0.141f, 0.294f, 1.0f};
             const float blue[4] = {0.016f, 0.141f, 0.529f, 1.0f};
             const Picture ramped = RampLevels(s, MakeGreyTableImage(RetroRampTable()));
             const Picture tinted = ExcludeColor(ExcludeColor(ramped, navy, 0.8f), blue, 0.6f);
             return SoftLightBlend(tinted, ramped, 0.8f);
         },
         false},
        {"ElegantBlack", CreateElegantBlackFilter,
         [](const Picture& s, IFilter&, bool) {
             return ColourAdjustModel(GreyBT601(s), 1.0f, 1.3f, 0.0f);
         },
         false},
        {"Lomo", CreateLomoFilter,
         [](const Picture& s, IFilter& f, bool maps) {
             const float green[4] = {0.863f, 0.902f, 0.784f, 1.0f};
             const Picture toned =
                 MultiplyColor(CurveLookup(LevelsLookup(s, LomoLevels()), ComposedCurve(f)), green, 1.0f);
             return MultiplyBlend(toned, maps ? MapImagePicture(looks::DrawLomoVignette()) : toned, 0.9f);
         },
         true},
        {"FleetingTime", CreateFleetingTimeFilter,
         FleetingTime, true, 10},
    };
    return chains;
}

class ToneFxChain : public ::testing::TestWithParam<ChainCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_renderer.Ready()); }

    // The chain on the GL path and its reference, the maps there or not.
    void Check(const Picture& src, bool withMaps) {
        const ChainCase& c = GetParam();
        std::unique_ptr<ScopedResourceRoot> empty;
        if (!withMaps) {
            empty = std::make_unique<ScopedResourceRoot>();
        }
        LogCapture log;
        std::unique_ptr<IFilter> filter(c.create(&m_renderer.render));
        ASSERT_NE(nullptr, filter);
        const Picture out = RenderFilterRgba(*filter, m_renderer.render, src);
        EXPECT_EQ(c.readsFiles && !withMaps ? 1 : 0, log.Count(kReadError, kLogError));
        ASSERT_EQ(src.rgba.size(), out.rgba.size());
        const Picture reference = c.reference(src, *filter, withMaps);
        ASSERT_EQ(out.rgba.size(), reference.rgba.size());
        EXPECT_LE(CountDifferentPixels(reference, out, 3), src.width * src.height * c.outliersPerMille / 1000);
        EXPECT_LE(MaxRgbDifference(reference, out), c.outliersPerMille > 0 ? 6 : 3);
        EXPECT_EQ(0, CountAlphaBelow255(out));
        // The look changes the picture.
        EXPECT_GT(CountDifferentPixels(src, out, 6), src.width * src.height / 4);
    }

    RgbaRenderer m_renderer{kWidth, kHeight};
};

std::string ChainName(const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; }

TEST_P(ToneFxChain, MatchesItsCpuReference) { Check(MakeTestPicture(kWidth, kHeight), true); }

TEST_P(ToneFxChain, MatchesItsCpuReferenceWithoutTheVignetteFile) {
    Check(MakeTestPicture(kWidth, kHeight), false);
}

// A second picture: the test picture turned upside down and shifted in
// colour, so that no reference is tuned to one picture.
TEST_P(ToneFxChain, MatchesItsCpuReferenceOnAnotherPicture) {
    const Picture base = MakeTestPicture(kWidth, kHeight);
    Picture other(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = base.At(x, kHeight - 1 - y);
            uint8_t* q = other.At(x, y);
            q[0] = p[2];
            q[1] = static_cast<uint8_t>((p[0] + p[1]) / 2);
            q[2] = p[1];
            q[3] = 255;
        }
    }
    Check(other, true);
}

INSTANTIATE_TEST_SUITE_P(Classes, ToneFxChain, ::testing::ValuesIn(Chains()), ChainName);

// ------------------------------------------------- the exported interface

struct IdCase {
    const char* name;
    int id;
};
const IdCase kIds[] = {{"Gray", 6},   {"Retro", 9},         {"ElegantBlack", 11}, {"Lomo", 13},
                       {"Lomo80", 80}, {"FleetingTime", 14}, {"SkinBlur", 32},     {"SkinBlur50", 50}};

const Picture& Rendered(int id) { return RenderedTestFrame(id, kWidth, kHeight); }

class ToneFxPhoto : public ::testing::TestWithParam<IdCase> {};

std::string IdName(const ::testing::TestParamInfo<IdCase>& info) { return info.param.name; }

TEST_P(ToneFxPhoto, LayoutsAndRgbaInputAgree) {
    const int id = GetParam().id;
    const Picture& semi = Rendered(id);
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight * 4), semi.rgba.size());
    EXPECT_EQ(0, CountAlphaBelow255(semi));
    const Picture planar = RenderThroughPhoto(id, PlanarTestFrame(kWidth, kHeight));
    ASSERT_EQ(semi.rgba.size(), planar.rgba.size());
    EXPECT_LE(MaxRgbDifference(semi, planar), 1);

    // RGBA holding the colours the YUV frame converts to (the conversion's
    // rounding grows through steep curves).
    const Picture rgba = RenderRgbaThroughPhoto(id, ConvertedTestFrame(kWidth, kHeight));
    ASSERT_EQ(semi.rgba.size(), rgba.rgba.size());
    EXPECT_TRUE(PicturesWithin(semi, rgba, 6, 2, kWidth * kHeight / 50));

    // Not the pass-through picture.
    const Picture& plain = Rendered(0);
    ASSERT_EQ(semi.rgba.size(), plain.rgba.size());
    EXPECT_GT(CountDifferentPixels(semi, plain, 6), kWidth * kHeight / 4);
}

INSTANTIATE_TEST_SUITE_P(Ids, ToneFxPhoto, ::testing::ValuesIn(kIds), IdName);

TEST(ToneFxPhotoIds, AliasIdsRenderTheSamePicture) {
    const int pairs[][2] = {{32, 50}, {13, 80}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(RenderTheSamePicture(pair[0], pair[1], kWidth, kHeight));
    }
}

TEST(ToneFxPhotoIds, GreyLooksAreGrey) {
    for (int id : {6, 11}) {
        const Picture& p = Rendered(id);
        ASSERT_FALSE(p.rgba.empty()) << id;
        EXPECT_LE(MaxGreyDeviation(p), 1) << "id " << id;
    }
}

double BlockMean(const Picture& p, int x0, int y0, int size) {
    double sum = 0.0;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            sum += (p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2]) / 3.0;
        }
    }
    return sum / (size * size);
}

// A flat picture through the vignette looks: every corner darker than the
// centre, by at least the margin of its vignette.
TEST(ToneFxPhotoIds, VignettesDarkenTheCornersOfAFlatPicture) {
    Picture flat(kWidth, kHeight);
    for (size_t i = 0; i < flat.rgba.size(); i += 4) {
        flat.rgba[i] = 170;
        flat.rgba[i + 1] = 160;
        flat.rgba[i + 2] = 150;
        flat.rgba[i + 3] = 255;
    }
    const YuvFrame frame = ToSemiPlanar(flat, kWidth, kHeight);
    const struct {
        int id;
        double margin;
    } cases[] = {{13, 50.0}, {14, 25.0}};
    for (const auto& c : cases) {
        const Picture out = RenderThroughPhoto(c.id, frame);
        ASSERT_EQ(flat.rgba.size(), out.rgba.size()) << c.id;
        const int b = 6;
        const double centre = BlockMean(out, kWidth / 2 - b / 2, kHeight / 2 - b / 2, b);
        const double corners[] = {BlockMean(out, 0, 0, b), BlockMean(out, kWidth - b, 0, b),
                                  BlockMean(out, 0, kHeight - b, b), BlockMean(out, kWidth - b, kHeight - b, b)};
        for (double corner : corners) {
            EXPECT_LT(corner + c.margin, centre) << "id " << c.id;
        }
    }
}

}  // namespace
