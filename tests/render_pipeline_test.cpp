// Pictures the real GL path of OffScreenRender produces: the input conversion
// for every input layout, mirroring, and passes that read the texture they
// draw into.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "TestSupport.h"
#include "filter/NoneFilter.h"
#include "filter/ShaderFilter.h"
#include "render/OffScreenRender.h"

namespace {

// A renderer set up like an engine's, released at the end of the test.
class RendererTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_bInit) {
            EXPECT_EQ(0, m_render.Release());
        }
    }

    void Start(int format, int width, int height, int stride, int scanline) {
        const RenderConfig config = MakeRenderConfig(format, width, height, stride, scanline);
        ASSERT_EQ(0, m_render.Init(&config));
        m_bInit = true;
    }

    // The engine's sequence for one frame through a filter: Init, SetupPasses,
    // SetMirror, Process, Release.
    Picture RunFilter(IFilter& filter, void** planes, int width, int height, bool mirror) {
        Picture out(width, height);
        FilterSetup setup{};
        EXPECT_EQ(0, filter.Init());
        EXPECT_EQ(0, filter.SetupPasses(&setup));
        FrameInfo info{};
        info.bMirror = mirror ? 1 : 0;
        m_render.SetMirror(&info);
        ImageBuffer input{planes, width, height, 0, {0, 0}};
        ImageBuffer output{out.rgba.data(), width, height, 4 * width, {0, 0}};
        EXPECT_EQ(0, filter.Process(&input, &output, &info));
        EXPECT_EQ(0, filter.Release());
        EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext()) << "the read-back pass releases the context";
        return out;
    }

    OffScreenRender m_render;
    bool m_bInit = false;
};

// An RGBA frame as the caller hands it: rows of 4 x stride bytes, scanline
// rows, padding bytes 0x5A.
std::vector<uint8_t> PadRgba(const Picture& picture, int stride, int scanline) {
    std::vector<uint8_t> frame(static_cast<size_t>(stride) * scanline * 4, 0x5A);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(&frame[static_cast<size_t>(y) * stride * 4], picture.At(0, y),
                    static_cast<size_t>(picture.width) * 4);
    }
    return frame;
}

// ------------------------------------------------------------ conversion

struct YuvCase {
    int format;
    int width, height, stride, scanline;
    bool mirror;
};

std::ostream& operator<<(std::ostream& os, const YuvCase& c) {
    return os << "format " << c.format << ", " << c.width << "x" << c.height << ", stride " << c.stride
              << ", scanline " << c.scanline << (c.mirror ? ", mirrored" : "");
}

class YuvConversion : public RendererTest, public ::testing::WithParamInterface<YuvCase> {};

TEST_P(YuvConversion, MatchesTheCpuReference) {
    const YuvCase& c = GetParam();
    const Picture picture = MakeTestPicture(c.width, c.height);
    YuvFrame frame = c.format == kFormatSemiPlanar ? ToSemiPlanar(picture, c.stride, c.scanline)
                                                   : ToPlanar(picture, c.stride, c.scanline);
    Picture expected = YuvToRgbaReference(frame);
    if (c.mirror) {
        expected = MirrorPicture(expected);
    }
    Start(c.format, c.width, c.height, c.stride, c.scanline);
    NoneFilter filter(&m_render);
    const Picture out = RunFilter(filter, frame.planes, c.width, c.height, c.mirror);
    EXPECT_LE(MaxRgbDifference(expected, out), 2);
    EXPECT_EQ(0, CountDifferentPixels(expected, out, 2));
}

// Widths that are not a multiple of 8 (luma and chroma rows that are not
// whole 4-byte units), padded strides and scanlines, both mirror settings.
INSTANTIATE_TEST_SUITE_P(
    Layouts, YuvConversion,
    ::testing::Values(YuvCase{kFormatSemiPlanar, 36, 20, 36, 20, false},
                      YuvCase{kFormatSemiPlanar, 50, 14, 64, 18, false},
                      YuvCase{kFormatSemiPlanar, 102, 8, 110, 8, true},
                      YuvCase{kFormatPlanar, 36, 16, 36, 16, false},
                      YuvCase{kFormatPlanar, 50, 12, 54, 16, true},
                      YuvCase{kFormatPlanar, 102, 10, 112, 12, false}));

struct RgbaCase {
    int format;
    int width, height, stride, scanline;
    bool mirror;
};

std::ostream& operator<<(std::ostream& os, const RgbaCase& c) {
    return os << "format " << c.format << ", " << c.width << "x" << c.height << ", stride " << c.stride
              << ", scanline " << c.scanline << (c.mirror ? ", mirrored" : "");
}

class RgbaConversion : public RendererTest, public ::testing::WithParamInterface<RgbaCase> {};

TEST_P(RgbaConversion, EqualsThePicture) {
    const RgbaCase& c = GetParam();
    const Picture picture = MakeTestPicture(c.width, c.height);
    std::vector<uint8_t> frame = PadRgba(picture, c.stride, c.scanline);
    void* planes[3] = {frame.data(), nullptr, nullptr};
    Start(c.format, c.width, c.height, c.stride, c.scanline);
    NoneFilter filter(&m_render);
    const Picture out = RunFilter(filter, planes, c.width, c.height, c.mirror);
    const Picture expected = c.mirror ? MirrorPicture(picture) : picture;
    EXPECT_LE(MaxRgbDifference(expected, out), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RgbaConversion,
                         ::testing::Values(RgbaCase{kFormatRGBA, 37, 11, 40, 13, false},
                                           RgbaCase{kFormatRGBA2, 20, 9, 20, 9, false},
                                           RgbaCase{kFormatRGBA2, 33, 6, 35, 6, true}));

// The conversion program is compiled for the renderer's one input layout:
// it reads only that layout's planes, so no other plane sampler is active in
// the linked program.
struct LayoutSamplers {
    int format;
    std::vector<const char*> active;
    std::vector<const char*> inactive;
};

class ConversionProgram : public RendererTest, public ::testing::WithParamInterface<LayoutSamplers> {};

TEST_P(ConversionProgram, ReadsOnlyTheLayoutsPlanes) {
    const LayoutSamplers& c = GetParam();
    Start(c.format, 16, 8, 16, 8);
    const char* text = UnscrambleShader(Shader01);
    ASSERT_EQ(0, m_render.CreateProgram(1, &text));
    const GLuint program = m_render.m_vecPrograms[0].nProgram;
    eglMakeCurrent(m_render.m_pDisplay, m_render.m_pSurface, m_render.m_pSurface, m_render.m_pContext);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(GL_TRUE, linked);
    for (const char* name : c.active) {
        EXPECT_LE(0, glGetUniformLocation(program, name)) << name;
    }
    for (const char* name : c.inactive) {
        EXPECT_EQ(-1, glGetUniformLocation(program, name)) << name;
    }
    eglMakeCurrent(m_render.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    EXPECT_EQ(0, m_render.DestroyProgram());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ConversionProgram,
    ::testing::Values(LayoutSamplers{kFormatSemiPlanar, {"TextureY", "TextureUV"}, {"TextureU", "TextureV"}},
                      LayoutSamplers{kFormatPlanar, {"TextureY", "TextureU", "TextureV"}, {"TextureUV"}},
                      LayoutSamplers{kFormatRGBA, {"TextureY"}, {"TextureUV", "TextureU", "TextureV"}},
                      LayoutSamplers{kFormatRGBA2, {"TextureY"}, {"TextureUV", "TextureU", "TextureV"}}));

// Two frames of different pictures through one filter: the second frame's
// planes replace the first's (the pixel buffers keep their storage).
TEST_F(RendererTest, SecondFrameShowsTheSecondPicture) {
    const int w = 38, h = 12;
    Start(kFormatSemiPlanar, w, h, 40, 12);
    Picture first = MakeTestPicture(w, h);
    Picture second = MirrorPicture(first);
    YuvFrame frames[2] = {ToSemiPlanar(first, 40, 12), ToSemiPlanar(second, 40, 12)};
    NoneFilter filter(&m_render);
    FilterSetup setup{};
    ASSERT_EQ(0, filter.Init());
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    for (YuvFrame& frame : frames) {
        Picture out(w, h);
        ImageBuffer input{frame.planes, w, h, 40, {0, 0}};
        ImageBuffer output{out.rgba.data(), w, h, 4 * w, {0, 0}};
        ASSERT_EQ(0, filter.Process(&input, &output, nullptr));
        EXPECT_LE(MaxRgbDifference(YuvToRgbaReference(frame), out), 2);
    }
    EXPECT_EQ(1, m_render.m_bFirstReadBackDone);
    EXPECT_EQ(0, filter.Release());
}

// Through the exported interface: photo instance, engine, renderer.
TEST(RenderWholeRoad, ConvertsYuvAndRgbaFrames) {
    const Picture picture = MakeTestPicture(50, 16);
    const YuvFrame frame = ToPlanar(picture, 56, 18);
    const Picture yuv = RenderThroughPhoto(0, frame, true);
    ASSERT_EQ(50, yuv.width);
    EXPECT_LE(MaxRgbDifference(MirrorPicture(YuvToRgbaReference(frame)), yuv), 2);

    const Picture rgba = RenderRgbaThroughPhoto(0, picture);
    ASSERT_EQ(50, rgba.width);
    EXPECT_LE(MaxRgbDifference(picture, rgba), 1);
}

// -------------------------------------------------------------- feedback

// A 3 x 3 box blur of the texture at "TextureSrc".
const char kBoxBlur[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc;\n"
    "uniform float fStepX, fStepY;\n"
    "void main(){\n"
    "vec4 s=vec4(0.0);\n"
    "for(int j=-1;j<=1;++j){for(int i=-1;i<=1;++i){\n"
    "s+=texture2D(TextureSrc,TexCoord+vec2(float(i)*fStepX,float(j)*fStepY));}}\n"
    "gl_FragColor=vec4(s.rgb/9.0,1.0);\n"
    "}\n";

// Copies "TextureSrc".
const char kCopy[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc;\n"
    "void main(){gl_FragColor=texture2D(TextureSrc,TexCoord);}\n";

// The blur on the CPU, edges clamped (what mirrored repeat gives one texel
// beyond the edge).
Picture BoxBlur(const Picture& p) {
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = -1; j <= 1; ++j) {
                    for (int i = -1; i <= 1; ++i) {
                        const int sx = std::min(p.width - 1, std::max(0, x + i));
                        const int sy = std::min(p.height - 1, std::max(0, y + j));
                        sum += p.At(sx, sy)[c];
                    }
                }
                out.At(x, y)[c] = static_cast<uint8_t>((sum + 4) / 9);
            }
            out.At(x, y)[3] = 255;
        }
    }
    return out;
}

// How the blur pass reaches its input.
enum class BlurInput {
    PreviousIntoOutput,  // previous result at unit 0, drawn into the output texture
    PictureIntoOutput,   // a picture uploaded at unit 0 into the binding's own (output) texture
    TempAtUnitZero,      // temporary texture 0 as source (kind 1), drawn into itself
    TempAtUnitOne,       // temporary texture 0 through the texture list at unit 1, drawn into itself
};

// Conversion, then the blur pass reading the texture it draws into; the
// temporary-texture variants copy the temporary texture out in a third pass.
class FeedbackFilter : public ShaderFilter {
public:
    FeedbackFilter(GLESBase* renderer, BlurInput input)
        : ShaderFilter(renderer, kMsgProgramFailedToCreate, UsesTemporaryTexture(input) ? 1 : 0),
          m_input(input) {
        AddProgram(Shader01);
        AddProgramText(kBoxBlur);
        if (UsesTemporaryTexture(input)) {
            AddProgramText(kCopy);
        }
    }

    static bool UsesTemporaryTexture(BlurInput input) {
        return input == BlurInput::TempAtUnitZero || input == BlurInput::TempAtUnitOne;
    }

    // The picture the PictureIntoOutput pass uploads (render size, tight rows).
    const void* picture = nullptr;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        m_fStepX = 1.0f / static_cast<float>(m_pRender->m_stTarget.nWidth);
        m_fStepY = 1.0f / static_cast<float>(m_pRender->m_stTarget.nHeight);
        AddInputPass(passes);
        if (m_input == BlurInput::TempAtUnitOne) {
            AddPass(passes).Float("fStepX", &m_fStepX).Previous("TextureSrc").Float("fStepY", &m_fStepY);
        } else {
            AddPass(passes).Previous("TextureSrc").Float("fStepX", &m_fStepX).Float("fStepY", &m_fStepY);
        }
        if (UsesTemporaryTexture(m_input)) {
            AddPass(passes).Previous("TextureSrc");
        }
    }

    void RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) override {
        GLESBase* r = m_pRender;
        switch (m_input) {
            case BlurInput::PreviousIntoOutput:
                results.push_back(r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr));
                results.push_back(r->Render(1, nullptr, output, kSourcePicture, kTargetOutput, nullptr));
                break;
            case BlurInput::PictureIntoOutput:
                // The conversion leaves a mirrored picture behind; the blur
                // pass replaces it with the uploaded one first.
                results.push_back(r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr));
                results.push_back(r->Render(1, picture, output, kSourcePicture, kTargetOutput, nullptr));
                break;
            case BlurInput::TempAtUnitZero:
                results.push_back(r->Render(0, frame, TempTexture(0), kSourcePicture, kTargetTexture, nullptr));
                results.push_back(r->Render(1, TempTexture(0), TempTexture(0), kSourceTexture, kTargetTexture, nullptr));
                results.push_back(r->Render(2, TempTexture(0), output, kSourceTexture, kTargetOutput, nullptr));
                break;
            case BlurInput::TempAtUnitOne: {
                GLuint* list[1] = {TempTexture(0)};
                results.push_back(r->Render(0, frame, TempTexture(0), kSourcePicture, kTargetTexture, nullptr));
                results.push_back(r->Render(1, nullptr, TempTexture(0), kSourcePicture, kTargetTexture, list));
                results.push_back(r->Render(2, TempTexture(0), output, kSourceTexture, kTargetOutput, nullptr));
                break;
            }
        }
    }

public:
    std::vector<int> results;

private:
    BlurInput m_input;
    float m_fStepX = 0.0f;
    float m_fStepY = 0.0f;
};

std::ostream& operator<<(std::ostream& os, BlurInput input) {
    switch (input) {
        case BlurInput::PreviousIntoOutput:
            return os << "previous result into the output texture";
        case BlurInput::PictureIntoOutput:
            return os << "uploaded picture into the output texture";
        case BlurInput::TempAtUnitZero:
            return os << "temporary texture at unit 0 into itself";
        case BlurInput::TempAtUnitOne:
            return os << "temporary texture at unit 1 into itself";
    }
    return os;
}

class Feedback : public RendererTest, public ::testing::WithParamInterface<BlurInput> {};

TEST_P(Feedback, BlurPassReadsThePreviousPicture) {
    const int w = 45, h = 22;
    const Picture picture = MakeTestPicture(w, h);
    std::vector<uint8_t> frame = PadRgba(picture, w, h);
    void* planes[3] = {frame.data(), nullptr, nullptr};
    Start(kFormatRGBA, w, h, w, h);

    FeedbackFilter filter(&m_render, GetParam());
    filter.picture = picture.rgba.data();
    const Picture out = RunFilter(filter, planes, w, h, GetParam() == BlurInput::PictureIntoOutput);
    for (int result : filter.results) {
        EXPECT_EQ(0, result);
    }
    EXPECT_LE(MaxRgbDifference(BoxBlur(picture), out), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Feedback,
                         ::testing::Values(BlurInput::PreviousIntoOutput, BlurInput::PictureIntoOutput,
                                           BlurInput::TempAtUnitZero, BlurInput::TempAtUnitOne));

// The result of a pass that read its own target is what the target holds for
// the next pass: a second read-back pass over the output texture gives the
// same picture.
TEST_F(RendererTest, FeedbackResultStaysInTheOutputTexture) {
    const int w = 30, h = 14;
    const Picture picture = MakeTestPicture(w, h);
    std::vector<uint8_t> frame = PadRgba(picture, w, h);
    void* planes[3] = {frame.data(), nullptr, nullptr};
    Start(kFormatRGBA, w, h, w, h);
    const char* texts[2] = {UnscrambleShader(Shader01), kCopy};
    ASSERT_EQ(0, m_render.CreateProgram(2, texts));
    float mirror = 0.0f, factor = 1.0f;
    int width = w, height = h;
    std::vector<ProgramRecord> passes(2);
    for (ProgramRecord& p : passes) {
        p.stPosition.pName = "vPosition";
        p.stTexCoord.pName = "vTexCoord";
    }
    passes[0].vecBindings.resize(3);
    passes[0].vecBindings[0] = {BindingKind::TextureY, "TextureY", 0, 0, {nullptr, &width, &height}};
    passes[0].vecBindings[1] = {BindingKind::Float, "mirror", 0, 0, {&mirror}};
    passes[0].vecBindings[2] = {BindingKind::Float, "factor", 0, 0, {&factor}};
    passes[1].vecBindings.push_back({BindingKind::Image, "TextureSrc", 0, 0, {nullptr, &width, &height}});
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));

    Picture first(w, h), second(w, h);
    EXPECT_EQ(0, m_render.Render(0, planes, nullptr, kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(0, m_render.Render(1, nullptr, first.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(0, m_render.Render(1, nullptr, second.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_LE(MaxRgbDifference(picture, first), 1);
    EXPECT_LE(MaxRgbDifference(picture, second), 1);
    EXPECT_EQ(0, m_render.DestroyProgram());
}

}  // namespace

// ------------------------------------------------- temporary textures

// Reads the source one and two texels to the right and one down, and keeps
// each channel of another read: R of (x + 1, y), G of (x + 2, y), B of
// (x, y + 1).
const char kShiftedReads[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc;\n"
    "uniform float fStepX, fStepY;\n"
    "void main(){\n"
    "float r=texture2D(TextureSrc,TexCoord+vec2(fStepX,0.0)).r;\n"
    "float g=texture2D(TextureSrc,TexCoord+vec2(2.0*fStepX,0.0)).g;\n"
    "float b=texture2D(TextureSrc,TexCoord+vec2(0.0,fStepY)).b;\n"
    "gl_FragColor=vec4(r,g,b,1.0);}\n";

// The conversion into temporary texture 0, the shifted reads from it into
// temporary texture 1, a copy of that into the output texture.
class TemporaryReadsFilter : public ShaderFilter {
public:
    explicit TemporaryReadsFilter(GLESBase* renderer) : ShaderFilter(renderer, kMsgProgramFailedToCreate, 2) {
        AddProgram(Shader01);
        AddProgramText(kShiftedReads);
        AddProgramText(kCopy);
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        m_fStepX = 1.0f / static_cast<float>(m_pRender->m_stTarget.nWidth);
        m_fStepY = 1.0f / static_cast<float>(m_pRender->m_stTarget.nHeight);
        AddInputPass(passes);
        AddPass(passes).Previous("TextureSrc").Float("fStepX", &m_fStepX).Float("fStepY", &m_fStepY);
        AddPass(passes).Previous("TextureSrc");
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) override {
        m_pRender->Render(0, frame, TempTexture(0), kSourcePicture, kTargetTexture, nullptr);
        m_pRender->Render(1, TempTexture(0), TempTexture(1), kSourceTexture, kTargetTexture, nullptr);
        m_pRender->Render(2, TempTexture(1), output, kSourceTexture, kTargetOutput, nullptr);
    }

private:
    float m_fStepX = 0.0f;
    float m_fStepY = 0.0f;
};

// A temporary texture read at texel centres, and whole texels away from
// them, gives back exactly the texels it holds, with none of a neighbour's
// level mixed in; the reads past the last column or row take the mirrored
// texels.
TEST_F(RendererTest, TemporaryTexturesGiveBackTheirTexelsExactly) {
    const int w = 37, h = 19;
    const Picture picture = MakeTestPicture(w, h);
    std::vector<uint8_t> frame = PadRgba(picture, w, h);
    void* planes[3] = {frame.data(), nullptr, nullptr};
    Start(kFormatRGBA, w, h, w, h);

    TemporaryReadsFilter filter(&m_render);
    const Picture out = RunFilter(filter, planes, w, h, false);
    Picture expected(w, h);
    // The texel that index i reads in a row or column of n texels under
    // mirrored repeat (i at most one row or column past the end).
    const auto mirrored = [](int i, int n) { return i < n ? i : 2 * n - 1 - i; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* px = expected.At(x, y);
            px[0] = picture.At(mirrored(x + 1, w), y)[0];
            px[1] = picture.At(mirrored(x + 2, w), y)[1];
            px[2] = picture.At(x, mirrored(y + 1, h))[2];
            px[3] = 255;
        }
    }
    EXPECT_EQ(0, MaxRgbDifference(expected, out));
}
