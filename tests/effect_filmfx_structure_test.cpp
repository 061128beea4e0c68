// The film and print looks seen through a recording renderer: programs,
// pass records with their bindings and values for both YUV layouts and
// RGBA, the render calls of a frame with their texture slots, and the
// Init / Release sequences with their messages.  One table of the five
// classes drives every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderStore.h"
#include "filters/effect/FilmLooks.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// Checks five filter classes by what they ask of a renderer that records calls instead of drawing.
// A ClassCase row holds the expected programs, bindings, render calls and image heights of one
// class, and Harness builds that class's filter on the recorder. Set-up fills the recorded
// programs and passes, and a frame then adds slot and render calls, so tests that look at a frame
// or a release alone clear the call list first. Pointers such as the frame planes or t0 exist only
// once a Harness does, so the table names them symbolically and the tests resolve them when
// comparing.
constexpr int kW = 64;
constexpr int kH = 48;

// What one binding after the input pass holds.
struct ExpectedBinding {
    // The kind decides which of the other fields count: Previous uses just the name, Image also
    // the index, and the two float kinds the value list.
    enum Kind { Previous, Image, Float, FloatArray } kind;
    const char* name;
    int image = -1;               // Image: index into the class's images
    std::vector<float> values{};  // Float: one value; FloatArray: the values (count = size)
};

ExpectedBinding Prev(const char* name) { return {ExpectedBinding::Previous, name}; }
ExpectedBinding Img(const char* name, int image) { return {ExpectedBinding::Image, name, image}; }
// The single value still goes into the list, where the binding test reads it as values[0]; the -1
// only fills the image field that this kind leaves unread.
ExpectedBinding Flt(const char* name, float v) { return {ExpectedBinding::Float, name, -1, {v}}; }
ExpectedBinding Arr(const char* name, std::vector<float> v) {
    return {ExpectedBinding::FloatArray, name, -1, std::move(v)};
}

// A render call.  Sources, destinations and texture entries are named.
enum Where { None, Frame, T0, Out };
struct Slot {
    int program, binding;  // binding -1: t0
};
// In the table, sourceKind 1 goes together with source T0 and target 1 with destination T0; the
// other calls have 0 in both. A new row that draws into or out of t0 has to set the matching
// number as well as the name.
struct ExpectedCall {
    int program;
    Where source;
    Where destination;
    int sourceKind, target;
    std::vector<Slot> textures;  // entries read by the renderer (Image bindings after unit 0)
};

struct ClassCase {
    const char* name;
    FilterCreator create;
    // Each id listed here must make the same class through CreateFilter, so an alias such as 74
    // beside 15 belongs in the same row.
    std::vector<int> ids;
    // One entry per pass, in drawing order. The position in this list is the program number that
    // the Slot and ExpectedCall entries refer to.
    std::vector<int> programs;
    // The count expected at both CreateTempTex and DestroyTempTex. With 0, as for Time and Blues,
    // both calls are still expected, with a count of 0.
    int tempTextures;
    bool freesBuffers;
    // The input pass is left out because its bindings depend on the frame format, so pass p is
    // found at passes[p - 1]: Film has five programs and four lists here.
    std::vector<std::vector<ExpectedBinding>> passes;  // passes 1 .. n-1
    std::vector<Slot> slotsTaken;                  // GetBindingSlot calls before the first render
    std::vector<ExpectedCall> calls;
    std::vector<int> imageHeights;  // the class's images in its field order
};

// The images of a class, in the order the class table below names them.
std::vector<const ImageBuffer*> ImagesOf(IFilter* f) {
    if (auto* a = dynamic_cast<AestheticismFilter*>(f)) {
        return {a->m_pCurveImage};
    }
    if (auto* c = dynamic_cast<FilmChainFilter*>(f)) {
        // The ramp comes first, so image index 0 in a film row is the ramp and index 1 the curve.
        // This order has to agree with the Img indices and with imageHeights.
        return {c->m_pRampImage, c->m_pCurveImage};
    }
    if (auto* p = dynamic_cast<PrintCurveFilter*>(f)) {
        return {p->m_pCurveImage};
    }
    // A class unknown to the casts yields an empty list, which the binding test catches when it
    // compares the count with imageHeights before indexing.
    return {};
}

std::vector<ClassCase> Classes() {
    const std::vector<ExpectedBinding> adjust = {Prev("TextureSrc"), Flt("fSaturation", 0.9f), Flt("fContrast", 1.0f),
                                             Flt("fBrightness", 0.025f)};
    // Both samplers take the previous result, so the picture is layered with itself. In the call
    // list this shows as program 2 having T0 as its source and, through {2, -1}, t0 again as its
    // extra texture.
    const std::vector<ExpectedBinding> self = {Prev("TextureSrc"), Prev("TextureLayer"), Flt("fOpacity", 1.0f)};
    const std::vector<ExpectedBinding> ramp = {Prev("TextureSrc"), Img("TextureLayer", 0)};
    const std::vector<ExpectedBinding> curve = {Prev("TextureSrc"), Img("TextureLayer", 1)};
    const std::vector<ExpectedBinding> printCurve = {Prev("TextureSrc"), Img("TextureLayer", 0)};
    // Trace for Film: program 0 reads the frame, 1 draws into t0, 2 draws from t0, and 3 and 4
    // each read their own image through binding 1. Only the last call names the output pixels.
    const std::vector<ExpectedCall> filmCalls = {
        {0, Frame, None, 0, 0, {}},       {1, None, T0, 0, 1, {}},          {2, T0, None, 1, 0, {{0, -1}}},
        {3, None, None, 0, 0, {{3, 1}}},  {4, None, Out, 0, 0, {{4, 1}}},
    };
    std::vector<ExpectedCall> bwCalls = filmCalls;
    // The curve pass is no longer the last one here, so the output moves from it to the added
    // program 5. Without this line two calls would be expected to write the output.
    bwCalls[4].destination = None;
    bwCalls.push_back({5, None, Out, 0, 0, {}});
    const std::vector<ExpectedCall> printCalls = {{0, Frame, None, 0, 0, {}}, {1, None, Out, 0, 0, {{1, 1}}}};
    // Values follow the field order of ClassCase. In the Aestheticism row, for example, slot {2,
    // 1} means program 2, binding 1, which is the TextureLayer image in the second pass list,
    // since the lists start at pass 1.
    return {
        {"Aestheticism",
         CreateAestheticismFilter,
         {10},
         {Shader01, Shader20, Shader18, Shader02},
         1,
         true,
         {{Prev("TextureSrc"), Arr("fColor", {0.024f, 0.071f, 0.196f, 1.0f}), Flt("fOpacity", 0.8f)},
          {Prev("TextureSrc"), Img("TextureLayer", 0)},
          {Prev("TextureSrc"), Prev("TextureLayer"), Flt("fOpacity", 0.4f)}},
         {{2, 1}},
         {{0, Frame, None, 0, 0, {}},
          {1, None, None, 0, 0, {}},
          {2, None, T0, 0, 1, {{2, 1}}},
          {3, T0, Out, 1, 0, {{0, -1}}}},
         {1}},
        {"Film",
         CreateFilmFilter,
         {15, 74},
         {Shader01, Shader11, Shader04, Shader28, Shader18},
         1,
         true,
         {adjust, self, ramp, curve},
         {{3, 1}, {4, 1}},
         filmCalls,
         {1, 1}},
        {"BWFilm",
         CreateBWFilmFilter,
         {31, 76},
         {Shader01, Shader11, Shader04, Shader28, Shader18, Shader03},
         1,
         true,
         {adjust, self, ramp, curve, {Prev("TextureSrc")}},
         {{3, 1}, {4, 1}},
         bwCalls,
         {1, 1}},
        {"Time", CreateTimeFilter, {16}, {Shader01, Shader18}, 0, false, {printCurve}, {{1, 1}}, printCalls, {1}},
        {"Blues", CreateBluesFilter, {17, 83}, {Shader01, Shader18}, 0, true, {printCurve}, {{1, 1}}, printCalls, {2}},
    };
}

const std::vector<ClassCase>& AllClasses() {
    // Built at the first call and kept until the program ends, so the references that the fixtures
    // hand out stay valid.
    static const std::vector<ClassCase> classes = Classes();
    return classes;
}

// With createBuffers at its default of 1 the renderer owns the buffers. Pass 0 to make the filter
// call InitBuffer itself, and FreeBuffer where its class does so.
struct Harness : RecordedFilter<> {
    Harness(const ClassCase& c, int format, uint8_t createBuffers = 1)
        : RecordedFilter(c.create, format, RecordedFilterOptions().WithSize(kW, kH).WithCreateBuffers(createBuffers)) {}
};

// The format number is part of the name because a class runs once per format and googletest needs
// a distinct name for each instance.
std::string ParamName(const ::testing::TestParamInfo<ClassFormat>& info) {
    return std::string(AllClasses()[info.param.index].name) + "_Format" + std::to_string(info.param.format);
}

class FilmFxStructure : public ClassFormatTest<ClassCase, AllClasses> {};

TEST_P(FilmFxStructure, ProgramsAreTheStoredTextsInPassOrder) {
    Harness h(Class(), GetParam().format);
    ASSERT_EQ(0, h.InitAndSetup());
    const std::vector<int>& ids = Class().programs;
    // Must be fatal, since the loop below indexes both lists with the same k.
    ASSERT_EQ(ids.size(), h.renderer.programTexts.size());
    for (size_t k = 0; k < ids.size(); ++k) {
        EXPECT_EQ(std::string(UnscrambleShader(ids[k])), h.renderer.programTexts[k]) << "program " << k;
    }
    // Exactly one call is required even for the classes that want no temporary texture; the loop
    // below then checks the count it was given.
    EXPECT_EQ(1, h.renderer.CountOps("CreateTempTex"));
    for (const auto& call : h.renderer.calls) {
        if (call.op == "CreateTempTex") {
            EXPECT_EQ(Class().tempTextures, call.count);
        }
        if (call.op == "CreateProgram") {
            EXPECT_EQ(static_cast<int>(ids.size()), call.count);
        }
    }
}

TEST_P(FilmFxStructure, PassRecordsBindTheirValues) {
    const ClassCase& c = Class();
    const int format = GetParam().format;
    Harness h(c, format);
    const std::vector<const ImageBuffer*> images = ImagesOf(h.filter.get());
    ASSERT_EQ(c.imageHeights.size(), images.size());
    // The pixel addresses are saved before set-up, because set-up hands the pixels over and clears
    // pPixels in the filter's images. Read afterwards, they would be null and could not be matched
    // with the bindings.
    std::vector<void*> pixels;
    for (const ImageBuffer* image : images) {
        pixels.push_back(image->pPixels);
    }
    ASSERT_EQ(0, h.InitAndSetup());
    const std::vector<ProgramRecord>& passes = h.renderer.passes;
    ASSERT_EQ(c.programs.size(), passes.size());
    for (const ProgramRecord& p : passes) {
        ExpectAttributeNames(p);
    }
    // The input pass per layout.
    EXPECT_EQ(ConversionBindingNames(format), BindingNames(passes[0]));
    EXPECT_EQ(ConversionBindingKinds(format), BindingKinds(passes[0]));

    // Starts at 1 because pass 0 was checked by format above. The ASSERT on the pass count keeps
    // passes[p - 1] within the table.
    for (size_t p = 1; p < passes.size(); ++p) {
        const std::vector<ExpectedBinding>& want = c.passes[p - 1];
        const std::vector<BindingRecord>& got = passes[p].vecBindings;
        ASSERT_EQ(want.size(), got.size()) << "pass " << p;
        for (size_t k = 0; k < want.size(); ++k) {
            const ExpectedBinding& s = want[k];
            const BindingRecord& b = got[k];
            SCOPED_TRACE("pass " + std::to_string(p) + " binding " + s.name);
            EXPECT_STREQ(s.name, b.pName);
            switch (s.kind) {
                case ExpectedBinding::Previous:
                    // A fatal failure inside a helper only leaves the helper, so the wrapper is
                    // needed to stop this test too.
                    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(b, h.renderer));
                    break;
                case ExpectedBinding::Image: {
                    const ImageBuffer* image = images[static_cast<size_t>(s.image)];
                    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(b, pixels[static_cast<size_t>(s.image)], *image));
                    EXPECT_NE(nullptr, b.vecValues[0]);
                    // An image binding carries three pointers: to the pixels, the width and the
                    // height. The width is 256 in each class, while the height differs: 2 for
                    // Blues and 1 for the others.
                    EXPECT_EQ(256, *static_cast<const int*>(b.vecValues[1]));
                    EXPECT_EQ(c.imageHeights[static_cast<size_t>(s.image)], *static_cast<const int*>(b.vecValues[2]));
                    break;
                }
                case ExpectedBinding::Float:
                    EXPECT_EQ(BindingKind::Float, b.nKind);
                    ASSERT_EQ(1u, b.vecValues.size());
                    // Compared without tolerance, so a filter has to bind the very float of the
                    // table, such as 0.9f for fSaturation, and not a value that is merely close.
                    EXPECT_EQ(s.values[0], *static_cast<const float*>(b.vecValues[0]));
                    break;
                case ExpectedBinding::FloatArray:
                    ASSERT_NO_FATAL_FAILURE(ExpectFloatArray(b, s.values));
                    break;
            }
        }
    }
}

TEST_P(FilmFxStructure, FrameRendersEveryPassWithItsTextures) {
    const ClassCase& c = Class();
    Harness h(c, GetParam().format);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());
    // A copy, so the expected sequence cannot change under the loops when the harness is asked for
    // further things.
    const auto calls = h.renderer.calls;
    // Textures are matched by the address of their entry and not by the id stored there. Time and
    // Blues have no entry, so t0 is null for them, and their rows do not name T0.
    GLuint* t0 = h.renderer.m_vecTempTextures.empty() ? nullptr : &h.renderer.m_vecTempTextures[0];

    // The slots are taken before the first pass.
    size_t i = 0;
    // The index i runs on into the next loop, so the slot calls must come first and in table
    // order. A slot taken later would turn up among the renders and fail there.
    for (const Slot& s : c.slotsTaken) {
        ASSERT_LT(i, calls.size());
        EXPECT_EQ("GetBindingSlot", calls[i].op);
        EXPECT_EQ(s.program, calls[i].program);
        EXPECT_EQ(s.binding, calls[i].binding);
        ++i;
    }
    std::vector<RecordingRenderer::Call> renders;
    for (; i < calls.size(); ++i) {
        EXPECT_EQ("Render", calls[i].op) << "call " << i;
        renders.push_back(calls[i]);
    }
    ASSERT_EQ(c.calls.size(), renders.size());
    auto where = [&](Where w) -> const void* {
        switch (w) {
            case Frame: return h.FramePlanes();
            case T0: return t0;
            case Out: return h.OutputPixels();
            // None stands for a null pointer: the call was given no explicit source or
            // destination.
            default: return nullptr;
        }
    };
    for (size_t k = 0; k < renders.size(); ++k) {
        const ExpectedCall& s = c.calls[k];
        const auto& r = renders[k];
        SCOPED_TRACE("render " + std::to_string(k));
        EXPECT_EQ(s.program, r.program);
        EXPECT_EQ(where(s.source), r.source);
        EXPECT_EQ(where(s.destination), r.destination);
        EXPECT_EQ(s.sourceKind, r.sourceKind);
        EXPECT_EQ(s.target, r.target);
        // Entries the renderer reads (Image bindings after unit 0).
        std::vector<GLuint*> read;
        for (GLuint* t : r.textures) {
            if (t != nullptr) {
                read.push_back(t);
            }
        }
        ASSERT_EQ(s.textures.size(), read.size());
        for (size_t e = 0; e < s.textures.size(); ++e) {
            // Binding -1 selects t0; otherwise the harness looks up the slot by program and
            // binding. For Film's third call {3, 1} gives the slot of the ramp image.
            const GLuint* expected =
                s.textures[e].binding < 0 ? t0
                                          : h.BindingSlot(static_cast<size_t>(s.textures[e].program),
                                                          static_cast<size_t>(s.textures[e].binding));
            EXPECT_EQ(expected, read[e]) << "entry " << e;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmFxStructure, ::testing::ValuesIn(FilmFxStructure::Params()), ParamName);

// ------------------------------------------------ per class, one layout

class FilmFxLifecycle : public ::testing::TestWithParam<size_t> {
protected:
    const ClassCase& Class() const { return AllClasses()[GetParam()]; }
};

std::string ClassName(const ::testing::TestParamInfo<size_t>& info) { return AllClasses()[info.param].name; }

TEST_P(FilmFxLifecycle, FactoryIdsGiveTheClass) {
    for (int id : Class().ids) {
        RecordingRenderer renderer;
        std::unique_ptr<IFilter> viaId(CreateFilter(id, &renderer));
        std::unique_ptr<IFilter> direct(Class().create(&renderer));
        ASSERT_NE(nullptr, viaId);
        // Compares the dynamic types of the objects, so Film and BWFilm count as different
        // although both can be cast to FilmChainFilter. The null check above is needed, since
        // typeid on a dereferenced null pointer throws.
        EXPECT_EQ(typeid(*direct), typeid(*viaId)) << "id " << id;
    }
}

TEST_P(FilmFxLifecycle, InitFailuresLogTheirMessages) {
    for (const SkeletonStep& s : SkeletonSteps()) {
        if (s.inRelease) {
            continue;
        }
        // Each step gets a fresh filter with flag 0, since InitBuffer is called only then and its
        // failure could not be provoked otherwise.
        Harness h(Class(), kFormatSemiPlanar, 0);
        h.renderer.SetResult(s.op, 1);
        LogCapture log;
        EXPECT_EQ(s.code, h.filter->Init()) << s.op;
        EXPECT_EQ(1, log.Count(s.message, kLogError)) << s.op;
        // Together with the count above, this requires the step's own message to be the single
        // line logged, so a failed Init must stop without reporting further errors.
        EXPECT_EQ(1u, log.Lines().size()) << s.op;
    }
    // With the renderer's own buffers InitBuffer is not called.
    Harness h(Class(), kFormatSemiPlanar, 1);
    EXPECT_EQ(0, h.filter->Init());
    EXPECT_EQ(0, h.renderer.CountOps("InitBuffer"));
}

TEST_P(FilmFxLifecycle, ReleaseFreesBuffersOnlyWhereTheClassDoes) {
    const ClassCase& c = Class();
    {
        Harness h(c, kFormatSemiPlanar, 0);
        ASSERT_EQ(0, h.InitAndSetup());
        EXPECT_EQ(1, h.renderer.CountOps("InitBuffer"));
        // Drops the calls of Init and set-up, so the list compared below is Release alone, in
        // order.
        h.renderer.calls.clear();
        EXPECT_EQ(0, h.filter->Release());
        const std::vector<std::string> expected =
            c.freesBuffers ? std::vector<std::string>{"DestroyProgram", "DestroyTempTex", "FreeBuffer"}
                           : std::vector<std::string>{"DestroyProgram", "DestroyTempTex"};
        EXPECT_EQ(expected, h.renderer.Ops());
        for (const auto& call : h.renderer.calls) {
            if (call.op == "DestroyTempTex") {
                EXPECT_EQ(c.tempTextures, call.count);
            }
        }
    }
    {
        // The renderer's own buffers stay.
        Harness h(c, kFormatSemiPlanar, 1);
        ASSERT_EQ(0, h.InitAndSetup());
        EXPECT_EQ(0, h.filter->Release());
        EXPECT_EQ(0, h.renderer.CountOps("FreeBuffer"));
    }
    for (const SkeletonStep& s : SkeletonSteps()) {
        if (!s.inRelease) {
            continue;
        }
        Harness h(c, kFormatSemiPlanar, 0);
        ASSERT_EQ(0, h.InitAndSetup());
        // Set only after set-up succeeded, so that Release is the first to meet the failure.
        h.renderer.SetResult(s.op, 1);
        LogCapture log;
        // Code 3 belongs to the step a class skips when it does not free buffers. For Time the
        // failing call is then not made, so Release must return 0 and log nothing, while Film must
        // return 3 with one message.
        const int expectedCode = (s.code == 3 && !c.freesBuffers) ? 0 : s.code;
        EXPECT_EQ(expectedCode, h.filter->Release()) << s.op;
        EXPECT_EQ(expectedCode != 0 ? 1 : 0, log.Count(s.message, kLogError)) << s.op;
    }
}

TEST_P(FilmFxLifecycle, MissingRecordsRenderNothing) {
    Harness h(Class(), kFormatSemiPlanar);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    EXPECT_EQ(0, h.renderer.CountOps("Render"));
    // After the refused frames a complete one must still draw. The count is exact because the list
    // held no Render before it: 5 for Film, 6 for BWFilm, 2 for Time.
    EXPECT_EQ(0, h.Frame());
    EXPECT_EQ(static_cast<int>(Class().calls.size()), h.renderer.CountOps("Render"));
}

// The upper bound is exclusive and has to equal the number of rows in Classes(): a sixth class
// would go untested here until the 5 is raised.
INSTANTIATE_TEST_SUITE_P(Classes, FilmFxLifecycle, ::testing::Range<size_t>(0, 5), ClassName);

}  // namespace
