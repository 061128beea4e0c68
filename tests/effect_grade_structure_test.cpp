// The grading filters seen through a recording renderer: the programs in
// pass order, every pass record's bindings and the values they point at (for
// both YUV layouts and RGBA input), the frame's texture slots and render
// calls, the failure codes with each class's own messages, and the checks of
// Process.  One table of the five classes drives every test.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "filters/effect/GradeFilters.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

// Runs the five grading filters against a renderer that records what it is asked to do, and
// compares the record with one expected row per class. A row lists the shader passes with their
// bindings, the slot lookups and the render calls, plus lambdas that reach into the filter's
// fields. Setup hands programs and bindings to the renderer, then a frame looks up slots and
// renders, so the frame tests clear the recorded calls between the two. Pixel pointers must be
// collected before setup, which leaves them null. The failure tests reuse the rows by index; the
// factory test calls the creators directly.
constexpr int kW = 64;
constexpr int kH = 48;

// What a binding's values are.
enum class Value {
    Previous,    // (null, &render width, &render height)
    Image,       // (the pixels of owned image `image`, &its width, &its height)
    Float,       // -> `f[0]`
    FloatArray,  // -> `f[0..3]`, -> count 4
};

// Expected form of one binding. The value kind decides which of the later members count: Image
// reads the image index, Float reads f[0] and the field index, FloatArray reads the whole of f and
// the field index, and Previous needs none of them.
struct Bind {
    const char* name;
    int kind;
    Value value;
    int image = -1;       // index into the class's images
    float f[4] = {0, 0, 0, 0};
    int field = -1;       // index into the class's value fields (their addresses)
};

// Leaves both indices at -1, since a previous-result binding points at renderer state and not at
// anything the filter owns.
Bind Previous(const char* name) { return {name, BindingKind::Image, Value::Previous}; }
Bind Image(const char* name, int image) { return {name, BindingKind::Image, Value::Image, image}; }
Bind Float(const char* name, float v, int field) {
    // Aggregate initialisation fills the first three members; the rest keep their defaults, so
    // f[1] to f[3] stay 0 for a single float.
    Bind b{name, BindingKind::Float, Value::Float};
    b.f[0] = v;
    b.field = field;
    return b;
}
// The element count is not passed in, because the check takes it from the last entry of the
// class's field list and expects 4.
Bind Colour(const char* name, float r, float g, float bl, float a, int field) {
    Bind b{name, BindingKind::FloatArray, Value::FloatArray};
    b.f[0] = r;
    b.f[1] = g;
    b.f[2] = bl;
    b.f[3] = a;
    b.field = field;
    return b;
}

struct Pass {
    // A shader id such as Shader14, unlike the program numbers in Entry and in the slot pairs,
    // which are positions in pass order with the conversion pass at 0.
    int program;
    std::vector<Bind> bindings;
};

// Where a render call reads and draws.
enum class Tex { None, Frame, Out, T0, T1, Slot };

// The first binding of a pass has no entry here, because it is the source of the render call.
// Entry k therefore describes binding k + 1: Movie's first grading pass has three bindings and two
// entries, a slot for its image and a null for its opacity.
struct Entry {  // one texture-list entry (per binding position 1, 2, ...)
    Tex tex;
    int program = 0, binding = 0;  // for Slot
};
// The expected entry is the address of the renderer's slot for that binding, so the test compares
// pointers to slots and not texture numbers.
Entry SlotOf(int program, int binding) { return {Tex::Slot, program, binding}; }
const Entry kT0{Tex::T0};
const Entry kT1{Tex::T1};
// Stands for a binding that holds numbers instead of a texture; the recorded entry at its position
// must be null.
const Entry kNotImage{Tex::None};

// One expected render call. In these rows sourceKind is 1 exactly where the source is a temporary
// texture, and target is 1 exactly where the destination is one. Tex::None stands for a null
// pointer on either side, as between two passes that hand over without a temporary texture.
struct Call {
    Tex source;
    Tex destination;
    int sourceKind;
    int target;
    std::vector<Entry> textures;  // empty: none read
};

// One row per filter class. The members depend on each other: calls has one entry more than passes
// because the conversion pass comes first, and the slot pairs name the same program and binding
// positions that the SlotOf entries in calls use. Pink, for instance, has five passes, six calls,
// and slots (2, 1) and (5, 1) for its two images.
struct ClassCase {
    const char* name;
    FilterCreator create;
    int tempTextures;
    std::vector<Pass> passes;  // after the conversion pass
    // Pairs of program and binding position, in the order the filter asks for them. Only bindings
    // that hold an owned image appear, so Movie needs two lookups and Purple one.
    std::vector<std::pair<int, int>> slots;  // GetBindingSlot calls before the first pass
    std::vector<Call> calls;
    // The class's owned images and value fields.
    std::vector<const ImageBuffer*> (*images)(IFilter*);
    // The order of the returned addresses is what Bind::field indexes, so reordering a lambda's
    // list means renumbering the bindings of the same row.
    std::vector<const void*> (*fields)(IFilter*);
    // Covers the conversion program too, so the length is the number of passes plus one: 3 for
    // Movie, 4 for FairSkinned, 6 for Pink.
    std::vector<const char*> (*fragSrc)(IFilter*);
};

// Gives null when the filter is of another class. The lambdas dereference the result at once, so a
// row's creator and the class named in its lambdas must match.
template <typename T>
T* As(IFilter* f) {
    return dynamic_cast<T*>(f);
}

// The order of the rows matters: the failure tests pair them by index with kMessageSets, and their
// parameter range counts them.
std::vector<ClassCase> Classes() {
    return {
        {"Movie", CreateMovieFilter, 0,
         {{Shader14, {Previous("TextureSrc"), Image("TextureLayer", 0), Float("fOpacity", 1.0f, 0)}},
          {Shader15, {Previous("TextureSrc"), Image("TextureLayer", 1), Float("fOpacity", 1.0f, 0)}}},
         {{1, 1}, {2, 1}},
         {{Tex::Frame, Tex::None, 0, 0, {}},
          {Tex::None, Tex::None, 0, 0, {SlotOf(1, 1), kNotImage}},
          {Tex::None, Tex::Out, 0, 0, {SlotOf(2, 1), kNotImage}}},
         [](IFilter* f) { return std::vector<const ImageBuffer*>{As<MovieFilter>(f)->m_pCurveImage,
                                                                  As<MovieFilter>(f)->m_pCurveImage2}; },
         [](IFilter* f) { return std::vector<const void*>{&As<MovieFilter>(f)->m_fOpacity}; },
         [](IFilter* f) { auto* m = As<MovieFilter>(f); return std::vector<const char*>(m->m_pFragSrc, m->m_pFragSrc + 3); }},
        {"Purple", CreatePurpleFilter, 2,
         {{Shader16, {Previous("TextureSrc"), Image("TextureLayer", 0)}},
          {Shader17, {Previous("TextureSrc"), Previous("TextureLayer"), Float("fOpacity", 0.9f, 0)}}},
         {{1, 1}},
         {{Tex::Frame, Tex::T0, 0, 1, {}},
          {Tex::T0, Tex::T1, 1, 1, {SlotOf(1, 1)}},
          {Tex::T0, Tex::Out, 1, 0, {kT1, kNotImage}}},
         [](IFilter* f) { return std::vector<const ImageBuffer*>{As<PurpleFilter>(f)->m_pTableImage}; },
         [](IFilter* f) { return std::vector<const void*>{&As<PurpleFilter>(f)->m_fOpacity}; },
         [](IFilter* f) { auto* m = As<PurpleFilter>(f); return std::vector<const char*>(m->m_pFragSrc, m->m_pFragSrc + 3); }},
        {"JapanStyle", CreateJapanStyleFilter, 0,
         {{Shader11, {Previous("TextureSrc"), Float("fSaturation", 0.88f, 0), Float("fContrast", 1.0f, 1),
                      Float("fBrightness", 0.0f, 2)}},
          {Shader18, {Previous("TextureSrc"), Image("TextureLayer", 0)}}},
         {{2, 1}},
         {{Tex::Frame, Tex::None, 0, 0, {}},
          {Tex::None, Tex::None, 0, 0, {}},
          {Tex::None, Tex::Out, 0, 0, {SlotOf(2, 1)}}},
         [](IFilter* f) { return std::vector<const ImageBuffer*>{As<JapanStyleFilter>(f)->m_pCurveImage}; },
         [](IFilter* f) {
             auto* j = As<JapanStyleFilter>(f);
             // Same order as the three colour bindings of the first grading pass, so their field
             // indices are simply 0, 1 and 2.
             return std::vector<const void*>{&j->m_fSaturation, &j->m_fContrast, &j->m_fBrightness};
         },
         [](IFilter* f) { auto* m = As<JapanStyleFilter>(f); return std::vector<const char*>(m->m_pFragSrc, m->m_pFragSrc + 3); }},
        {"FairSkinned", CreateFairSkinnedFilter, 1,
         {{Shader11, {Previous("TextureSrc"), Float("fSaturation", 0.8f, 1), Float("fContrast", 1.0f, 2),
                      Float("fBrightness", 0.0f, 3)}},
          {Shader18, {Previous("TextureSrc"), Image("TextureLayer", 0)}},
          {Shader04, {Previous("TextureSrc"), Previous("TextureLayer"), Float("fOpacity", 0.5f, 0)}}},
         {{2, 1}},
         {{Tex::Frame, Tex::None, 0, 0, {}},
          {Tex::None, Tex::None, 0, 0, {}},
          {Tex::None, Tex::T0, 0, 1, {SlotOf(2, 1)}},
          {Tex::T0, Tex::Out, 1, 0, {kT0, kNotImage}}},
         [](IFilter* f) { return std::vector<const ImageBuffer*>{As<FairSkinnedFilter>(f)->m_pCurveImage}; },
         [](IFilter* f) {
             auto* s = As<FairSkinnedFilter>(f);
             // Opacity comes first here although it is bound in the last pass, which is why the
             // colour bindings of this row use fields 1 to 3 and the opacity uses field 0.
             return std::vector<const void*>{&s->m_fOpacity, &s->m_fSaturation, &s->m_fContrast, &s->m_fBrightness};
         },
         [](IFilter* f) { auto* m = As<FairSkinnedFilter>(f); return std::vector<const char*>(m->m_pFragSrc, m->m_pFragSrc + 4); }},
        {"Pink", CreatePinkFilter, 2,
         {{Shader22, {Previous("TextureSrc"), Colour("fColor", 0.776f, 0.569f, 0.663f, 1.0f, 3),
                      Float("fOpacity", 0.6f, 0)}},
          {Shader16, {Previous("TextureSrc"), Image("TextureLayer", 0)}},
          {Shader23, {Previous("TextureSrc"), Previous("TextureLayer"), Float("fOpacity", 0.8f, 1)}},
          {Shader24, {Previous("TextureSrc"), Colour("fColor", 0.976f, 0.941f, 0.894f, 1.0f, 4),
                      Float("fOpacity", 0.4f, 2)}},
          {Shader18, {Previous("TextureSrc"), Image("TextureLayer", 1)}}},
         {{2, 1}, {5, 1}},
         {{Tex::Frame, Tex::None, 0, 0, {}},
          {Tex::None, Tex::T0, 0, 1, {}},
          {Tex::T0, Tex::T1, 1, 1, {SlotOf(2, 1)}},
          {Tex::T0, Tex::None, 1, 0, {kT1, kNotImage}},
          {Tex::None, Tex::None, 0, 0, {}},
          {Tex::None, Tex::Out, 0, 0, {SlotOf(5, 1)}}},
         [](IFilter* f) {
             // The table image is index 0 and the curve image index 1, matching the second and the
             // fifth grading pass.
             return std::vector<const ImageBuffer*>{As<PinkFilter>(f)->m_pTableImage, As<PinkFilter>(f)->m_pCurveImage};
         },
         [](IFilter* f) {
             auto* p = As<PinkFilter>(f);
             // The element count must stay last, because the FloatArray check reads it through
             // fields.back(). The two colours are arrays and decay to the address of their first
             // float, so they sit at indices 3 and 4 without an ampersand.
             return std::vector<const void*>{&p->m_fOpacity[0], &p->m_fOpacity[1], &p->m_fOpacity[2], p->m_fColor[0],
                                             p->m_fColor[1], &p->m_nColorCount};
         },
         [](IFilter* f) { auto* m = As<PinkFilter>(f); return std::vector<const char*>(m->m_pFragSrc, m->m_pFragSrc + 6); }},
    };
}

const std::vector<ClassCase>& AllClasses() {
    // Built on first use and kept for the whole run, so the references handed out stay valid
    // between tests.
    static const std::vector<ClassCase> classes = Classes();
    return classes;
}

// Lets a test build the recorded filter straight from a row and a pixel format.
struct Harness : RecordedFilter<> {
    Harness(const ClassCase& c, int format) : RecordedFilter(c.create, format) {}
};

class GradeStructure : public ClassFormatTest<ClassCase, AllClasses> {};

// Checks what setup leaves in the renderer: program sources, pass records, and the addresses the
// bindings point at together with the values found there.
TEST_P(GradeStructure, ProgramsAndPassRecordsBindTheirValues) {
    const ClassCase& c = Class();
    const int format = GetParam().format;
    Harness h(c, format);
    ASSERT_NE(nullptr, h.filter);
    IFilter* f = h.filter.get();

    const std::vector<const ImageBuffer*> images = c.images(f);
    std::vector<void*> pixels;
    // Has to happen before setup. Afterwards the filter's pPixels are null, and these saved
    // pointers are what remains to compare the image bindings with.
    ASSERT_NO_FATAL_FAILURE(CollectPixels(images, &pixels));

    ASSERT_EQ(0, h.InitAndSetup());
    // One more than the grading passes, for the conversion program at index 0.
    const size_t programs = c.passes.size() + 1;

    // The sources in pass order: the stored programs' buffers.
    std::vector<int> ids = {Shader01};
    for (const Pass& p : c.passes) {
        // The list must end up in pass order, with repeats of a shader kept if a class had them.
        // Pink gives Shader01, 22, 16, 23, 24, 18, which lines up with its six fragment sources.
        ids.push_back(p.program);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectProgramsOf(h.renderer, ShaderTexts(ids), c.fragSrc(f), c.tempTextures));

    // One record per program; the conversion pass binds the planes of the layout.
    ASSERT_EQ(programs, h.renderer.passes.size());
    for (const ProgramRecord& record : h.renderer.passes) {
        ExpectAttributeNames(record);
    }
    // The conversion pass is the one whose bindings depend on the pixel format, so its expected
    // names and kinds are computed from the format and not stored in the rows.
    EXPECT_EQ(ConversionBindingNames(format), BindingNames(h.renderer.passes[0]));
    EXPECT_EQ(ConversionBindingKinds(format), BindingKinds(h.renderer.passes[0]));

    const std::vector<const void*> fields = c.fields(f);
    for (size_t p = 0; p < c.passes.size(); ++p) {
        SCOPED_TRACE("pass " + std::to_string(p + 1));
        // Skips the conversion record: grading pass 0 of the row is record 1 of the renderer.
        const ProgramRecord& record = h.renderer.passes[p + 1];
        const std::vector<Bind>& want = c.passes[p].bindings;
        // Fatal, because the loop below indexes the recorded bindings with the expected count.
        ASSERT_EQ(want.size(), record.vecBindings.size());
        for (size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE(want[k].name);
            const BindingRecord& b = record.vecBindings[k];
            EXPECT_STREQ(want[k].name, b.pName);
            EXPECT_EQ(want[k].kind, b.nKind);
            switch (want[k].value) {
                case Value::Previous:
                    // A fatal failure inside a helper returns from the helper alone; the wrapper
                    // ends the test as well, so later lines do not work on a bad binding.
                    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(b, h.renderer));
                    break;
                case Value::Image:
                    // Uses the pointer saved before setup, while the image record itself still
                    // supplies the addresses and values of width and height.
                    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(b, pixels[want[k].image], *images[want[k].image]));
                    break;
                case Value::Float:
                    ASSERT_EQ(1u, b.vecValues.size());
                    // Compares addresses first: the binding must point at the filter's own field
                    // and not at a copy. The exact float comparison that follows works because
                    // both sides come from the same literal, with no arithmetic in between.
                    EXPECT_EQ(fields[want[k].field], b.vecValues[0]);
                    EXPECT_EQ(want[k].f[0], *static_cast<const float*>(b.vecValues[0]));
                    break;
                case Value::FloatArray: {
                    ASSERT_EQ(2u, b.vecValues.size());
                    EXPECT_EQ(fields[want[k].field], b.vecValues[0]);
                    const auto* v = static_cast<const float*>(b.vecValues[0]);
                    for (int e = 0; e < 4; ++e) {
                        EXPECT_EQ(want[k].f[e], v[e]) << "element " << e;
                    }
                    // Both of Pink's colour bindings must share this single count field.
                    EXPECT_EQ(fields.back(), b.vecValues[1]) << "the one element count";
                    EXPECT_EQ(4, *static_cast<const int*>(b.vecValues[1]));
                    break;
                }
            }
        }
    }

    // Every image went to a pool texture of its own; the filter keeps the sizes only.
    EXPECT_EQ(static_cast<int>(images.size()), h.renderer.m_nImageTextureCount);
    for (const ImageBuffer* image : images) {
        EXPECT_EQ(nullptr, image->pPixels);
        EXPECT_EQ(256, image->nWidth);
        EXPECT_EQ(1, image->nHeight);
        // 256 pixels of 4 bytes give a stride of 1024.
        EXPECT_EQ(1024, image->nStride);
    }
}

// Turns a symbolic place from the table into the pointer this harness uses for it. None and Slot
// both give null; slot entries are compared through BindingSlot by the caller before this function
// is reached.
const void* Resolve(const Harness& h, Tex tex) {
    switch (tex) {
        case Tex::Frame:
            return h.FramePlanes();
        case Tex::Out:
            return h.OutputPixels();
        case Tex::T0:
            return h.TempTexture(0);
        case Tex::T1:
            return h.TempTexture(1);
        case Tex::None:
        case Tex::Slot:
            break;
    }
    return nullptr;
}

TEST_P(GradeStructure, FrameTakesTheSlotsThenRendersEveryPass) {
    const ClassCase& c = Class();
    Harness h(c, GetParam().format);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    // Drops what setup recorded, so that index 0 of the calls is the frame's first slot lookup.
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    // Fatal, since the loop below indexes past the slot lookups and relies on both counts being
    // right.
    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(h.renderer, c.slots, c.calls.size()));
    for (size_t p = 0; p < c.calls.size(); ++p) {
        SCOPED_TRACE("pass " + std::to_string(p));
        // The lookups come first, so render p is found after them. With Pink's two lookups, pass 0
        // is call 2 and pass 5 is call 7.
        const RecordingRenderer::Call& call = h.renderer.calls[c.slots.size() + p];
        const Call& want = c.calls[p];
        // Programs are used in pass order, so the program number equals the position of the call.
        EXPECT_EQ(static_cast<int>(p), call.program);
        EXPECT_EQ(Resolve(h, want.source), call.source);
        EXPECT_EQ(Resolve(h, want.destination), call.destination);
        EXPECT_EQ(want.sourceKind, call.sourceKind);
        EXPECT_EQ(want.target, call.target);
        ASSERT_EQ(want.textures.size(), call.textures.size());
        for (size_t k = 0; k < want.textures.size(); ++k) {
            const Entry& e = want.textures[k];
            if (e.tex == Tex::Slot) {
                EXPECT_EQ(h.BindingSlot(e.program, e.binding), call.textures[k])
                    << "unit " << k + 1;
                // Two null pointers would pass the comparison above, so this guards the
                // dereference below. The slot must then hold a texture other than the renderer's
                // output texture, which shows that the image was bound to it.
                ASSERT_NE(nullptr, call.textures[k]);
                EXPECT_NE(h.renderer.m_nOutputTexture, *call.textures[k]) << "unit " << k + 1 << " holds its image";
            } else {
                // Covers the temporary textures and the null expected at the position of a number.
                EXPECT_EQ(Resolve(h, e.tex), call.textures[k]) << "unit " << k + 1;
            }
        }
    }
    // No pass draws into a texture it reads through a temporary texture.
    for (const Call& want : c.calls) {
        // Reading a texture while drawing into it has undefined results in OpenGL. The check runs
        // on the table, which the loop above has already matched with the recorded calls. Purple's
        // middle pass, for example, reads T0 and draws into T1.
        if (want.destination == Tex::T0 || want.destination == Tex::T1) {
            EXPECT_NE(want.source, want.destination);
            for (const Entry& e : want.textures) {
                EXPECT_NE(e.tex, want.destination);
            }
        }
    }
}

TEST_P(GradeStructure, MissingRecordsOrPixelsRenderNothing) {
    Harness h(Class(), GetParam().format);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    // The calls were cleared after setup, so an empty list means that the refused frames made no
    // slot lookup either, not just no render.
    EXPECT_TRUE(h.renderer.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Classes, GradeStructure, ::testing::ValuesIn(GradeStructure::Params()), GradeStructure::Name);

// ------------------------------------------------------- uniform values

// Japan style's colour values are 0 until SetupPasses writes them; every
// class's values hold from SetupPasses on, frame after frame.
TEST(GradeValues, WrittenBySetupAndKeptAcrossFrames) {
    {
        RecordingRenderer renderer;
        renderer.Configure(kFormatSemiPlanar, kW, kH);
        // Built directly and not through the harness, so that the fields can be read before setup
        // has run.
        JapanStyleFilter japan(&renderer);
        EXPECT_EQ(0.0f, japan.m_fSaturation);
        EXPECT_EQ(0.0f, japan.m_fContrast);
        EXPECT_EQ(0.0f, japan.m_fBrightness);
    }
    for (const ClassCase& c : AllClasses()) {
        SCOPED_TRACE(c.name);
        Harness h(c, kFormatSemiPlanar);
        ASSERT_EQ(0, h.InitAndSetup());
        // Several frames in a row would reveal a value that drifts or is reset while rendering.
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_EQ(0, h.Frame());
        }
        const std::vector<const void*> fields = c.fields(h.filter.get());
        for (const Pass& p : c.passes) {
            for (const Bind& b : p.bindings) {
                if (b.value == Value::Float) {
                    EXPECT_EQ(b.f[0], *static_cast<const float*>(fields[b.field])) << b.name;
                } else if (b.value == Value::FloatArray) {
                    // Compares the four floats, 16 bytes, in one go. The field address points at
                    // the first element of the colour array.
                    EXPECT_EQ(0, std::memcmp(b.f, fields[b.field], sizeof(b.f))) << b.name;
                }
            }
        }
    }
}

// ------------------------------------------------------- failing steps

// The class's text of each skeleton step, in the order of SkeletonSteps().
const char* SkeletonMessages::*const kStepMessages[] = {
    &SkeletonMessages::pInitBuffer,     &SkeletonMessages::pCreateProgram,  &SkeletonMessages::pCreateTempTex,
    &SkeletonMessages::pDestroyProgram, &SkeletonMessages::pDestroyTempTex, &SkeletonMessages::pFreeBuffer,
};

// Each class's texts, as they stand.
struct MessageSet {
    const char* name;
    // Index i here, in kStepMessages and in SkeletonSteps() must mean the same step, in the order
    // init buffer, create program, create temporary textures, destroy program, destroy temporary
    // textures, free buffer.
    const char* texts[6];
};

// Rows follow the order of AllClasses(). The texts differ in small ways that must be kept:
// FairSkinned has no prefix on its four middle texts, and Pink words the program creation failure
// differently from the others.
const MessageSet kMessageSets[] = {
    {"Movie",
     {"quorix, GLBuffer failed to init.", "quorix, Program failed to Creatation.",
      "quorix, TempTex failed to Creatation.", "quorix, DestroyProgram is failed.",
      "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free."}},
    {"Purple",
     {"quorix, GLBuffer failed to init.", "quorix, Program failed to Creatation.",
      "quorix, TempTex failed to Creatation.", "quorix, DestroyProgram is failed.",
      "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free."}},
    {"JapanStyle",
     {"quorix, GLBuffer failed to init.", "quorix, Program failed to Creatation.",
      "quorix, TempTex failed to Creatation.", "quorix, DestroyProgram is failed.",
      "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free."}},
    {"FairSkinned",
     {"quorix, GLBuffer failed to init.", "Program failed to Creatation.", "TempTex failed to Creatation.",
      "DestroyProgram is failed.", "DestroyTempTex is failed.", "quorix, GLBuffer failed to free."}},
    {"Pink",
     {"quorix, GLBuffer failed to init.", "quorix, CreateProgram is failed.",
      "quorix, TempTex failed to Creatation.", "quorix, DestroyProgram is failed.",
      "quorix, DestroyTempTex is failed.", "quorix, GLBuffer failed to free."}},
};

// The parameter is an index, because it selects a row from two tables at once.
class GradeFailures : public ::testing::TestWithParam<size_t> {};

TEST_P(GradeFailures, InitAndReleaseStopAtTheFailingStepWithTheClassesText) {
    const ClassCase& c = AllClasses()[GetParam()];
    const MessageSet& texts = kMessageSets[GetParam()];
    // Catches the two tables getting out of step before a wrong text is blamed on the filter.
    ASSERT_STREQ(texts.name, c.name);
    ASSERT_EQ(std::size(kStepMessages), SkeletonSteps().size());
    for (size_t i = 0; i < SkeletonSteps().size(); ++i) {
        const SkeletonStep& fc = SkeletonSteps()[i];
        SCOPED_TRACE(fc.op);
        // A fresh filter and renderer per step, so that one failure leaves no state behind for the
        // next.
        Harness h(c, kFormatSemiPlanar);
        ASSERT_NE(nullptr, h.filter);
        auto* shader = dynamic_cast<ShaderFilter*>(h.filter.get());
        ASSERT_NE(nullptr, shader);
        // The call and the index bind tighter than the member pointer operator, so this picks the
        // i-th text out of the class's messages. Checking it here separates a wrong text from a
        // text reported at the wrong step.
        EXPECT_STREQ(texts.texts[i], shader->Messages().*kStepMessages[i]);
        h.ExpectFailingStep(fc, texts.texts[i]);
    }
    // With its own buffers the filter makes and frees them; otherwise it leaves them alone.
    for (bool own : {false, true}) {
        Harness h(c, kFormatSemiPlanar);
        ASSERT_NO_FATAL_FAILURE(h.ExpectBufferSteps(own));
        for (const RecordingRenderer::Call& call : h.renderer.calls) {
            if (call.op == "DestroyTempTex") {
                // The count handed over must match the row even when it is 0, as for Movie and
                // JapanStyle.
                EXPECT_EQ(c.tempTextures, call.count);
            }
        }
    }
}

// The end of the range is excluded, so this runs indices 0 to 4. A sixth class needs a higher end
// here as well as a row in both tables.
INSTANTIATE_TEST_SUITE_P(Classes, GradeFailures, ::testing::Range<size_t>(0, 5),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(AllClasses()[info.param].name);
                         });

// Ids 7 and 57 make the fair-skinned filter; the others their own class.
TEST(GradeFactory, IdsMakeTheirClasses) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, kW, kH);
    const struct {
        FilterCreator create;
        bool (*is)(IFilter*);
    } cases[] = {
        {CreateMovieFilter, [](IFilter* f) { return dynamic_cast<MovieFilter*>(f) != nullptr; }},
        {CreatePurpleFilter, [](IFilter* f) { return dynamic_cast<PurpleFilter*>(f) != nullptr; }},
        {CreateJapanStyleFilter, [](IFilter* f) { return dynamic_cast<JapanStyleFilter*>(f) != nullptr; }},
        {CreateFairSkinnedFilter, [](IFilter* f) { return dynamic_cast<FairSkinnedFilter*>(f) != nullptr; }},
        {CreatePinkFilter, [](IFilter* f) { return dynamic_cast<PinkFilter*>(f) != nullptr; }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The renderer is declared before the filters, so it outlives each one made here.
        std::unique_ptr<IFilter> f(cases[i].create(&renderer));
        for (size_t j = 0; j < std::size(cases); ++j) {
            // Tests every creator against every class, 25 pairs in all, and expects a match on the
            // diagonal alone. A null filter would fail there too, because dynamic_cast of null
            // gives null.
            EXPECT_EQ(i == j, cases[j].is(f.get())) << i << " " << j;
        }
    }
}

}  // namespace
