// The modern, freshness and portrait looks on the real GL path: each whole
// chain against a CPU reference built from the stage models, with the pack's
// maps and without them; a missing map never shows the previous frame; the
// frame flag of the freshness look changes nothing; and through the exported
// interface the YUV layouts and RGBA input agree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "BeautyDrawings.h"
#include "BeautyLookModels.h"
#include "MapDrawings.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filters/beauty/BeautyLooks.h"
#include "filters/maplook/MapTables.h"
#include "platform/Log.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// ------------------------------------------------------------ references

// c: the converted frame.  withMaps: the pack's map files are there.
Picture ModernReference(const Picture& c, bool withMaps) {
    const Picture curved = BeautyLookModernCurve(c, MakeArgbTableImage(beauty::ModernTable()));
    // Without the vignette its binding names the output texture: the curve
    // pass's result multiplies itself.
    const Picture vignette = withMaps ? MapImagePicture(looks::DrawModernVignette()) : curved;
    return MultiplyBlend(curved, vignette, 1.0f);
}

Picture FreshnessReference(const Picture& c, bool withMaps) {
    // Without the wash the layer pass reads the converted frame.
    const Picture wash = withMaps ? MapImagePicture(looks::DrawFreshnessWash()) : c;
    const Picture layer = BeautyLookFreshnessLayer(c, wash, 0.0f, 0.0f);
    const Picture screened = ScreenBlend(c, layer, 1.0f);
    return SoftLightBlend(screened, c, 1.0f);
}

Picture PortraitReference(const Picture& c, bool withMaps) {
    const Picture soft = SoftLightBlend(c, c, 0.4f);
    // Without the map files both map bindings name the output texture, which
    // holds the blend pass's result and is read with nearest filtering.
    const Picture light = withMaps ? MapImagePicture(looks::DrawMap(2)) : soft;
    const Picture softLight = withMaps ? MapImagePicture(looks::DrawMap(1)) : soft;
    return BeautyLookPortraitMapLook(soft, light, softLight, MakeArgbTableImage(maplook::SierraTable()), !withMaps);
}

struct LookCase {
    const char* name;
    int id;
    std::function<IFilter*(GLESBase*)> create;
    std::function<Picture(const Picture&, bool)> reference;
    std::vector<const char*> files;  // the maps it reads, in reading order
    // Pixels that may differ by more than 3 levels from the reference without
    // the map files: the portrait look then reads its soft-light map from the
    // output texture (nearest filtering) at computed coordinates, and a
    // coordinate on a texel border may land in either texel.
    int strayWithoutMaps;
};

const std::vector<LookCase>& Looks() {
    static const std::vector<LookCase> looks = {
        {"Modern", 36, [](GLESBase* r) -> IFilter* { return new ModernFilter(r); }, ModernReference,
         {"vignette3.png"}, 0},
        {"Freshness", 66, [](GLESBase* r) -> IFilter* { return new FreshnessFilter(r); }, FreshnessReference,
         {"f9.png"}, 0},
        {"Portrait", 56, [](GLESBase* r) -> IFilter* { return new PortraitFilter(r); }, PortraitReference,
         {"f2.png", "f1.png"}, kWidth * kHeight / 200},
    };
    return looks;
}

std::string LookName(const ::testing::TestParamInfo<size_t>& info) { return Looks()[info.param].name; }

// A second picture, unlike the test picture: a diagonal colour sweep.
Picture MakeSweep(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* q = p.At(x, y);
            q[0] = static_cast<uint8_t>(255 * x / (width - 1));
            q[1] = static_cast<uint8_t>(255 * y / (height - 1));
            q[2] = static_cast<uint8_t>(255 - 255 * (x + y) / (width + height - 2));
            q[3] = 255;
        }
    }
    return p;
}

// A third picture, smooth as well: warm and cool rings about a point off the
// centre.
Picture MakeRings(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - 0.35 * width) / width;
            const double dy = (y - 0.6 * height) / height;
            const double r = std::sqrt(dx * dx + dy * dy);
            uint8_t* q = p.At(x, y);
            q[0] = static_cast<uint8_t>(std::lround(127.5 + 120.0 * std::cos(2.5 * r)));
            q[1] = static_cast<uint8_t>(std::lround(127.5 + 90.0 * std::sin(2.0 * r + 1.0)));
            q[2] = static_cast<uint8_t>(std::lround(127.5 + 110.0 * std::cos(1.5 * r + 2.0)));
            q[3] = 255;
        }
    }
    return p;
}

// One filter object on an RGBA renderer, driven as the engine drives it,
// rendering any number of frames.
class Session {
public:
    Session(const LookCase& look) : m_renderer(kWidth, kHeight) {
        ready = m_renderer.Ready();
        if (!ready) {
            return;
        }
        m_filter.reset(look.create(&m_renderer.render));
        FilterSetup setup{};
        ready = m_filter->Init() == 0 && m_filter->SetupPasses(&setup) == 0;
    }
    ~Session() {
        if (m_filter) {
            EXPECT_EQ(0, m_filter->Release());
            m_filter.reset();
        }
    }

    Picture Frame(const Picture& picture, const FrameInfo* info) {
        return ProcessRgbaFrame(*m_filter, m_renderer.render, picture, info);
    }
    Picture Frame(const Picture& picture) {
        FrameInfo info{};
        return Frame(picture, &info);
    }

    bool ready = false;

private:
    RgbaRenderer m_renderer;
    std::unique_ptr<IFilter> m_filter;
};

class BeautyLookChain : public ::testing::TestWithParam<size_t> {
protected:
    const LookCase& Look() const { return Looks()[GetParam()]; }
};

// The whole chain, with the pack's maps in place, on two different pictures.
TEST_P(BeautyLookChain, MatchesItsReferenceWithThePackMaps) {
    const Picture pictures[] = {MakeTestPicture(kWidth, kHeight), MakeSweep(kWidth, kHeight)};
    Session session(Look());
    ASSERT_TRUE(session.ready);
    for (const Picture& picture : pictures) {
        const Picture out = session.Frame(picture);
        const Picture expected = Look().reference(picture, true);
        EXPECT_EQ(0, CountAlphaBelow255(out));
        EXPECT_LE(MaxRgbDifference(expected, out), 3);
        // The look changes the picture visibly.
        EXPECT_GT(CountDifferentPixels(picture, out, 8), kWidth * kHeight / 3);
    }
}

// Without any map file the look logs each file's code and renders its
// reference for the missing maps, also for a frame that follows another:
// the second frame comes out exactly as it does from a fresh filter, so
// nothing of the previous frame shows.
TEST_P(BeautyLookChain, MissingMapsRenderTheCurrentFrameOnly) {
    ScopedResourceRoot empty;
    LogCapture log;
    // Smooth pictures: without maps the portrait look reads its soft-light
    // map from the picture itself at computed places, where a hard edge
    // would turn any rounding into a jump.
    const Picture first = MakeSweep(kWidth, kHeight);
    const Picture second = MakeRings(kWidth, kHeight);
    Picture a, b, fresh;
    {
        Session session(Look());
        ASSERT_TRUE(session.ready);
        a = session.Frame(first);
        b = session.Frame(second);
    }
    {
        Session session(Look());
        ASSERT_TRUE(session.ready);
        fresh = session.Frame(second);
    }
    EXPECT_EQ(2 * static_cast<int>(Look().files.size()), log.Count("quorix, readPNG error, nError = 1.", kLogError));
    EXPECT_EQ(fresh.rgba, b.rgba);
    EXPECT_EQ(0, CountAlphaBelow255(b));
    for (const auto& frame : {std::make_pair(&first, &a), std::make_pair(&second, &b)}) {
        const Picture expected = Look().reference(*frame.first, false);
        EXPECT_LE(CountDifferentPixels(expected, *frame.second, 3), Look().strayWithoutMaps);
        EXPECT_LE(MaxRgbDifference(expected, *frame.second), Look().strayWithoutMaps > 0 ? 8 : 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, BeautyLookChain, ::testing::Range<size_t>(0, 3), LookName);

// The freshness look's frame flag (byte 45) keeps the layer where it is: the
// same picture with the flag set, clear, or with no frame record at all.
TEST(BeautyLookFreshness, FrameFlagAndMissingFrameRecordGiveTheSamePicture) {
    Session session(Looks()[1]);
    ASSERT_TRUE(session.ready);
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture plain = session.Frame(picture);
    FrameInfo flagged{};
    flagged.bFlag = 1;
    const Picture withFlag = session.Frame(picture, &flagged);
    const Picture withoutRecord = session.Frame(picture, nullptr);
    EXPECT_LE(MaxRgbDifference(FreshnessReference(picture, true), plain), 3);
    EXPECT_EQ(plain.rgba, withFlag.rgba);
    EXPECT_EQ(plain.rgba, withoutRecord.rgba);
}

// -------------------------------------------- through the exported interface

class BeautyLookPhoto : public ::testing::TestWithParam<size_t> {
protected:
    const LookCase& Look() const { return Looks()[GetParam()]; }
};

// Semi-planar and planar frames give the same picture, an RGBA frame of the
// converted colours the same up to the conversion's rounding, and each is the
// chain's reference for the converted frame.
TEST_P(BeautyLookPhoto, LayoutsAndRgbaAgreeWithTheReference) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const YuvFrame semi = ToSemiPlanar(picture, kWidth + 8, kHeight + 2);
    const YuvFrame planar = ToPlanar(picture, kWidth + 8, kHeight + 2);
    const Picture converted = YuvToRgbaReference(semi);

    const Picture a = RenderThroughPhoto(Look().id, semi);
    const Picture b = RenderThroughPhoto(Look().id, planar);
    const Picture c = RenderRgbaThroughPhoto(Look().id, converted);
    ASSERT_FALSE(a.rgba.empty());
    ASSERT_FALSE(b.rgba.empty());
    ASSERT_FALSE(c.rgba.empty());
    EXPECT_LE(MaxRgbDifference(a, b), 1);
    EXPECT_LE(MaxRgbDifference(a, c), 3);
    EXPECT_LE(MaxRgbDifference(Look().reference(converted, true), c), 3);
    EXPECT_LE(MaxRgbDifference(Look().reference(converted, true), a), 4);
}

// A mirrored frame gives the mirrored picture of the unmirrored frame's
// colours run through the look (the maps stay where they are, so the
// reference is built from the mirrored converted frame).
TEST_P(BeautyLookPhoto, MirroredFramesFollowTheMirroredPicture) {
    const Picture picture = MakeTestPicture(kWidth, kHeight);
    const Picture out = RenderRgbaThroughPhoto(Look().id, picture, true);
    ASSERT_FALSE(out.rgba.empty());
    EXPECT_LE(MaxRgbDifference(Look().reference(MirrorPicture(picture), true), out), 3);
}

INSTANTIATE_TEST_SUITE_P(Looks, BeautyLookPhoto, ::testing::Range<size_t>(0, 3), LookName);

}  // namespace
