// The texture-map look filters seen through a recording renderer: programs,
// pass records, the frame's calls, the map images and their built-in tables.
// One table of the twelve classes drives every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderStore.h"
#include "filters/maplook/MapLookFilter.h"
#include "filters/maplook/MapTables.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// Samples of a built-in table at the indices 0, 32, 64, ..., 224, 255.  A
// three-row table's other channels hold the first sample of their own row.
struct TableSamples {
    // One row carries all three channels at once. With three rows, row 0 varies red, row 1 green
    // and row 2 blue, while the other two channels stay constant along that row.
    int rows;
    // Arrays left empty in an initializer are all zero. Classes() fills the ones it leaves empty
    // before the table is copied into a map.
    int r[9], g[9], b[9];
};

// A map: a file under the resource root, or a table.  A composed table holds
// chained curves in one: entry i of channel ch is chain(ch, i) rounded, and
// `design` is the design table of its first curve, which holds `table`'s
// samples.
struct MapCase {
    // This pointer alone decides whether a map counts as a file or a table; FileCount, FilesOf and
    // the tests all branch on it.
    const char* file;  // "f7.png", or null for a table
    TableSamples table;
    const int32_t* design = nullptr;
    // An empty function marks a plain table, whose samples are then looked for in the image
    // itself. A set one makes the table test compare all 256 entries with the chain's value
    // instead.
    std::function<double(int, int)> chain;
};

MapCase File(const char* name) { return {name, {}, nullptr, {}}; }
MapCase Table(const TableSamples& samples) { return {nullptr, samples, nullptr, {}}; }
MapCase Composed(const TableSamples& samples, const int32_t* design, std::function<double(int, int)> chain) {
    return {nullptr, samples, design, std::move(chain)};
}

// A one-row design table read at level v, linear between its entries.
double ReadLinear(const int32_t* table, int ch, double v) {
    // Clamping keeps both indices inside the 256 entries whatever an earlier curve returns. Since
    // f is not negative, the cast below rounds down.
    const double f = std::clamp(v, 0.0, 255.0);
    const int i0 = static_cast<int>(f);
    // At level 255 the upper neighbour would be entry 256, so it is held at 255, where its weight
    // is 0 anyway.
    const int i1 = std::min(i0 + 1, 255);
    // An entry is four ints with alpha first, so channel ch sits at offset 1 + ch. Level 35.2, for
    // example, gives 0.8 of entry 35 plus 0.2 of entry 36.
    return table[i0 * 4 + 1 + ch] * (1.0 - (f - i0)) + table[i1 * 4 + 1 + ch] * (f - i0);
}

// Curve `first` then curve `second`.
std::function<double(int, int)> Then(const int32_t* first, const int32_t* second) {
    // The result of the first curve goes into the second unrounded. Rounding happens once, in the
    // table test, so an image built by rounding between the curves could differ by a level. The
    // lambda copies just the two pointers, so the tables must outlive it.
    return [=](int ch, int i) { return ReadLinear(second, ch, ReadLinear(first, ch, i)); };
}

// One row of the table behind the tests. The order of `maps` matters: map k is expected in the
// filter's m_pMapImage[k], in sampler kMapSamplers[k] and on texture unit k + 1.
struct ClassCase {
    const char* name;
    FilterCreator create;
    int lookProgram;
    // A non-zero value adds a pass between the conversion and the look, and makes the tests expect
    // three programs instead of two.
    int adjustProgram;  // 0: none
    std::vector<MapCase> maps;
};

// The samples of a channel left almost unchanged: equal to the index up to 128, then one below it,
// so index 160 gives 159 and index 255 gives 254.
const int kLinear[9] = {0, 32, 64, 96, 128, 159, 191, 223, 254};

// The position of a class in the returned list is also its test parameter in the suites that run
// over Range(0, 12), so adding or removing a class means changing those ranges as well.
std::vector<ClassCase> Classes() {
    const TableSamples lofi{3, {0, 13, 39, 77, 128, 178, 216, 242, 255}, {0, 13, 39, 77, 128, 178, 216, 242, 255},
                            {0, 13, 39, 77, 128, 178, 216, 242, 255}};
    const TableSamples xpro{1, {0, 19, 49, 87, 131, 173, 211, 239, 255}, {0, 19, 49, 87, 131, 173, 211, 239, 255},
                            {28, 53, 78, 104, 129, 153, 179, 204, 228}};
    const TableSamples valencia{3, {30, 66, 95, 121, 146, 170, 193, 217, 240},
                                {0, 49, 84, 114, 144, 171, 201, 228, 254}, {28, 59, 87, 113, 139, 162, 187, 210, 233}};
    const TableSamples walden{3, {11, 36, 83, 140, 185, 216, 236, 248, 253},
                              {39, 70, 109, 152, 182, 206, 225, 238, 246}, {90, 111, 137, 158, 176, 190, 203, 216, 226}};
    const TableSamples childhood{1, {81, 81, 96, 130, 164, 196, 225, 225, 225},
                                 {57, 57, 61, 94, 126, 157, 190, 223, 254}, {64, 64, 64, 102, 139, 176, 212, 212, 212}};
    const TableSamples daintily{3, {22, 60, 104, 144, 168, 184, 199, 220, 254},
                                {22, 50, 86, 128, 160, 181, 201, 227, 254}, {32, 57, 83, 114, 141, 164, 186, 210, 254}};
    const TableSamples sierra{1, {10, 39, 69, 98, 128, 157, 188, 218, 248}, {12, 40, 68, 96, 123, 150, 178, 206, 233},
                              {27, 51, 76, 100, 124, 148, 172, 197, 220}};
    const TableSamples amaro{3, {27, 52, 83, 125, 161, 184, 202, 224, 254}, {0, 34, 74, 125, 167, 191, 210, 232, 254},
                             {26, 62, 101, 139, 162, 177, 192, 212, 253}};
    const TableSamples toaster2{1, {59, 79, 101, 125, 154, 184, 212, 235, 254},
                                {0, 23, 49, 78, 114, 154, 194, 226, 254}, {0, 0, 12, 50, 95, 142, 187, 223, 254}};
    const TableSamples toaster4{1, {0, 41, 82, 123, 164, 186, 209, 232, 254}, {1, 42, 81, 121, 161, 184, 208, 231, 254},
                                {60, 84, 108, 132, 154, 169, 185, 201, 216}};
    // Red and green are left empty here because they follow kLinear; the loop after the tables
    // writes them.
    TableSamples early0{1, {}, {}, {0, 26, 51, 77, 102, 127, 153, 178, 203}};
    TableSamples early1{1, {}, {0, 29, 57, 86, 114, 142, 171, 199, 227}, {0, 24, 48, 72, 96, 119, 143, 167, 190}};
    const TableSamples early3{1, {0, 45, 90, 134, 179, 197, 217, 236, 254}, {0, 45, 90, 134, 179, 197, 217, 236, 254},
                              {0, 45, 90, 134, 179, 197, 217, 236, 254}};
    TableSamples early4{1, {29, 57, 86, 114, 142, 170, 198, 227, 254}, {}, {17, 47, 77, 107, 137, 165, 195, 225, 254}};
    const TableSamples brannan0{1, {0, 11, 29, 59, 103, 155, 216, 255, 255}, {0, 28, 60, 99, 142, 181, 214, 237, 254},
                                {28, 52, 77, 101, 126, 150, 174, 199, 222}};
    const TableSamples brannan1{1, {0, 40, 79, 119, 158, 182, 206, 231, 254}, {0, 40, 79, 119, 158, 182, 206, 231, 254},
                                {0, 40, 79, 119, 158, 182, 206, 231, 254}};
    const TableSamples brannan2{1, {0, 23, 52, 87, 128, 168, 203, 232, 254}, {0, 23, 52, 87, 128, 168, 203, 232, 254},
                                {0, 23, 52, 87, 128, 168, 203, 232, 254}};
    const TableSamples brannan3{1, {0, 33, 75, 111, 151, 190, 226, 255, 255}, {0, 20, 48, 84, 124, 163, 199, 231, 254},
                                {0, 1, 11, 47, 87, 126, 162, 198, 253}};
    TableSamples brannan4{1, {35, 63, 90, 118, 146, 172, 200, 227, 254}, {}, {21, 50, 80, 109, 138, 167, 196, 226, 254}};
    const TableSamples nashville{3, {0, 13, 26, 111, 157, 194, 226, 242, 255},
                                 {0, 33, 83, 117, 147, 176, 205, 219, 231}, {65, 83, 105, 125, 146, 164, 183, 196, 208}};
    // This has to run before the return statement, because Table() and Composed() copy the
    // samples. A later write would leave zeros in the cases.
    for (int i = 0; i < 9; ++i) {
        early0.r[i] = early0.g[i] = kLinear[i];
        early1.r[i] = kLinear[i];
        early4.g[i] = kLinear[i];
        brannan4.g[i] = kLinear[i];
    }
    return {
        {"LOFI", CreateLOFIFilter, Shader29, 0, {Table(lofi), File("f7.png")}},
        {"XproII", CreateXproIIFilter, Shader34, 0, {Table(xpro), File("f7.png")}},
        {"Valencia", CreateValenciaFilter, Shader35, 0, {Table(valencia), File("f6.png")}},
        {"Walden", CreateWaldenFilter, Shader39, 0, {Table(walden), File("f7.png")}},
        {"Childhood", CreateChildhoodFilter, Shader40, 0, {Table(childhood), File("f8.png")}},
        {"Daintily", CreateDaintilyFilter, Shader31, 0, {File("f0.png"), File("f1.png"), Table(daintily)}},
        {"Sierra", CreateSierraFilter, Shader32, 0, {File("f2.png"), File("f1.png"), Table(sierra)}},
        {"Amaro", CreateAmaroFilter, Shader33, 0, {File("f0.png"), File("f1.png"), Table(amaro)}},
        {"Toaster", CreateToasterFilter, Shader30, Shader11,
         {File("f3.png"), File("f5.png"), Table(toaster2), File("f4.png"), Table(toaster4)}},
        {"Earlybird", CreateEarlybirdFilter, Shader36, 0,
         {Composed(early0, maplook::EarlybirdTable(0), Then(maplook::EarlybirdTable(0), maplook::EarlybirdTable(1))),
          Table(early1), File("f7.png"),
          Composed(early3, maplook::EarlybirdTable(2), Then(maplook::EarlybirdTable(2), maplook::EarlybirdTable(3))),
          Table(early4)}},
        {"Brannan", CreateBrannanFilter, Shader37, 0,
         {Table(brannan0),
          Composed(brannan1, maplook::BrannanTable(1),
                   [](int ch, int i) {
                       // 0.6 v + 0.4 lift(v), then the two contrast curves.
                       const double lifted = 0.6 * i + 0.4 * ReadLinear(maplook::BrannanTable(1), ch, i);
                       // At i = 32 the first table gives 40, so lifted is 0.6 * 32 + 0.4 * 40 =
                       // 35.2. That fraction goes through both contrast curves without being
                       // rounded.
                       return ReadLinear(maplook::BrannanTable(3), ch, ReadLinear(maplook::BrannanTable(2), ch, lifted));
                   }),
          Table(brannan2), Table(brannan3), Table(brannan4)}},
        {"Nashville", CreateNashvilleFilter, Shader38, 0, {Table(nashville)}},
    };
}

// The list is built on the first call and kept for the rest of the run, so the references that the
// tests hold into it stay valid.
const std::vector<ClassCase>& AllClasses() {
    static const std::vector<ClassCase> classes = Classes();
    return classes;
}

// Gives the number of log lines to expect when the files are absent. Subtracted from the number of
// maps it gives the tables: Toaster has 5 maps and 3 files, so 2 tables.
int FileCount(const ClassCase& c) {
    int n = 0;
    for (const MapCase& m : c.maps) {
        n += m.file != nullptr ? 1 : 0;
    }
    return n;
}

// Map k uses the name ending in k + 2. Five names are enough because no class has more than five
// maps; a sixth map would read past this array.
const char* const kMapSamplers[] = {"inputTexture2", "inputTexture3", "inputTexture4", "inputTexture5",
                                    "inputTexture6"};

// The filter under test on a recording renderer, with a resource root that
// holds the class's map files (or none).
std::vector<std::string> FilesOf(const ClassCase& c) {
    std::vector<std::string> files;
    for (const MapCase& m : c.maps) {
        if (m.file != nullptr) {
            files.emplace_back(m.file);
        }
    }
    return files;
}

// The renderer, the format and the class's creator come together here. Passing withFiles as false
// hands over an empty file list, which is how the missing-file test gets its failing reads.
struct MapLookHarness : RecordedFilter<MapLookFilter> {
    MapLookHarness(const ClassCase& c, int format, bool withFiles)
        : RecordedFilter(c.create, format,
                         RecordedFilterOptions().WithPackFiles(withFiles ? FilesOf(c) : std::vector<std::string>{})) {}
};

class MapLookStructure : public ClassFormatTest<ClassCase, AllClasses> {};

TEST_P(MapLookStructure, ProgramsAndPassRecordsBindTheMapsInMapOrder) {
    const ClassCase& c = Class();
    MapLookHarness h(c, GetParam().format, true);
    ASSERT_NE(nullptr, h.filter);
    MapLookFilter& f = *h.filter;

    // The map records before the hand-over: every map has its pixels.
    ASSERT_EQ(c.maps.size(), f.m_pMapImage.size());
    // The pixel addresses must be saved now, since setup clears pPixels in the map records. They
    // are compared with the bindings further down.
    std::vector<void*> pixels;
    ASSERT_NO_FATAL_FAILURE(CollectPixels(f.m_pMapImage, &pixels));

    ASSERT_EQ(0, h.InitAndSetup());
    // The position in this list is the program index used below: the conversion is 0, the colour
    // adjustment, if there is one, is 1, and the look comes last.
    const std::vector<int> programs =
        c.adjustProgram != 0 ? std::vector<int>{Shader01, c.adjustProgram, c.lookProgram}
                             : std::vector<int>{Shader01, c.lookProgram};
    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(h.renderer, ShaderTexts(programs), f.m_pFragSrc, 0));

    // One record per program.
    ASSERT_EQ(programs.size(), h.renderer.passes.size());
    for (const ProgramRecord& record : h.renderer.passes) {
        ExpectAttributeNames(record);
    }
    EXPECT_EQ(ConversionBindingNames(GetParam().format), BindingNames(h.renderer.passes[0]));
    EXPECT_EQ(ConversionBindingKinds(GetParam().format), BindingKinds(h.renderer.passes[0]));

    // Toaster is the one class with an adjustment program, so the cast to its type must succeed
    // here.
    if (c.adjustProgram != 0) {
        auto* toaster = dynamic_cast<ToasterFilter*>(&f);
        ASSERT_NE(nullptr, toaster);
        const ProgramRecord& adjust = h.renderer.passes[1];
        ASSERT_EQ(4u, adjust.vecBindings.size());
        const char* const adjustNames[] = {"TextureSrc", "fSaturation", "fContrast", "fBrightness"};
        // The float bindings are compared by address: each must point at the filter's own field,
        // not at a copy of its value. The image binding has no pixels of its own, hence the null.
        const void* const values[] = {nullptr, &toaster->m_fSaturation, &toaster->m_fContrast,
                                      &toaster->m_fBrightness};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_STREQ(adjustNames[k], adjust.vecBindings[k].pName);
            EXPECT_EQ(k == 0 ? BindingKind::Image : BindingKind::Float, adjust.vecBindings[k].nKind);
            EXPECT_EQ(values[k], adjust.vecBindings[k].vecValues.at(0));
        }
        // The second value of the image binding must be the address of the renderer's own target
        // width, not just an equal number.
        EXPECT_EQ(&h.renderer.m_stTarget.nWidth, adjust.vecBindings[0].vecValues.at(1));
        EXPECT_EQ(1.0f, toaster->m_fSaturation);
        EXPECT_EQ(1.05f, toaster->m_fContrast);
        EXPECT_EQ(-0.06f, toaster->m_fBrightness);
    }

    // The look: the previous result, then the maps as inputTexture2, 3, ...
    const ProgramRecord& look = h.renderer.passes.back();
    // The count is checked before the loop below, which reads binding k + 1 for every map.
    ASSERT_EQ(1 + c.maps.size(), look.vecBindings.size());
    EXPECT_STREQ("TextureSrc", look.vecBindings[0].pName);
    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(look.vecBindings[0], h.renderer));
    for (size_t k = 0; k < c.maps.size(); ++k) {
        const BindingRecord& map = look.vecBindings[k + 1];
        SCOPED_TRACE("map " + std::to_string(k));
        EXPECT_STREQ(kMapSamplers[k], map.pName);
        // This ties the binding to the pointer saved before setup, so a map bound in the wrong
        // order fails even if both images have the same size.
        ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(map, pixels[k], *f.m_pMapImage[k]));
    }

    // Every map went to a pool texture of its own; the filter keeps the sizes only.
    EXPECT_EQ(static_cast<int>(c.maps.size()), h.renderer.m_nImageTextureCount);
    for (size_t k = 0; k < c.maps.size(); ++k) {
        const ImageBuffer* map = f.m_pMapImage[k];
        // The pixels are gone from the record after the hand-over, but its width and height must
        // survive.
        EXPECT_EQ(nullptr, map->pPixels) << "map " << k;
        EXPECT_GT(map->nWidth, 0);
        EXPECT_GT(map->nHeight, 0);
        if (c.maps[k].file == nullptr) {
            // A table has 256 entries of four bytes, which gives the stride of 1024. Files are
            // only required to have a size above zero.
            EXPECT_EQ(256, map->nWidth);
            EXPECT_EQ(c.maps[k].table.rows, map->nHeight);
            EXPECT_EQ(1024, map->nStride);
        }
    }
}

TEST_P(MapLookStructure, FrameTakesTheMapSlotsThenRendersEveryPass) {
    const ClassCase& c = Class();
    MapLookHarness h(c, GetParam().format, true);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    // Dropping what was recorded during setup makes index 0 the first call of the frame, which the
    // fixed indices below depend on.
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    const int programs = c.adjustProgram != 0 ? 3 : 2;
    // The look is always the last program, so its index is 2 with an adjustment pass and 1
    // without.
    const int look = programs - 1;
    const size_t n = c.maps.size();
    std::vector<std::pair<int, int>> slots;
    for (size_t k = 0; k < n; ++k) {
        // Unit 0 is left to the previous result, so map k takes unit k + 1. For Toaster the list
        // runs from (2, 1) to (2, 5).
        slots.emplace_back(look, static_cast<int>(k + 1));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(h.renderer, slots, static_cast<size_t>(programs)));

    // The n slot calls occupy indices 0 to n - 1, so the conversion is call n and the adjustment,
    // where there is one, is call n + 1.
    h.ExpectConversionToOutput(h.renderer.calls[n]);
    if (c.adjustProgram != 0) {
        const RecordingRenderer::Call& adjust = h.renderer.calls[n + 1];
        EXPECT_EQ(1, adjust.program);
        // Null source and destination mean that this pass works between the renderer's own
        // textures; only the last pass names the caller's buffer.
        EXPECT_EQ(nullptr, adjust.source);
        EXPECT_EQ(nullptr, adjust.destination);
        EXPECT_EQ(kSourcePicture, adjust.sourceKind);
        EXPECT_EQ(kTargetOutput, adjust.target);
        EXPECT_TRUE(adjust.textures.empty()) << "the colour pass gets no texture list";
    }
    const RecordingRenderer::Call& last = h.renderer.calls.back();
    EXPECT_EQ(look, last.program);
    EXPECT_EQ(nullptr, last.source);
    // The final pass alone writes to the output buffer of the harness.
    EXPECT_EQ(static_cast<void*>(h.out.data()), last.destination);
    EXPECT_EQ(kSourcePicture, last.sourceKind);
    EXPECT_EQ(kTargetOutput, last.target);
    ASSERT_EQ(n, last.textures.size());
    std::vector<GLuint> units;
    for (size_t k = 0; k < n; ++k) {
        const BindingRecord& binding = h.renderer.m_vecPrograms[look].vecBindings[k + 1];
        // The list must point at the texture field inside the binding itself, so this compares
        // addresses. The texture ids are compared afterwards.
        EXPECT_EQ(&binding.nTexture, last.textures[k]) << "unit " << k + 1;
        ASSERT_NE(nullptr, last.textures[k]);
        EXPECT_NE(h.renderer.m_nOutputTexture, *last.textures[k]) << "unit " << k + 1 << " holds its map";
        units.push_back(*last.textures[k]);
    }
    // Each pair of units is compared once. Two equal ids would mean that two maps share a texture,
    // and one would be sampled in place of the other.
    for (size_t a = 0; a < units.size(); ++a) {
        for (size_t b = a + 1; b < units.size(); ++b) {
            EXPECT_NE(units[a], units[b]) << "units " << a + 1 << " and " << b + 1;
        }
    }
}

TEST_P(MapLookStructure, MissingFilesAreLoggedOnceEachAndBindTheOutputTexture) {
    const ClassCase& c = Class();
    // The capture has to exist before the harness, because the files are read while the filter is
    // being created.
    LogCapture log;
    MapLookHarness h(c, GetParam().format, false);
    ASSERT_NE(nullptr, h.filter);
    EXPECT_EQ(FileCount(c), log.Count("quorix, readPNG error, nError = 1.", kLogError));
    // The total must match too, so no other line may be logged. For Nashville, which has no files,
    // both counts are 0.
    EXPECT_EQ(FileCount(c), static_cast<int>(log.Lines().size()));

    ASSERT_EQ(0, h.InitAndSetup());
    // Only the tables reach the pool.
    EXPECT_EQ(static_cast<int>(c.maps.size()) - FileCount(c), h.renderer.m_nImageTextureCount);
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());
    const RecordingRenderer::Call& last = h.renderer.calls.back();
    ASSERT_EQ(c.maps.size(), last.textures.size());
    for (size_t k = 0; k < c.maps.size(); ++k) {
        ASSERT_NE(nullptr, last.textures[k]);
        if (c.maps[k].file != nullptr) {
            EXPECT_EQ(h.renderer.m_nOutputTexture, *last.textures[k]) << "unit " << k + 1;
            // A map that could not be read keeps its record with width 0, so the maps after it
            // keep their index and their unit.
            EXPECT_EQ(0, h.filter->m_pMapImage[k]->nWidth);
        } else {
            EXPECT_NE(h.renderer.m_nOutputTexture, *last.textures[k]) << "unit " << k + 1;
        }
    }
}

// A second hand-over has no pixels left: every map binding then samples the
// output texture.
TEST_P(MapLookStructure, SecondSetupHandsOverNoPixels) {
    const ClassCase& c = Class();
    MapLookHarness h(c, GetParam().format, true);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    // This calls SetupPasses directly on the filter that is already set up, so the map records
    // have no pixels when it runs.
    FilterSetup setup{};
    ASSERT_EQ(0, h.filter->SetupPasses(&setup));
    const ProgramRecord& look = h.renderer.passes.back();
    ASSERT_EQ(1 + c.maps.size(), look.vecBindings.size());
    // Binding 0 is the previous result and not a map, so the loop starts at 1.
    for (size_t k = 1; k < look.vecBindings.size(); ++k) {
        // The first recorded value of an image binding is its pixel pointer, which is null this
        // time for files and tables alike.
        EXPECT_EQ(nullptr, look.vecBindings[k].vecValues.at(0));
        EXPECT_EQ(h.renderer.m_nOutputTexture, h.renderer.m_vecPrograms.back().vecBindings[k].nTexture);
    }
}

TEST_P(MapLookStructure, MissingRecordsOrPixelsRenderNothing) {
    MapLookHarness h(Class(), GetParam().format, true);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    // A refused frame must stop before its first slot or render call, so the recorder stays empty.
    EXPECT_TRUE(h.renderer.calls.empty());
}

// The suite runs with both the semi-planar and the planar format, as the conversion pass has
// different bindings for each.
INSTANTIATE_TEST_SUITE_P(Classes, MapLookStructure,
                         ::testing::ValuesIn(MapLookStructure::Params({kFormatSemiPlanar, kFormatPlanar})),
                         MapLookStructure::Name);

// ------------------------------------------------------- failing steps

class MapLookFailures : public ::testing::TestWithParam<size_t> {};

TEST_P(MapLookFailures, InitAndReleaseStopAtTheFailingStep) {
    const ClassCase& c = AllClasses()[GetParam()];
    for (const SkeletonStep& f : SkeletonSteps()) {
        SCOPED_TRACE(f.op);
        // Each failing step gets a new filter and renderer, so what one failure leaves behind
        // cannot affect the next step.
        MapLookHarness h(c, kFormatSemiPlanar, true);
        ASSERT_NE(nullptr, h.filter);
        h.ExpectFailingStep(f, f.message);
    }
    // With its own buffers the filter makes and frees them; otherwise it leaves them alone.
    for (bool own : {false, true}) {
        MapLookHarness h(c, kFormatSemiPlanar, true);
        h.ExpectBufferSteps(own);
    }
}

// The upper end is exclusive and must equal the number of classes: a larger one would index past
// the list, a smaller one would skip the last classes. The class name becomes part of the test
// name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(Classes, MapLookFailures, ::testing::Range<size_t>(0, 12),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(AllClasses()[info.param].name);
                         });

// ------------------------------------------------------------------ tables

class MapLookTables : public ::testing::TestWithParam<size_t> {};

std::string ClassName(const ::testing::TestParamInfo<size_t>& info) { return AllClasses()[info.param].name; }

// Every table map, packed before the hand-over, holds its samples exactly,
// alpha 255, the three-row layout's constants, and rises monotonically.
TEST_P(MapLookTables, TableImagesHoldEverySample) {
    // The filter is created without running setup, because the table pixels can be read from the
    // map records only until then.
    const ClassCase& c = AllClasses()[GetParam()];
    ScopedResourceRoot root;
    LogCapture log;  // map files are absent here; their lines are counted elsewhere
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    // Declared after the renderer it was given, the filter is destroyed before it.
    std::unique_ptr<MapLookFilter> filter(dynamic_cast<MapLookFilter*>(c.create(&renderer)));
    ASSERT_NE(nullptr, filter);
    ASSERT_EQ(c.maps.size(), filter->m_pMapImage.size());
    int tables = 0;
    for (size_t k = 0; k < c.maps.size(); ++k) {
        if (c.maps[k].file != nullptr) {
            continue;
        }
        ++tables;
        const TableSamples& t = c.maps[k].table;
        const ImageBuffer* image = filter->m_pMapImage[k];
        // The size checks are fatal because the pointer arithmetic below relies on 256 entries per
        // row and a stride of 1024.
        ASSERT_EQ(256, image->nWidth);
        ASSERT_EQ(t.rows, image->nHeight);
        ASSERT_EQ(1024, image->nStride);
        ASSERT_NE(nullptr, image->pPixels);
        const auto* px = static_cast<const uint8_t*>(image->pPixels);
        const int* samples[3] = {t.r, t.g, t.b};
        // Only row 0 is read in this branch, which is enough because the composed tables all have
        // one row.
        if (c.maps[k].chain) {
            // Chained curves composed: every entry is the chain's value, and
            // the first curve's design table holds its samples.
            for (int i = 0; i < 256; ++i) {
                const uint8_t* p = px + i * 4;
                ASSERT_EQ(255, p[3]) << "map " << k << " entry " << i;
                for (int ch = 0; ch < 3; ++ch) {
                    // The image stores red, green, blue, alpha, so channel ch is byte ch here,
                    // while the design table below has alpha first and needs 1 + ch.
                    ASSERT_EQ(std::lround(c.maps[k].chain(ch, i)), p[ch])
                        << c.name << " map " << k << " channel " << ch << " entry " << i;
                    if (i > 0) {
                        ASSERT_LE((p - 4)[ch], p[ch]) << "map " << k << " channel " << ch << " falls at " << i;
                    }
                }
            }
            for (int s = 0; s < 9; ++s) {
                const int i = maplook::kCurveKnotIndices[s];
                for (int ch = 0; ch < 3; ++ch) {
                    // The samples describe the first curve alone, so they are looked up in the
                    // design table; the image already has the later curves applied.
                    EXPECT_EQ(samples[ch][s], c.maps[k].design[i * 4 + 1 + ch])
                        << c.name << " design table of map " << k << " channel " << ch << " index " << i;
                }
            }
            continue;
        }
        for (int row = 0; row < t.rows; ++row) {
            for (int i = 0; i < 256; ++i) {
                const uint8_t* p = px + row * 1024 + i * 4;
                ASSERT_EQ(255, p[3]) << "map " << k << " row " << row << " entry " << i;
                for (int ch = 0; ch < 3; ++ch) {
                    // In row 1 of Valencia, for example, green runs from 0 to 254 while red stays
                    // at 30 and blue at 28, the first samples of their own rows.
                    const bool varies = t.rows == 1 || ch == row;
                    if (!varies) {
                        ASSERT_EQ(samples[ch][0], p[ch]) << "map " << k << " row " << row << " entry " << i;
                    } else if (i > 0) {
                        ASSERT_LE((p - 4)[ch], p[ch]) << "map " << k << " row " << row << " channel " << ch
                                                      << " falls at " << i;
                    }
                }
            }
            for (int s = 0; s < 9; ++s) {
                const int i = maplook::kCurveKnotIndices[s];
                const uint8_t* p = px + row * 1024 + i * 4;
                for (int ch = 0; ch < 3; ++ch) {
                    // The constant channels were checked over the whole row above, so only the
                    // varying ones are compared with the nine samples.
                    if (t.rows == 1 || ch == row) {
                        EXPECT_EQ(samples[ch][s], p[ch])
                            << c.name << " map " << k << " row " << row << " channel " << ch << " index " << i;
                    }
                }
            }
        }
    }
    // Counting the visited tables proves that the loop did not skip any, and the next check that
    // the test compared something at all.
    EXPECT_EQ(static_cast<int>(c.maps.size()) - FileCount(c), tables);
    EXPECT_GT(tables, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, MapLookTables, ::testing::Range<size_t>(0, 12), ClassName);

// SierraFilter's table is also PortraitFilter's curve image: its entries at
// every 16th index are fixed, and blue lies above red up to 106, equals it
// from 107 to 110 and lies below it from 111 on.
TEST(MapLookTablesShared, SierraCurveIsThePortraitCurve) {
    // Each row is an index followed by red, green and blue. The last index is 255 instead of 256,
    // the end of the table.
    const int rows[17][4] = {{0, 10, 12, 27},      {16, 25, 26, 39},     {32, 39, 40, 51},     {48, 54, 54, 64},
                             {64, 69, 68, 76},     {80, 83, 82, 88},     {96, 98, 96, 100},    {112, 113, 110, 112},
                             {128, 128, 123, 124}, {144, 142, 136, 136}, {160, 157, 150, 148}, {176, 172, 164, 160},
                             {192, 188, 178, 172}, {208, 203, 192, 184}, {224, 218, 206, 197}, {240, 234, 220, 209},
                             {255, 248, 233, 220}};
    const int32_t* table = maplook::SierraTable();
    for (const auto& row : rows) {
        const int32_t* q = table + row[0] * 4;
        EXPECT_EQ(255, q[0]) << row[0];
        EXPECT_EQ(row[1], q[1]) << "red at " << row[0];
        EXPECT_EQ(row[2], q[2]) << "green at " << row[0];
        EXPECT_EQ(row[3], q[3]) << "blue at " << row[0];
    }
    for (int i = 0; i < 256; ++i) {
        const int32_t* q = table + i * 4;
        // The three bands cover every index: 0 to 106, 107 to 110, and 111 to 255. At 96 blue is
        // 100 against red 98, at 112 it is 112 against 113.
        if (i <= 106) {
            EXPECT_GT(q[3], q[1]) << i;
        } else if (i <= 110) {
            EXPECT_EQ(q[3], q[1]) << i;
        } else {
            EXPECT_LT(q[3], q[1]) << i;
        }
        if (i > 0) {
            for (int ch = 1; ch < 4; ++ch) {
                EXPECT_LE((q - 4)[ch], q[ch]) << "channel " << ch << " falls at " << i;
            }
        }
    }
    // The filter binds this very table.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 8, 8);
    ScopedResourceRoot root;
    LogCapture log;
    SierraFilter sierra(&renderer);
    // Sierra's table is its third map, after two files, hence index 2. No setup has run, so its
    // pixels are still in the record.
    const auto* px = static_cast<const uint8_t*>(sierra.m_pMapImage[2]->pPixels);
    ASSERT_NE(nullptr, px);
    for (int i = 0; i < 256; ++i) {
        // The table has alpha first and the image has it last, so table offset 1 matches byte 0,
        // and offset 3 matches byte 2.
        ASSERT_EQ(table[i * 4 + 1], px[i * 4]) << i;
        ASSERT_EQ(table[i * 4 + 3], px[i * 4 + 2]) << i;
    }
}

// The interpolation between samples: exact at the knots, monotone where the
// knots are, flat where they are flat, and held beyond the end knots.
TEST(MapLookTablesShared, MonotoneCurveThroughKnots) {
    struct Case {
        std::vector<maplook::CurveKnot> knots;
    };
    const std::vector<Case> cases = {
        {{{0, 0}, {96, 111}, {128, 157}, {255, 255}}},     // a steep rise
        {{{0, 81}, {32, 81}, {64, 96}, {224, 225}, {255, 225}}},  // flat ends
        {{{10, 200}, {100, 50}, {250, 10}}},               // falling, starting late and ending early
    };
    for (const Case& c : cases) {
        uint8_t curve[256];
        maplook::InterpolateCurve(c.knots, curve);
        for (const maplook::CurveKnot& k : c.knots) {
            // A knot must be hit exactly, with no rounding error allowed, since the sample tables
            // are checked for equality at their knots.
            EXPECT_EQ(k.y, curve[k.x]) << "knot " << k.x;
        }
        // Only the falling case starts late: its entries 0 to 9 must all be 200. For the other two
        // this loop does nothing.
        for (int i = 0; i < c.knots.front().x; ++i) {
            EXPECT_EQ(c.knots.front().y, curve[i]);
        }
        // The last knot is included. In the falling case entries 250 to 255 must all be 10.
        for (int i = c.knots.back().x; i < 256; ++i) {
            EXPECT_EQ(c.knots.back().y, curve[i]);
        }
        for (size_t s = 0; s + 1 < c.knots.size(); ++s) {
            const maplook::CurveKnot a = c.knots[s];
            const maplook::CurveKnot b = c.knots[s + 1];
            for (int i = a.x; i < b.x; ++i) {
                // Ordering the two ends lets the same bounds serve rising and falling segments. No
                // value may overshoot either knot.
                const int lo = a.y < b.y ? a.y : b.y;
                const int hi = a.y < b.y ? b.y : a.y;
                EXPECT_GE(curve[i], lo) << i;
                EXPECT_LE(curve[i], hi) << i;
                if (a.y < b.y) {
                    // Looking one entry ahead is safe because i + 1 reaches b.x at most, which is
                    // no more than 255.
                    EXPECT_LE(curve[i], curve[i + 1]) << i;
                } else {
                    // Equal knots also come here. Their lower and upper bounds coincide, so the
                    // segment has to be flat, as from index 0 to 32 at 81.
                    EXPECT_GE(curve[i], curve[i + 1]) << i;
                }
            }
        }
    }
}

}  // namespace
