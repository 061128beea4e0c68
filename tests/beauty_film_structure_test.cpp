// The two film emulations seen through a recording renderer: programs, pass
// records with their uniform values, render calls of a frame, the life of
// the curve image, failure messages and the filter ids that build them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "filter/ShaderStore.h"
#include "filters/beauty/C1FilmFilter.h"
#include "filters/beauty/HBFilmFilter.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// One uniform of the film pass as it must reach the renderer.
struct Uniform {
    // A BindingKind value. It decides whether the test reads the bound memory as int or float, and
    // whether a count pointer must follow the value pointer.
    int kind;
    const char* name;
    std::vector<double> values;  // the value, or the array elements
};

// What one film class is expected to hand to the renderer. The tests are written once and take
// every difference between the two classes from this table, so a change of a filter's programs or
// uniforms needs the matching change here.
struct FilmClass {
    const char* name;
    int ids[2];
    FilterCreator create;
    int programs[3];   // stored programs in program order
    int curvePass;     // program index of the curve pass
    int filmPass;      // program index of the film pass
    // Compared position by position, so the order must be the order in which the filter adds its
    // bindings, not just the same set.
    std::vector<Uniform> film;  // film-pass bindings after "TextureSrc"
};

// Here the film pass comes before the curve: conversion 0, film 1, curve 2. The curve pass is
// therefore the one that writes the output.
const FilmClass kHB = {"HBFilm",
                       {34, 71},
                       &CreateHBFilmFilter,
                       {Shader01, Shader44, Shader18},
                       2,
                       1,
                       {{BindingKind::Float, "fSoftLightOpacity", {0.6}},
                        {BindingKind::Float, "fScreenOpacity", {0.2}},
                        {BindingKind::Float, "fSaturation", {0.8}},
                        {BindingKind::Float, "fContrast", {1.0}},
                        {BindingKind::Float, "fBrightness", {0.0}},
                        {BindingKind::IntArray, "nColorType", {1, 5}},
                        {BindingKind::FloatArray, "fCMYKAdjust", {0.0, 0.0, 0.0, -0.7}}}};

// The other order: the curve is applied first and the film pass writes the output. The arrays also
// come before the only scalar, and a single colour range is selected, so the bound count must be
// 1.
const FilmClass kC1 = {"C1Film",
                       {35, 70},
                       &CreateC1FilmFilter,
                       {Shader01, Shader18, Shader45},
                       1,
                       2,
                       {{BindingKind::IntArray, "nColorType", {1}},
                        {BindingKind::FloatArray, "fCMYKAdjust", {-1.0, -0.2, -0.2, 0.0}},
                        {BindingKind::Float, "fScreenOpacity", {0.4}}}};

// ClassFormat::index points into this array, both for the fixture and for the test names.
const FilmClass* const kClasses[] = {&kHB, &kC1};

// Tries each concrete class in turn, since the image is a member of the classes and not reachable
// through IFilter. A null filter or one of another type gives null, which the callers assert
// against.
ImageBuffer* CurveImageOf(IFilter* filter) {
    if (auto* hb = dynamic_cast<HBFilmFilter*>(filter)) {
        return hb->m_pCurveImage;
    }
    if (auto* c1 = dynamic_cast<C1FilmFilter*>(filter)) {
        return c1->m_pCurveImage;
    }
    return nullptr;
}

const char* const* FragSourcesOf(IFilter* filter) {
    if (auto* hb = dynamic_cast<HBFilmFilter*>(filter)) {
        return hb->m_pFragSource;
    }
    if (auto* c1 = dynamic_cast<C1FilmFilter*>(filter)) {
        return c1->m_pFragSource;
    }
    return nullptr;
}

std::string CaseName(const ::testing::TestParamInfo<ClassFormat>& info) {
    return std::string(kClasses[info.param.index]->name) + FormatName(info.param.format);
}

class FilmStructure : public ::testing::TestWithParam<ClassFormat> {
protected:
    // A fatal failure here keeps the test body from running, so the bodies may use the filter and
    // its curve image without checking again.
    void SetUp() override {
        ASSERT_NE(nullptr, filter);
        ASSERT_NE(nullptr, CurveImageOf(filter.get()));
    }

    const FilmClass& Film() const { return *kClasses[GetParam().index]; }

    void InitAndSetUp() { ASSERT_EQ(0, h.InitAndSetup()); }

    // Must stay declared before the two references below, which bind to its members. Its
    // initialiser calls Film(), which works this early because it depends on the test parameter
    // alone.
    RecordedFilter<> h{Film().create, GetParam().format, RecordedFilterOptions().WithSize(kWidth, kHeight)};
    RecordingRenderer& renderer = h.renderer;
    std::unique_ptr<IFilter>& filter = h.filter;
};

TEST_P(FilmStructure, ProgramsAndPassRecords) {
    const FilmClass& film = Film();
    ImageBuffer* curve = CurveImageOf(filter.get());
    // Taken before setup, because setup leaves pPixels null. The saved address is what the curve
    // binding is compared with later.
    void* curvePixels = curve->pPixels;
    ASSERT_NE(nullptr, curvePixels);
    InitAndSetUp();

    const char* const* sources = FragSourcesOf(filter.get());
    ASSERT_NE(nullptr, sources);
    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(renderer,
                                             ShaderTexts({film.programs[0], film.programs[1], film.programs[2]}),
                                             {sources[0], sources[1], sources[2]}, 0));

    // One record per program, each with its own bindings only.
    ASSERT_EQ(3u, renderer.passes.size());
    for (const ProgramRecord& record : renderer.passes) {
        ExpectAttributeNames(record);
    }

    const ProgramRecord& conversion = renderer.passes[0];
    EXPECT_EQ(ConversionBindingNames(GetParam().format), BindingNames(conversion));
    EXPECT_EQ(ConversionBindingKinds(GetParam().format), BindingKinds(conversion));
    ASSERT_EQ(ConversionBindingNames(GetParam().format).size(), conversion.vecBindings.size());
    // Mirror and factor are the last two conversion bindings, after those that depend on the
    // format. They are compared by address: the records must point at the renderer's own fields,
    // not at copies with equal values.
    const size_t n = conversion.vecBindings.size() - 2;
    EXPECT_STREQ("mirror", conversion.vecBindings[n].pName);
    EXPECT_EQ(&renderer.m_fMirror, conversion.vecBindings[n].vecValues.at(0));
    EXPECT_STREQ("factor", conversion.vecBindings[n + 1].pName);
    EXPECT_EQ(&renderer.m_fFactor, conversion.vecBindings[n + 1].vecValues.at(0));

    const ProgramRecord& curvePass = renderer.passes[static_cast<size_t>(film.curvePass)];
    ASSERT_EQ(2u, curvePass.vecBindings.size());
    EXPECT_STREQ("TextureSrc", curvePass.vecBindings[0].pName);
    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(curvePass.vecBindings[0], renderer));
    EXPECT_STREQ("TextureLayer", curvePass.vecBindings[1].pName);
    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(curvePass.vecBindings[1], curvePixels, *curve));

    const ProgramRecord& filmPass = renderer.passes[static_cast<size_t>(film.filmPass)];
    // One more than the table, for "TextureSrc" in slot 0. Table entry i is therefore binding i +
    // 1.
    ASSERT_EQ(film.film.size() + 1, filmPass.vecBindings.size());
    EXPECT_STREQ("TextureSrc", filmPass.vecBindings[0].pName);
    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(filmPass.vecBindings[0], renderer));
    for (size_t i = 0; i < film.film.size(); ++i) {
        const Uniform& want = film.film[i];
        const BindingRecord& got = filmPass.vecBindings[i + 1];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(want.kind, got.nKind);
        EXPECT_STREQ(want.name, got.pName);
        // An array binding carries two pointers, the elements and an int holding their count; a
        // scalar carries one. For HB's "nColorType" {1, 5} the second pointer must lead to 2, for
        // "fCMYKAdjust" to 4.
        const bool array = want.kind == BindingKind::IntArray || want.kind == BindingKind::FloatArray;
        ASSERT_EQ(array ? 2u : 1u, got.vecValues.size());
        ASSERT_NE(nullptr, got.vecValues[0]);
        if (array) {
            ASSERT_NE(nullptr, got.vecValues[1]);
            EXPECT_EQ(static_cast<int>(want.values.size()), *static_cast<const int*>(got.vecValues[1]));
        }
        for (size_t e = 0; e < want.values.size(); ++e) {
            if (want.kind == BindingKind::IntArray || want.kind == BindingKind::Int) {
                EXPECT_EQ(static_cast<int>(want.values[e]), static_cast<const int*>(got.vecValues[0])[e]);
            } else {
                // The table holds doubles, so the value is narrowed before the exact comparison:
                // 0.6 as a double does not equal 0.6 as a float.
                EXPECT_EQ(static_cast<float>(want.values[e]), static_cast<const float*>(got.vecValues[0])[e]);
            }
        }
    }

    // The renderer holds the curve now: the pixels are gone, the sizes stay.
    EXPECT_EQ(curve, CurveImageOf(filter.get()));
    EXPECT_EQ(nullptr, curve->pPixels);
    EXPECT_EQ(256, curve->nWidth);
    EXPECT_EQ(1, curve->nHeight);
    // 256 pixels of 4 bytes each.
    EXPECT_EQ(1024, curve->nStride);
    EXPECT_EQ(0, curve->nReserved[0]);
    EXPECT_EQ(0, curve->nReserved[1]);
}

TEST_P(FilmStructure, FrameRendersThreePassesWithTheCurveSlotOnTheCurvePass) {
    const FilmClass& film = Film();
    InitAndSetUp();
    renderer.calls.clear();

    // The frame information is not read: a full record, one with every flag
    // set and none at all give the same calls.
    FrameInfo plain{};
    FrameInfo flags{};
    flags.bMirror = 1;
    flags.bFlag = 1;
    // The casts give all three list elements one type; with a bare nullptr among them the list
    // type could not be deduced.
    for (const FrameInfo* info : {static_cast<const FrameInfo*>(&plain), static_cast<const FrameInfo*>(&flags),
                                  static_cast<const FrameInfo*>(nullptr)}) {
        renderer.calls.clear();
        ASSERT_EQ(0, h.Frame(info));
        // One slot call for binding 1 of the curve pass, "TextureLayer", comes first and three
        // renders follow. That is why pass i is found at calls[i + 1] below.
        ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(renderer, {{film.curvePass, 1}}, 3));
        const GLuint* slot = h.BindingSlot(static_cast<size_t>(film.curvePass), 1);
        for (int pass = 0; pass < 3; ++pass) {
            const RecordingRenderer::Call& call = renderer.calls[static_cast<size_t>(pass) + 1];
            SCOPED_TRACE(pass);
            EXPECT_EQ(pass, call.program);
            // Only the first pass receives the frame and only the last the output memory. The
            // middle pass has null for both, whichever of film or curve it is.
            EXPECT_EQ(pass == 0 ? h.FramePlanes() : nullptr, call.source);
            EXPECT_EQ(pass == 2 ? h.OutputPixels() : nullptr, call.destination);
            EXPECT_EQ(kSourcePicture, call.sourceKind);
            EXPECT_EQ(kTargetOutput, call.target);
            if (pass == film.curvePass) {
                ASSERT_EQ(1u, call.textures.size());
                // Compares the address of the binding's texture slot, not a texture number.
                EXPECT_EQ(slot, call.textures[0]);
            } else {
                EXPECT_TRUE(call.textures.empty());
            }
        }
    }
}

TEST_P(FilmStructure, MissingRecordsRenderNothing) {
    InitAndSetUp();
    // Drops the calls made by setup, so the count below covers the refused frames alone.
    renderer.calls.clear();
    h.ExpectRefusedFrames();
    EXPECT_EQ(0, renderer.CountOps("Render"));
}

INSTANTIATE_TEST_SUITE_P(Classes, FilmStructure, ::testing::ValuesIn(ClassFormatParams(std::size(kClasses))),
                         CaseName);

// ------------------------------------------------------------ lifecycle

class FilmLifecycle : public ::testing::TestWithParam<const FilmClass*> {};

std::string ClassName(const ::testing::TestParamInfo<const FilmClass*>& info) { return info.param->name; }

// A failing step logs its text and stops the operation there.
TEST_P(FilmLifecycle, FailingStepsLogTheirMessagesAndStop) {
    struct Step {
        const char* op;
        bool release;  // a step of Release (else of Init)
        // The return value tells which step failed, numbered from 1 separately for Init and
        // Release.
        int code;
        const char* message;
        const char* next;  // the step that must not run afterwards
    };
    // The rows follow the running order: Init makes buffers, program, then temporary textures;
    // Release destroys program, textures, then buffers. An empty next marks the last step of its
    // operation.
    const Step steps[] = {
        {"InitBuffer", false, 1, "quorix, GLBuffer failed to init.", "CreateProgram"},
        {"CreateProgram", false, 2, "quorix, CreateProgram is failed.", "CreateTempTex"},
        {"CreateTempTex", false, 3, "quorix, TempTex failed to Creatation.", ""},
        {"DestroyProgram", true, 1, "quorix, DestroyProgram is failed.", "DestroyTempTex"},
        {"DestroyTempTex", true, 2, "quorix, DestroyTempTex is failed.", "FreeBuffer"},
        {"FreeBuffer", true, 3, "quorix, GLBuffer failed to free.", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.op);
        // A new renderer for each step, so that an injected failure does not carry over to the
        // next row.
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, 16, 16);
        renderer.m_bCreateBuffers = 0;  // the filter makes and frees the buffers itself
        std::unique_ptr<IFilter> filter(GetParam()->create(&renderer));
        // Release needs a filter that was initialised without trouble, so the failure is injected
        // only after this.
        if (step.release) {
            ASSERT_EQ(0, filter->Init());
        }
        renderer.SetResult(step.op, 1);
        renderer.calls.clear();
        // Opened after the preparation, so the single line expected below must come from the
        // failing operation itself.
        LogCapture log;
        EXPECT_EQ(step.code, step.release ? filter->Release() : filter->Init());
        EXPECT_EQ(1, log.Count(step.message, kLogError));
        EXPECT_EQ(1u, log.Lines().size());
        // With no later step to look for, the failing call itself must be the last one recorded.
        if (std::string(step.next).empty()) {
            EXPECT_EQ(step.op, renderer.calls.back().op);
        } else {
            EXPECT_EQ(0, renderer.CountOps(step.next));
        }
    }
}

// With the renderer's own buffers the filter neither makes nor frees them,
// and the steps log nothing.
TEST_P(FilmLifecycle, RendererBuffersAreLeftToTheRenderer) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatPlanar, 16, 16);
    renderer.m_bCreateBuffers = 1;
    LogCapture log;
    // Declared after the renderer it uses, and so destroyed before it.
    std::unique_ptr<IFilter> filter(GetParam()->create(&renderer));
    EXPECT_EQ(0, filter->Init());
    FilterSetup setup{};
    EXPECT_EQ(0, filter->SetupPasses(&setup));
    EXPECT_EQ(0, filter->Release());
    EXPECT_EQ(0, renderer.CountOps("InitBuffer"));
    EXPECT_EQ(0, renderer.CountOps("FreeBuffer"));
    // Shows that Release did its work and left out only the buffers.
    EXPECT_EQ(1, renderer.CountOps("DestroyProgram"));
    EXPECT_TRUE(log.Lines().empty());
}

// Both ids of a class build that class.
TEST_P(FilmLifecycle, BothFilterIdsBuildTheClass) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    std::unique_ptr<IFilter> direct(GetParam()->create(&renderer));
    ASSERT_NE(nullptr, CurveImageOf(direct.get()));
    for (int id : GetParam()->ids) {
        std::unique_ptr<IFilter> created(CreateFilter(id, &renderer));
        ASSERT_NE(nullptr, created) << id;
        // Dereferencing makes typeid give the dynamic class of the objects; on the pointers it
        // would compare only the declared types.
        EXPECT_EQ(typeid(*direct), typeid(*created)) << id;
    }
}

// The parameters are pointers to constants of static lifetime, so they stay valid for the whole
// test run.
INSTANTIATE_TEST_SUITE_P(Classes, FilmLifecycle, ::testing::Values(&kHB, &kC1), ClassName);

}  // namespace
