// The lookup-table looks rendered for real (EGL pbuffer, GLES 3) through the
// exported interface, checked against the lookup applied on the CPU.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LutGrades.h"
#include "LutLayout.h"
#include "LutVariantModels.h"
#include "PngWrite.h"
#include "filters/lut/LookupFilter.h"
#include "support/TestSupport.h"

namespace {

const int kWidth = 64;
const int kHeight = 96;

std::string FilterDir(const ScopedResourceRoot& root) { return root.Root() + "/filter/"; }

bool WriteLookup(const std::string& path, const std::function<looks::Rgb(const looks::Rgb&)>& grade) {
    const auto image = looks::BuildLookupImage(grade);
    return WritePngRGBA(path, looks::kLutImageSize, looks::kLutImageSize, image.data(), looks::kLutStride);
}

// The picture that the lookup image at path makes of `source` on the CPU.
Picture ApplyLookupFile(const std::string& path, const Picture& source) {
    const Picture lookup = ReadPngPicture(path);
    EXPECT_EQ(looks::kLutImageSize, lookup.width) << path;
    return LutVariantLookup(source, lookup, 1.0f);
}

// ------------------------------------------------ identity and one colour

struct Layout {
    const char* name;
    int format;  // 4, 6, or 5 for an RGBA frame
    int stride;
    int scanline;
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class LutRenderLayouts : public ::testing::TestWithParam<Layout> {
protected:
    Picture Render(int filterId, const Picture& picture) {
        const Layout& layout = GetParam();
        return RenderPictureThroughPhoto(filterId, picture, layout.format, layout.stride, layout.scanline);
    }
};

TEST_P(LutRenderLayouts, IdentityImageGivesThePassThroughPicture) {
    const Picture picture = MakeColourCubePicture();
    const Picture passThrough = Render(0, picture);
    ASSERT_EQ(kWidth, passThrough.width);

    ScopedResourceRoot root;
    ASSERT_TRUE(WriteLookup(FilterDir(root) + "f12", [](const looks::Rgb& c) { return c; }));
    const Picture looked = Render(SweetFilter::kFilterId, picture);
    ASSERT_EQ(kWidth, looked.width);
    EXPECT_LE(MaxRgbDifference(passThrough, looked), 2);
}

TEST_P(LutRenderLayouts, OneColourImageGivesThatColourEverywhere) {
    ScopedResourceRoot root;
    const looks::Rgb colour{200 / 255.0f, 40 / 255.0f, 90 / 255.0f};
    ASSERT_TRUE(WriteLookup(FilterDir(root) + "f11", [&](const looks::Rgb&) { return colour; }));
    const Picture looked = Render(RosyFilter::kFilterId, MakeColourCubePicture());
    ASSERT_EQ(kWidth, looked.width);
    Picture expected(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* px = expected.At(x, y);
            px[0] = 200;
            px[1] = 40;
            px[2] = 90;
            px[3] = 255;
        }
    }
    EXPECT_LE(MaxRgbDifference(expected, looked), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, LutRenderLayouts,
                         ::testing::Values(Layout{"SemiPlanar", kFormatSemiPlanar, 72, 100},
                                           Layout{"Planar", kFormatPlanar, 80, 98},
                                           Layout{"Rgba", kFormatRGBA, kWidth, kHeight}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// ------------------------------------------------------- the pack's looks

class LutRenderLooks : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        s_frame = new YuvFrame(ToSemiPlanar(MakeColourCubePicture(), kWidth, kHeight));
        s_passThrough = new Picture(RenderThroughPhoto(0, *s_frame));
    }
    static void TearDownTestSuite() {
        delete s_frame;
        delete s_passThrough;
        s_frame = nullptr;
        s_passThrough = nullptr;
    }
    static YuvFrame* s_frame;
    static Picture* s_passThrough;
};

YuvFrame* LutRenderLooks::s_frame = nullptr;
Picture* LutRenderLooks::s_passThrough = nullptr;

TEST_P(LutRenderLooks, RendersItsFilesGrade) {
    const LookupLook& look = kLookupLooks[GetParam()];
    ASSERT_EQ(kWidth, s_passThrough->width);
    const std::string path = look.pLookupPath;
    const std::string file = PackFilePath(path);
    const Picture expected = ApplyLookupFile(file, *s_passThrough);
    ASSERT_EQ(kWidth, expected.width);
    // The grade must show, or the comparison below would prove nothing.
    ASSERT_GT(CountDifferentPixels(expected, *s_passThrough, 6), kWidth * kHeight / 4);

    const Picture looked = RenderThroughPhoto(look.nFilterId, *s_frame);
    ASSERT_EQ(kWidth, looked.width);
    EXPECT_LE(MaxRgbDifference(expected, looked), 2) << look.pClassName;
}

INSTANTIATE_TEST_SUITE_P(Pack, LutRenderLooks, ::testing::Range(0, 26),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kLookupLooks[info.param].pClassName);
                         });

// ------------------------------------------------------------ missing file

TEST(LutRender, MissingFileIsLoggedAndTheFrameStillRenders) {
    ScopedResourceRoot root;  // holds no lookup file
    LogCapture log;
    const Picture looked =
        RenderThroughPhoto(QuietFilter::kFilterId, ToPlanar(MakeColourCubePicture(), kWidth, kHeight));
    EXPECT_GE(log.Count("quorix, readPNG error, nError = 1.", 6), 1);
    ASSERT_EQ(kWidth, looked.width);
    ASSERT_EQ(kHeight, looked.height);
    // The lookup pass ran: it writes an opaque picture over the whole buffer.
    int opaque = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            opaque += looked.At(x, y)[3] == 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(kWidth * kHeight, opaque);
}

}  // namespace
