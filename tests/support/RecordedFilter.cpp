/*
 * Backs the filter structure tests with a small frame and a renderer that records calls, so the
 * checks look at what a filter asked for instead of at drawn pixels. The options gather the
 * set-up, and the frame's constructor turns them into an optional resource root, a configured
 * renderer and an output buffer, all before a filter is made on them. The helpers then run the
 * filter's init, set-up, frame and release calls and compare the recorded operations, arguments
 * and log lines. Many checks compare addresses, not contents, so they hold only against the very
 * objects the filter and renderer use.
 */
#include "RecordedFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "filter/ShaderStore.h"
#include "platform/Log.h"

// ------------------------------------------------------- parameters

std::vector<ClassFormat> ClassFormatParams(size_t classCount, const std::vector<int>& formats) {
    // Two classes with three formats give six entries, the first three with index 0. An empty
    // format list gives none, and so no tests.
    std::vector<ClassFormat> params;
    for (size_t i = 0; i < classCount; ++i) {
        for (int format : formats) {
            params.push_back({i, format});
        }
    }
    return params;
}

std::string FormatName(int format) {
    // The last name is also the fallback: a value that is neither semi-planar nor planar reads as
    // Rgba, so a new format needs its own case here to get a distinct test name.
    return format == kFormatSemiPlanar ? "SemiPlanar" : format == kFormatPlanar ? "Planar" : "Rgba";
}

// Joined with an underscore because googletest accepts only letters, digits and underscores in
// parameterised test names.
std::string FormatSuffix(int format) { return "_" + FormatName(format); }

// ------------------------------------------------------- options

RecordedFilterOptions& RecordedFilterOptions::WithSize(int w, int h) {
    // Like the other setters this changes the object in place and returns it for chaining. On a
    // temporary, the returned reference is good only until the end of the full expression, so copy
    // the result to keep it.
    width = w;
    height = h;
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::WithPlanes(int stride, int scanline) {
    // Either value being non-zero makes the frame store a configuration of its own, and both are
    // then passed on as given, a zero included.
    planeStride = stride;
    planeScanline = scanline;
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::WithCreateBuffers(uint8_t create) {
    createBuffers = create;
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::OnRenderer(RecordingRenderer* recorder) {
    // Only the pointer is kept, so the caller's renderer must outlive the frame. The frame
    // configures it anew and sets its buffer flag.
    renderer = recorder;
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::WithEmptyRoot() {
    // This only asks for a root. Pack files or a fill function set earlier stay in force, so the
    // root is empty only without them.
    resourceRoot = true;
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::WithPackFiles(std::vector<std::string> files) {
    // The root is switched on here too, because the frame looks at the file list only when a root
    // is wanted. A second call replaces the list and does not add to it.
    resourceRoot = true;
    packFiles = std::move(files);
    return *this;
}

RecordedFilterOptions& RecordedFilterOptions::WithRootFiles(std::function<void(const ScopedResourceRoot&)> fill) {
    resourceRoot = true;
    fillRoot = std::move(fill);
    return *this;
}

// ------------------------------------------------------- the frame

RecordedFrame::RecordedFrame(int format, const RecordedFilterOptions& options)
    : width(options.width),
      height(options.height),
      renderer(options.renderer != nullptr ? *options.renderer : m_ownRenderer),
      // At least one pixel, so that a frame on a target without a side still
      // has output pixels.
      out(static_cast<size_t>(std::max(options.width, 1)) * static_cast<size_t>(std::max(options.height, 1)) * 4) {
    // The root is filled in the base constructor, so it is in place before RecordedFilter calls
    // its create function and the filter can look for files.
    if (options.resourceRoot) {
        m_root = std::make_unique<ScopedResourceRoot>();
        for (const std::string& file : options.packFiles) {
            // A non-fatal check, since googletest's ASSERT macros return from the function and
            // cannot be used in a constructor. A missing file fails the test but the set-up goes
            // on.
            EXPECT_TRUE(m_root->CopyFromPack(file)) << file;
        }
        // Runs after the pack files are copied, so the function can replace one of them.
        if (options.fillRoot) {
            options.fillRoot(*m_root);
        }
    }
    renderer.Configure(format, width, height);
    if (options.planeStride != 0 || options.planeScanline != 0) {
        // Stored after Configure, so that the caller's stride and scanline come last.
        renderer.StoreConfig(MakeRenderConfig(format, width, height, options.planeStride, options.planeScanline));
    }
    renderer.m_bCreateBuffers = options.createBuffers;
}

// The record claims width x height, but each plane behind it holds only 4 bytes. It suits code
// that passes the pointers on, not code that reads the whole picture.
ImageBuffer RecordedFrame::Input() { return ImageBuffer{planes, width, height, width, {0, 0}}; }

// The stride is in bytes, four per pixel: 256 for the default width of 64.
ImageBuffer RecordedFrame::Output() { return ImageBuffer{out.data(), width, height, 4 * width, {0, 0}}; }

const GLuint* RecordedFrame::TempTexture(size_t i) const {
    // The result is the address of the renderer's own entry, since render calls are compared by
    // pointer. Ask for it after the filter has made its textures.
    if (i < renderer.m_vecTempTextures.size()) {
        return &renderer.m_vecTempTextures[i];
    }
    ADD_FAILURE() << "no temporary texture " << i;
    return nullptr;
}

const GLuint* RecordedFrame::BindingSlot(size_t program, size_t binding) const {
    // The program index is tested first, because the second half of the condition already reads
    // that program's record.
    if (program < renderer.m_vecPrograms.size() && binding < renderer.m_vecPrograms[program].vecBindings.size()) {
        return &renderer.m_vecPrograms[program].vecBindings[binding].nTexture;
    }
    ADD_FAILURE() << "no binding " << binding << " in program " << program;
    return nullptr;
}

void RecordedFrame::ExpectConversionToOutput(const RecordingRenderer::Call& call) const {
    EXPECT_EQ(0, call.program);
    EXPECT_EQ(FramePlanes(), call.source);
    // The output texture is named by the target kind, so no destination pointer is expected with
    // it.
    EXPECT_EQ(nullptr, call.destination);
    EXPECT_EQ(kSourcePicture, call.sourceKind);
    EXPECT_EQ(kTargetOutput, call.target);
    EXPECT_TRUE(call.textures.empty());
}

int RecordedFrame::InitAndSetupFilter(IFilter& filter) {
    // SetupPasses runs even when Init has failed, but Init's code wins: 2 then 0 gives 2, and 0
    // then -1 gives -1.
    const int init = filter.Init();
    FilterSetup setup{};
    const int result = filter.SetupPasses(&setup);
    return init != 0 ? init : result;
}

int RecordedFrame::ProcessFrame(IFilter& filter, const FrameInfo* info) {
    ImageBuffer in = Input();
    ImageBuffer output = Output();
    return filter.Process(&in, &output, info);
}

void RecordedFrame::ExpectRefusedFramesOf(IFilter& filter) {
    ImageBuffer in = Input();
    ImageBuffer output = Output();
    ImageBuffer noPlanes{nullptr, width, height, width, {0, 0}};
    ImageBuffer noPixels{nullptr, width, height, 4 * width, {0, 0}};
    FrameInfo info{};
    // The calls made so far are the baseline, so the check also works on a renderer that has
    // already recorded an Init.
    const size_t before = renderer.calls.size();
    EXPECT_EQ(-1, filter.Process(nullptr, &output, &info)) << "no input record";
    EXPECT_EQ(-1, filter.Process(&in, nullptr, &info)) << "no output record";
    // Two things are missing at once here: the absent record must win over the absent pixels,
    // which pins the order of the filter's tests.
    EXPECT_EQ(-1, filter.Process(nullptr, &noPixels, &info)) << "no input record, an output without pixels";
    EXPECT_EQ(-2, filter.Process(&noPlanes, &output, &info)) << "no planes";
    EXPECT_EQ(-2, filter.Process(&in, &noPixels, &info)) << "no output pixels";
    EXPECT_EQ(before, renderer.calls.size()) << "a refused frame makes no renderer call";
}

void RecordedFrame::ExpectFailingStepOf(IFilter& filter, const SkeletonStep& step, const char* message) {
    // The flag overrides the option given at construction. The filter's InitBuffer and FreeBuffer
    // steps run only when the renderer did not make its buffers.
    renderer.m_bCreateBuffers = step.ownBuffers ? 0 : 1;
    renderer.SetResult(step.op, 1);
    // Capturing starts before Init, so a Release step also requires that Init and SetupPasses log
    // nothing.
    LogCapture log;
    if (step.inRelease) {
        // The fault is already set here, yet a Release step must leave Init and SetupPasses
        // succeeding, or there is nothing to release.
        ASSERT_EQ(0, InitAndSetupFilter(filter));
        EXPECT_EQ(step.code, filter.Release());
    } else {
        EXPECT_EQ(step.code, filter.Init());
    }
    EXPECT_EQ(1, log.Count(message, kLogError)) << message;
    EXPECT_EQ(1u, log.Lines().size());
    EXPECT_EQ(step.op, renderer.Ops().back()) << "nothing after the failing step";
}

void RecordedFrame::ExpectBufferStepsOf(IFilter& filter, bool own) {
    renderer.m_bCreateBuffers = own ? 0 : 1;
    ASSERT_EQ(0, InitAndSetupFilter(filter));
    ASSERT_EQ(0, filter.Release());
    // The program and the temporary textures are destroyed once in both cases; only the buffer
    // pair depends on who owns the buffers.
    const int expected = own ? 1 : 0;
    EXPECT_EQ(expected, renderer.CountOps("InitBuffer"));
    EXPECT_EQ(expected, renderer.CountOps("FreeBuffer"));
    EXPECT_EQ(1, renderer.CountOps("DestroyProgram"));
    ASSERT_EQ(1, renderer.CountOps("DestroyTempTex"));
}

// ------------------------------------------------------- programs and pass records

std::vector<const char*> ShaderTexts(const std::vector<int>& ids) {
    std::vector<const char*> texts;
    for (int id : ids) {
        texts.push_back(ShaderBuffer(id));
    }
    return texts;
}

void ExpectProgramsOf(const RecordingRenderer& renderer, const std::vector<const char*>& texts,
                      const std::vector<const char*>& sources, int tempTextures) {
    const std::vector<std::string> ops = {"CreateProgram", "CreateTempTex", "SetProgramParams"};
    // Must be fatal: the whole list is matched first, so calls[0] is known to be CreateProgram and
    // calls[1] CreateTempTex below.
    ASSERT_EQ(ops, renderer.Ops());
    EXPECT_EQ(static_cast<int>(texts.size()), renderer.calls[0].count);
    EXPECT_EQ(tempTextures, renderer.calls[1].count);
    ASSERT_EQ(texts.size(), sources.size());
    ASSERT_EQ(texts.size(), renderer.programTexts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // On two char pointers EXPECT_EQ compares addresses, so an equal copy of the text fails.
        // The next check compares the characters the renderer received.
        EXPECT_EQ(texts[i], sources[i]) << "program " << i;
        EXPECT_EQ(std::string(texts[i]), renderer.programTexts[i]) << "program " << i;
        EXPECT_NE('\0', texts[i][0]) << "program " << i << " has a text";
    }
}

std::vector<std::string> ConversionBindingNames(int format) {
    if (format == kFormatSemiPlanar) {
        return {"TextureY", "TextureUV", "mirror", "factor"};
    }
    // V comes before U, the same order as the frame's plane array. The list of kinds must keep the
    // same order and length as this one.
    if (format == kFormatPlanar) {
        return {"TextureY", "TextureV", "TextureU", "mirror", "factor"};
    }
    return {"TextureY", "mirror", "factor"};
}

std::vector<int> ConversionBindingKinds(int format) {
    if (format == kFormatSemiPlanar) {
        return {BindingKind::TextureY, BindingKind::TextureUV, BindingKind::Float, BindingKind::Float};
    }
    if (format == kFormatPlanar) {
        return {BindingKind::TextureY, BindingKind::TextureV, BindingKind::TextureU, BindingKind::Float,
                BindingKind::Float};
    }
    return {BindingKind::TextureY, BindingKind::Float, BindingKind::Float};
}

std::vector<std::string> BindingNames(const ProgramRecord& record) {
    std::vector<std::string> names;
    for (const BindingRecord& b : record.vecBindings) {
        // Copied into strings so that a comparison with the expected names goes by text and not by
        // address.
        names.emplace_back(b.pName);
    }
    return names;
}

std::vector<int> BindingKinds(const ProgramRecord& record) {
    std::vector<int> kinds;
    for (const BindingRecord& b : record.vecBindings) {
        kinds.push_back(b.nKind);
    }
    return kinds;
}

void ExpectAttributeNames(const ProgramRecord& record) {
    EXPECT_STREQ("vPosition", record.stPosition.pName);
    EXPECT_STREQ("vTexCoord", record.stTexCoord.pName);
}

void ExpectPreviousResult(const BindingRecord& binding, const RecordingRenderer& renderer) {
    EXPECT_EQ(BindingKind::Image, binding.nKind);
    ASSERT_EQ(3u, binding.vecValues.size());
    EXPECT_EQ(nullptr, binding.vecValues[0]);
    // The binding must point at the renderer's live target size. A binding to a copy of the same
    // numbers fails.
    EXPECT_EQ(&renderer.m_stTarget.nWidth, binding.vecValues[1]);
    EXPECT_EQ(&renderer.m_stTarget.nHeight, binding.vecValues[2]);
}

void ExpectImageBinding(const BindingRecord& binding, const void* pixels, const ImageBuffer& image) {
    EXPECT_EQ(BindingKind::Image, binding.nKind);
    ASSERT_EQ(3u, binding.vecValues.size());
    // The pixels are passed separately because they are noted before the hand-over, while the size
    // is checked by address: image must be the object the filter bound, not a copy.
    EXPECT_EQ(pixels, binding.vecValues[0]);
    EXPECT_EQ(&image.nWidth, binding.vecValues[1]);
    EXPECT_EQ(&image.nHeight, binding.vecValues[2]);
}

void ExpectFloatArray(const BindingRecord& binding, const std::vector<float>& values) {
    EXPECT_EQ(BindingKind::FloatArray, binding.nKind);
    ASSERT_EQ(2u, binding.vecValues.size());
    const int count = *static_cast<const int*>(binding.vecValues[1]);
    // Fatal, so that the loop never reads more elements than the expected list has.
    ASSERT_EQ(static_cast<int>(values.size()), count);
    const auto* elements = static_cast<const float*>(binding.vecValues[0]);
    for (int e = 0; e < count; ++e) {
        EXPECT_EQ(values[static_cast<size_t>(e)], elements[e]) << "element " << e;
    }
}

// ------------------------------------------------------- render calls

void ExpectSlotsThenRenders(const RecordingRenderer& renderer, const std::vector<std::pair<int, int>>& slots,
                            size_t renders) {
    std::vector<std::string> ops(slots.size(), "GetBindingSlot");
    ops.insert(ops.end(), renders, "Render");
    // Fixes the order and the total together, so each calls[i] below is a slot request. Two slots
    // and one render mean exactly three calls.
    ASSERT_EQ(ops, renderer.Ops());
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].first, renderer.calls[i].program) << "slot " << i;
        EXPECT_EQ(slots[i].second, renderer.calls[i].binding) << "slot " << i;
    }
}

// ------------------------------------------------------- skeleton steps

const std::vector<SkeletonStep>& SkeletonSteps() {
    // Codes start again at 1 for Release, so a code identifies a step only together with
    // inRelease. The messages are compared with the log, so their spelling counts.
    static const std::vector<SkeletonStep> steps = {
        {"InitBuffer", false, true, 1, "quorix, GLBuffer failed to init."},
        {"CreateProgram", false, false, 2, "quorix, CreateProgram is failed."},
        {"CreateTempTex", false, false, 3, "quorix, TempTex failed to Creatation."},
        {"DestroyProgram", true, false, 1, "quorix, DestroyProgram is failed."},
        {"DestroyTempTex", true, false, 2, "quorix, DestroyTempTex is failed."},
        {"FreeBuffer", true, true, 3, "quorix, GLBuffer failed to free."},
    };
    return steps;
}

// The operation is different in each row, so it is enough to tell the steps apart.
std::ostream& operator<<(std::ostream& os, const SkeletonStep& step) { return os << step.op; }
