// The sketch grey, sketch colour and milkshake filters on the real GL path:
// whole chains against CPU references built from the stage models and the
// sketch models (within 3 levels), for RGBA input on a renderer of the test's
// and for camera frames through the exported interface (the blurs stepping
// by the caller's stride and scanline); the looks (grey with dark lines
// along edges, hue kept), ids 5 and 82 alike, both layouts and RGBA in
// agreement, mirroring, and small and odd sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SketchModels.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/FilterCreators.h"
#include "filter/IFilter.h"

namespace {

uint8_t Byte(int v) { return static_cast<uint8_t>(std::min(255, std::max(0, v))); }

// The library's test picture with a light grain of +-4 levels: colour bars
// with hard edges, ramps, skin tones and gradients.
Picture Scene(int width, int height) {
    Picture p = MakeTestPicture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                p.At(x, y)[c] = Byte(p.At(x, y)[c] + PixelNoise(x, y, c, 4));
            }
        }
    }
    return p;
}

// Flat patches of saturated and pale colours split by hard edges, with a
// grain of +-5 levels.
const int kPatch[6][3] = {{200, 60, 50}, {60, 170, 70}, {50, 80, 200}, {220, 200, 70}, {170, 90, 190}, {90, 200, 210}};

Picture Patches(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int q = (x * 3 / width) + 3 * (y * 2 / height);
            for (int c = 0; c < 3; ++c) {
                p.At(x, y)[c] = Byte(kPatch[q][c] + PixelNoise(x, y, c, 5));
            }
            p.At(x, y)[3] = 255;
        }
    }
    return p;
}

struct LookCase {
    const char* name;
    int id;
    std::function<IFilter*(GLESBase*)> create;
    std::function<Picture(const Picture&, const ChainSteps&)> model;
};

std::ostream& operator<<(std::ostream& os, const LookCase& c) { return os << c.name; }

const std::vector<LookCase>& Looks() {
    static const std::vector<LookCase> looks = {
        {"SketchGray", 5, CreateSketchGrayFilter, SketchGrayChainModel},
        {"SketchColor", 1, CreateSketchColorFilter, SketchColorChainModel},
        {"Milkshake", 18, CreateMilkshakeFilter,
         [](const Picture& p, const ChainSteps&) { return MilkshakeChainModel(p); }},
    };
    return looks;
}

// One RGBA frame through a filter on a fresh renderer of the picture's size.
Picture RenderDirect(const LookCase& look, const Picture& picture) {
    return RenderRgbaOnOwnRenderer(look.create, picture);
}

// ------------------------------------------------ chains vs references

struct SizeCase {
    int width, height;
};

class SketchChain : public ::testing::TestWithParam<std::tuple<LookCase, SizeCase>> {};

std::string ChainName(const ::testing::TestParamInfo<std::tuple<LookCase, SizeCase>>& info) {
    const SizeCase& s = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

// RGBA input: the whole chain (every in-place pass going through the
// renderer's feedback mend) equals the CPU reference.
TEST_P(SketchChain, RgbaInputMatchesTheReference) {
    const LookCase& look = std::get<0>(GetParam());
    const SizeCase& size = std::get<1>(GetParam());
    const Picture picture = Scene(size.width, size.height);
    const Picture out = RenderDirect(look, picture);
    ASSERT_EQ(picture.rgba.size(), out.rgba.size());
    const Picture reference =
        look.model(picture, ChainSteps{size.width, size.height, size.width, size.height});
    EXPECT_LE(MaxRgbDifference(out, reference), 3);
    EXPECT_EQ(0, CountAlphaBelow255(out));
    EXPECT_GT(CountDifferentPixels(out, picture, 8), size.width * size.height / 3) << "no look";
}

// A camera frame with padded rows through the exported interface: the
// blurs step by the caller's stride and scanline.  The reference starts
// from the frame as the conversion pass gives it (the pass-through id 0).
TEST_P(SketchChain, CameraFrameMatchesTheReferenceWithTheCallersStride) {
    const LookCase& look = std::get<0>(GetParam());
    const SizeCase& size = std::get<1>(GetParam());
    // Rows and planes half as long again as the picture: the blur taps fall
    // 2/3 of a texel apart.
    const int stride = size.width * 3 / 2, scanline = size.height * 3 / 2;
    const YuvFrame frame = ToSemiPlanar(Scene(size.width, size.height), stride, scanline);
    const Picture out = RenderThroughPhoto(look.id, frame);
    const Picture converted = RenderThroughPhoto(0, frame);
    ASSERT_EQ(static_cast<size_t>(size.width * size.height * 4), out.rgba.size());
    ASSERT_EQ(out.rgba.size(), converted.rgba.size());
    const Picture reference = look.model(converted, ChainSteps{stride, scanline, size.width, size.height});
    const Picture unpadded = look.model(converted, ChainSteps{size.width, size.height, size.width, size.height});
    EXPECT_LE(MaxRgbDifference(out, reference), 3);
    if (look.id != 18) {
        // Not the steps of the picture's own width and height.
        EXPECT_GT(CountDifferentPixels(out, unpadded, 3), size.width * size.height / 50);
    }
    EXPECT_LT(CountClearColourPixels(out), size.width * size.height / 50);
}

INSTANTIATE_TEST_SUITE_P(Looks, SketchChain,
                         ::testing::Combine(::testing::ValuesIn(Looks()),
                                            ::testing::Values(SizeCase{96, 64}, SizeCase{64, 48},
                                                              SizeCase{100, 60})),
                         ChainName);

// ------------------------------------------------------------- looks

// A pencil drawing: every pixel grey, the flat patches white paper, dark
// strokes along the patch edges.
TEST(SketchGrayLook, GreyPaperWithDarkLinesAlongTheEdges) {
    const int w = 90, h = 60;
    const Picture out = RenderDirect(Looks()[0], Patches(w, h));
    ASSERT_EQ(static_cast<size_t>(w * h * 4), out.rgba.size());
    EXPECT_EQ(0, MaxGreyDeviation(out));
    // Inside the patches (three pixels off every edge): paper.
    int paper = 0, inside = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int ex = std::min(std::abs(x - 30), std::abs(x - 60));
            const int ey = std::abs(y - 30);
            if (ex >= 4 && ey >= 4 && x >= 3 && x < w - 3 && y >= 3 && y < h - 3) {
                ++inside;
                paper += out.At(x, y)[0] >= 235 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(paper, inside * 95 / 100);
    // Along each edge between patches of different brightness a dark stroke.
    const int rowsOfEdges[] = {10, 20, 40, 50};
    for (int y : rowsOfEdges) {
        for (int edge : {30, 60}) {
            int darkest = 255;
            for (int x = edge - 2; x <= edge + 1; ++x) {
                darkest = std::min(darkest, static_cast<int>(out.At(x, y)[0]));
            }
            EXPECT_LT(darkest, 200) << "no stroke at x " << edge << ", y " << y;
        }
    }
}

double Hue(const uint8_t* p) {
    const double r = p[0], g = p[1], b = p[2];
    return std::atan2(std::sqrt(3.0) * (g - b), 2.0 * r - g - b) * 180.0 / M_PI;
}

double HueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

// Coloured pencil over a pale wash: the hue of every patch stays, the wash
// is lower in contrast than the picture, and the edges carry strokes.
TEST(SketchColorLook, KeepsHueOverAPaleWashWithStrokes) {
    const int w = 90, h = 60;
    const Picture in = Patches(w, h);
    const Picture out = RenderDirect(Looks()[1], in);
    ASSERT_EQ(in.rgba.size(), out.rgba.size());
    for (int q = 0; q < 6; ++q) {
        const int cx = 15 + 30 * (q % 3), cy = 15 + 30 * (q / 3);
        const uint8_t* o = out.At(cx, cy);
        const uint8_t base[3] = {static_cast<uint8_t>(kPatch[q][0]), static_cast<uint8_t>(kPatch[q][1]),
                                 static_cast<uint8_t>(kPatch[q][2])};
        EXPECT_LT(HueDistance(Hue(o), Hue(base)), 12.0) << "patch " << q;
        // Closer to mid grey than the patch itself (the wash's low contrast).
        const int spreadIn = *std::max_element(base, base + 3) - *std::min_element(base, base + 3);
        const int spreadOut = std::max({o[0], o[1], o[2]}) - std::min({o[0], o[1], o[2]});
        EXPECT_LT(spreadOut, spreadIn) << "patch " << q;
        EXPECT_GT(spreadOut, spreadIn / 4) << "patch " << q << " lost its colour";
    }
    // Beside each vertical edge, on one side or the other, a stroke darker
    // than the patches' wash.
    int strokes = 0, rows = 0;
    for (int y = 5; y < h - 5; y += 5) {
        if (y >= 27 && y <= 33) {
            continue;
        }
        for (int edge : {30, 60}) {
            ++rows;
            int darkest = 3 * 255;
            for (int x = edge - 4; x <= edge + 3; ++x) {
                const uint8_t* p = out.At(x, y);
                darkest = std::min(darkest, p[0] + p[1] + p[2]);
            }
            const uint8_t* left = out.At(edge - 12, y);
            const uint8_t* right = out.At(edge + 12, y);
            const int flat = std::min(left[0] + left[1] + left[2], right[0] + right[1] + right[2]);
            strokes += darkest + 45 < flat ? 1 : 0;
        }
    }
    EXPECT_GE(strokes, rows * 3 / 4);
}

// Milky pastel: brighter and less saturated than the picture, the red
// patch toned down more than the others.
TEST(MilkshakeLook, MilkyPastelWithRedsToned) {
    const int w = 90, h = 60;
    const Picture in = Patches(w, h);
    const Picture out = RenderDirect(Looks()[2], in);
    ASSERT_EQ(in.rgba.size(), out.rgba.size());
    const Picture reference = MilkshakeChainModel(in);
    EXPECT_LE(MaxRgbDifference(out, reference), 3);
    // The red patch: its red lead over green shrinks more than the blue
    // patch's blue lead does.
    const uint8_t* red = out.At(15, 15);
    const uint8_t* blue = out.At(75, 15);
    const double redLead = double(red[0] - red[1]) / (kPatch[0][0] - kPatch[0][1]);
    const double blueLead = double(blue[2] - blue[1]) / (kPatch[2][2] - kPatch[2][1]);
    EXPECT_LT(redLead, blueLead - 0.05);
}

// --------------------------------------------- the exported interface

constexpr int kW = 96, kH = 64;

const YuvFrame& Frame() {
    static const YuvFrame frame = ToSemiPlanar(Scene(kW, kH), kW, kH);
    return frame;
}

class SketchPhoto : public ::testing::TestWithParam<LookCase> {};

TEST_P(SketchPhoto, LayoutsAndRgbaAgree) {
    const LookCase& look = GetParam();
    const Picture semi = RenderThroughPhoto(look.id, Frame());
    const Picture planar = RenderThroughPhoto(look.id, ToPlanar(Scene(kW, kH), kW, kH));
    // The RGBA frame holds the colours the conversion pass makes of the YUV
    // frame.
    const Picture rgba = RenderRgbaThroughPhoto(look.id, RenderThroughPhoto(0, Frame()));
    ASSERT_EQ(static_cast<size_t>(kW * kH * 4), semi.rgba.size());
    ASSERT_EQ(semi.rgba.size(), planar.rgba.size());
    ASSERT_EQ(semi.rgba.size(), rgba.rgba.size());
    EXPECT_LE(MaxRgbDifference(semi, planar), 1);
    EXPECT_LE(MaxRgbDifference(semi, rgba), 3);
}

TEST_P(SketchPhoto, MirroringMirrorsTheLook) {
    const LookCase& look = GetParam();
    const Picture plain = RenderThroughPhoto(look.id, Frame());
    const Picture mirrored = RenderThroughPhoto(look.id, Frame(), true);
    ASSERT_EQ(plain.rgba.size(), mirrored.rgba.size());
    ASSERT_FALSE(plain.rgba.empty());
    EXPECT_LE(MaxRgbDifference(MirrorPicture(plain), mirrored), 2);
    EXPECT_GT(CountDifferentPixels(plain, mirrored, 8), kW * kH / 10) << "the picture itself is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Looks, SketchPhoto, ::testing::ValuesIn(Looks()),
                         [](const ::testing::TestParamInfo<LookCase>& i) { return std::string(i.param.name); });

TEST(SketchGrayIds, FiveAndEightyTwoRenderTheSame) {
    const Picture five = RenderThroughPhoto(5, Frame());
    const Picture other = RenderThroughPhoto(82, Frame());
    ASSERT_EQ(static_cast<size_t>(kW * kH * 4), five.rgba.size());
    EXPECT_EQ(five.rgba, other.rgba);
    const Picture plain = RenderThroughPhoto(0, Frame());
    EXPECT_GT(CountDifferentPixels(five, plain, 8), kW * kH / 3);
}

// ------------------------------------------------------- camera noise

// Four 64 x 48 tiles in grey: a dark gradient (0 to 40 across), flat black,
// a dark edge (10 | 40, at x 32) and a bright edge (140 | 220, at x 96).
constexpr int kNoiseW = 128, kNoiseH = 96;
constexpr int kDarkEdgeX = 32, kBrightEdgeX = 96;

Picture DarkFixture() {
    Picture p(kNoiseW, kNoiseH);
    for (int y = 0; y < kNoiseH; ++y) {
        for (int x = 0; x < kNoiseW; ++x) {
            int level;
            if (y < kNoiseH / 2) {
                level = x < 64 ? x * 40 / 63 : 0;
            } else {
                level = x < 64 ? (x < kDarkEdgeX ? 10 : 40) : (x < kBrightEdgeX ? 140 : 220);
            }
            uint8_t* px = p.At(x, y);
            px[0] = px[1] = px[2] = static_cast<uint8_t>(level);
            px[3] = 255;
        }
    }
    return p;
}

// Two draws of a camera's sensor noise (sigma 1.5 levels) over one picture,
// through the exported interface as semi-planar frames.
struct NoisyPair {
    Picture first, second;
};

NoisyPair RenderTwoDraws(int id, const Picture& picture) {
    const int w = picture.width, h = picture.height;
    return {RenderThroughPhoto(id, ToSemiPlanar(WithSensorNoise(picture, 1.5, 1), w, h)),
            RenderThroughPhoto(id, ToSemiPlanar(WithSensorNoise(picture, 1.5, 2), w, h))};
}

// The faintest stroke along an edge of the lower tiles, rows away from the
// tile borders: the largest of each row's darkest red level within three
// pixels of the edge, and how far it stays below the flat darker side (16
// pixels off the edge) in that row at the least.
struct Stroke {
    int faintest = 0;
    int leastBelowFlat = 255;
};

Stroke FaintestRowStroke(const Picture& out, int edgeX) {
    Stroke stroke;
    for (int y = kNoiseH / 2 + 8; y < kNoiseH - 8; ++y) {
        int darkest = 255;
        for (int x = edgeX - 3; x <= edgeX + 2; ++x) {
            darkest = std::min(darkest, static_cast<int>(out.At(x, y)[0]));
        }
        stroke.faintest = std::max(stroke.faintest, darkest);
        stroke.leastBelowFlat = std::min(stroke.leastBelowFlat, out.At(edgeX - 16, y)[0] - darkest);
    }
    return stroke;
}

class SketchNoise : public ::testing::TestWithParam<LookCase> {};

// A level or two of sensor noise must not flicker: between two draws at most
// 0.5 % of the fixture's pixels move by more than 32 levels (the dark tiles
// used to turn into contour lines whose shape changed with every draw), while
// the dark edge and the bright edge each still draw a stroke in every row, at
// least 64 levels below paper white and 32 below the flat beside it (the
// colour sketch's wash lifts black to a mid grey).
TEST_P(SketchNoise, DarkFixtureStaysCalmAndItsEdgesStillDraw) {
    const LookCase& look = GetParam();
    const NoisyPair out = RenderTwoDraws(look.id, DarkFixture());
    ASSERT_EQ(static_cast<size_t>(kNoiseW * kNoiseH * 4), out.first.rgba.size());
    ASSERT_EQ(out.first.rgba.size(), out.second.rgba.size());
    EXPECT_LE(CountDifferentPixels(out.first, out.second, 32), kNoiseW * kNoiseH / 200);
    for (const Picture* draw : {&out.first, &out.second}) {
        for (const int edge : {kDarkEdgeX, kBrightEdgeX}) {
            const Stroke stroke = FaintestRowStroke(*draw, edge);
            EXPECT_LE(stroke.faintest, 255 - 64) << "the edge at x " << edge << " lost its stroke";
            EXPECT_GE(stroke.leastBelowFlat, 32) << "the edge at x " << edge << " lost its stroke";
        }
    }
}

// The same on pictures with texture, the library's test picture (bars,
// ramps, skin tones, a face) as it is and as in a dim room (a third of its
// levels): at most 1 %.
TEST_P(SketchNoise, TexturedPicturesFlickerOnFewPixels) {
    const LookCase& look = GetParam();
    const int w = 160, h = 120;
    const Picture bright = MakeTestPicture(w, h);
    Picture dim = bright;
    for (size_t i = 0; i < dim.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            dim.rgba[i + c] = static_cast<uint8_t>(dim.rgba[i + c] / 3);
        }
    }
    for (const Picture* picture : {&bright, static_cast<const Picture*>(&dim)}) {
        const NoisyPair out = RenderTwoDraws(look.id, *picture);
        ASSERT_EQ(static_cast<size_t>(w * h * 4), out.first.rgba.size());
        EXPECT_LE(CountDifferentPixels(out.first, out.second, 32), w * h / 100)
            << (picture == &dim ? "dim" : "bright");
    }
}

INSTANTIATE_TEST_SUITE_P(Sketches, SketchNoise, ::testing::Values(Looks()[0], Looks()[1]),
                         [](const ::testing::TestParamInfo<LookCase>& i) { return std::string(i.param.name); });

// The grey sketch draws paper where the dark tiles are flat: inside the black
// tile and along the gradient, whose one-level steps are no edges.
TEST(SketchGrayNoise, FlatDarkTilesArePaper) {
    const NoisyPair out = RenderTwoDraws(5, DarkFixture());
    ASSERT_EQ(static_cast<size_t>(kNoiseW * kNoiseH * 4), out.first.rgba.size());
    int paper = 0, inside = 0;
    for (int y = 4; y < kNoiseH / 2 - 4; ++y) {
        for (int x = 4; x < kNoiseW - 4; ++x) {
            if (x >= 60 && x < 68) {
                continue;  // the step from the gradient's top to black
            }
            ++inside;
            paper += out.first.At(x, y)[0] >= 235 ? 1 : 0;
        }
    }
    EXPECT_GT(paper, inside * 98 / 100);
}

}  // namespace
