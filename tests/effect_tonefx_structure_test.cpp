// The grey, skin-blur, elegant, retro, elegant-black, lomo and fleeting-time
// filters seen through a recording renderer: programs, pass records with
// their values, the frame's render calls, temporary textures, texture slots,
// pool images and the texts logged on failures.  One table of the seven
// classes drives the tests, in both YUV layouts and for RGBA input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "filter/ToneCurve.h"
#include "filters/effect/FleetingTimeFilter.h"
#include "filters/effect/LomoFilter.h"
#include "filters/effect/RetroFilter.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// The skin-blur rows of the table spell out steps of 1/640 and 1/480, so changing this size means
// changing those numbers too.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
const char kReadError[] = "quorix, readPNG error, nError = 1.";

// One binding after the conversion pass.  image: -1 for the previous
// picture (no pixels, the render size), k >= 0 for the filter's k-th owned
// image; values: the float values read through the binding (an Int's value
// as a float).
struct Bind {
    const char* name;
    int kind;
    // An index k also picks the pixel pointer saved from the filter before Init, so it must stay
    // below the number of images that the filter owns.
    int image;
    // Left empty for images. An Int such as the radius 1 is stored as 1.0f and cast back before it
    // is compared, which is exact for small whole numbers.
    std::vector<float> values;
};
Bind Prev(const char* name) { return {name, BindingKind::Image, -1, {}}; }
Bind Img(const char* name, int image) { return {name, BindingKind::Image, image, {}}; }
Bind F(const char* name, float v) { return {name, BindingKind::Float, -1, {v}}; }
// The cast is required: a braced list of floats does not accept an int variable, because that
// would be a narrowing conversion.
Bind I(const char* name, int v) { return {name, BindingKind::Int, -1, {static_cast<float>(v)}}; }
Bind FA(const char* name, std::vector<float> v) { return {name, BindingKind::FloatArray, -1, std::move(v)}; }

// One GLESBase::Render call.  Tags: "frame" the plane pointer array, "out"
// the caller's pixels, "t0" / "t1" the temporary-texture slots, "slot:P" the
// slot GetBindingSlot(P, 1), "" none.  textures: one tag per binding after
// position 0 ("" where that binding is no image).
struct Pass {
    // Position in the class's program list. In this table it also equals the position of the pass
    // in the frame, with 0 for the conversion.
    int program;
    const char* source;
    const char* destination;
    // Goes with the source tag: a temporary texture ("t0", "t1") is read as kSourceTexture, while
    // the frame planes and the untagged previous result are kSourcePicture.
    int sourceKind;
    // Goes with the destination tag in the same way: kTargetTexture for "t0" and "t1",
    // kTargetOutput for "" and "out".
    int target;
    // The first tag belongs to binding 1. In {"t0", ""} the layer reads t0 and the opacity after
    // it has no image. A pass with no image beyond its source has an empty list.
    std::vector<const char*> textures;
};

struct ClassCase {
    const char* name;
    FilterCreator create;
    // One entry per pass, conversion first, so it is one longer than the list of look passes. A
    // shader used by two passes is listed twice, as Shader19 is for the two blur directions.
    std::vector<int> programs;
    // Must cover the "t0" and "t1" tags used in the frame list. The Release test also expects this
    // number in the DestroyTempTex call, 0 included.
    int tempTextures;
    // The classes do not share one text: Gray and ElegantBlack log the first of the two constants
    // below, the other five log the second.
    const char* createProgramMessage;
    std::vector<std::vector<Bind>> passes;  // records 1 .. n - 1
    std::vector<int> slots;                 // programs of the GetBindingSlot (P, 1) calls, in order
    std::vector<Pass> frame;
    std::vector<const char*> files;         // map files under the resource root
    // Counts bindings, not distinct images: FleetingTime binds its vignette in two passes and its
    // curve image in one, which makes 3 from two images.
    int poolImages;                         // image bindings with pixels, files present
    // The bindings that still have pixels when the map files are absent. Lomo loses its one
    // vignette binding (3 to 2), FleetingTime loses both of its (3 to 1).
    int poolImagesWithoutFiles;
};

const char kProgramFailed[] = "quorix, Program failed to Creatation.";
const char kCreateFailed[] = "quorix, CreateProgram is failed.";

// The uniform takes 21 weights, but a radius of 1 needs 2 * 1 + 1 = 3 taps, so the rest stay zero.
// The three weights add up to 1 within rounding.
std::vector<float> Kernel() {
    std::vector<float> k(21, 0.0f);
    k[0] = 0.292815f;
    k[1] = 0.414371f;
    k[2] = 0.292815f;
    return k;
}

// One row per class, read by all the parameterised tests below. The entries of a row depend on one
// another: adding a pass means extending the programs, the pass records and the frame list
// together, and the slot list and image counts too if the pass binds an owned image.
const std::vector<ClassCase>& Classes() {
    // FleetingTime shows how to read a frame list: pass 0 converts into t0, pass 1 greys t0 into
    // t1, and pass 2 reads t0 again as its source with t1 as its layer. The colour picture must
    // outlive the grey pass, hence two textures. From pass 3 on, the passes run on the previous
    // result.
    static const std::vector<ClassCase> classes = {
        {"Gray", CreateGrayFilter, {Shader01, Shader02, Shader03, Shader04}, 2, kProgramFailed,
         {{Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.4f)},
          {Prev("TextureSrc")},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.6f)}},
         {},
         {{0, "frame", "t0", kSourcePicture, kTargetTexture, {}},
          {1, "t0", "", kSourceTexture, kTargetOutput, {"t0", ""}},
          {2, "", "t1", kSourcePicture, kTargetTexture, {}},
          {3, "t1", "out", kSourceTexture, kTargetOutput, {"t1", ""}}},
         {}, 0, 0},
        {"SkinBlur", CreateSkinBlurFilter, {Shader01, Shader19, Shader19, Shader02}, 1, kCreateFailed,
         {{Prev("TextureSrc"), F("fWidthStep", 1.0f / 640.0f), F("fHeightStep", 0.0f), I("nRadius", 1),
           F("fThreshold", 20.0f / 255.0f), FA("fKernel", Kernel())},
          {Prev("TextureSrc"), F("fWidthStep", 0.0f), F("fHeightStep", 1.0f / 480.0f), I("nRadius", 1),
           F("fThreshold", 20.0f / 255.0f), FA("fKernel", Kernel())},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.5f)}},
         {},
         {{0, "frame", "", kSourcePicture, kTargetOutput, {}},
          {1, "", "", kSourcePicture, kTargetOutput, {}},
          {2, "", "t0", kSourcePicture, kTargetTexture, {}},
          {3, "t0", "out", kSourceTexture, kTargetOutput, {"t0", ""}}},
         {}, 0, 0},
        {"Elegant", CreateElegantFilter, {Shader01, Shader11, Shader03, Shader20, Shader04, Shader04}, 1,
         kCreateFailed,
         {{Prev("TextureSrc"), F("fSaturation", 0.7f), F("fContrast", 1.0f), F("fBrightness", 0.125f)},
          {Prev("TextureSrc")},
          {Prev("TextureSrc"), FA("fColor", {0.0f, 0.14f, 0.45f, 1.0f}), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 1.0f)}},
         {},
         {{0, "frame", "", kSourcePicture, kTargetOutput, {}},
          {1, "", "t0", kSourcePicture, kTargetTexture, {}},
          {2, "t0", "", kSourceTexture, kTargetOutput, {}},
          {3, "", "", kSourcePicture, kTargetOutput, {}},
          {4, "", "", kSourcePicture, kTargetOutput, {"t0", ""}},
          {5, "", "out", kSourcePicture, kTargetOutput, {"t0", ""}}},
         {}, 0, 0},
        {"Retro", CreateRetroFilter, {Shader01, Shader21, Shader20, Shader20, Shader04}, 1, kCreateFailed,
         {{Prev("TextureSrc"), Img("TextureLayer", 0)},
          {Prev("TextureSrc"), FA("fColor", {0.027f, 0.141f, 0.294f, 1.0f}), F("fOpacity", 0.8f)},
          {Prev("TextureSrc"), FA("fColor", {0.016f, 0.141f, 0.529f, 1.0f}), F("fOpacity", 0.6f)},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.8f)}},
         {1},
         {{0, "frame", "", kSourcePicture, kTargetOutput, {}},
          {1, "", "t0", kSourcePicture, kTargetTexture, {"slot:1"}},
          {2, "t0", "", kSourceTexture, kTargetOutput, {}},
          {3, "", "", kSourcePicture, kTargetOutput, {}},
          {4, "", "out", kSourcePicture, kTargetOutput, {"t0", ""}}},
         {}, 1, 1},
        {"ElegantBlack", CreateElegantBlackFilter, {Shader01, Shader03, Shader11}, 0, kProgramFailed,
         {{Prev("TextureSrc")},
          {Prev("TextureSrc"), F("fSaturation", 1.0f), F("fContrast", 1.3f), F("fBrightness", 0.0f)}},
         {},
         {{0, "frame", "", kSourcePicture, kTargetOutput, {}},
          {1, "", "", kSourcePicture, kTargetOutput, {}},
          {2, "", "out", kSourcePicture, kTargetOutput, {}}},
         {}, 0, 0},
        {"Lomo", CreateLomoFilter, {Shader01, Shader25, Shader18, Shader26, Shader23}, 0, kCreateFailed,
         {{Prev("TextureSrc"), Img("TextureLayer", 0)},
          {Prev("TextureSrc"), Img("TextureLayer", 1)},
          {Prev("TextureSrc"), FA("fColor", {0.863f, 0.902f, 0.784f, 1.0f}), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), Img("TextureLayer", 2), F("fOpacity", 0.9f)}},
         {1, 2, 4},
         {{0, "frame", "", kSourcePicture, kTargetOutput, {}},
          {1, "", "", kSourcePicture, kTargetOutput, {"slot:1"}},
          {2, "", "", kSourcePicture, kTargetOutput, {"slot:2"}},
          {3, "", "", kSourcePicture, kTargetOutput, {}},
          {4, "", "out", kSourcePicture, kTargetOutput, {"slot:4", ""}}},
         {"vignette2.png"}, 3, 2},
        {"FleetingTime", CreateFleetingTimeFilter,
         {Shader01, Shader03, Shader27, Shader18, Shader26, Shader04, Shader23}, 2, kCreateFailed,
         {{Prev("TextureSrc")},
          {Prev("TextureSrc"), Prev("TextureLayer"), F("fOpacity", 0.9f)},
          {Prev("TextureSrc"), Img("TextureLayer", 0)},
          {Prev("TextureSrc"), FA("fColor", {0.973f, 0.855f, 0.722f, 1.0f}), F("fOpacity", 0.8f)},
          {Prev("TextureSrc"), Img("TextureLayer", 1), F("fOpacity", 1.0f)},
          {Prev("TextureSrc"), Img("TextureLayer", 1), F("fOpacity", 0.95f)}},
         {3, 5, 6},
         {{0, "frame", "t0", kSourcePicture, kTargetTexture, {}},
          {1, "t0", "t1", kSourceTexture, kTargetTexture, {}},
          {2, "t0", "", kSourceTexture, kTargetOutput, {"t1", ""}},
          {3, "", "", kSourcePicture, kTargetOutput, {"slot:3"}},
          {4, "", "", kSourcePicture, kTargetOutput, {}},
          {5, "", "", kSourcePicture, kTargetOutput, {"slot:5", ""}},
          {6, "", "out", kSourcePicture, kTargetOutput, {"slot:6", ""}}},
         {"vignette1.png"}, 3, 1},
    };
    return classes;
}

// The filter under test on a recording renderer of 640 x 480, with a
// resource root that holds the class's map files (or none).
struct Harness : RecordedFilter<ShaderFilter> {
    // The filter is constructed here, and that is when it reads its map files. A test that counts
    // read errors must therefore start its log capture before it creates the harness.
    Harness(const ClassCase& c, int format, bool withFiles)
        : RecordedFilter(c.create, format,
                         RecordedFilterOptions().WithSize(kWidth, kHeight).WithPackFiles(
                             withFiles ? std::vector<std::string>(c.files.begin(), c.files.end())
                                       : std::vector<std::string>{})) {}

    // The pointer a tag of the frame table names.
    const void* Tagged(const std::string& tag) {
        // An empty tag expects a null pointer in the render call, meaning that the pass works on
        // the renderer's own running result.
        if (tag.empty()) {
            return nullptr;
        }
        if (tag == "frame") {
            return FramePlanes();
        }
        if (tag == "out") {
            return OutputPixels();
        }
        if (tag == "t0" || tag == "t1") {
            // Resolved at the time of the call, because the temporary textures exist only once
            // Init has run.
            return TempTexture(tag == "t0" ? 0 : 1);
        }
        if (tag.rfind("slot:", 0) == 0) {
            // Skips the five characters of "slot:", so "slot:4" asks for program 4. Binding 1 is
            // where the look passes have their layer image.
            return BindingSlot(static_cast<size_t>(std::stoi(tag.substr(5))), 1);
        }
        // Null is also what an empty tag gives, so a mistyped tag has to fail here or it could
        // pass as "no texture".
        ADD_FAILURE() << "no such tag: " << tag;
        return nullptr;
    }
};

// Runs every test for each pair of class and input format: Class() gives the table row and
// GetParam().format the format.
class ToneFxStructure : public ClassFormatTest<ClassCase, Classes> {};

TEST_P(ToneFxStructure, ProgramsAndPassRecordsCarryTheirValues) {
    const ClassCase& c = Class();
    Harness h(c, GetParam().format, true);
    ASSERT_NE(nullptr, h.filter);
    std::vector<void*> pixels;
    // The pixel pointers have to be saved before Init. Afterwards the images hold null, as the end
    // of this test checks, and there would be nothing left to compare the bindings with.
    ASSERT_NO_FATAL_FAILURE(CollectPixels(h.filter->OwnedImages(), &pixels));

    ASSERT_EQ(0, h.InitAndSetup());
    // Programs in order; one text serves both programs it is named for.
    ASSERT_NO_FATAL_FAILURE(
        ExpectProgramsOf(h.renderer, ShaderTexts(c.programs), h.filter->FragmentSources(), c.tempTextures));

    // One record per program; the conversion pass for the layout.
    ASSERT_EQ(c.programs.size(), h.renderer.passes.size());
    for (const ProgramRecord& record : h.renderer.passes) {
        ExpectAttributeNames(record);
    }
    // The first record depends on the input format and not on the class, so its names and kinds
    // come from the shared helpers instead of the table.
    EXPECT_EQ(ConversionBindingNames(GetParam().format), BindingNames(h.renderer.passes[0]));
    EXPECT_EQ(ConversionBindingKinds(GetParam().format), BindingKinds(h.renderer.passes[0]));

    // The look passes: names, kinds and the values read through them.
    ASSERT_EQ(c.passes.size() + 1, h.renderer.passes.size());
    // Counts the bindings that refer to an owned image, to be compared with the row's total after
    // the loop.
    int pool = 0;
    for (size_t p = 0; p < c.passes.size(); ++p) {
        // Record 0 is the conversion, so entry p of the table describes record p + 1.
        const std::vector<BindingRecord>& got = h.renderer.passes[p + 1].vecBindings;
        // Fatal on purpose: the loop below indexes the expected list with the positions of the
        // recorded one.
        ASSERT_EQ(c.passes[p].size(), got.size()) << "pass " << p + 1;
        for (size_t k = 0; k < got.size(); ++k) {
            const Bind& want = c.passes[p][k];
            const BindingRecord& b = got[k];
            SCOPED_TRACE("pass " + std::to_string(p + 1) + " binding " + want.name);
            EXPECT_STREQ(want.name, b.pName);
            // Also fatal, because the switch casts the recorded pointers according to the kind,
            // and a wrong kind would read a value as the wrong type.
            ASSERT_EQ(want.kind, b.nKind);
            switch (b.nKind) {
                case BindingKind::Image:
                    if (want.image < 0) {
                        ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(b, h.renderer));
                    } else {
                        const size_t i = static_cast<size_t>(want.image);
                        ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(b, pixels[i], *h.filter->OwnedImages()[i]));
                        ++pool;
                    }
                    break;
                case BindingKind::Float:
                    ASSERT_EQ(1u, b.vecValues.size());
                    // Compared for exact equality, which works because the value is passed through
                    // without arithmetic. Table entries should keep the form 20.0f / 255.0f and
                    // not a rounded decimal.
                    EXPECT_EQ(want.values[0], *static_cast<const float*>(b.vecValues[0]));
                    break;
                case BindingKind::Int:
                    ASSERT_EQ(1u, b.vecValues.size());
                    EXPECT_EQ(static_cast<int>(want.values[0]), *static_cast<const int*>(b.vecValues[0]));
                    break;
                case BindingKind::FloatArray:
                    ASSERT_NO_FATAL_FAILURE(ExpectFloatArray(b, want.values));
                    break;
                default:
                    ADD_FAILURE() << "unexpected kind " << b.nKind;
            }
        }
    }
    EXPECT_EQ(c.poolImages, pool);
    // With no owned images the renderer's count may be zero or negative. Both are taken as 0, so
    // that the classes without images can be compared in the same way.
    EXPECT_EQ(c.poolImages, h.renderer.m_nImageTextureCount > 0 ? h.renderer.m_nImageTextureCount : 0);

    // The renderer has the images: the filter keeps their sizes only.
    for (ImageBuffer* image : h.filter->OwnedImages()) {
        EXPECT_EQ(nullptr, image->pPixels);
        EXPECT_GT(image->nWidth, 0);
        EXPECT_GT(image->nHeight, 0);
        // Four bytes a pixel without padding, so an image 256 wide has a stride of 1024.
        EXPECT_EQ(image->nWidth * 4, image->nStride);
    }
}

TEST_P(ToneFxStructure, AFrameRendersEachPassWithItsTextures) {
    const ClassCase& c = Class();
    Harness h(c, GetParam().format, true);
    ASSERT_EQ(0, h.InitAndSetup());
    // Drops the calls made during Init and setup, so that index 0 is the first call of the frame.
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    // The slots are taken before the first pass.
    std::vector<std::pair<int, int>> slots;
    // Lomo's list {1, 2, 4} becomes the pairs (1, 1), (2, 1) and (4, 1). The order counts, since
    // the calls are compared as a sequence.
    for (int program : c.slots) {
        slots.emplace_back(program, 1);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(h.renderer, slots, c.frame.size()));
    for (size_t i = 0; i < c.frame.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        // The slot calls come first, so the renders start after them: Lomo has 3 slot calls and 5
        // passes, which puts pass 0 at call 3 and pass 4 at call 7.
        ASSERT_NO_FATAL_FAILURE(ExpectRenderCall(h.renderer.calls[c.slots.size() + i], c.frame[i],
                                                 [&](const char* tag) { return h.Tagged(tag); }));
    }
    // The temporary textures the frame reads are the ones Init made.
    EXPECT_EQ(static_cast<size_t>(c.tempTextures), h.renderer.m_vecTempTextures.size());
}

TEST_P(ToneFxStructure, MissingRecordsAndPixelsRenderNothing) {
    Harness h(Class(), GetParam().format, true);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    // Checked over all the refused frames together: none of them may get as far as drawing even
    // its conversion pass.
    EXPECT_EQ(0, h.renderer.CountOps("Render"));
}

// Each block builds its own harness, because a scripted result or a half-finished Init would carry
// over into the next case. Init and Release return their own code for the step that failed, not
// the renderer's 5.
TEST_P(ToneFxStructure, FailuresLogTheClassTexts) {
    const ClassCase& c = Class();
    {
        Harness h(c, GetParam().format, true);
        h.renderer.SetResult("CreateProgram", 5);
        LogCapture log;
        EXPECT_EQ(2, h.filter->Init());
        EXPECT_EQ(1, log.Count(c.createProgramMessage, kLogError));
    }
    {
        Harness h(c, GetParam().format, true);
        // The expected 3 holds for ElegantBlack and Lomo too, although they use no temporary
        // textures, so the filter has to make this call even for a count of 0.
        h.renderer.SetResult("CreateTempTex", 5);
        LogCapture log;
        EXPECT_EQ(3, h.filter->Init());
        EXPECT_EQ(1, log.Count("quorix, TempTex failed to Creatation.", kLogError));
    }
    {
        Harness h(c, GetParam().format, true);
        // Without this flag cleared, Init would not have to set up buffers itself, and the
        // scripted InitBuffer failure would not be reached.
        h.renderer.m_bCreateBuffers = 0;
        h.renderer.SetResult("InitBuffer", 5);
        LogCapture log;
        EXPECT_EQ(1, h.filter->Init());
        EXPECT_EQ(1, log.Count("quorix, GLBuffer failed to init.", kLogError));
    }
    {
        Harness h(c, GetParam().format, true);
        ASSERT_EQ(0, h.InitAndSetup());
        h.renderer.calls.clear();
        h.renderer.SetResult("DestroyTempTex", 5);
        LogCapture log;
        EXPECT_EQ(2, h.filter->Release());
        EXPECT_EQ(1, log.Count("quorix, DestroyTempTex is failed.", kLogError));
        // The complete list of calls in order: programs go first, then the temporary textures, and
        // nothing follows the failure.
        EXPECT_EQ((std::vector<std::string>{"DestroyProgram", "DestroyTempTex"}), h.renderer.Ops());
        // Call 1 is DestroyTempTex, which must be given the same number of textures as the class
        // created.
        EXPECT_EQ(c.tempTextures, h.renderer.calls[1].count);
    }
    {
        // A renderer that made its buffers itself keeps them at Release.
        Harness h(c, GetParam().format, true);
        ASSERT_EQ(0, h.InitAndSetup());
        h.renderer.calls.clear();
        EXPECT_EQ(0, h.filter->Release());
        EXPECT_EQ(0, h.renderer.CountOps("FreeBuffer"));
    }
}

// Without the map files the filter logs each unreadable file once, at
// construction, and goes on: the layer binding has no pixels.
TEST_P(ToneFxStructure, MissingMapFilesAreLoggedOnceAndLeaveTheLayerWithoutPixels) {
    const ClassCase& c = Class();
    // Must come before the harness, whose constructor makes the filter read its files.
    LogCapture log;
    Harness h(c, GetParam().format, false);
    EXPECT_EQ(static_cast<int>(c.files.size()), log.Count(kReadError, kLogError));
    ASSERT_EQ(0, h.InitAndSetup());
    ASSERT_EQ(0, h.Frame());
    // The same total as before Init, so neither setup nor drawing tries the files again.
    EXPECT_EQ(static_cast<int>(c.files.size()), log.Count(kReadError, kLogError));

    int pool = 0;
    // Starts at 1 to leave out the conversion record, whose image bindings may carry the caller's
    // picture and are not owned images.
    for (size_t p = 1; p < h.renderer.passes.size(); ++p) {
        for (const BindingRecord& b : h.renderer.passes[p].vecBindings) {
            // The first value of an image binding is its pixel pointer. It is null both for a
            // previous result and for an image whose file could not be read, so neither is
            // counted.
            pool += (b.nKind == BindingKind::Image && b.vecValues[0] != nullptr) ? 1 : 0;
        }
    }
    EXPECT_EQ(c.poolImagesWithoutFiles, pool);
    // A missing file does not shorten the chain: the vignette passes are still drawn.
    EXPECT_EQ(static_cast<int>(c.frame.size()), h.renderer.CountOps("Render"));
}

INSTANTIATE_TEST_SUITE_P(Classes, ToneFxStructure, ::testing::ValuesIn(ToneFxStructure::Params()), ToneFxStructure::Name);

// The elegant class is reached through its factory only: no id gives it.
TEST(ToneFxFactory, NoFilterIdGivesTheElegantClass) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    std::unique_ptr<IFilter> elegant(CreateElegantFilter(&renderer));
    // Fatal because typeid on a dereferenced null pointer throws. The line after it takes the
    // dynamic type, since IFilter is polymorphic.
    ASSERT_NE(nullptr, dynamic_cast<ShaderFilter*>(elegant.get()));
    const std::string elegantType = typeid(*elegant).name();
    // Every id in this range must also give a filter, so an id without one fails here as well.
    for (int id = 0; id <= 107; ++id) {
        std::unique_ptr<IFilter> filter(CreateFilter(id, &renderer));
        ASSERT_NE(nullptr, filter) << id;
        EXPECT_NE(elegantType, typeid(*filter).name()) << "id " << id;
    }
}

// Each id of the seven classes gives its class.
TEST(ToneFxFactory, IdsGiveTheirClasses) {
    // Ids 32 and 50 share the skin blur, and 13 and 80 share lomo. Elegant has no entry because no
    // id leads to it.
    const struct {
        int id;
        FilterCreator create;
    } ids[] = {{6, CreateGrayFilter},         {32, CreateSkinBlurFilter}, {50, CreateSkinBlurFilter},
               {9, CreateRetroFilter},        {11, CreateElegantBlackFilter}, {13, CreateLomoFilter},
               {80, CreateLomoFilter},        {14, CreateFleetingTimeFilter}};
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    for (const auto& entry : ids) {
        std::unique_ptr<IFilter> byId(CreateFilter(entry.id, &renderer));
        std::unique_ptr<IFilter> direct(entry.create(&renderer));
        ASSERT_NE(nullptr, byId);
        ASSERT_NE(nullptr, direct);
        // One side is made a std::string so that the names are compared by content. Two plain char
        // pointers would be compared by address.
        EXPECT_EQ(std::string(typeid(*direct).name()), typeid(*byId).name()) << "id " << entry.id;
        EXPECT_NE(nullptr, dynamic_cast<ShaderFilter*>(byId.get())) << "id " << entry.id;
    }
}

}  // namespace

// ------------------------------------------------------------- tables

namespace {

struct Sample {
    int index;
    int value;
};

// Retro's ramp keeps its design samples, rises without a step down by about
// 1.1 a level, and holds 255 from level 232 on.
TEST(ToneFxTables, RetroRampKeepsItsSamplesAndRisesSmoothly) {
    const uint8_t* ramp = RetroRampTable();
    const Sample samples[] = {{0, 0},     {1, 1},     {2, 2},     {3, 4},     {32, 35},  {64, 70},  {96, 106},
                              {128, 141}, {160, 176}, {192, 211}, {224, 246}, {232, 255}, {255, 255}};
    for (const Sample& s : samples) {
        EXPECT_EQ(s.value, ramp[s.index]) << "level " << s.index;
    }
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(ramp[i], ramp[i - 1]) << "level " << i;
        // A slope of 1.1 rounded to whole levels gives steps of 1 or 2. A larger step would show
        // as banding in a smooth gradient.
        EXPECT_LE(ramp[i] - ramp[i - 1], 2) << "level " << i;
    }
    for (int i = 232; i < 256; ++i) {
        EXPECT_EQ(255, ramp[i]) << "level " << i;
    }
    // Levels 0 to 3 are pinned exactly by the samples, and the range stops at 232 because 1.1 *
    // 232 is already 255.2 and the ramp is flat from there on.
    for (int i = 4; i < 232; ++i) {
        EXPECT_NEAR(1.1 * i, ramp[i], 1.6) << "level " << i;
    }

    // The ramp image: (ramp[i], ramp[i], ramp[i], 255), 256 x 1.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 64, 48);
    // Constructed directly and not through the factory, to reach the ramp image. Init is not
    // called, so the pixels are still with the filter.
    RetroFilter filter(&renderer);
    ASSERT_NE(nullptr, filter.m_pRampImage);
    EXPECT_EQ(256, filter.m_pRampImage->nWidth);
    EXPECT_EQ(1, filter.m_pRampImage->nHeight);
    EXPECT_EQ(1024, filter.m_pRampImage->nStride);
    const auto* px = static_cast<const uint8_t*>(filter.m_pRampImage->pPixels);
    ASSERT_NE(nullptr, px);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(ramp[i], px[i * 4 + c]) << "pixel " << i;
        }
        EXPECT_EQ(255, px[i * 4 + 3]) << "pixel " << i;
    }
}

// The table has four numbers per level: a constant 255, then the same grey level three times. That
// is why the level itself is read at index * 4 + 1.
TEST(ToneFxTables, LomoLevelsTableIsTheCrushedGreyRamp) {
    const int32_t* table = LomoTable();
    const Sample samples[] = {{0, 0},    {30, 0},    {31, 1},    {32, 2},    {64, 39},  {96, 75},
                              {128, 111}, {160, 147}, {192, 184}, {224, 220}, {255, 255}};
    for (const Sample& s : samples) {
        EXPECT_EQ(s.value, table[s.index * 4 + 1]) << "level " << s.index;
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(255, table[i * 4]) << "level " << i;
        EXPECT_EQ(table[i * 4 + 1], table[i * 4 + 2]) << "level " << i;
        EXPECT_EQ(table[i * 4 + 1], table[i * 4 + 3]) << "level " << i;
        // Levels up to 30 go to black and the remaining 225 are stretched over the full range.
        // Level 64 gives 34 * 255 / 225 = 38.53, stored as 39.
        const double exact = i <= 30 ? 0.0 : (i - 30) * 255.0 / 225.0;
        // Half a level is the most that rounding to the nearest whole number can add, so a
        // truncated table would fail.
        EXPECT_LE(std::abs(table[i * 4 + 1] - exact), 0.5) << "level " << i;
    }
}

// The curve filters' tables: each curve passes through its control points,
// the composed tables are the channel curves after the master curve, and
// the curve image holds the composed tables.
struct CurveCase {
    const char* name;
    FilterCreator create;
    std::vector<std::vector<int>> points;  // master, red, green, blue: x, y, x, y, ...
    // Lomo's curve image is at index 1 because its levels image comes first. FleetingTime's is at
    // index 0, ahead of its vignette.
    int curveImage;                        // owned image index of the curve image
};

TEST(ToneFxTables, CurvesPassThroughTheirPointsAndComposeAfterTheMaster) {
    // Points with y equal to x, shared by the channels that the look leaves close to unchanged.
    // Their composed tables then follow the master curve almost alone.
    const std::vector<int> diagonal = {22, 22, 45, 45, 84, 84, 104, 104, 120, 120, 168, 168, 216, 216};
    const CurveCase cases[] = {
        {"Lomo", CreateLomoFilter,
         {{19, 21, 38, 45, 47, 57, 76, 94, 102, 128, 128, 161, 158, 191, 173, 205, 189, 217, 210, 231},
          {28, 28, 48, 42, 66, 53, 74, 59, 86, 71, 100, 86, 111, 101, 137, 130, 160, 153, 190, 185, 225, 224, 243, 243},
          diagonal,
          diagonal},
         1},
        {"FleetingTime", CreateFleetingTimeFilter,
         {{15, 23, 31, 47, 48, 73, 63, 92, 75, 104, 93, 122, 127, 150, 144, 162, 164, 176, 191, 197, 220, 221},
          {16, 20, 23, 29, 36, 41, 56, 58, 86, 86, 100, 100, 120, 120},
          diagonal,
          {8, 14, 18, 30, 25, 39, 44, 59, 58, 70, 67, 78, 84, 93, 92, 99, 106, 111, 122, 125, 138, 138, 156, 156, 196,
           196}},
         0},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 64, 48);
        std::unique_ptr<IFilter> made(c.create(&renderer));
        auto* f = dynamic_cast<BaseCurveFilter*>(made.get());
        ASSERT_NE(nullptr, f);
        // The order must match that of the point lists: master, red, green, blue.
        const uint8_t* curves[] = {f->m_pMasterCurve, f->m_pCurveR, f->m_pCurveG, f->m_pCurveB};
        for (int k = 0; k < 4; ++k) {
            const std::vector<int>& p = c.points[static_cast<size_t>(k)];
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                // One level of tolerance at the control points themselves. The comparison with the
                // builder's table further down is exact.
                EXPECT_NEAR(p[i + 1], curves[k][p[i]], 1) << "curve " << k << " at " << p[i];
            }
            // The same list through the builder gives the same table.
            std::vector<uint8_t> bytes(p.begin(), p.end());
            uint8_t table[256];
            // The builder takes the number of points, not of bytes: the 20 numbers of Lomo's
            // master curve are 10 points.
            BuildToneCurve(static_cast<int>(bytes.size() / 2), bytes.data(), table);
            for (int i = 0; i < 256; ++i) {
                ASSERT_EQ(table[i], curves[k][i]) << "curve " << k << " entry " << i;
            }
        }
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(0, f->m_pCurve2[i]);
            EXPECT_EQ(0, f->m_pCurve3[i]);
        }
        const ImageBuffer* image = f->OwnedImages()[static_cast<size_t>(c.curveImage)];
        // The pixels are still there because this test does not call Init, which would hand them
        // to the renderer.
        ASSERT_NE(nullptr, image->pPixels);
        EXPECT_EQ(256, image->nWidth);
        EXPECT_EQ(1, image->nHeight);
        const auto* px = static_cast<const uint8_t*>(image->pPixels);
        for (int i = 0; i < 256; ++i) {
            // The master curve is applied first and its result indexes the channel curve. In Lomo,
            // level 38 goes to about 45 through the master, and green keeps 45 there, so composed
            // green at 38 is about 45. Swapping the order would give other tables wherever both
            // curves bend.
            const int m = f->m_pMasterCurve[i];
            ASSERT_EQ(f->m_pCurveR[m], f->m_pComposedR[i]);
            ASSERT_EQ(f->m_pCurveG[m], f->m_pComposedG[i]);
            ASSERT_EQ(f->m_pCurveB[m], f->m_pComposedB[i]);
            ASSERT_EQ(f->m_pComposedR[i], px[i * 4]);
            ASSERT_EQ(f->m_pComposedG[i], px[i * 4 + 1]);
            ASSERT_EQ(f->m_pComposedB[i], px[i * 4 + 2]);
            ASSERT_EQ(255, px[i * 4 + 3]);
        }
    }
}

}  // namespace
