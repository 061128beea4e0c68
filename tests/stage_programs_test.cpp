// Every stored program that has a text compiles and links with the
// renderer's vertex shader on the real GL path, and every uniform and sampler
// that its users bind is active in the linked program with the type and
// array size they set.  Programs still without a text are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "StageRunner.h"
#include "TestSupport.h"
#include "filter/ShaderStore.h"

namespace {

// How users set a name: a sampler, an int, a float, or an array of ints or
// floats with a count.
enum class Use { Sampler, Int, Float, IntArray, FloatArray };

struct Bound {
    const char* name;
    Use use;
    int count;  // the count users pass for arrays; 1 otherwise
};

constexpr Bound Sampler(const char* name) { return {name, Use::Sampler, 1}; }
constexpr Bound Int(const char* name) { return {name, Use::Int, 1}; }
constexpr Bound Float(const char* name) { return {name, Use::Float, 1}; }
constexpr Bound IntArray(const char* name, int count) { return {name, Use::IntArray, count}; }
constexpr Bound FloatArray(const char* name, int count) { return {name, Use::FloatArray, count}; }

struct ProgramUse {
    int id;
    std::vector<Bound> names;
    // Bound by the users but not read by the text: the map looks whose
    // chained curves are composed into one table when the filter is built
    // keep the other tables' bindings, which the text then only declares.
    std::vector<const char*> unread = {};
};

// The plane samplers of the conversion programs: each is active only in
// the program compiled for its own layout.
bool PlaneReadIn(const char* name, int format) {
    const std::string n = name;
    if (n == "TextureUV") {
        return format == kFormatSemiPlanar;
    }
    if (n == "TextureV" || n == "TextureU") {
        return format == kFormatPlanar;
    }
    return true;
}

// Per stored program, every name its users bind.
const std::vector<ProgramUse>& BoundNames() {
    static const std::vector<Bound> kConversion = {Sampler("TextureY"), Sampler("TextureUV"), Sampler("TextureV"),
                                                   Sampler("TextureU"), Float("mirror"),      Float("factor")};
    static const std::vector<Bound> kSrc = {Sampler("TextureSrc")};
    static const std::vector<Bound> kSrcLayer = {Sampler("TextureSrc"), Sampler("TextureLayer")};
    static const std::vector<Bound> kBlend = {Sampler("TextureSrc"), Sampler("TextureLayer"), Float("fOpacity")};
    static const std::vector<Bound> kColor = {Sampler("TextureSrc"), FloatArray("fColor", 4), Float("fOpacity")};
    static const std::vector<Bound> kBlur = {Sampler("TextureSrc"), Float("fWidthStep"),  Float("fHeightStep"),
                                             Int("nRadius"),        Float("fThreshold"), FloatArray("fKernel", 21)};
    static const std::vector<Bound> kSmoothing = {Sampler("TextureSrc"), Sampler("TextureLayer"),
                                                  Float("fWidthStep"),   Float("fHeightStep"),
                                                  Int("nRadius"),        Float("fThreshold"),
                                                  Float("fOpacity")};
    static const std::vector<Bound> kMap2 = {Sampler("TextureSrc"), Sampler("inputTexture2")};
    static const std::vector<Bound> kMap3 = {Sampler("TextureSrc"), Sampler("inputTexture2"),
                                             Sampler("inputTexture3")};
    static const std::vector<Bound> kMap4 = {Sampler("TextureSrc"), Sampler("inputTexture2"),
                                             Sampler("inputTexture3"), Sampler("inputTexture4")};
    static const std::vector<Bound> kMap6 = {Sampler("TextureSrc"),    Sampler("inputTexture2"),
                                             Sampler("inputTexture3"), Sampler("inputTexture4"),
                                             Sampler("inputTexture5"), Sampler("inputTexture6")};

    auto with = [](std::vector<Bound> names, std::vector<Bound> more) {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };

    static const std::vector<ProgramUse> kUses = {
        {Shader01, kConversion},
        {Shader02, kBlend},
        {Shader03, kSrc},
        {Shader04, kBlend},
        {Shader05, kBlur},
        {Shader06, kSrc},
        {Shader07, {Sampler("TextureSrc"), Float("fWidthStep"), Float("fHeightStep"), Int("nRadius")}},
        {Shader08, with(kBlend, {Int("nColorType"), FloatArray("fCMYKAdjust", 4)})},
        {Shader09, kSrc},
        {Shader10, kBlend},
        {Shader11, {Sampler("TextureSrc"), Float("fSaturation"), Float("fContrast"), Float("fBrightness")}},
        {Shader12, kBlend},
        {Shader13, {Sampler("TextureSrc"), Int("nColorType"), FloatArray("fCMYKAdjust", 4)}},
        {Shader14, kBlend},
        {Shader15, kBlend},
        {Shader16, kSrcLayer},
        {Shader17, kBlend},
        {Shader18, kSrcLayer},
        {Shader19, kBlur},
        {Shader20, kColor},
        {Shader21, kSrcLayer},
        {Shader22, kColor},
        {Shader23, kBlend},
        {Shader24, kColor},
        {Shader25, kSrcLayer},
        {Shader26, kColor},
        {Shader27, kBlend},
        {Shader28, kSrcLayer},
        {Shader29, kMap3},
        {Shader30, kMap6, {"inputTexture6"}},
        {Shader31, kMap4},
        {Shader32, kMap4},
        {Shader33, kMap4},
        {Shader34, kMap3},
        {Shader35, kMap3},
        {Shader36, kMap6, {"inputTexture3", "inputTexture6"}},
        {Shader37, kMap6, {"inputTexture4", "inputTexture5"}},
        {Shader38, kMap2},
        {Shader39, kMap3},
        {Shader40, kMap3},
        {Shader41, kConversion},
        {Shader42, kSmoothing},
        {Shader43, kSmoothing},
        {Shader44, {Sampler("TextureSrc"), Float("fSoftLightOpacity"), Float("fScreenOpacity"), Float("fSaturation"),
                    Float("fContrast"), Float("fBrightness"), IntArray("nColorType", 2),
                    FloatArray("fCMYKAdjust", 4)}},
        {Shader45, {Sampler("TextureSrc"), IntArray("nColorType", 1), FloatArray("fCMYKAdjust", 4),
                    Float("fScreenOpacity")}},
        {Shader46, kSrcLayer},
        {Shader47, {Sampler("TextureSrc"), Sampler("TextureLayer"), Float("fMirrorOriX"), Float("fMirrorOriY")}},
        {Shader48, kSrcLayer},
        {Shader49, {Sampler("TextureSrc"), Sampler("TextureLayer"), Float("fIntensity")}},
    };
    return kUses;
}

const ProgramUse* FindUse(int id) {
    for (const ProgramUse& use : BoundNames()) {
        if (use.id == id) {
            return &use;
        }
    }
    return nullptr;
}

bool TypeFits(Use use, GLenum type) {
    switch (use) {
        case Use::Sampler:
            return type == GL_SAMPLER_2D;
        case Use::Int:
        case Use::IntArray:
            return type == GL_INT;
        case Use::Float:
        case Use::FloatArray:
            return type == GL_FLOAT;
    }
    return false;
}

bool IsArray(Use use) { return use == Use::IntArray || use == Use::FloatArray; }

std::string ProgramName(int id) {
    std::string digits = std::to_string(id);
    if (digits.size() < 2) {
        digits = "0" + digits;
    }
    return "Shader" + digits;
}

// The table lists every stored program once.
TEST(StoredProgramNames, ListEveryProgramOnce) {
    ASSERT_EQ(static_cast<size_t>(kStoredShaderCount), BoundNames().size());
    for (int id = 1; id <= kStoredShaderCount; ++id) {
        EXPECT_NE(nullptr, FindUse(id)) << ProgramName(id);
    }
}

// The programs still without a text, listed once for the log.
TEST(StoredProgramNames, ReportProgramsWithoutText) {
    std::string missing;
    int written = 0;
    for (int id = 1; id <= kStoredShaderCount; ++id) {
        const char* text = UnscrambleShader(id);
        ASSERT_NE(nullptr, text) << ProgramName(id);
        if (text[0] == '\0') {
            missing += " " + ProgramName(id);
        } else {
            ++written;
        }
    }
    std::cout << written << " stored programs have a text; without a text yet:"
              << (missing.empty() ? std::string(" none") : missing) << std::endl;
    // The shared stages are among those written.
    for (int id : {Shader01, Shader02, Shader03, Shader04, Shader11, Shader18, Shader20, Shader23, Shader25,
                   Shader26, Shader28, Shader48, Shader49}) {
        EXPECT_NE('\0', UnscrambleShader(id)[0]) << ProgramName(id);
    }
}

class StoredProgram : public ::testing::TestWithParam<int> {};

TEST_P(StoredProgram, CompilesLinksAndKeepsItsBoundNamesActive) {
    const int id = GetParam();
    const char* text = UnscrambleShader(id);
    ASSERT_NE(nullptr, text);
    if (text[0] == '\0') {
        GTEST_SKIP() << ProgramName(id) << " has no text yet";
    }
    const ProgramUse* use = FindUse(id);
    ASSERT_NE(nullptr, use) << ProgramName(id) << " has no list of bound names";

    StageRunner runner(16, 8);
    ASSERT_TRUE(runner.Ready());
    ScopedRendererContext current(runner.Renderer());
    ASSERT_TRUE(current.Current());
    // A text that picks the input layout at compile time is checked for
    // each layout the renderer compiles it for.
    const bool perFormat = std::strstr(text, "INPUT_FORMAT") != nullptr;
    std::vector<int> formats = {kFormatSemiPlanar};
    if (perFormat) {
        formats = {kFormatSemiPlanar, kFormatPlanar, kFormatRGBA};
    }
    for (int format : formats) {
        SCOPED_TRACE("input format " + std::to_string(format));
        LinkedProgram program(text, format);
        ASSERT_TRUE(program.Compiled()) << ProgramName(id) << " does not compile:\n" << program.Log();
        ASSERT_TRUE(program.Linked()) << ProgramName(id) << " does not link:\n" << program.Log();

        for (const Bound& bound : use->names) {
            SCOPED_TRACE(ProgramName(id) + " " + bound.name);
            const bool unread = std::find_if(use->unread.begin(), use->unread.end(), [&](const char* name) {
                                    return std::strcmp(name, bound.name) == 0;
                                }) != use->unread.end();
            if (unread || (perFormat && !PlaneReadIn(bound.name, format))) {
                // Declared, so the binding's name stays valid, but not read.
                EXPECT_NE(nullptr, std::strstr(text, bound.name)) << "not declared";
                EXPECT_EQ(-1, program.Location(bound.name)) << "read after all: take it off the unread list";
                continue;
            }
            EXPECT_GE(program.Location(bound.name), 0) << "not active";
            GLenum type = 0;
            GLint size = 0;
            if (!program.Describe(bound.name, &type, &size)) {
                ADD_FAILURE() << "not among the active uniforms";
                continue;
            }
            EXPECT_TRUE(TypeFits(bound.use, type)) << "declared type 0x" << std::hex << type;
            if (IsArray(bound.use)) {
                EXPECT_EQ(bound.count, size) << "array size differs from the count its users set";
            } else {
                EXPECT_EQ(1, size) << "declared as an array";
            }
        }
    }
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

INSTANTIATE_TEST_SUITE_P(AllStored, StoredProgram, ::testing::Range(1, kStoredShaderCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return ProgramName(info.param); });

// The checks above can fail: a text whose array is a vector, a misspelt
// uniform and a text that does not compile are caught.
TEST(StoredProgramChecks, CatchVectorsMisspellingsAndBrokenTexts) {
    StageRunner runner(16, 8);
    ASSERT_TRUE(runner.Ready());
    ScopedRendererContext current(runner.Renderer());
    ASSERT_TRUE(current.Current());

    LinkedProgram vector(
        "precision highp float;\nvarying vec2 TexCoord;\nuniform sampler2D TextureSrc;\nuniform vec4 fColor;\n"
        "uniform float fOpacitty;\nvoid main(){gl_FragColor=vec4(texture2D(TextureSrc,TexCoord).rgb*fColor.rgb*"
        "fOpacitty,1.0);}\n");
    ASSERT_TRUE(vector.Linked()) << vector.Log();
    GLenum type = 0;
    GLint size = 0;
    ASSERT_TRUE(vector.Describe("fColor", &type, &size));
    EXPECT_FALSE(TypeFits(Use::FloatArray, type));
    EXPECT_EQ(-1, vector.Location("fOpacity"));

    LinkedProgram broken("precision highp float;\nvoid main(){gl_FragColor=vec4(undeclared,1.0);}\n");
    EXPECT_FALSE(broken.Compiled());
    EXPECT_FALSE(broken.Linked());
    EXPECT_FALSE(broken.Log().empty());
}

}  // namespace
