// The tables of the film and print looks: curve images bit for bit against
// the tone-curve builder and their composition, the grey ramps, the print
// tables with every listed sample and property, the stretched positions of
// TimeFilter, and what becomes of the images once the renderer has them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "StageModels.h"
#include "filters/effect/FilmLooks.h"
#include "filters/effect/FilmTables.h"
#include "support/TestSupport.h"

namespace {

// Control points as (x, y) pairs.
using Points = std::vector<uint8_t>;

// Each point has y equal to x, and Aestheticism, Film and BWFilm all use it for green. That is why
// CurveCase has fields for master, red and blue but none for green.
const Points kDiagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};

// Copies the built table into a byte vector so that it can be compared directly with the vectors
// in Nine.
std::vector<uint8_t> Curve(const Points& points) {
    const ToneTable table = BuildToneTable(points);
    return std::vector<uint8_t>(table.begin(), table.end());
}

// The pixel bytes a curve image must hold: composed[i] = curve[master[i]].
std::vector<uint8_t> ComposedImage(const Points& master, const Points& red, const Points& green, const Points& blue) {
    return ComposedCurvePicture(BuildToneTable(master), BuildToneTable(red), BuildToneTable(green),
                                BuildToneTable(blue))
        .rgba;
}

// The list is flat, so an odd number of values or a swapped pair would shift the points after it.
// Here x rises from 23 to 235 and each y lies above its x, such as 53 to 74, which brightens.
const Points kAesMaster = {23, 33, 53, 74, 81, 106, 107, 129, 153, 168, 172, 185, 208, 216, 235, 238};
// Fifteen points, each with y above x: the largest lift is 24, at 106 to 130, and it shrinks to 3
// at 229 to 232.
const Points kAesRed = {4,   9,   10,  23,  15,  31,  24,  44,  31,  51,  45,  61,  60,  78,  84,  107,
                        106, 130, 127, 149, 142, 161, 151, 167, 170, 183, 196, 204, 229, 232};
// Darkens the shadows and lifts the rest: 24 goes to 20, 63 stays, 140 goes to 155. The first row
// ends in the middle of a pair, as 114 belongs to the 127 that opens the next row.
const Points kAesBlue = {24,  20,  34,  29,  50,  46,  63,  63,  75,  80,  91,  102, 114,
                         127, 140, 155, 169, 184, 182, 196, 207, 217, 215, 225, 242, 246};
// Keeps 21 and lifts the middle, such as 103 to 112. The row break splits the pair 118, 128.
const Points kFilmMaster = {21,  21,  47,  48,  70,  74,  82,  88,  103, 112, 118,
                            128, 140, 151, 163, 174, 190, 199, 215, 222, 241, 243};
// Pulls the middle tones down, such as 118 to 104, while both end points, 15 and 237, stay where
// they are.
const Points kFilmRed = {15,  15,  33,  34,  40,  38,  64,  58,  97,  84,  118, 104,
                         133, 119, 164, 153, 185, 176, 211, 207, 226, 224, 237, 237};
// Lifts the dark tones, such as 60 to 69, keeps 132 and lowers the light ones, such as 183 to 173.
// Blue is therefore strengthened in the shadows and weakened in the highlights.
const Points kFilmBlue = {8,   9,   17,  21,  23,  27,  40,  47,  60,  69,  75,  85,  94,  102, 121, 123,
                          132, 132, 150, 148, 171, 164, 183, 173, 203, 194, 212, 206, 235, 233, 245, 244};

// Reads stride times height bytes, so 1024 for a one-row image and 2048 for the two rows of Blues.
// Call it before set-up, as pPixels is null afterwards.
std::vector<uint8_t> Bytes(const ImageBuffer* image) {
    const auto* p = static_cast<const uint8_t*>(image->pPixels);
    return std::vector<uint8_t>(p, p + static_cast<size_t>(image->nStride) * image->nHeight);
}

// The filter's nine tone tables.
struct Nine {
    std::vector<uint8_t> t[9];
};

Nine TablesOf(const BaseCurveFilter& f) {
    // The order fixes what the tests mean by an index: 0 is the master, 3 to 5 the composed red,
    // green and blue, 6 to 8 the separate curves. Code such as t[3 + ch] depends on it.
    const uint8_t* p[9] = {f.m_pMasterCurve, f.m_pCurve2, f.m_pCurve3, f.m_pComposedR, f.m_pComposedG,
                           f.m_pComposedB,   f.m_pCurveR, f.m_pCurveG, f.m_pCurveB};
    Nine n;
    for (int k = 0; k < 9; ++k) {
        // Copies the 256 entries, so the result does not depend on the filter staying alive.
        n.t[k].assign(p[k], p[k] + 256);
    }
    return n;
}

bool AllZero(const std::vector<uint8_t>& v) {
    for (uint8_t b : v) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

// ------------------------------------------------- curve-built images

struct CurveCase {
    const char* name;
    std::function<BaseCurveFilter*(GLESBase*)> make;
    std::function<const ImageBuffer*(BaseCurveFilter*)> curveImage;
    Points master, red, blue;
};

// The accessors use static_cast, which is not checked at run time, so each must name a class that
// its own row creates. Film and BWFilm share all their points; what sets them apart here is the
// ramp, tested below.
std::vector<CurveCase> CurveCases() {
    return {
        {"Aestheticism", [](GLESBase* r) { return new AestheticismFilter(r); },
         [](BaseCurveFilter* f) { return static_cast<AestheticismFilter*>(f)->m_pCurveImage; }, kAesMaster, kAesRed,
         kAesBlue},
        {"Film", [](GLESBase* r) { return new FilmFilter(r); },
         [](BaseCurveFilter* f) { return static_cast<FilmChainFilter*>(f)->m_pCurveImage; }, kFilmMaster, kFilmRed,
         kFilmBlue},
        {"BWFilm", [](GLESBase* r) { return new BWFilmFilter(r); },
         [](BaseCurveFilter* f) { return static_cast<FilmChainFilter*>(f)->m_pCurveImage; }, kFilmMaster, kFilmRed,
         kFilmBlue},
    };
}

class FilmFxCurveImage : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FilmFxCurveImage, IsTheComposedToneCurvesBitForBit) {
    const CurveCase& c = GetParam();
    // Declared before the filter so that it is destroyed after it. The same order is kept in the
    // other tests that create a filter.
    RecordingRenderer renderer;
    std::unique_ptr<BaseCurveFilter> filter(c.make(&renderer));
    // Init has not been called: the constructor alone must have built the image and the tables.
    const ImageBuffer* image = c.curveImage(filter.get());
    ASSERT_NE(nullptr, image);
    ASSERT_NE(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    // 256 pixels of four bytes, with no padding at the end of the row.
    EXPECT_EQ(1024, image->nStride);
    EXPECT_EQ(ComposedImage(c.master, c.red, kDiagonal, c.blue), Bytes(image));

    // The tables: master first, curves seventh to ninth, composed fourth to
    // sixth, the spare second and third all zero.
    const Nine n = TablesOf(*filter);
    EXPECT_EQ(Curve(c.master), n.t[0]);
    EXPECT_TRUE(AllZero(n.t[1]));
    EXPECT_TRUE(AllZero(n.t[2]));
    EXPECT_EQ(Curve(c.red), n.t[6]);
    EXPECT_EQ(Curve(kDiagonal), n.t[7]);
    EXPECT_EQ(Curve(c.blue), n.t[8]);
    for (int i = 0; i < 256; ++i) {
        // The level goes through the master first and its result indexes the colour curve.
        // Applying the two in the other order would in general give a different table.
        ASSERT_EQ(n.t[6][n.t[0][i]], n.t[3][i]) << i;
        ASSERT_EQ(n.t[7][n.t[0][i]], n.t[4][i]) << i;
        ASSERT_EQ(n.t[8][n.t[0][i]], n.t[5][i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxCurveImage, ::testing::ValuesIn(CurveCases()),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// ------------------------------------------------------- grey ramps

struct RampCase {
    const char* name;
    std::function<FilmChainFilter*(GLESBase*)> make;
    // Points to the function that supplies the table, so the image can be checked against the same
    // values the samples are checked against.
    const uint8_t* (*table)();
    int flatUntil;  // last index of the starting run
    int topFrom;    // first index of 255
    std::vector<std::pair<int, int>> samples;
};

// Each row states its flat start and its top twice, which must agree: Film holds 38 through index
// 5, with 39 at 6, and reaches 255 at 253; BWFilm holds 81 through index 11, with 82 at 12, and
// reaches 255 at 245.
std::vector<RampCase> RampCases() {
    return {
        {"Film", [](GLESBase* r) { return new FilmFilter(r); }, filmfx::FilmRamp, 5, 253,
         {{0, 38}, {6, 39}, {16, 40}, {32, 48}, {64, 72}, {96, 101}, {128, 132}, {160, 163}, {192, 194},
          {224, 226}, {240, 242}, {253, 255}, {255, 255}}},
        {"BWFilm", [](GLESBase* r) { return new BWFilmFilter(r); }, filmfx::BWFilmRamp, 11, 245,
         {{0, 81}, {12, 82}, {32, 85}, {64, 100}, {96, 122}, {128, 147}, {160, 175}, {192, 205}, {224, 235},
          {240, 250}, {245, 255}, {255, 255}}},
    };
}

class FilmFxRamp : public ::testing::TestWithParam<RampCase> {};

TEST_P(FilmFxRamp, MeetsItsSamplesAndSteps) {
    const RampCase& c = GetParam();
    const uint8_t* ramp = c.table();
    for (const auto& s : c.samples) {
        EXPECT_EQ(s.second, ramp[s.first]) << "index " << s.first;
    }
    for (int i = 0; i <= c.flatUntil; ++i) {
        EXPECT_EQ(ramp[0], ramp[i]) << i;
    }
    // Together with the loop above this pins the exact end of the starting run: for Film ramp[5]
    // is still 38 and ramp[6] must be higher.
    EXPECT_GT(ramp[c.flatUntil + 1], ramp[c.flatUntil]);
    for (int i = 1; i < 256; ++i) {
        const int step = ramp[i] - ramp[i - 1];
        // The ramp may neither fall nor skip a value. Film climbs from 38 to 255, so 217 of its
        // 255 steps go up by one and the other 38 stay level.
        EXPECT_TRUE(step == 0 || step == 1) << "index " << i << " steps by " << step;
    }
    for (int i = 0; i < 256; ++i) {
        // Compares two truth values, so it fails both when 255 comes too early and when an index
        // from topFrom on misses it.
        EXPECT_EQ(i >= c.topFrom, ramp[i] == 255) << i;
    }
}

TEST_P(FilmFxRamp, ImageIsTheRampInGrey) {
    const RampCase& c = GetParam();
    RecordingRenderer renderer;
    std::unique_ptr<FilmChainFilter> filter(c.make(&renderer));
    const ImageBuffer* image = filter->m_pRampImage;
    ASSERT_NE(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    EXPECT_EQ(1024, image->nStride);
    const std::vector<uint8_t> bytes = Bytes(image);
    for (int i = 0; i < 256; ++i) {
        const uint8_t v = c.table()[i];
        // Red, green and blue must all hold the ramp value: the image is grey, and the lookup
        // treats the three channels alike.
        ASSERT_EQ(v, bytes[i * 4 + 0]) << i;
        ASSERT_EQ(v, bytes[i * 4 + 1]) << i;
        ASSERT_EQ(v, bytes[i * 4 + 2]) << i;
        ASSERT_EQ(255, bytes[i * 4 + 3]) << i;
    }
    // Checks the image against the literal numbers as well, so this part does not depend on the
    // table function used above.
    for (const auto& s : c.samples) {
        EXPECT_EQ(s.second, bytes[s.first * 4]) << s.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxRamp, ::testing::ValuesIn(RampCases()),
                         [](const ::testing::TestParamInfo<RampCase>& info) { return info.param.name; });

// -------------------------------------------------------- print tables

struct PrintTableCase {
    const char* name;
    const uint8_t* (*table)(int);
    // Shared by the three channels: values[ch][s] is the entry expected at position at[s], so the
    // four lists must have the same length.
    std::vector<int> at;
    std::vector<int> values[3];
    // Per channel: the entry at position 0, the highest entry, and the first position that holds
    // the highest.
    int first[3], last[3], topFrom[3];
};

// The tops differ by table and channel: Time ends at 255, 236 and 193, which leaves white
// yellowish, while Blues ends at 255 in all three. Blue in the Blues table arrives one position
// later, at 225 instead of 224.
std::vector<PrintTableCase> PrintTableCases() {
    return {
        // Position 226 is the one a double-precision stretch would read
        // for level 200 (227 in single precision).
        {"Time",
         filmfx::TimeTable,
         {0, 32, 64, 96, 128, 160, 192, 224, 226, 255},
         {{2, 17, 48, 96, 157, 185, 216, 236, 236, 255},
          {5, 29, 56, 91, 129, 162, 185, 213, 213, 236},
          {78, 97, 115, 133, 151, 161, 173, 184, 184, 193}},
         {2, 5, 78},
         {255, 236, 193},
         {254, 253, 252}},
        {"Blues",
         filmfx::BluesTable,
         {0, 32, 64, 96, 128, 160, 192, 223, 224, 255},
         {{1, 14, 45, 104, 170, 202, 229, 253, 255, 255},
          {4, 32, 73, 136, 183, 212, 235, 254, 255, 255},
          {20, 60, 109, 169, 201, 222, 239, 254, 254, 255}},
         {1, 4, 20},
         {255, 255, 255},
         {224, 224, 225}},
    };
}

class FilmFxPrintTable : public ::testing::TestWithParam<PrintTableCase> {};

TEST_P(FilmFxPrintTable, MeetsSamplesRangeAndOrder) {
    const PrintTableCase& c = GetParam();
    for (int ch = 0; ch < 3; ++ch) {
        const uint8_t* t = c.table(ch);
        for (size_t s = 0; s < c.at.size(); ++s) {
            EXPECT_EQ(c.values[ch][s], t[c.at[s]]) << "channel " << ch << " position " << c.at[s];
        }
        EXPECT_EQ(c.first[ch], t[0]) << ch;
        for (int i = 1; i < 256; ++i) {
            // Equal neighbours are allowed but a fall is not, so a brighter input cannot come out
            // darker in a channel.
            ASSERT_GE(t[i], t[i - 1]) << "channel " << ch << " position " << i;
        }
        for (int i = 0; i < 256; ++i) {
            // Compared with the channel's own top and not with 255, since Time's green stops at
            // 236 and its blue at 193.
            EXPECT_EQ(i >= c.topFrom[ch], t[i] == c.last[ch]) << "channel " << ch << " position " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxPrintTable, ::testing::ValuesIn(PrintTableCases()),
                         [](const ::testing::TestParamInfo<PrintTableCase>& info) { return info.param.name; });

// ---------------------------------------------------------- TimeFilter

TEST(FilmFxTime, PositionsComeFromTheSinglePrecisionProduct) {
    // (level, position): 200 x 1.135f is exactly 227 in single precision
    // (a double product would give 226).
    const int cases[][2] = {{0, 0},     {1, 1},     {32, 36},   {64, 72},   {96, 108},  {128, 145},
                            {160, 181}, {192, 217}, {199, 225}, {200, 227}, {224, 254}, {225, 255},
                            {255, 255}};
    // The product is cut off, not rounded: 192 x 1.135 is 217.92 and gives 217. Results past the
    // table are held at its end: 255 x 1.135 is about 289 and gives 255.
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], filmfx::TimePosition(c[0])) << "level " << c[0];
    }
    // Thirty positions are skipped by the stretch, among them 8, 16, 25, 33.
    std::vector<bool> read(256, false);
    // Levels 0 to 225 land on 226 different positions, as the factor is above 1, and the later
    // levels all share 255. That leaves 256 - 226 = 30 unread. Position 8 is one of them: level 7
    // gives 7 and level 8 gives 9.
    for (int i = 0; i < 256; ++i) {
        read[static_cast<size_t>(filmfx::TimePosition(i))] = true;
    }
    int unread = 0;
    for (bool r : read) {
        unread += r ? 0 : 1;
    }
    EXPECT_EQ(30, unread);
    for (int p : {8, 16, 25, 33}) {
        EXPECT_FALSE(read[static_cast<size_t>(p)]) << p;
    }
}

TEST(FilmFxTime, CurveImageHoldsTheStretchedTables) {
    RecordingRenderer renderer;
    TimeFilter filter(&renderer);
    ASSERT_NE(nullptr, filter.m_pCurveImage->pPixels);
    EXPECT_EQ(256, filter.m_pCurveImage->nWidth);
    EXPECT_EQ(1, filter.m_pCurveImage->nHeight);
    EXPECT_EQ(1024, filter.m_pCurveImage->nStride);
    const std::vector<uint8_t> bytes = Bytes(filter.m_pCurveImage);
    // Listed pixels of the image.
    const int listed[][4] = {{0, 2, 5, 78},       {32, 20, 32, 99},     {64, 59, 66, 119},   {96, 117, 104, 141},
                             {128, 173, 151, 157}, {160, 206, 178, 169}, {192, 231, 206, 181}, {200, 238, 214, 185},
                             {224, 255, 236, 193}};
    // Pixel 200 tells the two precisions apart: its red is 238, from position 227, whereas
    // position 226 holds 236 in the table samples above.
    for (const auto& p : listed) {
        EXPECT_EQ(p[1], bytes[p[0] * 4 + 0]) << "pixel " << p[0];
        EXPECT_EQ(p[2], bytes[p[0] * 4 + 1]) << "pixel " << p[0];
        EXPECT_EQ(p[3], bytes[p[0] * 4 + 2]) << "pixel " << p[0];
    }
    // From level 225 on the stretched position is 255, so these pixels all repeat the last entry
    // of each table.
    for (int i = 225; i < 256; ++i) {
        EXPECT_EQ(255, bytes[i * 4 + 0]) << i;
        EXPECT_EQ(236, bytes[i * 4 + 1]) << i;
        EXPECT_EQ(193, bytes[i * 4 + 2]) << i;
    }
    // Every pixel: the tables at the stretched position, alpha 255; the
    // composed tables hold the same, every other table stays zero.
    const Nine n = TablesOf(filter);
    for (int i = 0; i < 256; ++i) {
        const int k = filmfx::TimePosition(i);
        for (int ch = 0; ch < 3; ++ch) {
            ASSERT_EQ(filmfx::TimeTable(ch)[k], bytes[i * 4 + ch]) << i;
            // The composed tables sit at index 3 to 5, so 3 + ch picks the one of the same channel
            // as the pixel byte.
            ASSERT_EQ(bytes[i * 4 + ch], n.t[3 + ch][i]) << i;
        }
        ASSERT_EQ(255, bytes[i * 4 + 3]) << i;
    }
    for (int t : {0, 1, 2, 6, 7, 8}) {
        EXPECT_TRUE(AllZero(n.t[t])) << "table " << t + 1;
    }
}

// --------------------------------------------------------- BluesFilter

TEST(FilmFxBlues, CurveImageHasTheTablesInRowZeroAndAZeroRowOne) {
    RecordingRenderer renderer;
    BluesFilter filter(&renderer);
    const ImageBuffer* image = filter.m_pCurveImage;
    ASSERT_NE(nullptr, image->pPixels);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(2, image->nHeight);
    EXPECT_EQ(1024, image->nStride);
    const std::vector<uint8_t> bytes = Bytes(image);
    // Two rows of 1024 bytes. The check is fatal because the loops below read up to byte 2047.
    ASSERT_EQ(2048u, bytes.size());
    const int listed[][5] = {{0, 1, 4, 20, 255}, {128, 170, 183, 201, 255}, {224, 255, 255, 254, 255},
                             {255, 255, 255, 255, 255}};
    for (const auto& p : listed) {
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(p[1 + b], bytes[p[0] * 4 + b]) << "pixel " << p[0] << " byte " << b;
        }
    }
    for (int i = 0; i < 256; ++i) {
        // No stretch: pixel i reads index i.
        for (int ch = 0; ch < 3; ++ch) {
            ASSERT_EQ(filmfx::BluesTable(ch)[i], bytes[i * 4 + ch]) << i;
        }
        ASSERT_EQ(255, bytes[i * 4 + 3]) << i;
    }
    // Row 1 begins at byte 1024, one stride in. Its alpha is 0 too, unlike row 0, where each pixel
    // has alpha 255.
    for (size_t b = 1024; b < 2048; ++b) {
        ASSERT_EQ(0, bytes[b]) << "row 1 byte " << b - 1024;
    }
    // Unlike TimeFilter, which also fills its three composed tables, BluesFilter leaves all nine
    // at zero; its values are found in the image alone.
    const Nine n = TablesOf(filter);
    for (int t = 0; t < 9; ++t) {
        EXPECT_TRUE(AllZero(n.t[t])) << "table " << t + 1;
    }
}

// ------------------------------------------------ images after set-up

struct ImagesCase {
    const char* name;
    std::function<IFilter*(GLESBase*)> make;
    std::function<std::vector<const ImageBuffer*>(IFilter*)> images;
    // Follows the order in which the images function returns them. The film rows give the curve
    // before the ramp, so a height changed for one of them has to go in the matching place.
    std::vector<int> heights;
};

std::vector<ImagesCase> ImagesCases() {
    return {
        {"Aestheticism", [](GLESBase* r) { return new AestheticismFilter(r); },
         [](IFilter* f) {
             return std::vector<const ImageBuffer*>{dynamic_cast<AestheticismFilter*>(f)->m_pCurveImage};
         },
         {1}},
        {"Film", [](GLESBase* r) { return new FilmFilter(r); },
         [](IFilter* f) {
             auto* c = dynamic_cast<FilmChainFilter*>(f);
             return std::vector<const ImageBuffer*>{c->m_pCurveImage, c->m_pRampImage};
         },
         {1, 1}},
        {"BWFilm", [](GLESBase* r) { return new BWFilmFilter(r); },
         [](IFilter* f) {
             auto* c = dynamic_cast<FilmChainFilter*>(f);
             return std::vector<const ImageBuffer*>{c->m_pCurveImage, c->m_pRampImage};
         },
         {1, 1}},
        {"Time", [](GLESBase* r) { return new TimeFilter(r); },
         [](IFilter* f) { return std::vector<const ImageBuffer*>{dynamic_cast<TimeFilter*>(f)->m_pCurveImage}; },
         {1}},
        {"Blues", [](GLESBase* r) { return new BluesFilter(r); },
         [](IFilter* f) { return std::vector<const ImageBuffer*>{dynamic_cast<BluesFilter*>(f)->m_pCurveImage}; },
         {2}},
    };
}

class FilmFxImages : public ::testing::TestWithParam<ImagesCase> {};

TEST_P(FilmFxImages, SetupHandsThePixelsOverAndKeepsTheSizes) {
    const ImagesCase& c = GetParam();
    RecordingRenderer renderer;
    // Set-up needs the frame format and size, so the renderer is configured before the filter's
    // Init and SetupPasses run.
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    std::unique_ptr<IFilter> filter(c.make(&renderer));
    ASSERT_EQ(0, filter->Init());
    FilterSetup setup{};
    ASSERT_EQ(0, filter->SetupPasses(&setup));
    // The renderer's copy still points at the pixels it was handed.
    int handed = 0;
    for (const ProgramRecord& pass : renderer.passes) {
        for (const BindingRecord& b : pass.vecBindings) {
            handed += (b.nKind == BindingKind::Image && b.vecValues[0] != nullptr) ? 1 : 0;
        }
    }
    // One handed image per listed height: two for Film and BWFilm, one for each of the others. An
    // image left out, or bound in two passes, would change the sum.
    EXPECT_EQ(static_cast<int>(c.heights.size()), handed);
    const std::vector<const ImageBuffer*> images = c.images(filter.get());
    for (size_t k = 0; k < images.size(); ++k) {
        // The filter must let go of the pixel pointer once the renderer has it, yet keep width,
        // height and stride, which the checks below read from the same struct.
        EXPECT_EQ(nullptr, images[k]->pPixels) << k;
        EXPECT_EQ(256, images[k]->nWidth) << k;
        EXPECT_EQ(c.heights[k], images[k]->nHeight) << k;
        EXPECT_EQ(1024, images[k]->nStride) << k;
    }
    // Release has to succeed with the image pointers already null.
    EXPECT_EQ(0, filter->Release());
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxImages, ::testing::ValuesIn(ImagesCases()),
                         [](const ::testing::TestParamInfo<ImagesCase>& info) { return info.param.name; });

}  // namespace
