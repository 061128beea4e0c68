// The programs one class uses alone: held scrambled in the shader store,
// unscrambled into their own buffers, compiled and linked on the real GL
// path; the shadows-and-highlights text against a CPU model; and the build
// tool that refuses an own text that does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "render/OffScreenRender.h"
#include "StageModels.h"
#include "TestSupport.h"

namespace {

// ------------------------------------------------------------ the store

TEST(OwnShaderStoreTest, IdsNamesAndBounds) {
    // Ids start at 1, so a store with one text has id 1 as its first and last.
    ASSERT_GE(OwnShaderCount(), 1);
    ASSERT_NE(nullptr, OwnShaderName(OwnShadowsHighlights));
    EXPECT_STREQ("ShadowsHighlights", OwnShaderName(OwnShadowsHighlights));
    EXPECT_EQ(OwnShadowsHighlights, FindOwnShader("ShadowsHighlights"));
    // The stored length counts the terminating NUL and any padding, not only the visible text.
    EXPECT_EQ(576, StoredOwnShaderLength(OwnShadowsHighlights));

    // Covers both sides of the valid range: 0 and -1 below it, and the first id past the end.
    for (int id : {0, -1, OwnShaderCount() + 1}) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(nullptr, OwnShaderName(id));
        EXPECT_EQ(nullptr, StoredOwnShaderData(id));
        EXPECT_EQ(0, StoredOwnShaderLength(id));
        EXPECT_EQ(nullptr, OwnShaderBuffer(id));
        EXPECT_EQ(nullptr, UnscrambleOwnShader(id));
    }
    // The name of a shared program is not found here. The answer 0 is itself no valid id, so it
    // can be told apart from a hit.
    EXPECT_EQ(0, FindOwnShader("Shader01"));
    EXPECT_EQ(0, FindOwnShader(""));
    EXPECT_EQ(0, FindOwnShader(nullptr));
}

TEST(OwnShaderStoreTest, EveryOwnTextUnscramblesIntoItsOwnBuffer) {
    for (int id = 1; id <= OwnShaderCount(); ++id) {
        SCOPED_TRACE(OwnShaderName(id));
        const int length = StoredOwnShaderLength(id);
        const char* text = UnscrambleOwnShader(id);
        // The result is the text's fixed buffer, not a new allocation, so the caller has nothing
        // to free.
        ASSERT_EQ(OwnShaderBuffer(id), text);
        if (id < OwnShaderCount()) {
            // The next buffer begins exactly where this stored length ends; writing past the
            // length would damage the next text.
            EXPECT_EQ(text + length, OwnShaderBuffer(id + 1));  // back to back
        }
        // Apart from every buffer of the shared programs.
        const char* sharedStart = ShaderBuffer(Shader01);
        // The shared range runs from the start of the first program to the end of number 49. An
        // own buffer must lie wholly before or wholly behind it.
        const char* sharedEnd = ShaderBuffer(Shader49) + StoredShaderLength(Shader49);
        EXPECT_TRUE(text + length <= sharedStart || text >= sharedEnd);

        // The search is limited to the stored length, so a missing NUL fails here. The string
        // functions further down would otherwise read on past the buffer.
        const void* end = std::memchr(text, '\0', static_cast<size_t>(length));
        ASSERT_NE(nullptr, end) << "no terminating NUL inside the stored length";
        const size_t textLength = static_cast<size_t>(static_cast<const char*>(end) - text);
        ASSERT_GT(textLength, 0u);
        EXPECT_NE(0, std::memcmp(StoredOwnShaderData(id), text, textLength)) << "stored in plain form";
        EXPECT_NE(nullptr, std::strstr(text, "gl_FragColor"));
        // The padding after the text is NUL throughout.
        EXPECT_TRUE(std::all_of(text + textLength, text + length, [](char c) { return c == '\0'; }));
        // Unscrambling again writes the same text.
        const std::string first(text);
        // The first result was copied into a string because the second call writes to the same
        // buffer. Comparing the two pointers would compare that buffer with itself.
        EXPECT_EQ(first, std::string(UnscrambleOwnShader(id)));
    }
}

// ------------------------------------------------------------ real GL

// Active uniforms of a linked program: name -> GL type.
std::map<std::string, GLenum> ActiveUniforms(OffScreenRender& r, GLuint program) {
    std::map<std::string, GLenum> uniforms;
    // Program queries need a current context. It is bound for this function only and released
    // again before returning.
    eglMakeCurrent(r.m_pDisplay, r.m_pSurface, r.m_pSurface, r.m_pContext);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        uniforms[name] = type;
    }
    eglMakeCurrent(r.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return uniforms;
}

// Owns one renderer per test. Start has to run before any GL work, because the picture size
// differs from test to test.
class OwnShaderGl : public ::testing::Test {
protected:
    void TearDown() override {
        // Release runs only if Start got through Init, even when an assertion has ended the test
        // early.
        if (m_bInit) {
            EXPECT_EQ(0, m_render.Release());
        }
    }
    void Start(int width, int height) {
        const RenderConfig config = MakeRenderConfig(kFormatRGBA, width, height);
        ASSERT_EQ(0, m_render.Init(&config));
        // Reached only when Init succeeded, since a failed assertion leaves the function before
        // it.
        m_bInit = true;
    }
    OffScreenRender m_render;
    bool m_bInit = false;
};

TEST_F(OwnShaderGl, ShadowsHighlightsCompilesAndLinksWithItsUniformsActive) {
    Start(8, 8);
    const char* texts[] = {UnscrambleOwnShader(OwnShadowsHighlights)};
    LogCapture log;
    ASSERT_EQ(0, m_render.CreateProgram(1, texts));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(1u, m_render.m_vecPrograms.size());
    const std::map<std::string, GLenum> uniforms = ActiveUniforms(m_render, m_render.m_vecPrograms[0].nProgram);
    const std::map<std::string, GLenum> expected = {
        {"TextureSrc", GL_SAMPLER_2D}, {"fShadows", GL_FLOAT}, {"fHighlights", GL_FLOAT}};
    // The whole map is compared. A uniform that the linked program does not use may be dropped by
    // the linker, so a missing entry means that its value would have no effect.
    EXPECT_EQ(expected, uniforms);
    EXPECT_EQ(0, m_render.DestroyProgram());
}

// The conversion pass, then the shadows-and-highlights pass reading its
// result at unit 0, as the lookup filter without an id chains them.
class ShadowsHighlightsProbe : public ShaderFilter {
public:
    ShadowsHighlightsProbe(GLESBase* renderer, float shadows, float highlights)
        : ShaderFilter(renderer, kMsgProgramFailedToCreate), m_fShadows(shadows), m_fHighlights(highlights) {
        // The order of these two calls fixes the program numbers: the conversion becomes 0 and the
        // own text 1, as RenderPasses uses them.
        AddProgram(Shader01);
        ownText = AddOwnProgram(OwnShadowsHighlights);
    }
    const char* ownText = nullptr;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        // Hands over the addresses of the two members, not their values, so the filter has to stay
        // alive while its passes are in use.
        AddPass(passes).Previous("TextureSrc").Float("fShadows", &m_fShadows).Float("fHighlights", &m_fHighlights);
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        // The first draw has a frame but no output, the second an output but no frame. The result
        // passes between them through the Previous binding, so their order cannot change.
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
    }

private:
    float m_fShadows;
    float m_fHighlights;
};

// Init, SetupPasses, one frame into out (of the render size), Release.
void RunProbe(ShadowsHighlightsProbe& filter, void* planes[3], Picture* out) {
    // A failed assertion leaves only this function, not the calling test, which then goes on with
    // whatever is in the output picture.
    ASSERT_EQ(0, filter.Init());
    const FilterSetup setup{};
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    ImageBuffer input{planes, out->width, out->height, 0, {0, 0}};
    ImageBuffer output{out->rgba.data(), out->width, out->height, 4 * out->width, {0, 0}};
    // No frame information is needed, as RenderPasses does not read it.
    ASSERT_EQ(0, filter.Process(&input, &output, nullptr));
    EXPECT_EQ(0, filter.Release());
}

struct ToneCase {
    float shadows, highlights;
};

// The fixture already derives from testing::Test, so the parameter comes through the plain
// interface. TestWithParam would bring in a second Test base.
class ShadowsHighlightsRender : public OwnShaderGl, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ShadowsHighlightsRender, MatchesTheCpuModel) {
    const ToneCase& c = GetParam();
    const int w = 40, h = 24;
    Start(w, h);
    Picture picture = MakeTestPicture(w, h);
    // A copy is taken before the run, so the model and the comparisons work from pixels that the
    // filter never had access to.
    const Picture source = picture;
    void* planes[3] = {picture.rgba.data(), nullptr, nullptr};

    ShadowsHighlightsProbe filter(&m_render, c.shadows, c.highlights);
    EXPECT_EQ(OwnShaderBuffer(OwnShadowsHighlights), filter.ownText);
    ASSERT_EQ(2u, filter.FragmentSources().size());
    // The own text is the second source and has the same address that AddOwnProgram returned.
    EXPECT_EQ(filter.ownText, filter.FragmentSources()[1]);
    Picture out(w, h);
    RunProbe(filter, planes, &out);

    const Picture expected = ShadowsHighlightsModel(source, c.shadows, c.highlights);
    // Two steps out of 255 are allowed for rounding on the way through both passes.
    EXPECT_LE(MaxRgbDifference(expected, out), 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(255, out.At(x, y)[3]) << x << "," << y;
        }
    }
    if (c.shadows == 0.0f && c.highlights == 0.0f) {
        // With both amounts at zero the pass must give back the picture, apart from one step of
        // rounding.
        EXPECT_LE(MaxRgbDifference(source, out), 1);
    } else {
        // More than a quarter of the pixels, 240 of 960, must change. Otherwise a shader and a
        // model that both did nothing would pass.
        EXPECT_GT(CountDifferentPixels(source, out, 4), w * h / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ShadowsHighlightsRender,
                         ::testing::Values(ToneCase{0.0f, 0.0f}, ToneCase{0.1f, 0.0f}, ToneCase{0.0f, 0.3f},
                                           ToneCase{0.4f, 0.25f}));

TEST_F(OwnShaderGl, ShadowsLiftBlackAndHighlightsLowerWhiteKeepingTheColour) {
    const int w = 4, h = 2;
    Start(w, h);
    // Black, white, a dark red and a light blue; each twice.
    const uint8_t colours[4][3] = {{0, 0, 0}, {255, 255, 255}, {90, 20, 20}, {170, 200, 250}};
    Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Column x holds colour x in both rows, so the checks below need to look at row 0
            // only.
            std::memcpy(picture.At(x, y), colours[x], 3);
            picture.At(x, y)[3] = 255;
        }
    }
    const Picture source = picture;
    void* planes[3] = {picture.rgba.data(), nullptr, nullptr};
    ShadowsHighlightsProbe filter(&m_render, 0.2f, 0.2f);
    Picture out(w, h);
    RunProbe(filter, planes, &out);

    for (int c = 0; c < 3; ++c) {
        // 0.2 * 255 = 51, the full lift at black; white comes down by the same amount to 204.
        EXPECT_NEAR(51, out.At(0, 0)[c], 2) << "black is lifted by 0.2";
        EXPECT_NEAR(204, out.At(1, 0)[c], 2) << "white is lowered by 0.2";
    }
    // The same shift for every channel: the differences between them stay.
    for (int x : {2, 3}) {
        const uint8_t* s = source.At(x, 0);
        const uint8_t* o = out.At(x, 0);
        // For the dark red, red minus green is 90 - 20 = 70 and has to stay about 70 after the
        // shift. Scaling the channels would change that difference.
        EXPECT_NEAR(s[0] - s[1], o[0] - o[1], 2) << x;
        EXPECT_NEAR(s[2] - s[1], o[2] - o[1], 2) << x;
    }
    EXPECT_GT(out.At(2, 0)[0], source.At(2, 0)[0]) << "a dark colour is lifted";
    EXPECT_LT(out.At(3, 0)[2], source.At(3, 0)[2]) << "a light colour is lowered";
}

// ------------------------------------------------------------ shaderpack

class ShaderpackTool : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = MakeTempDir();
        ASSERT_FALSE(m_dir.empty());
        std::filesystem::create_directories(m_dir + "/shared");
        std::filesystem::create_directories(m_dir + "/own");
        // 49 shared programs without files: stored as empty texts.
        std::ostringstream catalogue;
        // Number 1 becomes the line "Shader01 64", with the number padded to two digits.
        for (int i = 1; i <= 49; ++i) {
            catalogue << "Shader" << (i < 10 ? "0" : "") << i << " 64\n";
        }
        Write("shared/catalogue.txt", catalogue.str());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the tool starts.
        std::ofstream(m_dir + "/" + relative, std::ios::binary) << text;
    }

    // Runs the tool on the folder; returns its exit status, stderr in *errors.
    int Run(std::string* errors) {
        const std::string tool = std::string(OLPO_TEST_BUILD_DIR) + "/tools/shaderpack";
        // The arguments are the shared catalogue and folder, the own catalogue and folder, and the
        // output file. The quotes let the paths contain spaces.
        const std::string command = "'" + tool + "' '" + m_dir + "/shared/catalogue.txt' '" + m_dir + "/shared' '" +
                                    m_dir + "/own/catalogue.txt' '" + m_dir + "/own' '" + Output() + "' 2> '" + m_dir +
                                    "/errors.txt'";
        // The form of this status depends on the platform, so callers only compare it with zero.
        const int status = std::system(command.c_str());
        std::ifstream in(m_dir + "/errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        *errors = text.str();
        return status;
    }

    std::string Output() const { return m_dir + "/store.cpp"; }

    std::string m_dir;
};

TEST_F(ShaderpackTool, StoresAnOwnTextThatFitsWithItsNul) {
    // 40 characters and the NUL need 41 bytes, the smallest length that can be accepted.
    Write("own/Fits.frag", std::string(40, 'x'));
    Write("own/catalogue.txt", "# comment\nFits 41\n");
    std::string errors;
    EXPECT_EQ(0, Run(&errors)) << errors;
    std::ifstream in(Output());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string store = text.str();
    EXPECT_NE(std::string::npos, store.find("const int g_ownShaderCount = 1;"));
    // Entry 0 is a filler, so that an id can index the table directly from 1.
    EXPECT_NE(std::string::npos, store.find("const int g_ownShaderLengths[] = {0, 41};"));
    EXPECT_NE(std::string::npos, store.find("\"Fits\""));
    EXPECT_EQ(std::string::npos, store.find("xxxx")) << "the text is stored scrambled";
}

TEST_F(ShaderpackTool, RefusesAnOwnTextThatDoesNotFit) {
    // The first row is the boundary: 40 characters fit into 40 bytes, but their NUL does not.
    const struct {
        const char* name;
        const char* catalogue;
        bool writeText;
        const char* reason;
    } cases[] = {
        {"no room for the NUL", "TooLong 40\n", true, "more than its stored length of 40 bytes"},
        {"far too long", "TooLong 16\n", true, "more than its stored length of 16 bytes"},
        {"missing file", "Missing 64\n", false, "cannot read"},
        {"listed twice", "TooLong 64\nTooLong 64\n", true, "twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each run, so that the last check speaks about this case alone. A file
        // that does not exist is no error here.
        std::filesystem::remove(Output());
        if (c.writeText) {
            Write("own/TooLong.frag", std::string(40, 'x'));
        }
        // Replaces the catalogue of the previous case. A text file left over from that case plays
        // no part unless the new catalogue names it.
        Write("own/catalogue.txt", c.catalogue);
        std::string errors;
        EXPECT_NE(0, Run(&errors));
        EXPECT_NE(std::string::npos, errors.find(c.reason)) << errors;
        EXPECT_FALSE(std::filesystem::exists(Output())) << "nothing is written";
    }
}

}  // namespace
