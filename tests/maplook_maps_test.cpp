// The map images f0.png ... f8.png of the resource pack: each decodes through
// the library's loader to the 8-bit RGBA drawing it was generated from, and
// each drawing keeps the properties the looks read it by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MapDrawings.h"
#include "StageModels.h"
#include "TestSupport.h"

namespace {

struct MapFile {
    int number;
    int width, height;
};

const MapFile kMapFiles[] = {{0, 256, 256}, {1, 256, 256}, {2, 256, 256}, {3, 256, 256}, {4, 256, 256},
                             {5, 256, 256}, {6, 256, 1},   {7, 256, 256}, {8, 256, 256}};

class MapLookMapFiles : public ::testing::TestWithParam<MapFile> {};

std::string MapName(const ::testing::TestParamInfo<MapFile>& info) {
    return "f" + std::to_string(info.param.number);
}

TEST_P(MapLookMapFiles, PackFileDecodesToItsDrawing) {
    const MapFile& m = GetParam();
    const looks::MapImage drawing = looks::DrawMap(m.number);
    EXPECT_EQ(m.width, drawing.width);
    EXPECT_EQ(m.height, drawing.height);
    EXPECT_TRUE(PackFileHoldsDrawing("f" + std::to_string(m.number) + ".png", drawing));
}

INSTANTIATE_TEST_SUITE_P(Pack, MapLookMapFiles, ::testing::ValuesIn(kMapFiles), MapName);

int Grey(const looks::MapImage& m, int x, int y) { return m.At(x, y)[0]; }

// The value maps: a neutral row leaves every value as it is, and the
// values rise with the column.
TEST(MapLookMapDesign, ValueMapsHaveANeutralRow) {
    const looks::MapImage softLight = looks::DrawMap(1);
    const looks::MapImage burn = looks::DrawMap(5);
    for (int x = 0; x < 256; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            // Amount 0.5 falls between rows 127 and 128.
            const int neutral = (softLight.At(x, 127)[ch] + softLight.At(x, 128)[ch] + 1) / 2;
            EXPECT_LE(std::abs(neutral - x), 1) << "soft light, column " << x;
            EXPECT_EQ(x, burn.At(x, 0)[ch]) << "burn, column " << x;
            if (x > 0) {
                EXPECT_LE(softLight.At(x - 1, 200)[ch], softLight.At(x, 200)[ch]);
                EXPECT_LE(burn.At(x - 1, 200)[ch], burn.At(x, 200)[ch]);
            }
        }
        // A strong amount brightens (soft light) or darkens (burn) mid values.
        if (x > 32 && x < 224) {
            EXPECT_GT(softLight.At(x, 230)[0], x);
            EXPECT_LT(softLight.At(x, 25)[0], x);
            EXPECT_LT(burn.At(x, 255)[2], burn.At(x, 255)[0]) << "the burn is brown";
        }
    }
}

// The masks: light maps above neutral in the middle and below it at the
// rim, the vignette a multiplier of 1 in the middle, the burn amount 0 there.
TEST(MapLookMapDesign, MasksOpenInTheMiddleAndCloseAtTheRim) {
    const looks::MapImage centreLight = looks::DrawMap(0);
    const looks::MapImage wideLight = looks::DrawMap(2);
    const looks::MapImage amount = looks::DrawMap(4);
    const looks::MapImage vignette = looks::DrawMap(7);
    EXPECT_GT(Grey(centreLight, 128, 128), 140);
    EXPECT_LT(Grey(centreLight, 0, 0), 100);
    EXPECT_GT(Grey(wideLight, 128, 128), 128);
    EXPECT_LT(Grey(wideLight, 0, 255), 110);
    EXPECT_GT(Grey(wideLight, 128, 20), Grey(wideLight, 128, 235)) << "lighter towards the top";
    EXPECT_EQ(0, Grey(amount, 128, 128));
    EXPECT_GT(Grey(amount, 0, 0), 200);
    EXPECT_EQ(255, Grey(vignette, 128, 128));
    EXPECT_LT(Grey(vignette, 0, 0), 100);
    EXPECT_GT(Grey(vignette, 0, 0), 40);
}

TEST(MapLookMapDesign, ColourMapsCarryTheirCasts) {
    const looks::MapImage layer = looks::DrawMap(3);
    const uint8_t* centre = layer.At(128, 128);
    const uint8_t* rim = layer.At(0, 0);
    EXPECT_GT(centre[0], 128);  // the overlay brightens the middle...
    EXPECT_LT(rim[2], 128);     // ...and burns the rim
    EXPECT_GT(centre[0], centre[2]);
    EXPECT_GT(rim[0], rim[2]);

    const looks::MapImage gradient = looks::DrawMap(6);
    for (int x = 1; x < 256; ++x) {
        const uint8_t* a = gradient.At(x - 1, 0);
        const uint8_t* b = gradient.At(x, 0);
        EXPECT_LE(a[0] + a[1] + a[2], b[0] + b[1] + b[2]) << "the gradient darkens at " << x;
        EXPECT_GE(b[0], b[2]) << "warm at " << x;
    }

    const looks::MapImage haze = looks::DrawMap(8);
    EXPECT_GT(haze.At(128, 0)[0], haze.At(128, 0)[2]) << "pink at the top";
    EXPECT_LT(haze.At(128, 255)[0], haze.At(128, 255)[2]) << "blue at the bottom";
}

}  // namespace
