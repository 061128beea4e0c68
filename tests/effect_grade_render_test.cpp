// The grading looks on the real GL path: every whole chain against its CPU
// reference (GradeModels.h, from the stage models and the grading models),
// for RGBA frames on a renderer of its own and for YUV frames through the
// exported interface; both YUV layouts and RGBA agree, mirroring holds, the
// alias ids render the same picture, every pixel is opaque, and each look
// reads as its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GradeModels.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/FilterCreators.h"
#include "filter/IFilter.h"
#include "render/OffScreenRender.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
// A whole chain against its reference, in levels.
constexpr int kChainTolerance = 3;

struct Look {
    const char* name;
    int id;
    FilterCreator create;
    Picture (*chain)(const Picture& converted);
    // For a look whose last pass is a curve lookup: the picture before it
    // and the curve image.
    Picture (*beforeCurve)(const Picture& converted) = nullptr;
    Picture (*curve)() = nullptr;
};

const Look kLooks[] = {
    {"Movie", 3, CreateMovieFilter, MovieChain},
    {"Purple", 2, CreatePurpleFilter, PurpleChain},
    {"JapanStyle", 4, CreateJapanStyleFilter, JapanStyleChain},
    {"FairSkinned", 7, CreateFairSkinnedFilter, FairSkinnedChain},
    {"Pink", 12, CreatePinkFilter, PinkChain, PinkChainBeforeCurve, PinkCurvePicture},
};

// A rendering against its look's chain reference.  Every byte lies within
// kChainTolerance of the reference, with one allowance for a look that ends
// in a curve lookup: its composed curve jumps by up to 3 levels between
// some neighbouring entries (the curves are truncated to whole levels before
// they are composed), so a level of rounding before the lookup can become
// several after it.  A byte beyond the tolerance then still passes when it
// is the curve's value within 2 levels of the reference's level before the
// lookup ("steep" bytes, few by far).
struct ChainResult {
    int beyond = 0;  // bytes beyond the tolerance and not explained by the curve
    int steep = 0;   // bytes beyond the tolerance at a jump of the curve
    int worst = 0;   // the largest difference of the bytes counted in beyond
};

ChainResult CompareWithChain(const Look& look, const Picture& converted, const Picture& out) {
    ChainResult result;
    const Picture expected = look.chain(converted);
    Picture before, curve;
    if (look.beforeCurve != nullptr) {
        before = look.beforeCurve(converted);
        curve = look.curve();
    }
    if (expected.width != out.width || expected.height != out.height) {
        result.beyond = -1;
        return result;
    }
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int got = out.At(x, y)[c];
                const int d = std::abs(got - expected.At(x, y)[c]);
                if (d <= kChainTolerance) {
                    continue;
                }
                bool atJump = false;
                if (!before.rgba.empty()) {
                    const int level = before.At(x, y)[c];
                    for (int j = std::max(0, level - 2); j <= std::min(255, level + 2); ++j) {
                        atJump = atJump || curve.At(j, 0)[c] == got;
                    }
                }
                if (atJump) {
                    ++result.steep;
                } else {
                    ++result.beyond;
                    result.worst = std::max(result.worst, d);
                }
            }
        }
    }
    return result;
}

void ExpectMatchesChain(const Look& look, const Picture& converted, const Picture& out) {
    const ChainResult r = CompareWithChain(look, converted, out);
    EXPECT_EQ(0, r.beyond) << "worst difference " << r.worst;
    EXPECT_LT(r.steep, out.width * out.height * 3 / 200) << "bytes at a jump of the last curve";
}

std::ostream& operator<<(std::ostream& os, const Look& look) { return os << look.name; }

std::string LookName(const ::testing::TestParamInfo<Look>& info) { return info.param.name; }

// Pictures through the exported interface by id and mirror flag, made once.
const Picture& Rendered(int id, bool mirror = false) { return RenderedTestFrame(id, kWidth, kHeight, mirror); }

// One RGBA frame through the look on a renderer of its own.
Picture RenderDirect(const Look& look, const Picture& picture) {
    return RenderRgbaOnOwnRenderer(look.create, picture);
}

// A picture of every grey level (rows of 0..255), the test picture's
// colours below it.
Picture GreyRampAndColours() {
    Picture p(256, 8);
    const Picture colours = MakeTestPicture(256, 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 256; ++x) {
            uint8_t* q = p.At(x, y);
            if (y < 4) {
                q[0] = q[1] = q[2] = static_cast<uint8_t>(x);
                q[3] = 255;
            } else {
                std::copy(colours.At(x, y - 4), colours.At(x, y - 4) + 4, q);
            }
        }
    }
    return p;
}

class GradeRender : public ::testing::TestWithParam<Look> {};

// RGBA frames: the converted picture is the frame itself.
TEST_P(GradeRender, WholeChainMatchesItsReference) {
    const Look& look = GetParam();
    for (const Picture& picture : {MakeTestPicture(kWidth, kHeight), GreyRampAndColours()}) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        const Picture out = RenderDirect(look, picture);
        ASSERT_FALSE(IsEmpty(out));
        ExpectMatchesChain(look, picture, out);
        EXPECT_LT(CountDifferentPixels(look.chain(picture), out, 2), picture.width * picture.height / 50);
        EXPECT_EQ(0, CountAlphaBelow255(out));
        // The look changes the picture visibly.
        EXPECT_GT(CountDifferentPixels(picture, out, 8), picture.width * picture.height / 3);
    }
}

// YUV frames through the exported interface: the chain from the picture the
// conversion pass gives (the pass-through id renders exactly that).
TEST_P(GradeRender, YuvFramesMatchTheChainOfTheirConvertedPicture) {
    const Look& look = GetParam();
    const Picture& converted = Rendered(0);
    const Picture& out = Rendered(look.id);
    ASSERT_FALSE(IsEmpty(converted));
    ASSERT_FALSE(IsEmpty(out));
    ExpectMatchesChain(look, converted, out);
    EXPECT_EQ(0, CountAlphaBelow255(out));

    // The same frame in the planar layout gives the same picture.
    const Picture fromPlanar = RenderThroughPhoto(look.id, PlanarTestFrame(kWidth, kHeight));
    ASSERT_FALSE(IsEmpty(fromPlanar));
    EXPECT_LE(MaxRgbDifference(out, fromPlanar), 1);
}

// An RGBA frame through the exported interface is the direct rendering.
TEST_P(GradeRender, RgbaThroughThePhotoInstanceIsTheDirectRendering) {
    const Look& look = GetParam();
    const Picture picture = ConvertedTestFrame(kWidth, kHeight);
    const Picture viaPhoto = RenderRgbaThroughPhoto(look.id, picture);
    ASSERT_FALSE(IsEmpty(viaPhoto));
    const Picture direct = RenderDirect(look, picture);
    ASSERT_FALSE(IsEmpty(direct));
    EXPECT_EQ(direct.rgba, viaPhoto.rgba);
    ExpectMatchesChain(look, picture, viaPhoto);
    // And close to the YUV frame's look (the conversions round apart).
    EXPECT_LE(MaxRgbDifference(Rendered(look.id), viaPhoto), 6);
}

// Every pass works per pixel, so a mirrored frame gives the mirrored look.
TEST_P(GradeRender, MirroredFramesGiveTheMirroredLook) {
    const Look& look = GetParam();
    const Picture& plain = Rendered(look.id);
    const Picture& mirrored = Rendered(look.id, true);
    ASSERT_FALSE(IsEmpty(plain));
    ASSERT_FALSE(IsEmpty(mirrored));
    EXPECT_LE(MaxRgbDifference(MirrorPicture(plain), mirrored), 1);
    EXPECT_GT(CountDifferentPixels(plain, mirrored, 8), kWidth * kHeight / 4) << "the test picture is not symmetric";

    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture rgbaMirrored = RenderRgbaThroughPhoto(look.id, picture, true);
    ASSERT_FALSE(IsEmpty(rgbaMirrored));
    ExpectMatchesChain(look, picture, MirrorPicture(rgbaMirrored));
}

// A second frame on the same filter gives the same picture.
TEST_P(GradeRender, SteadyFromFrameToFrame) {
    const Look& look = GetParam();
    RgbaRenderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.Ready());
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    OffScreenRender& render = renderer.render;
    std::unique_ptr<IFilter> filter(look.create(&render));
    ASSERT_NE(nullptr, filter);
    FilterSetup setup{};
    ASSERT_EQ(0, filter->Init());
    ASSERT_EQ(0, filter->SetupPasses(&setup));
    FrameInfo info{};
    const Picture first = ProcessRgbaFrame(*filter, render, picture, &info);
    const Picture second = ProcessRgbaFrame(*filter, render, picture, &info);
    EXPECT_EQ(first.rgba, second.rgba);
    ExpectMatchesChain(look, picture, second);
    EXPECT_EQ(0, filter->Release());
}

INSTANTIATE_TEST_SUITE_P(Looks, GradeRender, ::testing::ValuesIn(kLooks), LookName);

TEST(GradeRenderIds, AliasIdRendersTheSamePicture) {
    EXPECT_TRUE(RenderTheSamePicture(7, 57, kWidth, kHeight));
}

// Five distinct looks: no two give nearly the same picture.
TEST(GradeRenderIds, EveryLookDiffers) {
    std::vector<int> ids;
    for (const Look& look : kLooks) {
        ids.push_back(look.id);
    }
    EXPECT_TRUE(RenderDistinctPictures(ids, kWidth, kHeight, 6, kWidth * kHeight / 5));
}

// ------------------------------------------------------------ the looks

// Each look on a ramp of grey levels, as its description reads.
struct GreyLevel {
    int level;
    int r, g, b;
};

GreyLevel At(const Picture& p, int level) {
    const uint8_t* q = p.At(level, 1);
    return {level, q[0], q[1], q[2]};
}

TEST(GradeLooks, EachLookReadsAsItsDescription) {
    const Picture ramp = GreyRampAndColours();
    std::map<std::string, Picture> out;
    for (const Look& look : kLooks) {
        out[look.name] = RenderDirect(look, ramp);
        ASSERT_FALSE(IsEmpty(out[look.name])) << look.name;
    }
    {
        // Movie: matte lifted blacks, cool shadows, an S-curve (dark tones
        // darkened, light tones brightened about the middle).
        const Picture& p = out["Movie"];
        const GreyLevel black = At(p, 0), dark = At(p, 64), light = At(p, 192), white = At(p, 255);
        EXPECT_GE(black.r, 12);
        EXPECT_GT(black.b, black.r);
        EXPECT_GT(dark.b, dark.r);
        EXPECT_LT(dark.g, 64);
        EXPECT_GT(light.g, 192);
        EXPECT_EQ(255, white.g);
    }
    {
        // Purple: a violet-to-pink duotone over the picture.
        const Picture& p = out["Purple"];
        const GreyLevel dark = At(p, 32), light = At(p, 224);
        EXPECT_GT(dark.b, dark.g + 20) << "violet shadows";
        EXPECT_GT(dark.r, dark.g + 10);
        EXPECT_GT(light.r, light.g + 10) << "pink highlights";
        EXPECT_GT(light.b, light.g);
    }
    {
        // Japan style: airy and faded (lifted dark end), cool.
        const Picture& p = out["JapanStyle"];
        const GreyLevel black = At(p, 0), mid = At(p, 128);
        EXPECT_GT(black.b, 40) << "faded shadows";
        EXPECT_GT(mid.b, mid.r + 10) << "cool";
        EXPECT_GT((mid.r + mid.g + mid.b) / 3, 128) << "brighter middle";
    }
    {
        // Fair-skinned: pale and bright; skin tones brighten.
        const Picture& p = out["FairSkinned"];
        const GreyLevel mid = At(p, 128);
        EXPECT_GT((mid.r + mid.g + mid.b) / 3, 140);
        EXPECT_GE(mid.b, mid.r) << "slightly cool";
        double before = 0, after = 0;
        for (int x = 0; x < 128; ++x) {  // the skin patches of the colour rows
            for (int ch = 0; ch < 3; ++ch) {
                before += ramp.At(x, 6)[ch];
                after += p.At(x, 6)[ch];
            }
        }
        EXPECT_GT(after, before * 1.08);
    }
    {
        // Pink: rosy, dusty pink (red above blue above green in the middle).
        const Picture& p = out["Pink"];
        const GreyLevel mid = At(p, 128), light = At(p, 200);
        EXPECT_GT(mid.r, mid.b);
        EXPECT_GT(mid.b, mid.g);
        EXPECT_GT(light.r, light.g + 10);
    }
}

}  // namespace
