// The map images vignette3.png and f9.png of the resource pack: each decodes
// through the library's loader to the drawing it was generated from, and each
// drawing keeps the properties its look reads it by.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BeautyDrawings.h"
#include "StageModels.h"
#include "TestSupport.h"

namespace {

struct MapFile {
    const char* file;
    std::function<looks::MapImage()> draw;
};

const MapFile kMapFiles[] = {{"vignette3.png", looks::DrawModernVignette}, {"f9.png", looks::DrawFreshnessWash}};

class BeautyLookMapFiles : public ::testing::TestWithParam<MapFile> {};

std::string MapName(const ::testing::TestParamInfo<MapFile>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

TEST_P(BeautyLookMapFiles, PackFileDecodesToItsDrawing) {
    const looks::MapImage drawing = GetParam().draw();
    EXPECT_EQ(256, drawing.width);
    EXPECT_EQ(256, drawing.height);
    EXPECT_TRUE(PackFileHoldsDrawing(GetParam().file, drawing));
}

INSTANTIATE_TEST_SUITE_P(Pack, BeautyLookMapFiles, ::testing::ValuesIn(kMapFiles), MapName);

// The modern vignette: a multiplier of 1 over the middle, falling steadily
// towards every corner to a dark slate blue (blue held above red).
TEST(BeautyLookMapDesign, ModernVignetteDarkensTowardsTheCornersOnly) {
    const looks::MapImage m = looks::DrawModernVignette();
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(255, m.At(128, 128)[ch]);
        EXPECT_EQ(255, m.At(100, 140)[ch]);
    }
    const int corners[4][2] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
    for (const auto& corner : corners) {
        const uint8_t* p = m.At(corner[0], corner[1]);
        EXPECT_LT(p[0], 110) << corner[0] << "," << corner[1];
        EXPECT_GT(p[2], p[0]) << corner[0] << "," << corner[1];
        // Along the diagonal from the middle the multiplier never rises.
        int previous = 256;
        for (int t = 0; t <= 127; ++t) {
            const int x = 128 + (corner[0] == 0 ? -t : t) - (corner[0] == 0 ? 0 : 1);
            const int y = 128 + (corner[1] == 0 ? -t : t) - (corner[1] == 0 ? 0 : 1);
            const int g = m.At(x, y)[1];
            ASSERT_LE(g, previous) << "at " << x << "," << y;
            previous = g;
        }
    }
}

// The freshness wash: dark enough to be a tint when screened, mint-cyan
// (green and blue well above red), with the light leak brightest in the top
// left corner.
TEST(BeautyLookMapDesign, FreshnessWashIsAMintTintWithALeakAtTheTopLeft) {
    const looks::MapImage m = looks::DrawFreshnessWash();
    for (int y = 0; y < 256; y += 15) {
        for (int x = 0; x < 256; x += 15) {
            const uint8_t* p = m.At(x, y);
            ASSERT_LT(p[1], 180) << x << "," << y;
            ASSERT_GT(p[1], p[0]) << x << "," << y;
            ASSERT_GE(p[1], p[2]) << x << "," << y;
        }
    }
    const uint8_t* corner = m.At(0, 0);
    const uint8_t* far = m.At(255, 255);
    const uint8_t* middle = m.At(128, 128);
    EXPECT_GT(corner[0], middle[0] + 40);
    // Stronger at the bottom than at the top, away from the leak.
    EXPECT_GT(far[1], m.At(255, 0)[1] + 10);
    EXPECT_GT(far[1], middle[1]);
    EXPECT_LT(far[0], 30);
    EXPECT_GT(far[2], far[0] + 40);
}

}  // namespace
