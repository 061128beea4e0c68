// The modern, freshness and portrait looks seen through a recording
// renderer: programs, pass records, images, the frame's calls with their
// texture lists, temporary textures, messages, missing maps and the
// freshness look's frame flag.  One table of the three classes drives the
// tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filter/FilterCreators.h"
#include "filter/ShaderStore.h"
#include "filters/beauty/BeautyLooks.h"
#include "platform/Log.h"
#include "support/RecordedFilter.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// What a binding's first value is.
enum class Value { Previous, Image, Float };

struct BindingCase {
    const char* name;
    Value value;
    int image;      // Value::Image: index into the class's image list
    float number;   // Value::Float: the value SetupPasses stores
    std::function<float*(ShaderFilter&)> field;  // Value::Float: the field bound
};

BindingCase Prev(const char* name) { return {name, Value::Previous, -1, 0.0f, {}}; }
BindingCase Img(const char* name, int image) { return {name, Value::Image, image, 0.0f, {}}; }
template <typename F>
BindingCase Flt(const char* name, float number, F field) {
    return {name, Value::Float, -1, number, [field](ShaderFilter& f) { return field(f); }};
}

// A texture or picture a render call names.
enum class RefKind { None, Frame, Output, Temp, Slot };
struct Ref {
    RefKind kind;
    int a = 0;  // Temp: index; Slot: program
    int b = 0;  // Slot: binding
};
Ref None() { return {RefKind::None}; }
Ref FramePlanes() { return {RefKind::Frame}; }
Ref OutputPixels() { return {RefKind::Output}; }
Ref Temp(int i) { return {RefKind::Temp, i}; }
Ref Slot(int program, int binding) { return {RefKind::Slot, program, binding}; }

struct RenderCase {
    int program;
    Ref source;
    Ref destination;
    int sourceKind;
    int target;
    std::vector<Ref> textures;  // entry k - 1 for each Image binding k > 0 (None for other kinds)
};

struct FileCase {
    const char* file;  // in the pack
    int image;         // index into the class's image list
};

struct ClassCase {
    const char* name;
    FilterCreator create;
    std::vector<int> programs;
    int tempTextures;
    bool unprefixed;  // the four messages without "quorix, "
    const char* createProgramMessage;
    std::function<std::vector<ImageBuffer*>(ShaderFilter&)> images;
    std::vector<int> curveImages;  // indices of built-in 256 x 1 images
    std::vector<FileCase> files;   // in reading order
    std::vector<std::vector<BindingCase>> passes;  // the passes after the conversion
    std::vector<std::pair<int, int>> slots;        // GetBindingSlot calls of a frame
    std::vector<RenderCase> renders;
};

ModernFilter& AsModern(ShaderFilter& f) { return dynamic_cast<ModernFilter&>(f); }
FreshnessFilter& AsFreshness(ShaderFilter& f) { return dynamic_cast<FreshnessFilter&>(f); }
PortraitFilter& AsPortrait(ShaderFilter& f) { return dynamic_cast<PortraitFilter&>(f); }

const std::vector<ClassCase>& Classes() {
    static const std::vector<ClassCase> classes = {
        {"Modern",
         CreateModernFilter,
         {Shader01, Shader46, Shader23},
         0,
         false,
         "quorix, CreateProgram is failed.",
         [](ShaderFilter& f) {
             return std::vector<ImageBuffer*>{AsModern(f).m_pCurveImage, AsModern(f).m_pVignetteImage};
         },
         {0},
         {{"vignette3.png", 1}},
         {{Prev("TextureSrc"), Img("TextureLayer", 0)},
          {Prev("TextureSrc"), Img("TextureLayer", 1),
           Flt("fOpacity", 1.0f, [](ShaderFilter& f) { return &AsModern(f).m_fOpacity; })}},
         {{1, 1}, {2, 1}},
         {{0, FramePlanes(), None(), kSourcePicture, kTargetOutput, {}},
          {1, None(), None(), kSourcePicture, kTargetOutput, {Slot(1, 1)}},
          {2, None(), OutputPixels(), kSourcePicture, kTargetOutput, {Slot(2, 1), None()}}}},
        {"Freshness",
         CreateFreshnessFilter,
         {Shader01, Shader47, Shader02, Shader04},
         2,
         true,
         "Program failed to Creatation.",
         [](ShaderFilter& f) { return std::vector<ImageBuffer*>{AsFreshness(f).m_pLayerImage}; },
         {},
         {{"f9.png", 0}},
         {{Prev("TextureSrc"), Img("TextureLayer", 0),
           Flt("fMirrorOriX", 0.0f, [](ShaderFilter& f) { return &AsFreshness(f).m_fMirrorOriX; }),
           Flt("fMirrorOriY", 0.0f, [](ShaderFilter& f) { return &AsFreshness(f).m_fMirrorOriY; })},
          {Prev("TextureSrc"), Img("TextureLayer", 0),
           Flt("fOpacity", 1.0f, [](ShaderFilter& f) { return &AsFreshness(f).m_fOpacity; })},
          {Prev("TextureSrc"), Prev("TextureLayer"),
           Flt("fOpacity", 1.0f, [](ShaderFilter& f) { return &AsFreshness(f).m_fOpacity; })}},
         {{1, 1}},
         {{0, FramePlanes(), Temp(0), kSourcePicture, kTargetTexture, {}},
          {1, Temp(0), Temp(1), kSourceTexture, kTargetTexture, {Slot(1, 1), None(), None()}},
          {2, Temp(0), None(), kSourceTexture, kTargetOutput, {Temp(1), None()}},
          {3, None(), OutputPixels(), kSourcePicture, kTargetOutput, {Temp(0), None()}}}},
        {"Portrait",
         CreatePortraitFilter,
         {Shader01, Shader04, Shader32},
         1,
         true,
         "Program failed to Creatation.",
         [](ShaderFilter& f) {
             return std::vector<ImageBuffer*>{AsPortrait(f).m_pMapImage2, AsPortrait(f).m_pMapImage3,
                                              AsPortrait(f).m_pCurveImage};
         },
         {2},
         {{"f2.png", 0}, {"f1.png", 1}},
         {{Prev("TextureSrc"), Prev("TextureLayer"),
           Flt("fOpacity", 0.4f, [](ShaderFilter& f) { return &AsPortrait(f).m_fOpacity; })},
          {Prev("TextureSrc"), Img("inputTexture2", 0), Img("inputTexture3", 1), Img("inputTexture4", 2)}},
         {{2, 1}, {2, 2}, {2, 3}},
         {{0, FramePlanes(), Temp(0), kSourcePicture, kTargetTexture, {}},
          {1, Temp(0), None(), kSourceTexture, kTargetOutput, {Temp(0), None()}},
          {2, None(), OutputPixels(), kSourcePicture, kTargetOutput, {Slot(2, 1), Slot(2, 2), Slot(2, 3)}}}},
    };
    return classes;
}

// The filter under test on a recording renderer, with a resource root that
// holds the class's map files (or none).
std::vector<std::string> FilesOf(const ClassCase& c) {
    std::vector<std::string> files;
    for (const FileCase& file : c.files) {
        files.emplace_back(file.file);
    }
    return files;
}

struct Harness : RecordedFilter<ShaderFilter> {
    Harness(const ClassCase& c, int format, bool withFiles, RecordingRenderer* recorder = nullptr)
        : RecordedFilter(c.create, format,
                         RecordedFilterOptions()
                             .WithSize(kWidth, kHeight)
                             .OnRenderer(recorder)
                             .WithPackFiles(withFiles ? FilesOf(c) : std::vector<std::string>{})) {}

    // The pointer a render call should carry for ref.
    const void* Resolve(const Ref& ref) {
        switch (ref.kind) {
            case RefKind::None: return nullptr;
            case RefKind::Frame: return FramePlanes();
            case RefKind::Output: return OutputPixels();
            case RefKind::Temp: return TempTexture(static_cast<size_t>(ref.a));
            case RefKind::Slot: return BindingSlot(static_cast<size_t>(ref.a), static_cast<size_t>(ref.b));
        }
        return nullptr;
    }
};

class BeautyLookStructure : public ClassFormatTest<ClassCase, Classes> {};

TEST_P(BeautyLookStructure, ProgramsPassRecordsAndImages) {
    const ClassCase& c = Class();
    Harness h(c, Format(), true);
    ASSERT_NE(nullptr, h.filter);
    ShaderFilter& f = *h.filter;

    // Before the hand-over every image holds its pixels.
    const std::vector<ImageBuffer*> images = c.images(f);
    std::vector<void*> pixels;
    ASSERT_NO_FATAL_FAILURE(CollectPixels(images, &pixels));

    ASSERT_EQ(0, h.InitAndSetup());
    ASSERT_NO_FATAL_FAILURE(
        ExpectProgramsOf(h.renderer, ShaderTexts(c.programs), f.FragmentSources(), c.tempTextures));
    EXPECT_EQ(static_cast<size_t>(c.tempTextures), h.renderer.m_vecTempTextures.size());

    // One record per program, each with the attribute names.
    ASSERT_EQ(c.programs.size(), h.renderer.passes.size());
    for (const ProgramRecord& record : h.renderer.passes) {
        ExpectAttributeNames(record);
    }
    EXPECT_EQ(ConversionBindingNames(Format()), BindingNames(h.renderer.passes[0]));
    EXPECT_EQ(ConversionBindingKinds(Format()), BindingKinds(h.renderer.passes[0]));

    for (size_t p = 0; p < c.passes.size(); ++p) {
        const ProgramRecord& record = h.renderer.passes[p + 1];
        ASSERT_EQ(c.passes[p].size(), record.vecBindings.size()) << "program " << p + 1;
        for (size_t k = 0; k < c.passes[p].size(); ++k) {
            const BindingCase& want = c.passes[p][k];
            const BindingRecord& got = record.vecBindings[k];
            SCOPED_TRACE("program " + std::to_string(p + 1) + " binding " + std::to_string(k));
            EXPECT_STREQ(want.name, got.pName);
            switch (want.value) {
                case Value::Previous:
                    ASSERT_NO_FATAL_FAILURE(ExpectPreviousResult(got, h.renderer));
                    break;
                case Value::Image:
                    ASSERT_NO_FATAL_FAILURE(ExpectImageBinding(got, pixels[want.image], *images[want.image]));
                    break;
                case Value::Float: {
                    EXPECT_EQ(BindingKind::Float, got.nKind);
                    ASSERT_EQ(1u, got.vecValues.size());
                    float* field = want.field(f);
                    EXPECT_EQ(static_cast<void*>(field), got.vecValues[0]);
                    EXPECT_EQ(want.number, *field);
                    break;
                }
            }
        }
    }

    // The renderer has the images now: the records keep their sizes only.
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(nullptr, images[i]->pPixels) << "image " << i;
    }
    for (int i : c.curveImages) {
        EXPECT_EQ(256, images[i]->nWidth);
        EXPECT_EQ(1, images[i]->nHeight);
        EXPECT_EQ(1024, images[i]->nStride);
    }
    for (const FileCase& file : c.files) {
        EXPECT_EQ(256, images[file.image]->nWidth) << file.file;
        EXPECT_EQ(256, images[file.image]->nHeight) << file.file;
        EXPECT_EQ(1024, images[file.image]->nStride) << file.file;
    }
}

TEST_P(BeautyLookStructure, FrameTakesItsSlotsAndRendersEveryPass) {
    const ClassCase& c = Class();
    Harness h(c, Format(), true);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());

    ASSERT_NO_FATAL_FAILURE(ExpectSlotsThenRenders(h.renderer, c.slots, c.renders.size()));
    for (size_t r = 0; r < c.renders.size(); ++r) {
        SCOPED_TRACE("render " + std::to_string(r));
        ASSERT_NO_FATAL_FAILURE(ExpectRenderCall(h.renderer.calls[c.slots.size() + r], c.renders[r],
                                                 [&](const Ref& ref) { return h.Resolve(ref); }));
    }
    // Only the last pass writes the caller's buffer.
    for (size_t r = 0; r + 1 < c.renders.size(); ++r) {
        EXPECT_NE(static_cast<void*>(h.out.data()), h.renderer.calls[c.slots.size() + r].destination);
    }
    // Every image with pixels sits in a pool texture of its own.
    for (const auto& slot : c.slots) {
        EXPECT_NE(h.renderer.m_nOutputTexture,
                  h.renderer.m_vecPrograms[slot.first].vecBindings[slot.second].nTexture);
    }
}

// A missing map file is logged with its code at construction, in reading
// order; the filter sets up and renders; the binding carries no pixels.
TEST_P(BeautyLookStructure, MissingFilesAreLoggedAndTheFilterStillWorks) {
    const ClassCase& c = Class();
    LogCapture log;
    Harness h(c, Format(), false);
    ASSERT_NE(nullptr, h.filter);
    const std::vector<LogLine> lines = log.Lines();
    ASSERT_EQ(c.files.size(), lines.size());
    for (const LogLine& line : lines) {
        EXPECT_EQ("quorix, readPNG error, nError = 1.", line.message);
        EXPECT_EQ(kLogError, line.priority);
        EXPECT_EQ("olpoCameraFilterThumbnail", line.tag);
    }
    const std::vector<ImageBuffer*> images = c.images(*h.filter);
    for (const FileCase& file : c.files) {
        EXPECT_EQ(nullptr, images[file.image]->pPixels);
        EXPECT_EQ(0, images[file.image]->nWidth);
        EXPECT_EQ(0, images[file.image]->nHeight);
    }
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());
    EXPECT_EQ(static_cast<int>(c.renders.size()), h.renderer.CountOps("Render"));
    for (const FileCase& file : c.files) {
        // The bindings of the missing image carry no pixels.
        for (size_t p = 0; p < c.passes.size(); ++p) {
            for (size_t k = 0; k < c.passes[p].size(); ++k) {
                if (c.passes[p][k].value == Value::Image && c.passes[p][k].image == file.image) {
                    EXPECT_EQ(nullptr, h.renderer.passes[p + 1].vecBindings[k].vecValues[0]);
                }
            }
        }
    }
}

// A failing step of Init or Release logs the class's text and returns its
// code; later steps are not tried.
struct FailureCase {
    const char* op;
    bool release;
    int code;
    uint8_t createBuffers;
    const char* plain;     // the message of the classes that keep "quorix, "
    const char* bare;      // the message of the classes that drop it
};

const FailureCase kFailures[] = {
    {"InitBuffer", false, 1, 0, "quorix, GLBuffer failed to init.", "quorix, GLBuffer failed to init."},
    {"CreateProgram", false, 2, 1, nullptr, nullptr},
    {"CreateTempTex", false, 3, 1, "quorix, TempTex failed to Creatation.", "TempTex failed to Creatation."},
    {"DestroyProgram", true, 1, 1, "quorix, DestroyProgram is failed.", "DestroyProgram is failed."},
    {"DestroyTempTex", true, 2, 1, "quorix, DestroyTempTex is failed.", "DestroyTempTex is failed."},
    {"FreeBuffer", true, 3, 0, "quorix, GLBuffer failed to free.", "quorix, GLBuffer failed to free."},
};

TEST_P(BeautyLookStructure, FailingStepsLogTheClassTextsAndReturnTheirCodes) {
    const ClassCase& c = Class();
    for (const FailureCase& failure : kFailures) {
        SCOPED_TRACE(failure.op);
        Harness h(c, Format(), true);
        ASSERT_NE(nullptr, h.filter);
        h.renderer.m_bCreateBuffers = failure.createBuffers;
        h.renderer.SetResult(failure.op, 1);
        LogCapture log;
        int result = 0;
        if (failure.release) {
            ASSERT_EQ(0, h.InitAndSetup());
            result = h.filter->Release();
            EXPECT_EQ(1, h.renderer.CountOps("DestroyProgram"));
            EXPECT_EQ(failure.code >= 2 ? 1 : 0, h.renderer.CountOps("DestroyTempTex"));
        } else {
            result = h.filter->Init();
            EXPECT_EQ(failure.code >= 3 ? 1 : 0, h.renderer.CountOps("CreateTempTex"));
        }
        EXPECT_EQ(failure.code, result);
        const char* message = failure.plain == nullptr ? c.createProgramMessage
                              : c.unprefixed           ? failure.bare
                                                       : failure.plain;
        EXPECT_EQ(1, log.Count(message, kLogError)) << message;
        EXPECT_EQ(1u, log.Lines().size());
    }
    // Release hands back as many temporary textures as Init asked for.
    Harness h(c, Format(), true);
    ASSERT_EQ(0, h.InitAndSetup());
    ASSERT_EQ(0, h.filter->Release());
    for (const RecordingRenderer::Call& call : h.renderer.calls) {
        if (call.op == "CreateTempTex" || call.op == "DestroyTempTex") {
            EXPECT_EQ(c.tempTextures, call.count) << call.op;
        }
    }
    EXPECT_EQ(1, h.renderer.CountOps("DestroyTempTex"));
}

TEST_P(BeautyLookStructure, MissingRecordsOrPixelsRenderNothing) {
    const ClassCase& c = Class();
    Harness h(c, Format(), true);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    h.renderer.calls.clear();
    h.ExpectRefusedFrames();
    EXPECT_TRUE(h.renderer.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Classes, BeautyLookStructure, ::testing::ValuesIn(BeautyLookStructure::Params()),
                         BeautyLookStructure::Name);

// ------------------------------------------------------------- freshness

// Records where SetValue reads its value from.
class ValueRecorder : public RecordingRenderer {
public:
    int SetValue(int program, int binding, int kind, int element, const void* source) override {
        sources.push_back(source);
        kinds.push_back(kind);
        elements.push_back(element);
        return RecordingRenderer::SetValue(program, binding, kind, element, source);
    }
    std::vector<const void*> sources;
    std::vector<int> kinds;
    std::vector<int> elements;
};

// Byte 45 set: before the first pass the layer's vertical origin is written
// through its binding (program 1, binding 3) from a value of the filter's
// own, not from the variable the binding points at; it stays 0.  A frame
// without a frame record or with the byte clear writes nothing.
TEST(BeautyLookFreshness, FrameFlagWritesTheOriginFromAValueOfItsOwn) {
    for (int format : {kFormatSemiPlanar, kFormatRGBA}) {
        SCOPED_TRACE(format);
        ValueRecorder recorder;
        Harness h(Classes()[1], format, true, &recorder);
        ASSERT_NE(nullptr, h.filter);
        ASSERT_EQ(0, h.InitAndSetup());
        auto& f = dynamic_cast<FreshnessFilter&>(*h.filter);

        h.renderer.calls.clear();
        ASSERT_EQ(0, h.Frame(nullptr));
        ASSERT_EQ(0, h.Frame());
        EXPECT_EQ(0, h.renderer.CountOps("SetValue"));
        EXPECT_EQ(8, h.renderer.CountOps("Render"));

        h.renderer.calls.clear();
        FrameInfo flagged{};
        flagged.bFlag = 1;
        ASSERT_EQ(0, h.Frame(&flagged));
        const std::vector<std::string> ops = {"GetBindingSlot", "SetValue", "Render", "Render", "Render", "Render"};
        ASSERT_EQ(ops, h.renderer.Ops());
        EXPECT_EQ(1, h.renderer.calls[1].program);
        EXPECT_EQ(3, h.renderer.calls[1].binding);
        ASSERT_EQ(1u, recorder.sources.size());
        EXPECT_EQ(BindingKind::Float, recorder.kinds[0]);
        EXPECT_EQ(0, recorder.elements[0]);
        EXPECT_NE(static_cast<const void*>(&f.m_fMirrorOriY), recorder.sources[0]);
        EXPECT_NE(static_cast<const void*>(&f.m_fMirrorOriX), recorder.sources[0]);
        EXPECT_EQ(&f.m_fMirrorOriY, h.renderer.m_vecPrograms[1].vecBindings[3].vecValues[0]);
        EXPECT_EQ(0.0f, f.m_fMirrorOriY);
        EXPECT_EQ(0.0f, f.m_fMirrorOriX);
        EXPECT_EQ(1.0f, f.m_fOpacity);
    }
}

// Without f9 the layer pass reads the converted frame (temporary texture 0)
// in place of the layer: its binding would name the output texture, which
// still holds the previous frame when the pass runs.
TEST(BeautyLookFreshness, MissingLayerReadsTheConvertedFrame) {
    Harness h(Classes()[1], kFormatSemiPlanar, false);
    ASSERT_NE(nullptr, h.filter);
    ASSERT_EQ(0, h.InitAndSetup());
    EXPECT_EQ(h.renderer.m_nOutputTexture, h.renderer.m_vecPrograms[1].vecBindings[1].nTexture);
    h.renderer.calls.clear();
    ASSERT_EQ(0, h.Frame());
    ASSERT_EQ(5u, h.renderer.calls.size());
    const RecordingRenderer::Call& layerPass = h.renderer.calls[2];
    EXPECT_EQ(1, layerPass.program);
    ASSERT_FALSE(layerPass.textures.empty());
    EXPECT_EQ(&h.renderer.m_vecTempTextures[0], layerPass.textures[0]);
    // The blend passes name the temporary textures as ever.
    EXPECT_EQ(&h.renderer.m_vecTempTextures[1], h.renderer.calls[3].textures.at(0));
    EXPECT_EQ(&h.renderer.m_vecTempTextures[0], h.renderer.calls[4].textures.at(0));
}

}  // namespace
