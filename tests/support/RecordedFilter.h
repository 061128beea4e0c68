// A filter built on a recording renderer with the tiny frame the structure
// tests feed it, and the checks those tests share: parameters over classes
// and input layouts, the conversion pass's bindings, the previous-result
// and image bindings, the refused frames and the skeleton's failing steps.
#ifndef OLPO_TESTS_RECORDED_FILTER_H
#define OLPO_TESTS_RECORDED_FILTER_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "filter/IFilter.h"

// ------------------------------------------------------- parameters

// One class of a test's class table in one input layout.
struct ClassFormat {
    size_t index;
    int format;
};

// Every class index with each of the formats, class by class.
std::vector<ClassFormat> ClassFormatParams(size_t classCount,
                                           const std::vector<int>& formats = {kFormatSemiPlanar, kFormatPlanar,
                                                                              kFormatRGBA});
// "SemiPlanar", "Planar" or "Rgba".
std::string FormatName(int format);
// "_SemiPlanar", "_Planar" or "_Rgba".
std::string FormatSuffix(int format);

// A test over the classes of a table (entries with a `name`) in each input
// layout: Class() is the table's entry, Format() the layout; Params() and
// Name() instantiate it ("<name>_SemiPlanar", ...).
template <typename Case, const std::vector<Case>& (*Table)()>
class ClassFormatTest : public ::testing::TestWithParam<ClassFormat> {
public:
    static std::vector<ClassFormat> Params(const std::vector<int>& formats = {kFormatSemiPlanar, kFormatPlanar,
                                                                              kFormatRGBA}) {
        return ClassFormatParams(Table().size(), formats);
    }
    static std::string Name(const ::testing::TestParamInfo<ClassFormat>& info) {
        return std::string(Table()[info.param.index].name) + FormatSuffix(info.param.format);
    }

protected:
    const Case& Class() const { return Table()[GetParam().index]; }
    int Format() const { return GetParam().format; }
};

// ------------------------------------------------------- skeleton steps

// A renderer step of Init or Release made to fail, the code the filter
// returns then and the text it logs by default.
struct SkeletonStep {
    const char* op;
    bool inRelease;
    bool ownBuffers;  // the renderer did not make its buffers (the filter does)
    int code;
    const char* message;
};

// InitBuffer, CreateProgram, CreateTempTex, DestroyProgram, DestroyTempTex,
// FreeBuffer.
const std::vector<SkeletonStep>& SkeletonSteps();
// The step's operation, for test output.
std::ostream& operator<<(std::ostream& os, const SkeletonStep& step);

// ------------------------------------------------------- the harness

// How a RecordedFilter is set up.  The default: a 64 x 48 target, the
// renderer's own buffers, no resource root of its own.
struct RecordedFilterOptions {
    int width = 64;
    int height = 48;
    int planeStride = 0;    // stride and scanline of the caller's planes (0: the target's)
    int planeScanline = 0;
    uint8_t createBuffers = 1;
    RecordingRenderer* renderer = nullptr;  // a renderer of the caller's (else its own)
    bool resourceRoot = false;              // an empty resource root of its own while it lives
    std::vector<std::string> packFiles;     // copied into that root from the built pack
    std::function<void(const ScopedResourceRoot&)> fillRoot;  // writes files into that root

    RecordedFilterOptions& WithSize(int w, int h);
    RecordedFilterOptions& WithPlanes(int stride, int scanline);
    RecordedFilterOptions& WithCreateBuffers(uint8_t create);
    RecordedFilterOptions& OnRenderer(RecordingRenderer* recorder);
    RecordedFilterOptions& WithEmptyRoot();
    RecordedFilterOptions& WithPackFiles(std::vector<std::string> files);
    RecordedFilterOptions& WithRootFiles(std::function<void(const ScopedResourceRoot&)> fill);
};

// The renderer, the resource root and the tiny frame (4-byte y, u and v
// planes, the plane array {y, v, u}, an output of the target's size).
class RecordedFrame {
public:
    RecordedFrame(int format, const RecordedFilterOptions& options);
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;

    // The frame's records: the planes and the output at the target's size.
    ImageBuffer Input();
    ImageBuffer Output();
    // The pointers a render call names.
    const void* FramePlanes() const { return planes; }
    const void* OutputPixels() const { return out.data(); }
    // Temporary texture i and the texture slot of program's binding (a
    // failure and null where the renderer has none).
    const GLuint* TempTexture(size_t i) const;
    const GLuint* BindingSlot(size_t program, size_t binding) const;
    // A first pass drawing the frame's planes straight to the output texture:
    // program 0, no texture list.
    void ExpectConversionToOutput(const RecordingRenderer::Call& call) const;

    int width;
    int height;

private:
    // Declared before `renderer`, which names the own renderer by default.
    std::unique_ptr<ScopedResourceRoot> m_root;
    RecordingRenderer m_ownRenderer;

public:
    RecordingRenderer& renderer;
    uint8_t y[4] = {}, u[4] = {}, v[4] = {};
    void* planes[3] = {y, v, u};
    std::vector<uint8_t> out;

protected:
    int InitAndSetupFilter(IFilter& filter);
    int ProcessFrame(IFilter& filter, const FrameInfo* info);
    // Frames without a record or without pixels are refused (-1, -2) and
    // render nothing.
    void ExpectRefusedFramesOf(IFilter& filter);
    void ExpectFailingStepOf(IFilter& filter, const SkeletonStep& step, const char* message);
    void ExpectBufferStepsOf(IFilter& filter, bool own);
};

// A filter of `create` on the recording renderer, held as a T (null when the
// filter made is no T).
template <typename T = IFilter>
class RecordedFilter : public RecordedFrame {
public:
    RecordedFilter(const std::function<IFilter*(GLESBase*)>& create, int format,
                   const RecordedFilterOptions& options = RecordedFilterOptions())
        : RecordedFrame(format, options) {
        std::unique_ptr<IFilter> made(create(&renderer));
        filter.reset(dynamic_cast<T*>(made.get()));
        if (filter != nullptr) {
            made.release();
        }
    }

    // Init, then SetupPasses with an empty set-up: the first non-zero result.
    int InitAndSetup() { return InitAndSetupFilter(*filter); }
    // Process of the tiny frame with the frame information given.
    int Frame(const FrameInfo* info) { return ProcessFrame(*filter, info); }
    // The same with a zeroed frame information.
    int Frame() {
        FrameInfo info{};
        return ProcessFrame(*filter, &info);
    }
    void ExpectRefusedFrames() { ExpectRefusedFramesOf(*filter); }
    // Makes step fail and runs Init (or Init, SetupPasses and Release): its
    // code, message logged once as the only line, no call after the step.
    void ExpectFailingStep(const SkeletonStep& step, const char* message) {
        ExpectFailingStepOf(*filter, step, message);
    }
    // Init, SetupPasses and Release on a renderer that made its buffers (own
    // false) or did not (own true): the filter makes and frees them only then.
    void ExpectBufferSteps(bool own) { ExpectBufferStepsOf(*filter, own); }

    std::unique_ptr<T> filter;
};

// ------------------------------------------------------- programs and pass records

// Each image's pixels, taken before the hand-over; a fatal failure where an
// image or its pixels are missing.
template <typename Image>
void CollectPixels(const std::vector<Image*>& images, std::vector<void*>* pixels) {
    for (Image* image : images) {
        ASSERT_NE(nullptr, image);
        ASSERT_NE(nullptr, image->pPixels);
        pixels->push_back(image->pPixels);
    }
}

// The stored texts of the ids, in order.
std::vector<const char*> ShaderTexts(const std::vector<int>& ids);
// Init and SetupPasses made one program per text (in program order, each
// text the very buffer the filter's sources name) and tempTextures
// temporary textures, then handed the pass records over.
void ExpectProgramsOf(const RecordingRenderer& renderer, const std::vector<const char*>& texts,
                      const std::vector<const char*>& sources, int tempTextures);

// The conversion pass's bindings for an input format, in order.
std::vector<std::string> ConversionBindingNames(int format);
std::vector<int> ConversionBindingKinds(int format);
// A record's binding names and kinds, in order.
std::vector<std::string> BindingNames(const ProgramRecord& record);
std::vector<int> BindingKinds(const ProgramRecord& record);
// "vPosition" and "vTexCoord".
void ExpectAttributeNames(const ProgramRecord& record);
// An Image binding of the previous pass's result: (null, &target width,
// &target height).
void ExpectPreviousResult(const BindingRecord& binding, const RecordingRenderer& renderer);
// An Image binding of an image: (its pixels before the hand-over, &width,
// &height).
void ExpectImageBinding(const BindingRecord& binding, const void* pixels, const ImageBuffer& image);
// A FloatArray binding: (the elements, &count), holding values.
void ExpectFloatArray(const BindingRecord& binding, const std::vector<float>& values);

// ------------------------------------------------------- render calls

// A frame's calls: GetBindingSlot for each (program, binding) of slots, in
// order, then `renders` Render calls.
void ExpectSlotsThenRenders(const RecordingRenderer& renderer, const std::vector<std::pair<int, int>>& slots,
                            size_t renders);

// A render call against a row of a frame table (program, source,
// destination, sourceKind, target, textures: one entry per binding after
// position 0), the row's names turned into pointers by resolve.
template <typename Row, typename Resolve>
void ExpectRenderCall(const RecordingRenderer::Call& got, const Row& want, Resolve resolve) {
    EXPECT_EQ(want.program, got.program);
    EXPECT_EQ(resolve(want.source), got.source);
    EXPECT_EQ(resolve(want.destination), static_cast<const void*>(got.destination));
    EXPECT_EQ(want.sourceKind, got.sourceKind);
    EXPECT_EQ(want.target, got.target);
    ASSERT_EQ(want.textures.size(), got.textures.size());
    for (size_t k = 0; k < want.textures.size(); ++k) {
        EXPECT_EQ(resolve(want.textures[k]), static_cast<const void*>(got.textures[k])) << "texture entry " << k;
    }
}

#endif  // OLPO_TESTS_RECORDED_FILTER_H
