// A fragment text that does not compile, or a program that does not link, on
// the real GL path: the renderer's CreateProgram fails with GL's reason in
// the log, the filter's Init reports its own code-2 text, nothing is drawn,
// and Release still deletes every GL object that was made.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/FilterEngine.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "platform/Log.h"
#include "render/OffScreenRender.h"
#include "TestSupport.h"

namespace {

// Does not compile: an undeclared name.
const char kNotCompiling[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "void main(){gl_FragColor=vec4(fUndeclared,0.0,0.0,1.0);}\n";

// Compiles, but does not link: the varying is not written by the vertex shader.
const char kNotLinking[] =
    "precision highp float;\n"
    "varying vec3 vNotWritten;\n"
    "void main(){gl_FragColor=vec4(vNotWritten,1.0);}\n";

// Builds both alone and beside a broken text. It copies the rgb of its texture and writes alpha
// 1.0, so a drawn picture can be compared with its source by colour but not by alpha.
const char kValid[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc;\n"
    "void main(){gl_FragColor=vec4(texture2D(TextureSrc,TexCoord).rgb,1.0);}\n";

// Log lines at priority 6 with the library's tag that begin with prefix.
std::vector<std::string> ErrorsBeginningWith(const LogCapture& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const LogLine& line : log.Lines()) {
        // compare gives 0 only for a full match, so a message shorter than prefix is skipped. An
        // empty prefix matches any message, which lets ErrorsBeginningWith(log, "") list all of
        // the library's error lines.
        if (line.priority == kLogError && line.tag == "olpoCameraFilterThumbnail" &&
            line.message.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line.message);
        }
    }
    return found;
}

// Whether GL still knows the program and shader names (asked on the
// renderer's context).
struct Names {
    GLuint program, vertex, fragment;
};

// Gives three answers per entry, in the order program, vertex shader, fragment shader, so two
// entries make six. The names are plain numbers and may belong to objects already deleted, for
// which GL answers false.
std::vector<bool> Known(OffScreenRender& r, const std::vector<Names>& names) {
    // The glIs calls need a current context, and CreateProgram leaves none current when it
    // returns.
    eglMakeCurrent(r.m_pDisplay, r.m_pSurface, r.m_pSurface, r.m_pContext);
    std::vector<bool> known;
    for (const Names& n : names) {
        known.push_back(glIsProgram(n.program) == GL_TRUE);
        // GL still answers true for a shader that is marked for deletion but attached to a living
        // program, so a false answer means the shader is really gone and not only marked.
        known.push_back(glIsShader(n.vertex) == GL_TRUE);
        known.push_back(glIsShader(n.fragment) == GL_TRUE);
    }
    // Leaves no context current, the state CreateProgram also returns in, so the renderer's next
    // call does not depend on this query.
    eglMakeCurrent(r.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return known;
}

class ProgramFailure : public ::testing::Test {
protected:
    void SetUp() override {
        const RenderConfig config = MakeRenderConfig(kFormatRGBA, 8, 8);
        ASSERT_EQ(0, m_render.Init(&config));
        // ASSERT_EQ returns from SetUp on failure, and googletest still runs TearDown, so this
        // flag keeps Release away from a renderer whose Init failed.
        m_bInit = true;
    }
    void TearDown() override {
        if (m_bInit) {
            EXPECT_EQ(0, m_render.Release());
        }
    }

    // Call it before DestroyProgram, which empties the record list. The copied names can still be
    // asked about afterwards.
    std::vector<Names> ProgramNames() const {
        std::vector<Names> names;
        for (const ProgramRecord& record : m_render.m_vecPrograms) {
            names.push_back({record.nProgram, record.nVertexShader, record.nFragmentShader});
        }
        return names;
    }

    OffScreenRender m_render;
    bool m_bInit = false;
};

struct BrokenCase {
    const char* name;
    // The position of a text in this list is the program number that the renderer logs.
    std::vector<const char*> texts;
    const char* expectedPrefix;  // the renderer's line for the broken program
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

// ProgramFailure is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenProgram : public ProgramFailure, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenProgram, CreateProgramFailsWithGlsReasonAndKeepsWhatItMade) {
    const BrokenCase& c = GetParam();
    // The vector in the const parameter gives only pointers to const elements, which CreateProgram
    // does not accept, so a local copy is passed.
    std::vector<const char*> texts = c.texts;
    LogCapture log;
    // 3 is the renderer's own code; a filter reports the same failure as 2 from its Init.
    EXPECT_EQ(3, m_render.CreateProgram(static_cast<int>(texts.size()), texts.data()));
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext()) << "the context is released before returning";

    // The prefix stops before the number, so it catches a line about any program, for a failed
    // compile and a failed link alike.
    const std::vector<std::string> lines = ErrorsBeginningWith(log, "quorix, program ");
    ASSERT_EQ(1u, lines.size()) << "one line for the broken program, none for the others";
    const std::string& line = lines[0];
    EXPECT_EQ(0u, line.find(c.expectedPrefix)) << line;
    // GL's own reason follows.
    EXPECT_GT(line.size(), std::strlen(c.expectedPrefix) + 2) << line;

    // Every program stays in the list, so Release deletes it.
    ASSERT_EQ(texts.size(), m_render.m_vecPrograms.size());
    const std::vector<Names> names = ProgramNames();
    // The broken program's objects count too: FirstDoesNotCompile has two texts, so six answers
    // must be true.
    for (bool known : Known(m_render, names)) {
        EXPECT_TRUE(known);
    }
    EXPECT_EQ(0, m_render.DestroyProgram());
    EXPECT_TRUE(m_render.m_vecPrograms.empty());
    for (bool known : Known(m_render, names)) {
        EXPECT_FALSE(known);
    }
}

// The broken text stands first, in the middle or last, so the logged number is checked for 0, 1
// and 2, and the first two cases also show that programs after the broken one are still made.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenProgram,
    ::testing::Values(
        BrokenCase{"FirstDoesNotCompile", {kNotCompiling, kValid},
                   "quorix, program 0: fragment shader failed to compile: "},
        BrokenCase{"SecondDoesNotCompile", {kValid, kNotCompiling, kValid},
                   "quorix, program 1: fragment shader failed to compile: "},
        BrokenCase{"EmptyText", {kValid, ""}, "quorix, program 1: fragment shader failed to compile: "},
        BrokenCase{"ThirdDoesNotLink", {kValid, kValid, kNotLinking}, "quorix, program 2 failed to link: "}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramFailure, ValidProgramsStillSucceedQuietly) {
    const char* texts[] = {UnscrambleShader(Shader01), kValid, UnscrambleOwnShader(OwnShadowsHighlights)};
    LogCapture log;
    EXPECT_EQ(0, m_render.CreateProgram(3, texts));
    EXPECT_TRUE(ErrorsBeginningWith(log, "").empty());
    EXPECT_EQ(3u, m_render.m_vecPrograms.size());
    EXPECT_EQ(0, m_render.DestroyProgram());
}

// A conversion pass and one pass of the given text; each pass draws into the
// output texture and the last one is read back.
class TextFilter : public ShaderFilter {
public:
    TextFilter(GLESBase* renderer, const SkeletonMessages& messages, const char* text)
        : ShaderFilter(renderer, messages) {
        // The order fixes the numbers: Shader01 becomes program 0 and the given text program 1, as
        // used by RenderPasses and seen in the log.
        AddProgram(Shader01);
        AddProgramText(text);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        AddPass(passes).Previous("TextureSrc");
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        // Pass 0 takes the frame and gets no output pointer. Pass 1 takes no frame, since its
        // input is the previous pass, and gets the caller's buffer.
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }
};

TEST_F(ProgramFailure, FilterInitReportsItsOwnTextAndTheFilterDrawsNothing) {
    const struct {
        const SkeletonMessages* messages;
        const char* text;
    } cases[] = {
        {&kDefaultSkeletonMessages, "quorix, Program failed to Creatation."},
        {&kFreshnessMessages, "Program failed to Creatation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both rounds share m_render, so the Release at the end of one round must empty the
        // program list before the next filter adds its programs.
        TextFilter filter(&m_render, *c.messages, kNotCompiling);
        LogCapture log;
        EXPECT_EQ(2, filter.Init());
        EXPECT_TRUE(log.Contains(c.text, kLogError));
        EXPECT_EQ(1u, ErrorsBeginningWith(log, "quorix, program 1: fragment shader failed to compile: ").size());

        const FilterSetup setup{};
        // Setup succeeds even after the failed Init, so the -3 from Process below is not caused by
        // missing passes.
        EXPECT_EQ(0, filter.SetupPasses(&setup));
        Picture picture = MakeTestPicture(8, 8);
        void* planes[3] = {picture.rgba.data(), nullptr, nullptr};
        // The filler 0xEE makes any write by Process visible in the comparison below.
        std::vector<uint8_t> out(8 * 8 * 4, 0xEE);
        ImageBuffer input{planes, 8, 8, 0, {0, 0}};
        ImageBuffer output{out.data(), 8, 8, 32, {0, 0}};
        EXPECT_EQ(-3, filter.Process(&input, &output, nullptr));
        EXPECT_EQ(std::vector<uint8_t>(8 * 8 * 4, 0xEE), out) << "nothing is read back";

        // Release gives back the programs that were made.
        EXPECT_EQ(0, filter.Release());
        EXPECT_TRUE(m_render.m_vecPrograms.empty());
    }
}

TEST_F(ProgramFailure, FilterWithValidTextsStillDraws) {
    TextFilter filter(&m_render, kPortraitMessages, kValid);
    LogCapture log;
    ASSERT_EQ(0, filter.Init());
    const FilterSetup setup{};
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    const Picture picture = MakeTestPicture(8, 8);
    // The plane list holds non-const pointers, so the filter gets a copy and the const original is
    // kept for the comparison.
    Picture in = picture;
    void* planes[3] = {in.rgba.data(), nullptr, nullptr};
    Picture out(8, 8);
    ImageBuffer input{planes, 8, 8, 0, {0, 0}};
    ImageBuffer output{out.rgba.data(), 8, 8, 32, {0, 0}};
    ASSERT_EQ(0, filter.Process(&input, &output, nullptr));
    // One step per channel is allowed for rounding between 8-bit values and shader floats.
    EXPECT_LE(MaxRgbDifference(picture, out), 1);
    EXPECT_EQ(0, filter.Release());
    EXPECT_TRUE(ErrorsBeginningWith(log, "").empty());
}

// ------------------------------------------------------------ the engine

// The real renderer, whose last program text is replaced by one that does
// not compile: the engine's filter (the pass-through filter) then fails its
// Init on the real GL path.
class BreakingRenderer : public OffScreenRender {
public:
    int CreateProgram(int count, const char** fragmentSources) override {
        // Works on a copy of the pointer list, so the caller's list is not changed. The check for
        // an empty list is needed because back() on an empty vector is undefined.
        std::vector<const char*> texts(fragmentSources, fragmentSources + count);
        if (!texts.empty()) {
            texts.back() = kNotCompiling;
        }
        return OffScreenRender::CreateProgram(count, texts.data());
    }
};

GLESBase* MakeBreakingRenderer() { return new BreakingRenderer(); }

struct ScopedRendererFactory {
    // The destructor sets the factory to null, not to an earlier one, so these objects should not
    // be nested. It also runs when an ASSERT leaves the test early.
    explicit ScopedRendererFactory(RendererFactory factory) { SetRendererFactory(factory); }
    ~ScopedRendererFactory() { SetRendererFactory(nullptr); }
};

TEST(ProgramFailureEngine, EngineReportsTheFilterInitFailureAndDrawsNothing) {
    // Must stand before engine.Init, which makes the renderer through the factory.
    const ScopedRendererFactory factory(&MakeBreakingRenderer);
    FilterEngine engine;
    EngineInitDesc desc;
    std::memset(&desc, 0, sizeof(desc));
    const RenderConfig config = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
    desc.nInputFormat = config.nInputFormat;
    desc.stSrcY = config.stSrcY;
    desc.stTexY = config.stTexY;
    desc.stTarget = config.stTarget;
    desc.stReadBack = config.stReadBack;
    desc.stOutput = config.stOutput;
    desc.bCreateBuffers = 1;
    LogCapture log;
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_NE(nullptr, dynamic_cast<BreakingRenderer*>(engine.m_pRender));

    FilterParams params;
    std::memset(&params, 0, sizeof(params));
    params.nStride = 16;
    params.nScanline = 16;
    // The code changes at each level: the renderer returns 3, the filter's Init returns 2, and the
    // engine returns 3 while keeping the filter's 2 in m_nLastError.
    EXPECT_EQ(3, engine.CreateRenderHandler(0, &params));
    EXPECT_EQ(2, engine.m_nLastError);
    EXPECT_TRUE(log.Contains("quorix, Program failed to Creatation.", kLogError));
    EXPECT_TRUE(log.Contains("quorix, FilterEngine failed to initation, error = 2", kLogError));
    EXPECT_EQ(1u, ErrorsBeginningWith(log, "quorix, program 0: fragment shader failed to compile: ").size());

    const Picture picture = MakeTestPicture(16, 16);
    YuvFrame frame = ToSemiPlanar(picture, 16, 16);
    std::vector<uint8_t> out(16 * 16 * 4, 0xEE);
    FrameInfo info{};
    info.nStride = 16;
    info.nScanline = 16;
    ImageBuffer input{frame.planes, 16, 16, 0, {0, 0}};
    ImageBuffer output{out.data(), 16, 16, 64, {0, 0}};
    EXPECT_EQ(-3, engine.ProcessImage(&input, &output, &info));
    EXPECT_EQ(std::vector<uint8_t>(16 * 16 * 4, 0xEE), out);

    EXPECT_EQ(0, engine.Free());
}

}  // namespace
