// The curve and table images of the grading filters, as their constructors
// leave them: every curve image bit for bit against the tone-curve builder
// and each class's composition, the lift ramps and the master curves at the
// entries they are known by, the spare tables left zero, and the two
// built-in colour tables through every sample and property they are drawn
// to.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GradeModels.h"
#include "StageModels.h"
#include "filter/BaseFilter.h"
#include "filter/FilterCreators.h"
#include "filter/ToneCurve.h"
#include "filters/effect/GradeFilters.h"
#include "filters/effect/GradeTables.h"
#include "support/TestSupport.h"

namespace {

using Points = std::vector<uint8_t>;  // x0, y0, x1, y1, ...
using Table = ToneTable;

// Checks the images that the grading filters build in their constructors, before setup takes the
// pixels away. Curve images are rebuilt here from control points: a point list becomes a 256-entry
// table, tables are chained by lookup, and the result is compared with the filter's pixels and its
// curve block. The parameterised curve tests share a fixture that creates the filter and views it
// as its curve base class. The colour tables are tested first as plain integers and then as the
// packed images of the two filters that use them.
const Points kDiagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};

// One composed curve image: the three channel tables.
struct Composed {
    Table r, g, b;
};

// X[i] = curve X[master[i]].
Composed ThroughMaster(const Table& master, const Table& r, const Table& g, const Table& b) {
    // Two lookups per entry. For Pink, master[93] is 103, so pixel 93 takes its red from entry 103
    // of the red curve. The order matters, because applying the channel curve before the master
    // gives a different table.
    Composed c;
    for (int i = 0; i < 256; ++i) {
        c.r[i] = r[master[i]];
        c.g[i] = g[master[i]];
        c.b[i] = b[master[i]];
    }
    return c;
}

// X[i] = curve X[second[first[i]]].
Composed ThroughSecond(const Table& first, const Table& second, const Table& r, const Table& g, const Table& b) {
    Composed c;
    for (int i = 0; i < 256; ++i) {
        // Three lookups per entry. For JapanStyle the first table gives 33 at index 0, so pixel 0
        // uses second[33] as the index into its three channel curves.
        const uint8_t m = second[first[i]];
        c.r[i] = r[m];
        c.g[i] = g[m];
        c.b[i] = b[m];
    }
    return c;
}

// Covers the four classes that have a curve image; Purple has a colour table instead and is tested
// further down.
struct CurveClass {
    const char* name;
    FilterCreator create;
    // The curve images the constructor leaves, in order.
    std::function<std::vector<Composed>()> expected;
    // The curve block's master table: the 1st (0) or the 2nd (1).
    int masterSlot;
    // Control points of whichever table masterSlot selects, kept here so that the block test can
    // rebuild that table by itself.
    Points master;
    Points red, green, blue;  // the last composition's channel curves
    // Entries of the first table known by index (the lift ramps).
    std::vector<std::pair<int, int>> firstEntries;
};

// Starts at (0, 17), so black already leaves the master table lifted.
const Points kMovieMaster = {0, 17, 25, 26, 73, 58, 101, 91, 128, 128, 160, 167, 180, 190, 230, 237};
// Lies above the diagonal at (0, 14) and (49, 57) and meets it from 128 on, so the change is
// confined to the dark half.
const Points kMovieBlue = {0, 14, 49, 57, 128, 128, 184, 184};
const Points kJapanMaster = {39, 64, 69, 109, 100, 149, 140, 189, 192, 225, 229, 245};
// Red points lie below the diagonal, such as (64, 36), while the blue ones of this class lie above
// it, such as (64, 97).
const Points kJapanRed = {16, 1, 32, 10, 64, 36, 96, 65, 128, 99, 160, 135, 192, 174, 224, 213};
const Points kJapanGreen = {32, 0, 64, 26, 96, 58, 128, 96, 160, 136, 192, 177, 224, 220};
const Points kJapanBlue = {16, 32, 32, 56, 64, 97, 96, 133, 128, 167, 160, 198, 192, 229, 224, 255};
const Points kFairMaster = {28, 39, 54, 76, 89, 120, 118, 152, 151, 183, 191, 214, 222, 235};
const Points kFairRed = {16, 14, 32, 29, 64, 60, 96, 91, 128, 123, 160, 156, 192, 189, 224, 222};
// Stays within two steps of the diagonal at its control points, where red falls a few steps below
// it and blue rises above it.
const Points kFairGreen = {16, 17, 32, 33, 64, 66, 96, 98, 128, 130, 160, 161, 192, 193, 224, 225};
const Points kFairBlue = {16, 19, 32, 36, 64, 69, 96, 101, 128, 133, 160, 164, 192, 195, 224, 226};
const Points kPinkMaster = {14, 14, 24, 26, 46, 52, 68, 75, 93, 103, 118, 128, 142, 152, 169, 178, 198, 204, 220, 225, 243, 245};
const Points kPinkRed = {20, 20, 75, 75, 128, 128, 173, 173, 221, 221};
const Points kPinkGreen = {7,   1,   16,  4,   34,  12,  50,  25,  68,  42,  84,  60,  91,  65,  107, 83,  120, 94,
                           127, 101, 131, 105, 135, 108, 142, 115, 170, 144, 195, 174, 212, 197, 231, 221, 246, 243};

const std::vector<CurveClass>& CurveClasses() {
    // Built once. The expected images are functions, so they are computed when a test asks for
    // them and not while the list is being made.
    static const std::vector<CurveClass> kClasses = {
        {"Movie", CreateMovieFilter,
         [] {
             // Both images share this master table and differ in the blue curve alone. The second
             // composition is the later one, so its curves are the ones listed as the class's
             // channel curves.
             const Table master = BuildToneTable(kMovieMaster);
             const Table diagonal = BuildToneTable(kDiagonal);
             return std::vector<Composed>{ThroughMaster(master, diagonal, diagonal, diagonal),
                                          ThroughMaster(master, diagonal, diagonal, BuildToneTable(kMovieBlue))};
         },
         0, kMovieMaster, kDiagonal, kDiagonal, kMovieBlue, {}},
        {"JapanStyle", CreateJapanStyleFilter,
         [] {
             // The ramp's two arguments add up to 255, its last entry: it starts at 33 and climbs
             // by 222. The master curve is the second table here, applied after the ramp.
             return std::vector<Composed>{ThroughSecond(GradeLiftRamp(33, 222), BuildToneTable(kJapanMaster),
                                                        BuildToneTable(kJapanRed), BuildToneTable(kJapanGreen),
                                                        BuildToneTable(kJapanBlue))};
         },
         1, kJapanMaster, kJapanRed, kJapanGreen, kJapanBlue,
         {{0, 33}, {1, 34}, {32, 61}, {64, 89}, {96, 116}, {128, 144}, {160, 172}, {192, 200}, {224, 227},
          {254, 253}, {255, 255}}},
        {"FairSkinned", CreateFairSkinnedFilter,
         [] {
             // Same chain as JapanStyle with a lower floor: the ramp starts at 12 and climbs by
             // 243 to reach 255.
             return std::vector<Composed>{ThroughSecond(GradeLiftRamp(12, 243), BuildToneTable(kFairMaster),
                                                        BuildToneTable(kFairRed), BuildToneTable(kFairGreen),
                                                        BuildToneTable(kFairBlue))};
         },
         1, kFairMaster, kFairRed, kFairGreen, kFairBlue,
         {{0, 12}, {1, 13}, {32, 42}, {64, 73}, {96, 103}, {128, 134}, {160, 164}, {192, 194}, {224, 225},
          {254, 253}, {255, 255}}},
        {"Pink", CreatePinkFilter,
         [] {
             // Blue uses the diagonal points, so the blue channel follows the master curve closely
             // while red and green are shaped further.
             return std::vector<Composed>{
                 ThroughMaster(BuildToneTable(kPinkMaster), BuildToneTable(kPinkRed), BuildToneTable(kPinkGreen),
                               BuildToneTable(kDiagonal))};
         },
         0, kPinkMaster, kPinkRed, kPinkGreen, kDiagonal,
         // The master curve's own entries, in the first table.
         {{0, 0}, {1, 0}, {7, 6}, {14, 14}, {24, 26}, {46, 52}, {64, 70}, {93, 103}, {128, 138}, {142, 152},
          {192, 198}, {220, 225}, {243, 245}, {250, 250}, {254, 254}, {255, 255}}},
    };
    return kClasses;
}

// The filter's curve images, in the order of the class's fields.
std::vector<const ImageBuffer*> CurveImages(IFilter* filter) {
    // Tries the classes in turn. The order within a returned list must match the order of the
    // expected images of the class, because the tests compare them by index.
    if (auto* f = dynamic_cast<MovieFilter*>(filter)) {
        return {f->m_pCurveImage, f->m_pCurveImage2};
    }
    if (auto* f = dynamic_cast<JapanStyleFilter*>(filter)) {
        return {f->m_pCurveImage};
    }
    if (auto* f = dynamic_cast<FairSkinnedFilter*>(filter)) {
        return {f->m_pCurveImage};
    }
    if (auto* f = dynamic_cast<PinkFilter*>(filter)) {
        return {f->m_pCurveImage};
    }
    // A filter without curve images gives an empty list, which the size check in the pixel test
    // reports as a mismatch.
    return {};
}

class GradeCurves : public ::testing::TestWithParam<size_t> {
protected:
    const CurveClass& Class() const { return CurveClasses()[GetParam()]; }
    // Leaves the filter as its constructor made it; Init and SetupPasses are not called, so the
    // pixels are still there to compare. A fatal failure here keeps the test body from running.
    void SetUp() override {
        renderer.Configure(kFormatSemiPlanar, 32, 16);
        filter.reset(Class().create(&renderer));
        ASSERT_NE(nullptr, filter);
        curve = dynamic_cast<BaseCurveFilter*>(filter.get());
        ASSERT_NE(nullptr, curve);
    }
    // Declared before the filter so that it is destroyed after it, as members are destroyed in
    // reverse order.
    RecordingRenderer renderer;
    std::unique_ptr<IFilter> filter;
    // A second view of the object that filter owns, so it must not be deleted.
    BaseCurveFilter* curve = nullptr;
};

TEST_P(GradeCurves, CurveImagesAreTheComposedToneCurvesBitForBit) {
    const std::vector<Composed> expected = Class().expected();
    const std::vector<const ImageBuffer*> images = CurveImages(filter.get());
    // Fatal, because both lists are indexed with the same k below.
    ASSERT_EQ(expected.size(), images.size());
    for (size_t k = 0; k < images.size(); ++k) {
        SCOPED_TRACE("curve image " + std::to_string(k));
        const ImageBuffer* image = images[k];
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(256, image->nWidth);
        EXPECT_EQ(1, image->nHeight);
        EXPECT_EQ(1024, image->nStride);
        ASSERT_NE(nullptr, image->pPixels);
        const auto* px = static_cast<const uint8_t*>(image->pPixels);
        for (int i = 0; i < 256; ++i) {
            // Four bytes per pixel in the order red, green, blue, alpha, so entry i starts at byte
            // i * 4. Alpha is 255 throughout.
            ASSERT_EQ(expected[k].r[i], px[i * 4 + 0]) << "red " << i;
            ASSERT_EQ(expected[k].g[i], px[i * 4 + 1]) << "green " << i;
            ASSERT_EQ(expected[k].b[i], px[i * 4 + 2]) << "blue " << i;
            ASSERT_EQ(255, px[i * 4 + 3]) << "alpha " << i;
        }
    }
}

TEST_P(GradeCurves, CurveBlockHoldsEachTableInItsPlace) {
    const CurveClass& c = Class();
    // Nine tables of 256 bytes: three leading ones, the three channel curves and the three
    // composed channels.
    EXPECT_EQ(2304, curve->m_nCurveBlockSize);
    const Table master = BuildToneTable(c.master);
    // Classes with a lift ramp keep it in the first table and move the master curve to the second.
    const uint8_t* masterTable = c.masterSlot == 0 ? curve->m_pMasterCurve : curve->m_pCurve2;
    const Table red = BuildToneTable(c.red), green = BuildToneTable(c.green), blue = BuildToneTable(c.blue);
    // The composed tables hold the last composition, which matters for Movie: its second image is
    // the one found here.
    const Composed last = Class().expected().back();
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(master[i], masterTable[i]) << "master " << i;
        ASSERT_EQ(red[i], curve->m_pCurveR[i]) << "red curve " << i;
        ASSERT_EQ(green[i], curve->m_pCurveG[i]) << "green curve " << i;
        ASSERT_EQ(blue[i], curve->m_pCurveB[i]) << "blue curve " << i;
        ASSERT_EQ(last.r[i], curve->m_pComposedR[i]) << "composed red " << i;
        ASSERT_EQ(last.g[i], curve->m_pComposedG[i]) << "composed green " << i;
        ASSERT_EQ(last.b[i], curve->m_pComposedB[i]) << "composed blue " << i;
        // Filled by none of these classes, so it must be zero. The second table is held to the
        // same rule below when the master curve sits in the first.
        ASSERT_EQ(0, curve->m_pCurve3[i]) << "third table " << i;
        if (c.masterSlot == 0) {
            ASSERT_EQ(0, curve->m_pCurve2[i]) << "second table " << i;
        }
    }
    for (const auto& entry : c.firstEntries) {
        // Fixed numbers taken independently of the table builder, so a mistake shared by builder
        // and filter would still show. For the ramp classes they describe the ramp, for Pink the
        // master curve.
        EXPECT_EQ(entry.second, curve->m_pMasterCurve[entry.first]) << "first table " << entry.first;
    }
    if (c.masterSlot == 1) {
        // The ramp in the first table: from its floor straight up to 255.
        for (int i = 1; i < 256; ++i) {
            ASSERT_GE(curve->m_pMasterCurve[i], curve->m_pMasterCurve[i - 1]) << i;
            // The limit is 2 and not 1 because the ramp ends with a jump: entry 254 is 253 and
            // entry 255 is 255.
            ASSERT_LE(curve->m_pMasterCurve[i] - curve->m_pMasterCurve[i - 1], 2) << i;
        }
        // Pixel 0 reads the curves at master[floor]: the floor is lifted.
        const int m = master[curve->m_pMasterCurve[0]];
        const auto* px = static_cast<const uint8_t*>(CurveImages(filter.get())[0]->pPixels);
        EXPECT_EQ(red[m], px[0]);
        EXPECT_EQ(green[m], px[1]);
        EXPECT_EQ(blue[m], px[2]);
    }
}

// After the hand-over the records keep their sizes without pixels.
TEST_P(GradeCurves, SetupHandsThePixelsOverAndKeepsTheSizes) {
    ASSERT_EQ(0, filter->Init());
    FilterSetup setup{};
    // The image records must survive this call, since their sizes are still read after the pixels
    // are gone.
    ASSERT_EQ(0, filter->SetupPasses(&setup));
    for (const ImageBuffer* image : CurveImages(filter.get())) {
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(nullptr, image->pPixels);
        EXPECT_EQ(256, image->nWidth);
        EXPECT_EQ(1, image->nHeight);
        EXPECT_EQ(1024, image->nStride);
    }
}

// Indices 0 to 3, one for each row of CurveClasses(); a new row needs a higher end.
INSTANTIATE_TEST_SUITE_P(Classes, GradeCurves, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(CurveClasses()[info.param].name);
                         });

// The movie's first image is grey (one curve on every channel); its second
// differs from it only in blue, lifted in the shadows.
TEST(GradeCurvesMovie, SecondImageDiffersOnlyInBlue) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 32, 16);
    // Setup is not run, so both images still have their pixels.
    MovieFilter movie(&renderer);
    const auto* a = static_cast<const uint8_t*>(movie.m_pCurveImage->pPixels);
    const auto* b = static_cast<const uint8_t*>(movie.m_pCurveImage2->pPixels);
    int blueDiffers = 0;
    for (int i = 0; i < 256; ++i) {
        // Equal red, green and blue make the first image grey; the next two comparisons show that
        // the second image leaves red and green untouched.
        ASSERT_EQ(a[i * 4], a[i * 4 + 1]) << i;
        ASSERT_EQ(a[i * 4], a[i * 4 + 2]) << i;
        ASSERT_EQ(a[i * 4], b[i * 4]) << i;
        ASSERT_EQ(a[i * 4 + 1], b[i * 4 + 1]) << i;
        blueDiffers += a[i * 4 + 2] != b[i * 4 + 2] ? 1 : 0;
    }
    // Asks for a visible stretch of changed entries, so a stray difference in one or two of them
    // would not pass.
    EXPECT_GT(blueDiffers, 16);
    // Black is lifted (a matte floor), more in blue.
    EXPECT_GE(a[0], 10);
    // Follows from the blue curve's first point, (0, 14), which lies above the diagonal where the
    // lifted black is looked up.
    EXPECT_GT(b[2], a[2]);
}

// ------------------------------------------------------------ colour tables

struct TableCase {
    // Expected properties of one colour table. The source tables store four integers per entry
    // with alpha first, so channel ch of entry i is at i * 4 + 1 + ch.
    const char* name;
    const int32_t* (*table)();
    int alpha;
    int samples[3][9];  // R, G, B at 0, 32, ..., 224, 255
    // The first index at which each channel holds its last value (-1: not fixed).
    int topReachedAt[3];
    int maxStep;  // largest step between neighbouring entries (0: not fixed)
};

// Steps of 32, except that the last is 255 because 256 would lie past the end of the table.
const int kSampleIndices[9] = {0, 32, 64, 96, 128, 160, 192, 224, 255};

// Purple has alpha 0 and reaches its top values just before the end: red at 254, green and blue at
// 253. Pink has alpha 255 and leaves both its top indices and its step size open.
const TableCase kTables[] = {
    {"Purple",
     grade::PurpleTable,
     0,
     {{42, 60, 85, 116, 149, 182, 212, 238, 255},
      {7, 25, 51, 82, 116, 150, 181, 207, 224},
      {69, 82, 101, 123, 147, 171, 193, 212, 224}},
     {254, 253, 253},
     2},
    {"Pink",
     grade::PinkTable,
     255,
     {{210, 212, 216, 220, 225, 229, 233, 237, 239},
      {80, 94, 113, 136, 161, 186, 209, 228, 241},
      {140, 146, 156, 166, 178, 190, 201, 210, 216}},
     {-1, -1, -1},
     0},
};

class GradeColourTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(GradeColourTables, PassThroughEverySampleAndRiseSmoothly) {
    const TableCase& t = GetParam();
    const int32_t* table = t.table();
    ASSERT_NE(nullptr, table);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(t.alpha, table[i * 4]) << "alpha " << i;
        for (int ch = 0; ch < 3; ++ch) {
            const int v = table[i * 4 + 1 + ch];
            // The first and last samples bound the whole channel. Purple's red, for example, must
            // stay between 42 and 255.
            ASSERT_GE(v, t.samples[ch][0]) << "channel " << ch << " at " << i;
            ASSERT_LE(v, t.samples[ch][8]) << "channel " << ch << " at " << i;
            // Entry 0 has no neighbour below it, and i - 1 would read before the table.
            if (i > 0) {
                const int step = v - table[(i - 1) * 4 + 1 + ch];
                ASSERT_GE(step, 0) << "channel " << ch << " falls at " << i;
                if (t.maxStep > 0) {
                    ASSERT_LE(step, t.maxStep) << "channel " << ch << " at " << i;
                }
            }
        }
    }
    for (int s = 0; s < 9; ++s) {
        for (int ch = 0; ch < 3; ++ch) {
            // Exact values at the nine sample indices; between them the range and step checks are
            // what holds the table.
            EXPECT_EQ(t.samples[ch][s], table[kSampleIndices[s] * 4 + 1 + ch])
                << "channel " << ch << " index " << kSampleIndices[s];
        }
    }
    for (int ch = 0; ch < 3; ++ch) {
        const int at = t.topReachedAt[ch];
        if (at < 0) {
            continue;
        }
        EXPECT_EQ(t.samples[ch][8], table[at * 4 + 1 + ch]) << "channel " << ch;
        // Because the loop above has shown that a channel does not fall, a smaller value one entry
        // earlier proves that this index is the first to hold the top value.
        EXPECT_LT(table[(at - 1) * 4 + 1 + ch], t.samples[ch][8]) << "channel " << ch << " tops out early";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, GradeColourTables, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The filters pack their tables as PackARGBInts packs them: Purple's image
// keeps alpha 0, Pink's alpha 255.
TEST(GradeColourTablesPacked, TableImagesArePackedFromTheTables) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 32, 16);
    // Both filters stay in their constructed state, so the table images still own their pixels.
    PurpleFilter purple(&renderer);
    PinkFilter pink(&renderer);
    const struct {
        const ImageBuffer* image;
        const int32_t* table;
        // Bytes of pixel 0 and pixel 255 in packed order. The table has alpha first and the image
        // has it last, so Purple's first entry of 0, 42, 7, 69 becomes 42, 7, 69, 0.
        uint8_t first[4], last[4];
    } cases[] = {
        {purple.m_pTableImage, grade::PurpleTable(), {42, 7, 69, 0}, {255, 224, 224, 0}},
        {pink.m_pTableImage, grade::PinkTable(), {210, 80, 140, 255}, {239, 241, 216, 255}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, c.image);
        EXPECT_EQ(256, c.image->nWidth);
        EXPECT_EQ(1, c.image->nHeight);
        EXPECT_EQ(1024, c.image->nStride);
        ASSERT_NE(nullptr, c.image->pPixels);
        std::vector<uint8_t> packed(1024);
        // The same arguments describe the image: a stride of 1024, 256 pixels wide and 1 high.
        PackARGBInts(packed.data(), 1024, 256, 1, c.table);
        const auto* px = static_cast<const uint8_t*>(c.image->pPixels);
        EXPECT_EQ(packed, std::vector<uint8_t>(px, px + 1024));
        for (int ch = 0; ch < 4; ++ch) {
            // Needed beside the comparison above, whose expected side comes from the packing
            // function itself. These fixed bytes would reveal a wrong channel order that both
            // sides share.
            EXPECT_EQ(c.first[ch], px[ch]) << "pixel 0 channel " << ch;
            EXPECT_EQ(c.last[ch], px[255 * 4 + ch]) << "pixel 255 channel " << ch;
        }
    }
}

}  // namespace
