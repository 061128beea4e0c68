// The tables and images of the lookup looks with a pass more and of the
// grey-curve looks: passion's tone table and the quietly elegant curve image
// bit for bit, the willow and loft curves by every property they have, and
// the pack's grades and glow layer for these looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LutGrades.h"
#include "LutLayout.h"
#include "LutVariantDrawings.h"
#include "LutVariantModels.h"
#include "filter/PngLoader.h"
#include "filters/beauty/WillowFilter.h"
#include "filters/lut/LoftBWFilter.h"
#include "filters/lut/LookupVariants.h"
#include "support/TestSupport.h"

namespace {

// Channel c (0 R, 1 G, 2 B) of entry i of an A, R, G, B table.
int Entry(const int32_t* table, int i, int c) { return table[i * 4 + 1 + c]; }

// Good only until the filter is set up, since the images give up their pixels then. The tests here
// read them right after construction.
const uint8_t* Pixels(const ImageBuffer* image) { return static_cast<const uint8_t*>(image->pPixels); }

// ------------------------------------------------------------ passion

TEST(LutVariantTables, PassionToneTableIsItsDefinitionBitForBit) {
    const std::array<uint8_t, 256> defined = LutVariantPassionTable();
    // The table in the filter has to equal one computed from the definition. The written rows
    // below are a second, independent check, which would notice a change made to both.
    EXPECT_EQ(0, std::memcmp(defined.data(), PassionFilter::kToneTable, 256));
    // The checking rows of the definition.
    const int rows[][2] = {{0, 48},    {16, 50},   {32, 56},   {48, 66},   {64, 77},   {80, 91},
                           {96, 105},  {112, 119}, {128, 134}, {144, 150}, {160, 165}, {176, 180},
                           {192, 196}, {208, 212}, {224, 227}, {240, 243}, {255, 255}};
    for (const auto& row : rows) {
        EXPECT_EQ(row[1], PassionFilter::kToneTable[row[0]]) << "index " << row[0];
    }
    int flat = 0;
    // Steps of 0 or 1 mean the curve never falls and skips no level. It climbs from 48 to 255,
    // which is 207 levels in 255 steps, so exactly 255 - 207 = 48 steps must be flat.
    for (int i = 0; i < 255; ++i) {
        const int step = PassionFilter::kToneTable[i + 1] - PassionFilter::kToneTable[i];
        ASSERT_TRUE(step == 0 || step == 1) << "index " << i;
        flat += step == 0 ? 1 : 0;
    }
    EXPECT_EQ(48, flat);
    // The flat foot accounts for 8 of the 48 flat steps and the flat top from 252 for 3 more.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(48, PassionFilter::kToneTable[i]) << i;
    }
    EXPECT_EQ(49, PassionFilter::kToneTable[9]);
    EXPECT_EQ(254, PassionFilter::kToneTable[251]);
    for (int i = 252; i <= 255; ++i) {
        EXPECT_EQ(255, PassionFilter::kToneTable[i]) << i;
    }
}

TEST(LutVariantTables, PassionToneImageHoldsTheTableInGrey) {
    ScopedResourceRoot root;  // no lookup file: the tone image is built all the same
    LogCapture log;
    RecordingRenderer renderer;
    std::unique_ptr<PassionFilter> filter(dynamic_cast<PassionFilter*>(CreatePassionFilter(&renderer)));
    ASSERT_NE(nullptr, filter);
    // Only the lookup file is missed. The tone image comes from the table in the class and adds no
    // message.
    EXPECT_EQ(1, log.Count("quorix, readPNG error, nError = 1.", 6));
    const ImageBuffer* image = filter->m_pCurveImage;
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(256, image->nWidth);
    EXPECT_EQ(1, image->nHeight);
    // 256 pixels of four bytes, with no padding at the end of the row.
    EXPECT_EQ(1024, image->nStride);
    const std::array<uint8_t, 256> defined = LutVariantPassionTable();
    for (int i = 0; i < 256; ++i) {
        const uint8_t* p = Pixels(image) + 4 * i;
        ASSERT_EQ(defined[static_cast<size_t>(i)], p[0]) << i;
        ASSERT_EQ(p[0], p[1]) << i;
        ASSERT_EQ(p[0], p[2]) << i;
        ASSERT_EQ(255, p[3]) << i;
    }
}

// ---------------------------------------- quietly elegant and filmic

TEST(LutVariantTables, ToneCurveImageIsTheComposedCurveBitForBit) {
    const LutVariantCurves curves = LutVariantToneCurves();
    // The master curve starts at its own point (0, 64): its first entry is
    // that level (the builder's truncation may take it one below), a dark
    // grey rather than black.
    EXPECT_GE(curves.master[0], 63);
    // Both ends are given a range of one level, because the curve builder cuts off fractions. The
    // filter's tables are still compared exactly with the same curves below.
    EXPECT_LE(curves.master[0], 64);
    EXPECT_GE(curves.master[255], 254);
    ScopedResourceRoot root;
    RecordingRenderer renderer;
    LogCapture quiet;
    const FilterCreator creators[] = {&CreateQuietlyElegantFilter, &CreateFilmicFilter};
    std::vector<std::vector<uint8_t>> images;
    for (FilterCreator create : creators) {
        std::unique_ptr<IFilter> created(create(&renderer));
        // The base class that both looks share holds the curve tables, so one cast serves both
        // creators.
        auto* filter = dynamic_cast<ToneCurveLookupFilter*>(created.get());
        ASSERT_NE(nullptr, filter);
        // The tables of the block: master, the three channel curves, the
        // composed outputs; the two others stay zero.
        EXPECT_EQ(0, std::memcmp(curves.master.data(), filter->m_pMasterCurve, 256));
        EXPECT_EQ(0, std::memcmp(curves.channel.data(), filter->m_pCurveR, 256));
        EXPECT_EQ(0, std::memcmp(curves.channel.data(), filter->m_pCurveG, 256));
        EXPECT_EQ(0, std::memcmp(curves.channel.data(), filter->m_pCurveB, 256));
        EXPECT_EQ(0, std::memcmp(curves.composed.data(), filter->m_pComposedR, 256));
        EXPECT_EQ(0, std::memcmp(curves.composed.data(), filter->m_pComposedG, 256));
        EXPECT_EQ(0, std::memcmp(curves.composed.data(), filter->m_pComposedB, 256));
        // The 512 bytes take in two tables of 256 that lie one after the other, starting at this
        // one.
        EXPECT_TRUE(std::all_of(filter->m_pCurve2, filter->m_pCurve2 + 512, [](uint8_t v) { return v == 0; }));

        const ImageBuffer* image = filter->m_pCurveImage;
        ASSERT_EQ(256, image->nWidth);
        ASSERT_EQ(1, image->nHeight);
        ASSERT_EQ(1024, image->nStride);
        for (int i = 0; i < 256; ++i) {
            const uint8_t* p = Pixels(image) + 4 * i;
            const uint8_t v = curves.composed[static_cast<size_t>(i)];
            // The three channels have the same curve, so a pixel is grey and opaque whatever its
            // index.
            ASSERT_TRUE(p[0] == v && p[1] == v && p[2] == v && p[3] == 255) << i;
        }
        // Shows the order of the composition: the master curve is applied first and its result is
        // the index into the channel curve. With a master level of 64 at index 0, the first pixel
        // is entry 64 of the channel curve and not entry 0.
        EXPECT_EQ(curves.channel[curves.master[0]], Pixels(image)[0]);
        EXPECT_GT(Pixels(image)[0], 50) << "matte blacks";
        // The bytes are copied because the filter, and its image with it, is gone at the end of
        // this round. 1024 bytes are the whole image, one row of 256 pixels.
        images.emplace_back(Pixels(image), Pixels(image) + 1024);
    }
    // The quietly elegant and the filmic look differ in their lookup file, not in this curve.
    EXPECT_EQ(images[0], images[1]);
}

// ---------------------------------------------------------- loft BW

TEST(LutVariantTables, LoftCurveMeetsEveryPropertyOfItsShape) {
    // An entry is four ints, alpha first: level 128 is ints 512 to 515 and holds 255, 155, 155,
    // 155. The rows pin single levels; the loop after them holds the shape in between.
    const int32_t* t = LoftBWCurveTable();
    const int rows[][2] = {{0, 0},     {16, 9},    {32, 24},   {48, 45},   {64, 64},   {80, 87},
                           {96, 110},  {112, 133}, {128, 155}, {144, 177}, {160, 196}, {176, 213},
                           {192, 227}, {208, 237}, {224, 246}, {240, 252}, {255, 255}};
    for (const auto& row : rows) {
        EXPECT_EQ(row[1], Entry(t, row[0], 0)) << "index " << row[0];
    }
    // The shape is an S: darks are pulled down (32 gives 24), the curve meets the identity around
    // 64, and lights are pushed up (128 gives 155). The ranges below leave a few indices open
    // around the crossing, where the curve changes sides.
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        const int v = Entry(t, i, 0);
        ASSERT_EQ(255, t[i * 4]);
        ASSERT_EQ(v, Entry(t, i, 1));
        ASSERT_EQ(v, Entry(t, i, 2));
        // Index 0 has no entry before it to compare with.
        if (i > 0) {
            ASSERT_GE(v, Entry(t, i - 1, 0)) << "never falls";
        }
        if (i >= 1 && i <= 60) {
            ASSERT_LT(v, i) << "below the identity";
        }
        if (i >= 62 && i <= 64) {
            ASSERT_EQ(i, v) << "on the identity";
        }
        // The upper end is tight: at 253 the value 254 is just above the index, and at 254 the
        // value has to be 255.
        if (i >= 69 && i <= 254) {
            ASSERT_GT(v, i) << "above the identity";
        }
        if (i >= 246 && i <= 253) {
            ASSERT_EQ(254, v);
        }
    }
    // The image the filter packs from it.
    RecordingRenderer renderer;
    std::unique_ptr<LoftBWFilter> filter(dynamic_cast<LoftBWFilter*>(CreateLoftBWFilter(&renderer)));
    ASSERT_NE(nullptr, filter);
    // The table is alpha first and in ints, the image is bytes with alpha last. Checking q[3]
    // along with the colours shows that the packing moved the alpha and did not merely copy the
    // order.
    const uint8_t* p = Pixels(filter->m_pCurveImage);
    const int pixels[][2] = {{0, 0}, {64, 64}, {128, 155}, {255, 255}};
    for (const auto& px : pixels) {
        const uint8_t* q = p + 4 * px[0];
        EXPECT_TRUE(q[0] == px[1] && q[1] == px[1] && q[2] == px[1] && q[3] == 255) << px[0];
    }
}

// ------------------------------------------------------------ willow

TEST(LutVariantTables, WillowCurveMeetsEveryPropertyOfItsShape) {
    const int32_t* t = WillowCurveTable();
    const int rows[][4] = {{0, 28, 29, 31},     {16, 40, 39, 44},    {32, 53, 52, 57},    {48, 71, 71, 73},
                           {64, 91, 89, 92},    {80, 114, 112, 115}, {96, 139, 135, 136}, {112, 167, 163, 164},
                           {128, 194, 185, 186}, {144, 204, 195, 196}, {160, 212, 204, 202}, {176, 219, 209, 208},
                           {192, 222, 212, 210}, {208, 228, 218, 216}, {224, 234, 223, 221}, {240, 237, 227, 225},
                           {255, 242, 231, 229}};
    // Unlike the loft curve the three channels differ, and they are not free of dips, so the rows
    // list each channel by itself.
    for (const auto& row : rows) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(row[1 + c], Entry(t, row[0], c)) << "index " << row[0] << " channel " << c;
        }
    }
    // Every step that falls, per channel, and by how much.
    const std::vector<std::pair<int, int>> falls[3] = {
        {{195, 1}, {227, 1}}, {{127, 1}, {191, 1}, {195, 1}}, {{39, 1}, {131, 2}, {151, 1}, {195, 1}}};
    // A pair is the index before the fall and its size: {127, 1} in green means that entry 128 is
    // one below entry 127. The whole lists are compared, so a dip that has been smoothed away
    // fails just as a new one does.
    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<int, int>> found;
        for (int i = 0; i < 255; ++i) {
            const int step = Entry(t, i + 1, c) - Entry(t, i, c);
            if (step < 0) found.push_back({i, -step});
        }
        EXPECT_EQ(falls[c], found) << "channel " << c;
    }
    // The green dip in plain values, 186 down to 185, which the packed image must show again
    // further down.
    EXPECT_EQ(186, Entry(t, 127, 1));
    EXPECT_EQ(185, Entry(t, 128, 1));
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(255, t[i * 4]) << i;
        // The split of the tone lies between 87 and 88. Both sides are strict, so red and blue are
        // never equal: at 80 they are 114 and 115, at 96 they are 139 and 136.
        if (i <= 87) {
            ASSERT_GT(Entry(t, i, 2), Entry(t, i, 0)) << "blue above red at " << i;
        } else {
            ASSERT_GT(Entry(t, i, 0), Entry(t, i, 2)) << "red above blue at " << i;
        }
    }
    RecordingRenderer renderer;
    std::unique_ptr<WillowFilter> filter(dynamic_cast<WillowFilter*>(CreateWillowFilter(&renderer)));
    ASSERT_NE(nullptr, filter);
    const uint8_t* p = Pixels(filter->m_pCurveImage);
    const int pixels[][4] = {{0, 28, 29, 31}, {127, 190, 186, -1}, {128, 194, 185, 186}, {255, 242, 231, 229}};
    for (const auto& px : pixels) {
        const uint8_t* q = p + 4 * px[0];
        EXPECT_EQ(px[2], q[1]) << px[0];
        // A negative blue marks a row where only green is compared. That row is index 127, there
        // for the dip from 186 to 185 between it and 128.
        if (px[3] >= 0) {
            EXPECT_TRUE(q[0] == px[1] && q[2] == px[3] && q[3] == 255) << px[0];
        }
    }
}

// ------------------------------------------------------------ the pack

TEST(LutVariantPack, EveryVariantFileHoldsItsGrade) {
    const char* paths[] = {"T1", "filter/f14-0", "filter/f15", "filter/f20", "filter/f21"};
    // The list above is written by hand, so a look added to the pack without a path here fails at
    // once. f14-1 is not in it because it is a blend layer and not a lookup image; it has a test
    // of its own.
    ASSERT_EQ(std::size(paths), looks::LutVariantLooks().size());
    EXPECT_EQ(26u, looks::LutLooks().size()) << "the twenty-six keep their own list";
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const looks::LutVariantLook* look = looks::FindLutVariantLook(path);
        ASSERT_NE(nullptr, look);
        // A path may be in one of the two lists only, or it would be unclear which grade its file
        // holds.
        EXPECT_EQ(nullptr, looks::FindLutLook(path));
        const Picture file = ReadPngPicture(BuiltPackRoot() + "/" + path);
        ASSERT_EQ(looks::kLutImageSize, file.width);
        ASSERT_EQ(looks::kLutImageSize, file.height);
        const looks::GradeParams params = look->params;
        // The whole image is built anew by putting each lookup colour through the grade, and then
        // compared byte for byte with the file. Any change of a grade therefore needs the pack to
        // be built again.
        const auto expected =
            looks::BuildLookupImage([&](const looks::Rgb& c) { return looks::ApplyGrade(params, c); });
        EXPECT_EQ(expected, file.rgba);
    }
}

TEST(LutVariantPack, GlowLayerIsASoftCentreGlow) {
    const Picture file = ReadPackPicture("/system/res/filter/f14-1");
    const looks::MapImage drawn = looks::DrawGlowLayer();
    // The sizes come first, because the accesses below use the file's width for both directions.
    ASSERT_EQ(drawn.width, file.width);
    ASSERT_EQ(drawn.height, file.height);
    EXPECT_EQ(drawn.rgba, file.rgba);
    const int n = file.width;
    const uint8_t* centre = file.At(n / 2, n / 2);
    EXPECT_GE(centre[0], 200);
    EXPECT_GE(centre[0], centre[2]) << "warm white";
    // Three middles of the sides and two opposite corners. They must be mid grey within one level,
    // which in the usual soft-light formulas leaves the picture nearly as it is, so the look has
    // no visible border.
    for (const auto& edge : {std::pair<int, int>{0, n / 2}, {n / 2, 0}, {n - 1, n / 2}, {0, 0}, {n - 1, n - 1}}) {
        const uint8_t* p = file.At(edge.first, edge.second);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(128, p[c], 1) << "neutral at the rim";
    }
    // Smooth: neighbours never differ by more than a level, and the glow
    // falls from the middle outwards.
    int worst = 0;
    // Compares each pixel with its left neighbour, hence the start at x = 1, and keeps the largest
    // difference found in any channel.
    for (int y = 0; y < n; ++y) {
        for (int x = 1; x < n; ++x) {
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(file.At(x, y)[c] - file.At(x - 1, y)[c]));
        }
    }
    EXPECT_LE(worst, 1);
    // Follows red along the middle row from the centre to the right edge. Equal neighbours are
    // allowed, as the steps are at most one level.
    for (int x = n / 2; x + 1 < n; ++x) ASSERT_GE(file.At(x, n / 2)[0], file.At(x + 1, n / 2)[0]) << x;
    for (int i = 0; i < n * n; ++i) ASSERT_EQ(255, file.rgba[static_cast<size_t>(i) * 4 + 3]);
}

// What each grade does, measured on colours.
struct GradeCharacter {
    // `what` is the text shown when `holds` returns false; the bounds themselves are in the
    // lambda, so the two have to be changed together.
    const char* path;
    const char* what;
    std::function<bool(const looks::GradeParams&)> holds;
};

looks::Rgb Grade(const looks::GradeParams& p, float r, float g, float b) { return looks::ApplyGrade(p, {r, g, b}); }

// The distance between the strongest and the weakest channel: 0 for a grey, 1 for pure red, and
// 0.35 for the leaf colour (0.6 - 0.25).
float Chroma(const looks::Rgb& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(LutVariantPack, EachGradeHasItsCharacter) {
    const looks::Rgb skin{0.85f, 0.62f, 0.5f};
    const looks::Rgb leaf{0.3f, 0.6f, 0.25f};
    // Some of the lambdas refer to `skin` and `leaf` by reference, so these have to be declared
    // before the table and live as long as it does.
    const std::vector<GradeCharacter> cases = {
        {"T1", "clean: mid grey keeps its level within 2 % and no channel moves by 4 %",
         [](const looks::GradeParams& p) {
             const looks::Rgb g = Grade(p, 0.5f, 0.5f, 0.5f);
             return std::fabs(looks::Luma(g) - 0.5f) < 0.02f && std::fabs(g.r - 0.5f) < 0.04f &&
                    std::fabs(g.g - 0.5f) < 0.04f && std::fabs(g.b - 0.5f) < 0.04f;
         }},
        {"T1", "a touch warm in the light: a light grey has red above blue",
         [](const looks::GradeParams& p) {
             const looks::Rgb g = Grade(p, 0.8f, 0.8f, 0.8f);
             return g.r - g.b > 0.02f;
         }},
        {"filter/f14-0", "light: black lifted, mid grey brighter",
         [](const looks::GradeParams& p) {
             return looks::Luma(Grade(p, 0, 0, 0)) > 0.12f && looks::Luma(Grade(p, 0.5f, 0.5f, 0.5f)) > 0.58f;
         }},
        {"filter/f14-0", "pastel: colour softened",
         [&](const looks::GradeParams& p) {
             // For the leaf the bound is 0.8 x 0.35 = 0.28. Pure red starts with a chroma of 1, so
             // 0.8 is the same share of it.
             return Chroma(looks::ApplyGrade(p, leaf)) < 0.8f * Chroma(leaf) &&
                    Chroma(Grade(p, 1, 0, 0)) < 0.8f;
         }},
        {"filter/f15", "muted: colour well below the original",
         [&](const looks::GradeParams& p) {
             return Chroma(looks::ApplyGrade(p, leaf)) < 0.75f * Chroma(leaf) &&
                    Chroma(looks::ApplyGrade(p, skin)) < 0.8f * Chroma(skin);
         }},
        {"filter/f15", "cool: greys have blue above red",
         [](const looks::GradeParams& p) {
             // One dark and one light grey, so that the cast has to run through the whole range of
             // tones and not just tint the shadows.
             const looks::Rgb d = Grade(p, 0.2f, 0.2f, 0.2f), l = Grade(p, 0.7f, 0.7f, 0.7f);
             return d.b - d.r > 0.03f && l.b - l.r > 0.02f;
         }},
        {"filter/f20", "teal shadows: a dark grey has green and blue above red",
         [](const looks::GradeParams& p) {
             const looks::Rgb d = Grade(p, 0.15f, 0.15f, 0.15f);
             return d.g - d.r > 0.03f && d.b - d.r > 0.04f;
         }},
        {"filter/f20", "warm highlights and more contrast",
         [](const looks::GradeParams& p) {
             const looks::Rgb l = Grade(p, 0.85f, 0.85f, 0.85f);
             // The two greys lie 0.5 apart before the grade, so a spread above 0.52 means that the
             // contrast has grown.
             const float spread = looks::Luma(Grade(p, 0.75f, 0.75f, 0.75f)) - looks::Luma(Grade(p, 0.25f, 0.25f, 0.25f));
             return l.r - l.b > 0.05f && spread > 0.52f;
         }},
        {"filter/f21", "warm: greys have red well above blue",
         [](const looks::GradeParams& p) {
             const looks::Rgb g = Grade(p, 0.5f, 0.5f, 0.5f);
             return g.r - g.b > 0.08f;
         }},
        {"filter/f21", "vivid reds and oranges: more colour in skin and orange",
         [&](const looks::GradeParams& p) {
             const looks::Rgb orange{0.9f, 0.5f, 0.2f};
             // Skin has a chroma of 0.35 and must pass 0.42; orange starts at 0.7 and must pass
             // 0.77. Orange has the smaller factor because it is strong already and has less room
             // to grow.
             return Chroma(looks::ApplyGrade(p, skin)) > 1.2f * Chroma(skin) &&
                    Chroma(looks::ApplyGrade(p, orange)) > 1.1f * Chroma(orange);
         }},
    };
    for (const GradeCharacter& c : cases) {
        const looks::LutVariantLook* look = looks::FindLutVariantLook(c.path);
        // Fatal, since the next line reads the grade through the pointer.
        ASSERT_NE(nullptr, look) << c.path;
        EXPECT_TRUE(c.holds(look->params)) << c.path << ": " << c.what;
    }
}

}  // namespace
