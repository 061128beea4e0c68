// The lookup looks with a pass more and the grey-curve looks on the real GL
// path (EGL pbuffer, GLES 3): whole chains against CPU references built
// from the stage models, for RGBA input on a renderer of the test's own and
// for both YUV layouts through the exported interface; alias ids; missing
// files; T1's own program text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "LutVariantModels.h"
#include "StageModels.h"
#include "filter/FilterCreators.h"
#include "filter/IFilter.h"
#include "filter/ShaderStore.h"
#include "filters/beauty/WillowFilter.h"
#include "filters/lut/LoftBWFilter.h"
#include "filters/lut/LookupVariants.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 96;

// A pack file as a picture, read once (the map's nodes stay where they are).
const Picture& Pack(const char* devicePath) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(devicePath);
    if (it == cache.end()) {
        it = cache.emplace(devicePath, ReadPackPicture(devicePath)).first;
    }
    return it->second;
}

Picture Lookup(const Picture& src, const char* devicePath, float intensity) {
    const Picture& lookup = Pack(devicePath);
    EXPECT_EQ(512, lookup.width) << devicePath;
    return LutVariantLookup(src, lookup, intensity);
}

Picture ToneCurve(const Picture& src) {
    const LutVariantCurves curves = LutVariantToneCurves();
    return CurveLookup(src, MakeGreyTableImage(curves.composed.data()));
}

struct ChainCase {
    const char* name;
    int id;  // -1: no filter id
    FilterCreator create;
    std::function<Picture(const Picture&)> reference;  // of the converted frame
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ChainCase>& Chains() {
    static const std::vector<ChainCase> chains = {
        {"T1", -1, &CreateT1Filter,
         [](const Picture& p) { return Lookup(ShadowsHighlightsModel(p, 0.1f, 0.0f), "/system/res/T1", 0.8f); }},
        {"LightlyElegant", 63, &CreateLightlyElegantFilter,
         [](const Picture& p) {
             return SoftLightBlend(Lookup(p, "/system/res/filter/f14-0", 1.0f), Pack("/system/res/filter/f14-1"),
                                   0.4f);
         }},
        {"QuietlyElegant", 64, &CreateQuietlyElegantFilter,
         [](const Picture& p) { return ToneCurve(Lookup(p, "/system/res/filter/f15", 1.0f)); }},
        {"Filmic", 75, &CreateFilmicFilter,
         [](const Picture& p) { return ToneCurve(Lookup(p, "/system/res/filter/f20", 1.0f)); }},
        {"Passion", 73, &CreatePassionFilter,
         [](const Picture& p) {
             const std::array<uint8_t, 256> tone = LutVariantPassionTable();
             return ToneLookup(Lookup(p, "/system/res/filter/f21", 1.0f), MakeGreyTableImage(tone.data()));
         }},
        {"Willow", 52, &CreateWillowFilter,
         [](const Picture& p) { return LumaLookup(GreyBT601(p), MakeArgbTableImage(WillowCurveTable())); }},
        {"LoftBW", 87, &CreateLoftBWFilter,
         [](const Picture& p) { return LumaLookup(GreyBT601(p), MakeArgbTableImage(LoftBWCurveTable())); }},
    };
    return chains;
}

std::string ChainName(const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; }

// ------------------------------------------------- chains, RGBA input

class LutVariantChain : public ::testing::TestWithParam<ChainCase> {};
// The looks a filter id selects (all but T1).
class LutVariantIdChain : public ::testing::TestWithParam<ChainCase> {};

std::vector<ChainCase> ChainsWithIds() {
    std::vector<ChainCase> chains;
    std::copy_if(Chains().begin(), Chains().end(), std::back_inserter(chains),
                 [](const ChainCase& c) { return c.id >= 0; });
    return chains;
}

TEST_P(LutVariantChain, RgbaFrameMatchesItsCpuChain) {
    const ChainCase& c = GetParam();
    const Picture picture = MakeColourCubePicture();
    const Picture expected = c.reference(picture);
    ASSERT_EQ(kWidth, expected.width);
    // The look must show, or the comparison would prove little.
    ASSERT_GT(CountDifferentPixels(expected, picture, 6), kWidth * kHeight / 4);

    RgbaRenderer r(kWidth, kHeight);
    ASSERT_TRUE(r.Ready());
    std::unique_ptr<IFilter> filter(c.create(&r.render));
    ASSERT_NE(nullptr, filter);
    const Picture out = RenderFilterRgba(*filter, r.render, picture);
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_LE(MaxRgbDifference(expected, out), 3);
}

// Through the exported interface, both YUV layouts: the chain applied to the
// picture that the pass-through filter makes of the frame.
TEST_P(LutVariantIdChain, YuvFramesThroughThePhotoMatchTheCpuChain) {
    const ChainCase& c = GetParam();
    const Picture picture = MakeColourCubePicture();
    const YuvFrame frames[] = {ToSemiPlanar(picture, kWidth + 8, kHeight + 4), ToPlanar(picture, kWidth + 16, kHeight)};
    for (const YuvFrame& frame : frames) {
        SCOPED_TRACE(frame.format == kFormatPlanar ? "planar" : "semi-planar");
        const Picture converted = RenderThroughPhoto(0, frame);
        ASSERT_EQ(kWidth, converted.width);
        const Picture expected = c.reference(converted);
        const Picture out = RenderThroughPhoto(c.id, frame);
        ASSERT_EQ(kWidth, out.width);
        EXPECT_EQ(0, CountAlphaBelow255(out));
        EXPECT_LE(MaxRgbDifference(expected, out), 3);
    }
    // RGBA frames through the photo instance give the RGBA chain.
    const Picture out = RenderRgbaThroughPhoto(c.id, picture);
    ASSERT_EQ(kWidth, out.width);
    EXPECT_LE(MaxRgbDifference(c.reference(picture), out), 3);
}

// Without its files a look still renders the same opaque picture every
// time, never what an earlier frame left behind.
TEST_P(LutVariantChain, MissingFilesStillRenderDeterministicPixels) {
    const ChainCase& c = GetParam();
    const Picture first = MakeColourCubePicture();
    const Picture second = MakeTestPicture(kWidth, kHeight);
    std::vector<Picture> sequence, fresh;
    {
        ScopedResourceRoot empty;
        LogCapture log;
        RgbaRenderer r(kWidth, kHeight);
        ASSERT_TRUE(r.Ready());
        std::unique_ptr<IFilter> a(c.create(&r.render));
        sequence = RenderFilterRgbaFrames(*a, r.render, {first, second, second});
        std::unique_ptr<IFilter> b(c.create(&r.render));
        fresh = RenderFilterRgbaFrames(*b, r.render, {second});
        const bool readsFiles = c.id != 52 && c.id != 87;
        EXPECT_EQ(readsFiles, log.Contains("quorix, readPNG error, nError = 1.", 6));
    }
    ASSERT_EQ(3u, sequence.size());
    ASSERT_EQ(1u, fresh.size());
    for (const Picture& p : sequence) EXPECT_EQ(0, CountAlphaBelow255(p));
    EXPECT_EQ(fresh[0].rgba, sequence[1].rgba) << "the frame before shows through";
    EXPECT_EQ(sequence[1].rgba, sequence[2].rgba);
}

INSTANTIATE_TEST_SUITE_P(Looks, LutVariantChain, ::testing::ValuesIn(Chains()), ChainName);
INSTANTIATE_TEST_SUITE_P(Looks, LutVariantIdChain, ::testing::ValuesIn(ChainsWithIds()), ChainName);

// ------------------------------------------------------- single looks

TEST(LutVariantRender, QuietlyElegantIdsRenderTheSamePicture) {
    const YuvFrame frame = ToSemiPlanar(MakeColourCubePicture(), kWidth, kHeight);
    const Picture a = RenderThroughPhoto(8, frame);
    const Picture b = RenderThroughPhoto(64, frame);
    ASSERT_EQ(kWidth, a.width);
    ASSERT_EQ(kWidth, b.width);
    EXPECT_EQ(a.rgba, b.rgba);
    // And it is the look, not the pass-through picture.
    EXPECT_GT(CountDifferentPixels(a, RenderThroughPhoto(0, frame), 8), kWidth * kHeight / 3);
}

TEST(LutVariantRender, LoftIsGreyAndWillowIsSplitToned) {
    const YuvFrame frame = ToPlanar(MakeColourCubePicture(), kWidth, kHeight);
    const Picture loft = RenderThroughPhoto(LoftBWFilter::kFilterId, frame);
    const Picture willow = RenderThroughPhoto(WillowFilter::kFilterId, frame);
    ASSERT_EQ(kWidth, loft.width);
    ASSERT_EQ(kWidth, willow.width);
    int cool = 0, warm = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* l = loft.At(x, y);
            ASSERT_TRUE(l[0] == l[1] && l[1] == l[2]) << x << "," << y;
            const uint8_t* w = willow.At(x, y);
            cool += w[2] > w[0] ? 1 : 0;
            warm += w[0] > w[2] ? 1 : 0;
        }
    }
    EXPECT_GT(cool, 0) << "blue-grey shadows";
    EXPECT_GT(warm, kWidth * kHeight / 2) << "warm light";
}

// With only the glow layer missing, the lightly elegant blend lays the
// looked-up picture over itself.
TEST(LutVariantRender, LightlyElegantWithoutItsLayerBlendsThePictureWithItself) {
    const Picture picture = MakeColourCubePicture();
    Picture out;
    {
        ScopedResourceRoot root;
        ASSERT_TRUE(root.CopyFromPack("filter/f14-0"));
        LogCapture log;
        RgbaRenderer r(kWidth, kHeight);
        ASSERT_TRUE(r.Ready());
        std::unique_ptr<IFilter> filter(CreateLightlyElegantFilter(&r.render));
        EXPECT_EQ(1, log.Count("quorix, readPNG error, nError = 1.", 6));
        out = RenderFilterRgba(*filter, r.render, picture);
    }
    const Picture looked = Lookup(picture, "/system/res/filter/f14-0", 1.0f);
    EXPECT_LE(MaxRgbDifference(SoftLightBlend(looked, looked, 0.4f), out), 3);
}

// T1's middle program: held scrambled, never in plain form in the library,
// compiled and run in the chain above.
TEST(LutVariantRender, T1MiddleTextIsItsOwnAndNotInTheLibraryInPlainForm) {
    RecordingRenderer renderer;
    LogCapture quiet;
    std::unique_ptr<T1Filter> filter(dynamic_cast<T1Filter*>(CreateT1Filter(&renderer)));
    ASSERT_NE(nullptr, filter);
    const std::string text = filter->m_pFragSource[1];
    EXPECT_EQ(OwnShaderBuffer(OwnShadowsHighlights), filter->m_pFragSource[1]);
    ASSERT_NE(std::string::npos, text.find("fShadows"));
    ASSERT_NE(std::string::npos, text.find("gl_FragColor"));
    std::ifstream in(OLPO_TEST_LIBRARY_PATH, std::ios::binary);
    const std::vector<char> library((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(library.size(), 10000u);
    const std::string body = text.substr(text.find("void main"));
    EXPECT_EQ(library.end(), std::search(library.begin(), library.end(), body.begin(), body.end()));
    EXPECT_EQ(library.end(), std::search(library.begin(), library.end(), text.begin(), text.end()));
}

}  // namespace
