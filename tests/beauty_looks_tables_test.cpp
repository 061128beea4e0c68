// The built-in curve tables of the modern and portrait looks: the sample
// rows they pass through, the shape of each curve, and the curve images the
// filters pack from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/beauty/BeautyLooks.h"
#include "filters/maplook/MapLookFilter.h"
#include "filters/maplook/MapTables.h"
#include "support/TestSupport.h"

namespace {

struct Row {
    int index;
    int r, g, b;
};

// Entry `index` of a table, channel 0 R, 1 G, 2 B, 3 A.
int Entry(const int32_t* table, int index, int channel) {
    return table[index * 4 + (channel == 3 ? 0 : channel + 1)];
}

struct TableCase {
    const char* name;
    const int32_t* (*table)();
    std::vector<Row> rows;
};

const std::vector<TableCase>& Tables() {
    static const std::vector<TableCase> tables = {
        {"Modern",
         beauty::ModernTable,
         {{0, 0, 0, 0},        {16, 12, 12, 22},     {32, 25, 25, 40},     {48, 40, 40, 57},
          {64, 55, 55, 74},    {80, 70, 70, 91},     {96, 86, 86, 107},    {112, 102, 102, 122},
          {128, 119, 119, 138}, {144, 135, 135, 153}, {160, 152, 152, 168}, {176, 169, 169, 183},
          {192, 186, 186, 198}, {208, 203, 203, 213}, {224, 221, 221, 227}, {240, 238, 238, 242},
          {255, 255, 255, 255}}},
        {"Portrait",
         maplook::SierraTable,
         {{0, 10, 12, 27},     {16, 25, 26, 39},     {32, 39, 40, 51},     {48, 54, 54, 64},
          {64, 69, 68, 76},    {80, 83, 82, 88},     {96, 98, 96, 100},    {112, 113, 110, 112},
          {128, 128, 123, 124}, {144, 142, 136, 136}, {160, 157, 150, 148}, {176, 172, 164, 160},
          {192, 188, 178, 172}, {208, 203, 192, 184}, {224, 218, 206, 197}, {240, 234, 220, 209},
          {255, 248, 233, 220}}},
    };
    return tables;
}

class BeautyLookTable : public ::testing::TestWithParam<size_t> {};

std::string TableName(const ::testing::TestParamInfo<size_t>& info) { return Tables()[info.param].name; }

TEST_P(BeautyLookTable, PassesThroughEverySampleRowAndNeverFalls) {
    const TableCase& c = Tables()[GetParam()];
    const int32_t* table = c.table();
    for (const Row& row : c.rows) {
        EXPECT_EQ(row.r, Entry(table, row.index, 0)) << "red at " << row.index;
        EXPECT_EQ(row.g, Entry(table, row.index, 1)) << "green at " << row.index;
        EXPECT_EQ(row.b, Entry(table, row.index, 2)) << "blue at " << row.index;
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(255, Entry(table, i, 3)) << i;
        for (int ch = 0; ch < 3; ++ch) {
            ASSERT_GE(Entry(table, i, ch), 0);
            ASSERT_LE(Entry(table, i, ch), 255);
            if (i > 0) {
                ASSERT_GE(Entry(table, i, ch), Entry(table, i - 1, ch)) << "channel " << ch << " falls at " << i;
            }
        }
    }
}

// The curve image a filter packs from its table (before the hand-over frees
// the pixels): pixel i holds R, G, B, A of entry i.
TEST_P(BeautyLookTable, CurveImageHoldsTheTable) {
    const TableCase& c = Tables()[GetParam()];
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    ImageBuffer* curve = nullptr;
    std::unique_ptr<ShaderFilter> filter;
    if (std::string(c.name) == "Modern") {
        auto* modern = new ModernFilter(&renderer);
        filter.reset(modern);
        curve = modern->m_pCurveImage;
    } else {
        auto* portrait = new PortraitFilter(&renderer);
        filter.reset(portrait);
        curve = portrait->m_pCurveImage;
    }
    ASSERT_NE(nullptr, curve);
    ASSERT_NE(nullptr, curve->pPixels);
    EXPECT_EQ(256, curve->nWidth);
    EXPECT_EQ(1, curve->nHeight);
    EXPECT_EQ(1024, curve->nStride);
    const auto* px = static_cast<const uint8_t*>(curve->pPixels);
    const int32_t* table = c.table();
    for (int i = 0; i < 256; ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            ASSERT_EQ(Entry(table, i, ch), px[i * 4 + ch]) << "pixel " << i << " byte " << ch;
        }
    }
    // Three pixels by value.
    const Row& first = c.rows.front();
    const Row& middle = c.rows[8];
    const Row& last = c.rows.back();
    for (const Row* row : {&first, &middle, &last}) {
        const uint8_t* p = px + row->index * 4;
        EXPECT_EQ((std::vector<int>{row->r, row->g, row->b, 255}), (std::vector<int>{p[0], p[1], p[2], p[3]}))
            << "pixel " << row->index;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, BeautyLookTable, ::testing::Range<size_t>(0, 2), TableName);

int LevelSteps(const int32_t* table, int channel) {
    int n = 0;
    for (int i = 1; i < 256; ++i) {
        n += Entry(table, i, channel) == Entry(table, i - 1, channel) ? 1 : 0;
    }
    return n;
}

// Red equals green; blue lies above them from 1 to 250; all three meet at 0
// and run on the diagonal from 251; red and green stay level over 10 steps,
// blue over 11.
TEST(BeautyLookModernTable, KeepsRedWithGreenAndLiftsBlue) {
    const int32_t* table = beauty::ModernTable();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Entry(table, i, 0), Entry(table, i, 1)) << i;
        if (i >= 1 && i <= 250) {
            EXPECT_GT(Entry(table, i, 2), Entry(table, i, 0)) << i;
        } else {
            EXPECT_EQ(Entry(table, i, 2), Entry(table, i, 0)) << i;
        }
        if (i >= 251 || i == 0) {
            EXPECT_EQ(i, Entry(table, i, 0)) << i;
            EXPECT_EQ(i, Entry(table, i, 2)) << i;
        }
    }
    EXPECT_EQ(10, LevelSteps(table, 0));
    EXPECT_EQ(10, LevelSteps(table, 1));
    EXPECT_EQ(11, LevelSteps(table, 2));
}

// Portrait binds SierraFilter's table: the same entries, blue above red up
// to 106, the two equal from 107 to 110, red above blue from 111 on.
TEST(BeautyLookPortraitTable, SharesSierrasTableAndItsCrossing) {
    const int32_t* table = maplook::SierraTable();
    for (int i = 0; i < 256; ++i) {
        const int r = Entry(table, i, 0);
        const int b = Entry(table, i, 2);
        if (i <= 106) {
            EXPECT_GT(b, r) << i;
        } else if (i <= 110) {
            EXPECT_EQ(b, r) << i;
        } else {
            EXPECT_GT(r, b) << i;
        }
    }
    // The portrait filter's curve image and Sierra's map image hold the same bytes.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    PortraitFilter portrait(&renderer);
    SierraFilter sierra(&renderer);
    ASSERT_EQ(3u, sierra.m_pMapImage.size());
    const ImageBuffer* mine = portrait.m_pCurveImage;
    const ImageBuffer* theirs = sierra.m_pMapImage[2];
    ASSERT_NE(nullptr, mine->pPixels);
    ASSERT_NE(nullptr, theirs->pPixels);
    ASSERT_EQ(theirs->nWidth, mine->nWidth);
    ASSERT_EQ(theirs->nHeight, mine->nHeight);
    const auto* a = static_cast<const uint8_t*>(mine->pPixels);
    const auto* b = static_cast<const uint8_t*>(theirs->pPixels);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 1024), std::vector<uint8_t>(a, a + 1024));
}

}  // namespace
