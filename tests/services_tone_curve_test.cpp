// The tone-curve builder: exact tables for known control points, the end
// points it adds, and point lists that fold back or repeat an x.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "filter/ToneCurve.h"

namespace {

using Points = std::vector<uint8_t>;  // x0, y0, x1, y1, ...
using Table = std::vector<uint8_t>;

Table Build(const Points& points, uint8_t fill = 0) {
    Table table(256, fill);
    BuildToneCurve(static_cast<int>(points.size() / 2), points.data(), table.data());
    return table;
}

std::string Describe(const Points& points) {
    std::string text;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        text += "(" + std::to_string(points[i]) + "," + std::to_string(points[i + 1]) + ")";
    }
    return text;
}

struct SampledCase {
    const char* what;
    Points points;
    std::vector<std::pair<int, int>> entries;  // index, value
};

TEST(ToneCurve, KnownCurvesGiveTheirTables) {
    const SampledCase cases[] = {
        {"pink master",
         {14, 14, 24, 26, 46, 52, 68, 75, 93, 103, 118, 128, 142, 152, 169, 178, 198, 204, 220, 225, 243, 245},
         {{0, 0}, {1, 0}, {7, 6}, {14, 14}, {24, 26}, {46, 52}, {64, 70}, {93, 103}, {128, 138}, {142, 152},
          {192, 198}, {220, 225}, {243, 245}, {250, 250}, {254, 254}, {255, 255}}},
        {"single point (128, 64)",
         {128, 64},
         {{0, 0}, {32, 8}, {64, 20}, {96, 37}, {127, 63}, {128, 64}, {129, 65}, {160, 101}, {192, 148},
          {224, 201}, {255, 255}}},
        {"(128, 64) with both end points given",
         {0, 0, 128, 64, 255, 255},
         {{0, 0}, {32, 8}, {64, 20}, {96, 37}, {127, 63}, {128, 64}, {129, 65}, {160, 101}, {192, 148},
          {224, 201}, {255, 255}}},
        {"single point (30, 60)",
         {30, 60},
         {{0, 0}, {15, 35}, {29, 58}, {30, 60}, {31, 60}, {100, 126}, {200, 210}, {255, 255}}},
    };
    for (const SampledCase& c : cases) {
        const Table table = Build(c.points, 0xAB);
        for (const auto& entry : c.entries) {
            EXPECT_EQ(entry.second, table[static_cast<size_t>(entry.first)])
                << c.what << ", entry " << entry.first;
        }
    }
}

TEST(ToneCurve, AddedEndPointsMatchGivenOnes) {
    // A missing (0, 0) or (255, 255) is added, so lists with and without
    // them build the same table.
    const std::pair<Points, Points> pairs[] = {
        {{128, 64}, {0, 0, 128, 64, 255, 255}},
        {{30, 60}, {0, 0, 30, 60}},
        {{30, 60}, {30, 60, 255, 255}},
        {{40, 90, 170, 140}, {0, 0, 40, 90, 170, 140, 255, 255}},
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(Build(pair.first, 0xAB), Build(pair.second, 0xCD))
            << Describe(pair.first) << " against " << Describe(pair.second);
    }
}

TEST(ToneCurve, StraightLineIsTheIdentityUpToTruncation) {
    const int oneBelow[] = {63, 65, 67, 69, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91, 93, 146, 158, 162, 174, 181, 213};
    Table expected(256);
    for (int i = 0; i < 256; ++i) {
        expected[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    for (int i : oneBelow) {
        expected[static_cast<size_t>(i)] = static_cast<uint8_t>(i - 1);
    }
    EXPECT_EQ(expected, Build({0, 0, 255, 255}, 0xAB));
    // The end point repeated: the segment between the two equal points spans
    // nothing, so the table stays the same.
    EXPECT_EQ(expected, Build({0, 0, 255, 255, 255, 255}, 0xAB));
    EXPECT_EQ(expected, Build({0, 0, 0, 0, 255, 255}, 0xAB));
}

TEST(ToneCurve, NeutralDiagonalCurveStaysOnTheDiagonal) {
    const Points diagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};
    const Table table = Build(diagonal, 0xAB);
    for (size_t i = 0; i < diagonal.size(); i += 2) {
        EXPECT_EQ(diagonal[i + 1], table[diagonal[i]]) << "control point " << int(diagonal[i]);
    }
    EXPECT_EQ(0, table[0]);
    EXPECT_EQ(255, table[255]);
    for (int i = 0; i < 256; ++i) {
        EXPECT_LE(table[static_cast<size_t>(i)], i) << "entry " << i;
        EXPECT_GE(table[static_cast<size_t>(i)] + 1, i) << "entry " << i;
        if (i > 0) {
            EXPECT_GE(table[static_cast<size_t>(i)], table[static_cast<size_t>(i - 1)]) << "entry " << i;
        }
    }
}

TEST(ToneCurve, NoPointsLeaveTheTableUntouched) {
    Table table(256);
    for (int i = 0; i < 256; ++i) {
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i);
    }
    const Table before = table;
    const uint8_t points[] = {128, 64};
    BuildToneCurve(0, points, table.data());
    EXPECT_EQ(before, table);
}

TEST(ToneCurve, FallingSegmentsWriteNothing) {
    // (120, 200) -> (60, 30) falls: the segments 0..120 and 60..180 are
    // written in this order and the falling one between them writes nothing.
    const Points folded = {120, 200, 60, 30, 180, 90};
    const Table table = Build(folded, 0x00);
    EXPECT_EQ(table, Build(folded, 0xFF)) << "an entry kept its old value";
    EXPECT_EQ(0, table[0]);
    EXPECT_EQ(30, table[60]);  // the rising segment from (60, 30) starts here
    EXPECT_EQ(90, table[180]);
    EXPECT_EQ(255, table[255]);
    // The first segment climbs towards 200 at 120, but the later segment from
    // (60, 30) to (180, 90) has rewritten 60..120: no entry there is near 200.
    for (int i = 60; i <= 120; ++i) {
        EXPECT_LT(table[static_cast<size_t>(i)], 60) << "entry " << i;
    }
    EXPECT_GT(table[59], 100);  // still the first segment, half way up to 200

    // A falling last point: the segments run 0..200, (skip), 100..255.
    const Points tailPoints = {200, 150, 100, 40};
    const Table tail = Build(tailPoints, 0x00);
    EXPECT_EQ(tail, Build(tailPoints, 0xFF)) << "an entry kept its old value";
    EXPECT_EQ(40, tail[100]);
    EXPECT_EQ(255, tail[255]);
    EXPECT_GT(tail[99], 60);  // the first segment towards (200, 150), not the later one from (100, 40)
}

// Two points at the same x make a corner: the zero-width segment between
// them writes nothing, the segment before ends at the first y and the one
// after starts at the second.
TEST(ToneCurve, RepeatedXMakesACornerWithoutAZeroWidthSegment) {
    // (128, 64) twice: two straight lines, (0, 0) to (128, 64) and on to (255, 255).
    const Table corner = Build({0, 0, 128, 64, 128, 64, 255, 255}, 0xAB);
    for (int i = 0; i < 256; ++i) {
        const double line = i <= 128 ? i * 64.0 / 128.0 : 64.0 + (i - 128) * 191.0 / 127.0;
        EXPECT_LE(std::abs(corner[static_cast<size_t>(i)] - line), 1.0) << "entry " << i;
    }
    EXPECT_EQ(64, corner[128]);

    // A vertical step: (100, 50) then (100, 150).
    const Table step = Build({100, 50, 100, 150}, 0xAB);
    EXPECT_EQ(0, step[0]);
    EXPECT_EQ(150, step[100]);  // the later segment's start stays
    EXPECT_EQ(255, step[255]);
    EXPECT_GE(step[99], 45);
    EXPECT_LE(step[99], 50);
    EXPECT_GE(step[101], 150);
    EXPECT_LE(step[101], 155);
    for (int i = 1; i < 256; ++i) {
        if (i != 100) {
            EXPECT_GE(step[static_cast<size_t>(i)], step[static_cast<size_t>(i - 1)]) << "entry " << i;
        }
    }
}

}  // namespace
