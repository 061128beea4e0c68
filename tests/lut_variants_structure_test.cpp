// The lookup looks with a pass more (T1, lightly elegant, quietly elegant,
// filmic, passion) and the two grey-curve looks (willow, loft black and
// white), seen through a recording renderer: programs, pass records with
// their values for both YUV layouts and RGBA input, render calls, the life
// of the images, messages, and the factory's ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "PngWrite.h"
#include "filter/FilterCreators.h"
#include "filter/ShaderStore.h"
#include "filters/beauty/WillowFilter.h"
#include "filters/lut/LoftBWFilter.h"
#include "filters/lut/LookupVariants.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// What a binding's values point at.
enum class Value {
    Previous,  // (null, &render width, &render height)
    Image,     // (pixels, &width, &height) of the class's image `index`
    Float,     // the class's float `index`, holding `number` after set-up
};

// One expected binding of a pass. `index` picks an image or a float from `Fields` and means
// nothing for Previous; `number` is compared only for Float bindings.
struct BindingSpec {
    int kind;
    const char* name;
    Value value;
    int index;
    float number;
};

// These three helpers keep the class table to one line a pass. A source binding and a layer
// binding have the same kind and differ in name, so a swapped order shows up in the name check.
constexpr BindingSpec Previous() { return {BindingKind::Image, "TextureSrc", Value::Previous, 0, 0.0f}; }
constexpr BindingSpec Layer(int image) { return {BindingKind::Image, "TextureLayer", Value::Image, image, 0.0f}; }
constexpr BindingSpec Number(const char* name, int index, float value) {
    return {BindingKind::Float, name, Value::Float, index, value};
}

// The class's own fields, reached from the object.
struct Fields {
    // `images` lists the ones read from files first, in the order of `ClassCase::files`, and a
    // curve image built in memory after them. The tests rely on this when they use a file's index
    // for `images`.
    const char* const* fragSource;   // three sources
    std::vector<ImageBuffer*> images;
    std::vector<float*> floats;
};

// What the tests need to know of a look. One row drives both suites below, so a look with other
// programs, files or values needs a change here and not in the tests.
struct ClassCase {
    const char* name;
    FilterCreator create;
    std::vector<int> ids;            // the factory's ids of the class (none for T1)
    // Compared with the typeid of the created object, so the exact class has to match; a base
    // class or a sibling with the same base does not pass.
    const std::type_info* type;
    // The texts of programs 1 and 2 (program 0 is the conversion text).
    int texts[2];                    // ShaderId; 0 stands for T1's own text
    std::vector<const char*> files;  // device paths read, in order
    std::vector<std::vector<BindingSpec>> passes;  // programs 1 and 2
    // A plain function pointer, which the rows fill with lambdas that capture nothing. It may be
    // called only once the filter is known to be of the row's class, since the lambdas use the
    // cast's result without a test.
    Fields (*fields)(IFilter* filter);
};

template <typename T>
T* As(IFilter* filter) {
    // Null when the object is not a T.
    return dynamic_cast<T*>(filter);
}

// The rows are made on the first call and stay in place, so references into them hold for the
// whole run. The suite LutVariantClass picks rows by position, which ties its range at the
// instantiation to the number of rows here.
const std::vector<ClassCase>& Classes() {
    static const std::vector<ClassCase> cases = {
        {"T1", &CreateT1Filter, {}, &typeid(T1Filter), {0, Shader49}, {"/system/res/T1"},
         {{Previous(), Number("fShadows", 0, 0.1f), Number("fHighlights", 1, 0.0f)},
          {Previous(), Layer(0), Number("fIntensity", 2, 0.8f)}},
         [](IFilter* f) {
             T1Filter* t = As<T1Filter>(f);
             // The order of the floats is the order of the indices in the row above: shadows 0,
             // highlights 1, intensity 2. The first two belong to program 1 and the third to
             // program 2.
             return Fields{t->m_pFragSource, {t->m_pLookupImage}, {&t->m_fShadows, &t->m_fHighlights, &t->m_fIntensity}};
         }},
        {"LightlyElegant", &CreateLightlyElegantFilter, {63}, &typeid(LightlyElegantFilter), {Shader49, Shader04},
         {"/system/res/filter/f14-0", "/system/res/filter/f14-1"},
         {{Previous(), Layer(0), Number("fIntensity", 0, 1.0f)}, {Previous(), Layer(1), Number("fOpacity", 1, 0.4f)}},
         [](IFilter* f) {
             LightlyElegantFilter* t = As<LightlyElegantFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pLookupImage, t->m_pLayerImage}, {&t->m_fIntensity, &t->m_fOpacity}};
         }},
        {"QuietlyElegant", &CreateQuietlyElegantFilter, {8, 64}, &typeid(QuietlyElegantFilter), {Shader49, Shader18},
         {"/system/res/filter/f15"},
         {{Previous(), Layer(0), Number("fIntensity", 0, 1.0f)}, {Previous(), Layer(1)}},
         [](IFilter* f) {
             QuietlyElegantFilter* t = As<QuietlyElegantFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pLookupImage, t->m_pCurveImage}, {&t->m_fIntensity}};
         }},
        {"Filmic", &CreateFilmicFilter, {75}, &typeid(FilmicFilter), {Shader49, Shader18}, {"/system/res/filter/f20"},
         {{Previous(), Layer(0), Number("fIntensity", 0, 1.0f)}, {Previous(), Layer(1)}},
         [](IFilter* f) {
             FilmicFilter* t = As<FilmicFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pLookupImage, t->m_pCurveImage}, {&t->m_fIntensity}};
         }},
        {"Passion", &CreatePassionFilter, {73}, &typeid(PassionFilter), {Shader49, Shader28}, {"/system/res/filter/f21"},
         {{Previous(), Layer(0), Number("fIntensity", 0, 1.0f)}, {Previous(), Layer(1)}},
         [](IFilter* f) {
             PassionFilter* t = As<PassionFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pLookupImage, t->m_pCurveImage}, {&t->m_fIntensity}};
         }},
        {"Willow", &CreateWillowFilter, {52}, &typeid(WillowFilter), {Shader03, Shader48}, {},
         {{Previous()}, {Previous(), Layer(0)}},
         [](IFilter* f) {
             WillowFilter* t = As<WillowFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pCurveImage}, {}};
         }},
        {"LoftBW", &CreateLoftBWFilter, {87}, &typeid(LoftBWFilter), {Shader03, Shader48}, {},
         {{Previous()}, {Previous(), Layer(0)}},
         [](IFilter* f) {
             LoftBWFilter* t = As<LoftBWFilter>(f);
             return Fields{t->m_pFragSource, {t->m_pCurveImage}, {}};
         }},
    };
    return cases;
}

// T1's first own text comes from another store than the numbered ones, so id 0 is kept free to
// stand for it. Both branches give the shared buffer itself, which lets the tests compare pointers
// as well as text.
const char* ExpectedText(int id) { return id == 0 ? OwnShaderBuffer(OwnShadowsHighlights) : ShaderBuffer(id); }

// A lookup-sized file for every path, of a size of its own (to tell them apart).
void WriteFiles(const ScopedResourceRoot& root, const std::vector<const char*>& files) {
    int n = 0;
    for (const std::string path : files) {
        ++n;
        // The first file becomes 8 x 5 filled with 40, the second 16 x 6 filled with 80. A filter
        // that mixes up its two files is then caught by the width alone.
        const int width = 8 * n, height = 4 + n;
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, static_cast<uint8_t>(40 * n));
        // The device prefix gives way to the test's root, so /system/res/filter/f15 is written as
        // filter/f15 below it. A failing write ends only this function; the caller goes on and
        // fails later at the image checks.
        ASSERT_TRUE(WritePngRGBA(root.Root() + path.substr(std::string("/system/res").size()), width, height,
                                 rgba.data(), width * 4))
            << path;
    }
}

// The class's files, written into the resource root.
RecordedFilterOptions WithFilesOf(const ClassCase& c) {
    // The list of files is copied into the callback, so the options do not depend on the lifetime
    // of the row they were made from.
    return RecordedFilterOptions().WithRootFiles(
        [files = c.files](const ScopedResourceRoot& root) { WriteFiles(root, files); });
}

class LutVariantStructure : public ClassFormatTest<ClassCase, Classes> {
protected:
    // The order matters: typeid of a null object would throw, and the row's field lambda may run
    // only after the type has matched. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_NE(nullptr, filter);
        ASSERT_EQ(*Class().type, typeid(*filter));
        fields = Class().fields(filter.get());
    }

    // The conversion pass has a different list of bindings for each frame format, but the first is
    // the Y texture and the last two are the mirror and the factor. Counting from the end finds
    // these for both YUV layouts and for RGBA. What is compared is the address of the renderer's
    // field, so a binding to a copy would fail.
    void CheckConversion(const ProgramRecord& record) const {
        const int format = GetParam().format;
        EXPECT_EQ(ConversionBindingNames(format), BindingNames(record));
        EXPECT_EQ(ConversionBindingKinds(format), BindingKinds(record));
        const size_t n = ConversionBindingNames(format).size();
        // Must be fatal, because the indices below are taken from the expected count.
        ASSERT_EQ(n, record.vecBindings.size());
        EXPECT_EQ(&renderer.m_stTexY.nWidth, record.vecBindings[0].vecValues.at(1));
        EXPECT_EQ(&renderer.m_fMirror, record.vecBindings[n - 2].vecValues.at(0));
        EXPECT_EQ(&renderer.m_fFactor, record.vecBindings[n - 1].vecValues.at(0));
    }

    // This member has to stay first: the two references after it are bound to its parts, and
    // members are initialised in the order of declaration. The filter is already constructed, with
    // its files read, when SetUp runs.
    RecordedFilter<> h{Class().create, GetParam().format, WithFilesOf(Class())};
    RecordingRenderer& renderer = h.renderer;
    std::unique_ptr<IFilter>& filter = h.filter;
    Fields fields;
};

TEST_P(LutVariantStructure, ProgramsPassRecordsAndValues) {
    const ClassCase& c = Class();
    // Pixels and sizes before the hand-over.
    std::vector<void*> pixels;
    // Width, height and stride by value. They are copied along with the pixel pointers because
    // set-up takes the pixels out of the images, after which the bindings could no longer be
    // compared with them.
    std::vector<std::array<int, 3>> sizes;
    for (ImageBuffer* image : fields.images) {
        ASSERT_NE(nullptr, image);
        ASSERT_NE(nullptr, image->pPixels);
        pixels.push_back(image->pPixels);
        sizes.push_back({image->nWidth, image->nHeight, image->nStride});
    }
    // Only the images that come from files are checked here. For the lightly elegant look the
    // widths must be 8 and 16, in the order in which the files are listed.
    for (size_t f = 0; f < c.files.size(); ++f) {
        EXPECT_EQ(8 * static_cast<int>(f + 1), fields.images[f]->nWidth) << c.files[f];
    }

    ASSERT_EQ(0, h.InitAndSetup());
    // Programs: the conversion text, then the class's two texts, each the
    // static buffer it shares.
    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(
        renderer, {ShaderBuffer(Shader01), ExpectedText(c.texts[0]), ExpectedText(c.texts[1])},
        {fields.fragSource[0], fields.fragSource[1], fields.fragSource[2]}, 0));

    ASSERT_EQ(3u, renderer.passes.size());
    CheckConversion(renderer.passes[0]);
    // The row leaves out the conversion, so program p has its bindings in `passes[p - 1]`.
    for (size_t p = 1; p < 3; ++p) {
        SCOPED_TRACE("program " + std::to_string(p));
        const ProgramRecord& record = renderer.passes[p];
        ExpectAttributeNames(record);
        const std::vector<BindingSpec>& spec = c.passes[p - 1];
        // If one record were used again for the next pass, the bindings of the pass before would
        // still be in it and the count would be too high. For T1 the two passes have three
        // bindings each, so there the names and kinds tell.
        ASSERT_EQ(spec.size(), record.vecBindings.size()) << "a fresh record for every pass";
        for (size_t k = 0; k < spec.size(); ++k) {
            SCOPED_TRACE("binding " + std::to_string(k));
            const BindingRecord& binding = record.vecBindings[k];
            EXPECT_EQ(spec[k].kind, binding.nKind);
            EXPECT_STREQ(spec[k].name, binding.pName);
            const auto& values = binding.vecValues;
            switch (spec[k].value) {
                case Value::Previous:
                    // The wrapper is needed because a fatal failure inside a helper returns only
                    // from the helper; without it the loop would go on with a binding already
                    // known to be wrong.
                    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(binding, renderer));
                    break;
                case Value::Image: {
                    const size_t i = static_cast<size_t>(spec[k].index);
                    // The pixel pointer is the one saved before set-up, as the image's own is null
                    // by now. The image itself is passed by reference, since the binding has to
                    // point at its width and height and not at copies.
                    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(binding, pixels.at(i), *fields.images.at(i)));
                    break;
                }
                case Value::Float: {
                    // Two separate rules: the binding points at the filter's own field, so a later
                    // change of the field reaches the shader, and the field holds the look's
                    // value. Exact equality works because both sides come from the same float
                    // constant.
                    float* field = fields.floats.at(static_cast<size_t>(spec[k].index));
                    ASSERT_EQ(1u, values.size());
                    EXPECT_EQ(field, values[0]);
                    EXPECT_EQ(spec[k].number, *field);
                    break;
                }
            }
        }
    }

    // The renderer holds the images now: pixels gone, sizes kept.
    for (size_t i = 0; i < fields.images.size(); ++i) {
        EXPECT_EQ(nullptr, fields.images[i]->pPixels) << i;
        EXPECT_EQ(sizes[i][0], fields.images[i]->nWidth) << i;
        EXPECT_EQ(sizes[i][1], fields.images[i]->nHeight) << i;
        EXPECT_EQ(sizes[i][2], fields.images[i]->nStride) << i;
    }
}

// A frame first fetches its image slots and then renders. The slots are worked out from the
// recorded programs, so the same code serves the looks with one image and the one with two.
TEST_P(LutVariantStructure, FrameFetchesItsSlotsThenRendersThreePasses) {
    ASSERT_EQ(0, h.InitAndSetup());

    // The slots: every image binding after a pass's source, in program order.
    std::vector<std::pair<int, int>> slots;
    // Program 0 is left out, as its images are the planes of the frame. Binding 0 of the later
    // programs is the result of the pass before and is skipped by starting at k = 1. The lightly
    // elegant look gives {1, 1} and {2, 1}; T1 has only floats in its first own program and gives
    // just {2, 1}.
    for (int p = 1; p < 3; ++p) {
        const auto& bindings = renderer.m_vecPrograms[static_cast<size_t>(p)].vecBindings;
        for (size_t k = 1; k < bindings.size(); ++k) {
            if (bindings[k].nKind == BindingKind::Image) {
                slots.push_back({p, static_cast<int>(k)});
            }
        }
    }

    // The second round shows that a frame leaves nothing behind that changes the next one: the
    // same fetches and renders must come again. Clearing the calls first keeps the indices below
    // counting from the start of the frame.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        renderer.calls.clear();
        ASSERT_EQ(0, h.Frame());
        ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(renderer, slots, 3));
        for (int p = 0; p < 3; ++p) {
            // The renders follow the fetches, so with two slots the three renders are calls 2, 3
            // and 4.
            const RecordingRenderer::Call& call = renderer.calls[slots.size() + static_cast<size_t>(p)];
            EXPECT_EQ(p, call.program);
            // Only the first pass is handed the frame's planes and only the last the output
            // pixels. The passes between them get null and work on the renderer's own textures.
            EXPECT_EQ(p == 0 ? h.FramePlanes() : nullptr, call.source);
            EXPECT_EQ(p == 2 ? h.OutputPixels() : nullptr, call.destination);
            EXPECT_EQ(kSourcePicture, call.sourceKind);
            EXPECT_EQ(kTargetOutput, call.target);
            const auto& bindings = renderer.m_vecPrograms[static_cast<size_t>(p)].vecBindings;
            for (size_t k = 1; k < bindings.size(); ++k) {
                if (bindings[k].nKind == BindingKind::Image) {
                    // The textures of a render call leave out the pass's source, so binding k is
                    // texture k - 1. The size is checked first because the next line indexes with
                    // it. The address must be that of the binding's own texture field, which is
                    // where a fetched slot ends up.
                    ASSERT_GE(call.textures.size(), k) << "program " << p;
                    EXPECT_EQ(&bindings[k].nTexture, call.textures[k - 1]) << "program " << p;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, LutVariantStructure, ::testing::ValuesIn(LutVariantStructure::Params()),
                         LutVariantStructure::Name);

// ------------------------------------------------------- per class

class LutVariantClass : public ::testing::TestWithParam<size_t> {
protected:
    // The parameter is a position in the table, which keeps these tests to one run for each class
    // with no repeat for each frame format.
    const ClassCase& Case() const { return Classes()[GetParam()]; }
};

std::string ClassName(const ::testing::TestParamInfo<size_t>& info) { return Classes()[info.param].name; }

// The filter is fully set up first, so that a refused frame is due to its missing arguments and
// not to missing programs. The calls of the set-up are cleared, or the last check could never
// hold.
TEST_P(LutVariantClass, MissingRecordsOrPixelsRenderNothing) {
    RecordedFilter<> h(Case().create, kFormatSemiPlanar, WithFilesOf(Case()).WithSize(16, 16));
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    EXPECT_TRUE(h.renderer.calls.empty()) << "nothing fetched or rendered";
}

// Each file that cannot be read is logged once at construction, in reading
// order, with readPNG's code; the filter still goes through every step.
TEST_P(LutVariantClass, UnreadableFilesAreLoggedInOrderAndTheFilterStillWorks) {
    const ClassCase& c = Case();
    const size_t n = c.files.size();
    // Each file in turn as a broken file (decoding error, 4), the others
    // missing (1); then all missing.
    for (size_t broken = 0; broken <= n; ++broken) {
        // The loop runs one past the last file, and that round matches no file, so all are
        // missing. With two files the expected codes are 4, 1, then 1, 4, then 1, 1. A look
        // without files gets a single round with no message expected.
        SCOPED_TRACE(broken < n ? std::string("broken ") + c.files[broken] : std::string("all missing"));
        // Must exist before the filter is made, because the files are read and the messages
        // written in its constructor.
        LogCapture log;
        RecordedFilter<> h(c.create, kFormatPlanar,
                           RecordedFilterOptions().WithSize(16, 16).WithRootFiles([&](const ScopedResourceRoot& root) {
                               if (broken < n) {
                                   const std::string path = c.files[broken];
                                   // Opened under the resource root with the device prefix cut
                                   // off. The file exists but is no PNG, which is what separates a
                                   // decoding error from a missing file.
                                   FILE* file = std::fopen(
                                       (root.Root() + path.substr(std::string("/system/res").size())).c_str(), "wb");
                                   ASSERT_NE(nullptr, file);
                                   std::fputs("not a picture", file);
                                   std::fclose(file);
                               }
                           }));
        ASSERT_NE(nullptr, h.filter);
        IFilter* filter = h.filter.get();
        std::vector<std::string> expected;
        for (size_t f = 0; f < n; ++f) {
            expected.push_back(std::string("quorix, readPNG error, nError = ") + (f == broken ? "4" : "1") + ".");
        }
        std::vector<std::string> logged;
        for (const LogLine& line : log.Lines()) {
            EXPECT_EQ(6, line.priority);
            EXPECT_EQ("olpoCameraFilterThumbnail", line.tag);
            logged.push_back(line.message);
        }
        // Comparing the whole lists checks the number of messages and their order at once; a file
        // tried twice would fail here.
        EXPECT_EQ(expected, logged);

        const Fields fields = c.fields(filter);
        // Stops at the number of files: a curve image behind them is built in memory and has its
        // pixels in spite of the missing files.
        for (size_t f = 0; f < n; ++f) {
            EXPECT_EQ(nullptr, fields.images[f]->pPixels);
            EXPECT_EQ(0, fields.images[f]->nWidth);
        }
        // From here on the log must stay empty, so an unread file is reported at construction and
        // not again by set-up, a frame or the release.
        log.Clear();
        EXPECT_EQ(0, filter->Init());
        FilterSetup setup{};
        EXPECT_EQ(0, filter->SetupPasses(&setup));
        EXPECT_EQ(0, h.Frame());
        // The look still runs its three passes with an empty image; a file that could not be read
        // does not shorten the chain.
        EXPECT_EQ(3, h.renderer.CountOps("Render"));
        EXPECT_EQ(0, filter->Release());
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The skeleton's steps and their messages, with the class's wording for a
// failing program creation.
TEST_P(LutVariantClass, FailingStepsReturnTheirCodesWithTheirMessages) {
    struct Step {
        const char* op;
        bool init;  // Init (else Release)
        int code;
        const char* message;
        // Ends with the failing call itself. This proves that Init and Release stop at the first
        // failure: with CreateProgram failing, CreateTempTex must not be in the list.
        std::vector<std::string> ops;  // the renderer calls made
    };
    const std::vector<Step> steps = {
        {"InitBuffer", true, 1, "quorix, GLBuffer failed to init.", {"InitBuffer"}},
        {"CreateProgram", true, 2, "quorix, Program failed to Creatation.", {"InitBuffer", "CreateProgram"}},
        {"CreateTempTex", true, 3, "quorix, TempTex failed to Creatation.",
         {"InitBuffer", "CreateProgram", "CreateTempTex"}},
        {"DestroyProgram", false, 1, "quorix, DestroyProgram is failed.", {"DestroyProgram"}},
        {"DestroyTempTex", false, 2, "quorix, DestroyTempTex is failed.", {"DestroyProgram", "DestroyTempTex"}},
        {"FreeBuffer", false, 3, "quorix, GLBuffer failed to free.",
         {"DestroyProgram", "DestroyTempTex", "FreeBuffer"}},
    };
    // Lives outside the loop so that every filter made in it finds its files.
    ScopedResourceRoot root;
    WriteFiles(root, Case().files);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.op);
        // Declared before the filter, so the filter is destroyed first and the renderer it was
        // given still exists at that moment.
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 16, 16);
        renderer.m_bCreateBuffers = 0;  // the filter makes and frees the buffers
        std::unique_ptr<IFilter> filter(Case().create(&renderer));
        renderer.SetResult(step.op, 1);
        // The steps of Release need a filter whose Init went through. The failure is already set
        // at this point, which does no harm, as Init makes none of the three calls that fail here.
        if (!step.init) {
            ASSERT_EQ(0, filter->Init());
            // Drops the calls of Init, so that the list compared below holds those of Release
            // alone.
            renderer.calls.clear();
        }
        // Opened after construction and any needed Init, so the single message counted below can
        // only come from the failing step.
        LogCapture log;
        EXPECT_EQ(step.code, step.init ? filter->Init() : filter->Release());
        ASSERT_EQ(1u, log.Lines().size());
        EXPECT_EQ(step.message, log.Lines()[0].message);
        EXPECT_EQ(6, log.Lines()[0].priority);
        EXPECT_EQ(step.ops, renderer.Ops());
    }
    // With the renderer's own buffers neither buffer step is taken.
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    renderer.m_bCreateBuffers = 1;
    std::unique_ptr<IFilter> filter(Case().create(&renderer));
    EXPECT_EQ(0, filter->Init());
    EXPECT_EQ(0, filter->Release());
    const std::vector<std::string> ops = {"CreateProgram", "CreateTempTex", "DestroyProgram", "DestroyTempTex"};
    EXPECT_EQ(ops, renderer.Ops());
    // Calls 1 and 3 are CreateTempTex and DestroyTempTex; both must be passed a count of 0.
    EXPECT_EQ(0, renderer.calls[1].count);
    EXPECT_EQ(0, renderer.calls[3].count);
}

TEST_P(LutVariantClass, TheFactoryGivesTheClassForItsIdsOnly) {
    const ClassCase& c = Case();
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    LogCapture quiet;
    // Walks the whole range and not just the row's ids, so an id that wrongly leads to this class
    // is found too. T1 has no ids, so for it no number may give a T1Filter. Each number has to
    // give some filter, whether or not a look belongs to it.
    for (int id = 0; id <= 110; ++id) {
        std::unique_ptr<IFilter> created(CreateFilter(id, &renderer));
        ASSERT_NE(nullptr, created) << id;
        const bool mine = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
        EXPECT_EQ(mine, typeid(*created) == *c.type) << "id " << id;
    }
}

// The upper bound is exclusive, and 7 is the number of rows in Classes(). A row added there is not
// run by this suite until the bound grows with it.
INSTANTIATE_TEST_SUITE_P(Classes, LutVariantClass, ::testing::Range<size_t>(0, 7), ClassName);

// ------------------------------------------------------ shared texts

TEST(LutVariantTexts, ConstructionsShareTheTextBuffersAndKeepTheirOwnImages) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    LogCapture log;
    std::unique_ptr<LoftBWFilter> loft(dynamic_cast<LoftBWFilter*>(CreateLoftBWFilter(&renderer)));
    ASSERT_NE(nullptr, loft);
    // Copies of the text, taken before the second filter exists. Both filters point at the same
    // buffers, so comparing only the pointers could not show whether the second construction
    // changed what is in them.
    const std::string grey = loft->m_pFragSource[1];
    const std::string curve = loft->m_pFragSource[2];
    std::unique_ptr<WillowFilter> willow(dynamic_cast<WillowFilter*>(CreateWillowFilter(&renderer)));
    ASSERT_NE(nullptr, willow);
    EXPECT_TRUE(log.Lines().empty()) << "no file is read";
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(loft->m_pFragSource[p], willow->m_pFragSource[p]) << p;
    }
    EXPECT_EQ(grey, willow->m_pFragSource[1]);
    EXPECT_EQ(curve, willow->m_pFragSource[2]);
    ASSERT_NE(loft->m_pCurveImage, willow->m_pCurveImage);
    // Both filters are alive here, so an image shared between them would show the curve of the one
    // built last.
    const auto* l = static_cast<const uint8_t*>(loft->m_pCurveImage->pPixels);
    const auto* w = static_cast<const uint8_t*>(willow->m_pCurveImage->pPixels);
    ASSERT_NE(nullptr, l);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(0, l[0]);
    EXPECT_EQ(28, w[0]);
    // Level 128 starts at byte 512, four bytes to a pixel with red first. The red values 155 and
    // 194 are those of the two curve tables at 128.
    EXPECT_EQ(155, l[128 * 4]);
    EXPECT_EQ(194, w[128 * 4]);
}

}  // namespace
