// OffScreenRender's codes, messages, context discipline and bounds, on the
// real EGL / GL path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "filter/NoneFilter.h"
#include "filter/ShaderStore.h"
#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

// Paints (fValue, 0, 1 - fValue).
const char kSolid[] =
    "precision highp float;\n"
    "uniform float fValue;\n"
    "void main(){gl_FragColor=vec4(fValue,0.0,1.0-fValue,1.0);}\n";

// Samples "TextureSrc" and "TextureLayer" (unit per binding position).
const char kTwoInputs[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc, TextureLayer;\n"
    "void main(){gl_FragColor=0.5*(texture2D(TextureSrc,TexCoord)+texture2D(TextureLayer,TexCoord));}\n";

// Fills in just the two vertex attribute names and leaves vecBindings empty. The tests append
// bindings in the order they want, and that position is the index SetValue and GetBindingSlot take
// later.
ProgramRecord Pass() {
    ProgramRecord record;
    record.stPosition.pName = "vPosition";
    record.stTexCoord.pName = "vTexCoord";
    return record;
}

// The values are pointers, not copies: the renderer reads them again at each Render and SetValue
// writes through them, so the variables behind them must outlive the passes. An image takes
// {pixels, &width, &height}, where null pixels mean nothing to upload; an array takes {data,
// &count}.
BindingRecord Binding(int kind, const char* name, std::vector<void*> values) {
    BindingRecord binding;
    binding.nKind = kind;
    binding.pName = name;
    binding.vecValues = std::move(values);
    return binding;
}

// Whether GL knows the texture name (asked on the renderer's context).
bool IsTexture(OffScreenRender& r, GLuint texture) {
    // glIsTexture answers for the current context only, and the renderer leaves none current
    // between its calls, so it is attached here by hand. GL reports a name as a texture only once
    // it has been bound, so true means more than that the name was generated.
    eglMakeCurrent(r.m_pDisplay, r.m_pSurface, r.m_pSurface, r.m_pContext);
    const bool known = glIsTexture(texture) == GL_TRUE;
    // Detaching again restores the state the tests check for with eglGetCurrentContext after they
    // have called this helper.
    eglMakeCurrent(r.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return known;
}

// Fixture that owns one renderer and remembers in m_bInit whether Init succeeded, because TearDown
// expects Release to return 0 and that holds only for a renderer that is still set up. A test that
// frees the EGL objects itself has to clear the flag.
class RenderState : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_bInit) {
            EXPECT_EQ(0, m_render.Release());
        }
    }

    // Stride and scanline are passed as 0, which gives tight rows: a 50 wide semi-planar frame
    // ends up with a luma size of 50 * 14. With createBuffers 0 Init leaves the GL buffers to the
    // filter. A failed ASSERT here returns from Start only, so m_bInit stays false and TearDown
    // skips Release.
    void Start(int format, int width, int height, uint8_t createBuffers = 1) {
        const RenderConfig config = MakeRenderConfig(format, width, height, 0, 0, createBuffers);
        ASSERT_EQ(0, m_render.Init(&config));
        m_bInit = true;
        m_nWidth = width;
        m_nHeight = height;
    }

    // Every pixel of the picture equals (r, g, b) within 1.
    static bool AllPixels(const Picture& p, int r, int g, int b) {
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.At(x, y);
                // The tolerance of 1 absorbs the rounding from shader floats to bytes; 0.5 * 255 =
                // 127.5 may be stored as 127 or 128. Alpha is not compared.
                if (std::abs(px[0] - r) > 1 || std::abs(px[1] - g) > 1 || std::abs(px[2] - b) > 1) {
                    return false;
                }
            }
        }
        return true;
    }

    OffScreenRender m_render;
    bool m_bInit = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// ------------------------------------------------------- set-up and EGL

TEST_F(RenderState, InitDerivesDescriptorsAndReleasesTheContext) {
    // The factor is 0 until Init sets it to 1, so this check has to come before Start.
    EXPECT_EQ(0.0f, m_render.m_fFactor);
    Start(kFormatSemiPlanar, 50, 14);
    EXPECT_EQ(1.0f, m_render.m_fFactor);
    EXPECT_EQ(0.0f, m_render.m_fMirror);
    // Chroma is halved both ways, 50 x 14 giving 25 x 7 texels. A texel holds two interleaved
    // bytes, so the stride is 50 bytes and the plane takes 50 * 7 = 350.
    EXPECT_EQ(25, m_render.m_stTexUV.nWidth);
    EXPECT_EQ(7, m_render.m_stTexUV.nHeight);
    EXPECT_EQ(50, m_render.m_stTexUV.nStride);
    EXPECT_EQ(50 * 14, m_render.m_nSizeY);
    EXPECT_EQ(50 * 7, m_render.m_nSizeUV);
    EXPECT_NE(0u, m_render.m_nTextureY);
    EXPECT_NE(0u, m_render.m_nTextureUV);
    // The semi-planar layout has one interleaved chroma texture, so the separate U texture keeps
    // the name 0, which GL does not give to a texture.
    EXPECT_EQ(0u, m_render.m_nTextureU);
    EXPECT_NE(0u, m_render.m_nOutputTexture);
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
}

TEST_F(RenderState, RgbaInputHasAnRgbaLumaTextureOnly) {
    Start(kFormatRGBA2, 21, 9);
    EXPECT_NE(0u, m_render.m_nTextureY);
    EXPECT_EQ(0u, m_render.m_nTextureUV);
    EXPECT_EQ(0u, m_render.m_nTextureU);
    EXPECT_EQ(0u, m_render.m_nTextureV);
    // Four bytes per pixel: 4 * 21 * 9 = 756. The odd width is fine here, since no chroma plane is
    // derived from it.
    EXPECT_EQ(4 * 21 * 9, m_render.m_nSizeY);
}

TEST(RenderEgl, LumaSourceBeyondTheLargestPbufferIsRefused) {
    struct Case {
        int width, height;
    };
    // Each case takes one dimension a single pixel past 4096 and leaves the other at 16, so width
    // and height are shown to be checked separately.
    for (const Case c : {Case{4097, 16}, Case{16, 4097}}) {
        LogCapture log;
        OffScreenRender render;
        RenderConfig config = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
        // Only the luma source is enlarged. The rest of the configuration stays 16 x 16, so the
        // refusal can come only from this descriptor.
        config.stSrcY = {c.width, c.height, 1, c.width};
        // Init returns its own step code, 1, while the detailed code 8 is kept in m_nLastError and
        // repeated in the second log line.
        EXPECT_EQ(1, render.Init(&config));
        EXPECT_EQ(8, render.m_nLastError);
        const std::vector<LogLine> lines = log.Lines();
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ("quorix, more than the maximum size supported", lines[0].message);
        EXPECT_EQ("quorix, InitEGL failed, error = 8", lines[1].message);
        EXPECT_EQ(kLogError, lines[1].priority);
        EXPECT_EQ("olpoCameraFilterThumbnail", lines[1].tag);
        EXPECT_EQ(0, render.FreeEGL());  // lets the display go
    }
    // The largest pbuffer itself is accepted.
    OffScreenRender render;
    RenderConfig config = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
    // 4096 is the last width that passes, so the limit is inclusive. This renderer is complete and
    // goes through Release, unlike the refused ones above, which need only FreeEGL.
    config.stSrcY = {4096, 16, 1, 4096};
    EXPECT_EQ(0, render.Init(&config));
    EXPECT_EQ(0, render.Release());
}

// After FreeEGL every operation that needs the context fails to attach.
TEST_F(RenderState, OperationsAfterFreeEglFailToAttach) {
    Start(kFormatSemiPlanar, 16, 16);
    const char* texts[1] = {kSolid};
    ASSERT_EQ(0, m_render.CreateProgram(1, texts));
    float value = 0.5f;
    std::vector<ProgramRecord> passes{Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&value}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));
    // The buffers have to go first: deleting GL objects needs the context that FreeEGL destroys.
    ASSERT_EQ(0, m_render.FreeBuffer());
    ASSERT_EQ(0, m_render.FreeEGL());
    // Release can no longer return 0 from here on, so TearDown must not call it.
    m_bInit = false;
    EXPECT_EQ(EGL_NO_DISPLAY, m_render.m_pDisplay);

    // With m_pDisplay back at EGL_NO_DISPLAY, eglMakeCurrent fails with EGL_BAD_DISPLAY, and that
    // code is what the message carries.
    const std::string attach = "quorix, attach context failed, error=" + std::to_string(EGL_BAD_DISPLAY);
    Picture out(16, 16);
    struct Op {
        const char* name;
        std::function<int()> run;
    };
    OffScreenRender& r = m_render;
    // The operations capture by reference and work on the same renderer, program text and pass
    // list, all of which were accepted before the EGL objects went. A failure can therefore be put
    // down to the attach alone.
    const std::vector<Op> ops = {
        {"InitBuffer", [&] { return r.InitBuffer(); }},
        {"CreateProgram", [&] { return r.CreateProgram(1, texts); }},
        {"CreateTempTex", [&] { return r.CreateTempTex(1); }},
        {"SetProgramParams", [&] { return r.SetProgramParams(&passes); }},
        {"DestroyProgram", [&] { return r.DestroyProgram(); }},
        {"DestroyTempTex", [&] { return r.DestroyTempTex(0); }},
        {"FreeBuffer", [&] { return r.FreeBuffer(); }},
        {"FreeEGL", [&] { return r.FreeEGL(); }},
        {"Render", [&] { return r.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr); }},
    };
    for (const Op& op : ops) {
        // A fresh capture for each operation keeps the counts apart: exactly one line, the attach
        // message, and no follow-up error from a step that ran on regardless.
        LogCapture log;
        EXPECT_EQ(1, op.run()) << op.name;
        EXPECT_EQ(1, log.Count(attach, kLogError)) << op.name;
        EXPECT_EQ(1u, log.Lines().size()) << op.name;
    }
    // Nothing was done: the program list is as it was.
    EXPECT_EQ(1u, m_render.m_vecPrograms.size());
    // SetProgramParams and DestroyProgram were both among the operations, so an unchanged binding
    // count shows that they gave up before touching the list.
    EXPECT_EQ(1u, m_render.m_vecPrograms[0].vecBindings.size());
    EXPECT_EQ(0, m_render.m_bAttached);

    // Release: the buffers cannot be freed (1) when the renderer made them,
    // else the EGL objects cannot (2).
    {
        LogCapture log;
        EXPECT_EQ(1, m_render.Release());
        EXPECT_TRUE(log.Contains("quorix, FreeBuffer failed, error = 1"));
        // Clearing the flag makes Release skip FreeBuffer, so it reaches FreeEGL and the result
        // changes from 1 to 2. The inner code in both messages is 1, from the failed attach.
        m_render.m_bCreateBuffers = 0;
        EXPECT_EQ(2, m_render.Release());
        EXPECT_TRUE(log.Contains("quorix, FreeEGL failed, error = 1."));
    }
}

// ------------------------------------------------ context across passes

TEST_F(RenderState, ContextStaysCurrentUntilTheReadBackPass) {
    Start(kFormatRGBA, 12, 10);
    const char* texts[1] = {kSolid};
    ASSERT_EQ(0, m_render.CreateProgram(1, texts));
    // The three passes of this test use the values 1, 0 and 0.5, so the picture read at the end
    // tells which pass it came from: (255, 0, 0), (0, 0, 255) or (128, 0, 128). SetProgramParams
    // need not be called again, because the value is read through its pointer at each Render.
    float value = 1.0f;
    std::vector<ProgramRecord> passes{Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&value}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));
    ASSERT_EQ(0u, m_render.m_vecTempTextures.size());
    ASSERT_EQ(0, m_render.CreateTempTex(1));

    // No destination: the picture stays in the output texture, the context
    // stays current.
    EXPECT_EQ(0, m_render.Render(0, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(m_render.m_pContext, eglGetCurrentContext());
    EXPECT_EQ(1, m_render.m_bAttached);

    // Target 1 (its destination is the texture) never reads back.
    value = 0.0f;
    // For a texture target the destination argument is a pointer to the texture name, not pixel
    // memory. It is non-null here and still must not start a read-back.
    EXPECT_EQ(0, m_render.Render(0, nullptr, &m_render.m_vecTempTextures[0], kSourcePicture, kTargetTexture,
                                 nullptr));
    EXPECT_EQ(m_render.m_pContext, eglGetCurrentContext());
    EXPECT_EQ(0, m_render.m_bFirstReadBackDone);

    // The read-back pass of target 0 reads the output texture's picture and
    // lets the context go.
    value = 0.5f;
    Picture out(m_nWidth, m_nHeight);
    EXPECT_EQ(0, m_render.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
    EXPECT_EQ(0, m_render.m_bAttached);
    EXPECT_EQ(1, m_render.m_bFirstReadBackDone);
    // 0.5 * 255 = 127.5 in red and in blue. Red 255 would mean the first pass's picture was read,
    // blue 255 the temporary texture's.
    EXPECT_TRUE(AllPixels(out, 128, 0, 128));

    // No context is current after the read-back; both destroy calls attach it for themselves.
    EXPECT_EQ(0, m_render.DestroyTempTex(1));
    EXPECT_EQ(0, m_render.DestroyProgram());
}

// ----------------------------------------------------- pass list bounds

TEST_F(RenderState, ShortListPairsWithTheLastPrograms) {
    Start(kFormatRGBA, 8, 6);
    const char* texts[2] = {kSolid, kSolid};
    ASSERT_EQ(0, m_render.CreateProgram(2, texts));
    // A null list is refused with 3 and leaves the programs in place, so the valid list below
    // still pairs with them.
    EXPECT_EQ(3, m_render.SetProgramParams(nullptr));

    float value = 0.25f;
    std::vector<ProgramRecord> passes{Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&value}));
    // Records are matched from the end: with two programs and one record, record 0 goes to program
    // 2 - 1 = 1, and program 0 is left without bindings.
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));
    EXPECT_TRUE(m_render.m_vecPrograms[0].vecBindings.empty());
    ASSERT_EQ(1u, m_render.m_vecPrograms[1].vecBindings.size());
    EXPECT_EQ(nullptr, m_render.GetBindingSlot(0, 0));

    Picture out(m_nWidth, m_nHeight);
    // A marker colour the shader cannot paint here, since its green is 0. If it survives the
    // refused pass, neither a draw nor a read-back has written to the caller's memory.
    std::fill(out.rgba.begin(), out.rgba.end(), 0x33);
    EXPECT_EQ(3, m_render.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_TRUE(AllPixels(out, 0x33, 0x33, 0x33)) << "a program without a record draws nothing";
    EXPECT_EQ(0, m_render.Render(1, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    // 0.25 * 255 = 63.75 gives red 64, and 0.75 * 255 = 191.25 gives blue 191.
    EXPECT_TRUE(AllPixels(out, 64, 0, 191));
    EXPECT_EQ(0, m_render.DestroyProgram());
}

TEST_F(RenderState, LongListExtraRecordsAreIgnored) {
    Start(kFormatRGBA, 8, 6);
    const char* texts[1] = {kSolid};
    ASSERT_EQ(0, m_render.CreateProgram(1, texts));
    float first = 0.0f, second = 1.0f;
    std::vector<ProgramRecord> passes{Pass(), Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&first}));
    // The surplus record differs from the first in value and in number of bindings. Had it been
    // taken instead, the size check would see 2 and the picture would be red rather than blue.
    passes[1].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&second}));
    passes[1].vecBindings.push_back(Binding(BindingKind::Int, "nOther", {&second}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));
    ASSERT_EQ(1u, m_render.m_vecPrograms.size());
    EXPECT_EQ(1u, m_render.m_vecPrograms[0].vecBindings.size());

    Picture out(m_nWidth, m_nHeight);
    EXPECT_EQ(0, m_render.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_TRUE(AllPixels(out, 0, 0, 255));
    // The extra record creates no program, so index 1 is past the end and is refused like any
    // other bad index.
    EXPECT_EQ(3, m_render.Render(1, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(0, m_render.DestroyProgram());
}

// Passes whose inputs are missing draw nothing and return 3; a sequence that
// held the context lets it go.
TEST_F(RenderState, PassWithMissingInputDrawsNothing) {
    Start(kFormatPlanar, 8, 6);
    // One program for each kind of input: program 0 needs the three planes, program 1 two
    // textures, program 2 nothing but a float. A case can so lack one input while the others are
    // present.
    const char* texts[3] = {UnscrambleShader(Shader01), kTwoInputs, kSolid};
    ASSERT_EQ(0, m_render.CreateProgram(3, texts));
    int w = 8, h = 6;
    float value = 0.5f;
    std::vector<ProgramRecord> passes{Pass(), Pass(), Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::TextureY, "TextureY", {nullptr, &w, &h}));
    passes[0].vecBindings.push_back(Binding(BindingKind::TextureV, "TextureV", {nullptr, &w, &h}));
    passes[0].vecBindings.push_back(Binding(BindingKind::TextureU, "TextureU", {nullptr, &w, &h}));
    // These two bindings point at the renderer's own fields, so the conversion uses whatever
    // mirror and factor the renderer holds at the time of the draw.
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "mirror", {&m_render.m_fMirror}));
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "factor", {&m_render.m_fFactor}));
    passes[1].vecBindings.push_back(Binding(BindingKind::Image, "TextureSrc", {nullptr, &w, &h}));
    passes[1].vecBindings.push_back(Binding(BindingKind::Image, "TextureLayer", {nullptr, &w, &h}));
    passes[2].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&value}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));

    // Tight planes for 8 x 6: 48 luma bytes and 4 x 3 = 12 for each chroma plane. Chroma 128 is
    // neutral, so luma 100 converts to the grey (100, 100, 100).
    std::vector<uint8_t> y(48, 100), u(12, 128), v(12, 128);
    // The plane array runs Y, V, U, so the null sits at index 1 for the missing V plane and at
    // index 2 for the missing U plane.
    void* full[3] = {y.data(), v.data(), u.data()};
    void* noV[3] = {y.data(), nullptr, u.data()};
    void* noU[3] = {y.data(), v.data(), nullptr};
    // A list entry is a pointer to a texture name. This local copy must therefore stay alive for
    // as long as goodEntry is passed to Render.
    GLuint texture = m_render.m_nOutputTexture;
    GLuint* nullEntry[1] = {nullptr};
    GLuint* goodEntry[1] = {&texture};

    struct Case {
        const char* what;
        int program;
        const void* source;
        int sourceKind;
        int target;
        GLuint** list;
    };
    // Target 0 passes carry a destination (a read-back would write it).
    const Case cases[] = {
        {"program beyond the list", 3, full, kSourcePicture, kTargetOutput, nullptr},
        {"negative program", -1, full, kSourcePicture, kTargetOutput, nullptr},
        {"planes without a frame", 0, nullptr, kSourcePicture, kTargetOutput, nullptr},
        {"no V plane", 0, noV, kSourcePicture, kTargetOutput, nullptr},
        {"no U plane", 0, noU, kSourcePicture, kTargetOutput, nullptr},
        {"no texture list", 1, nullptr, kSourcePicture, kTargetOutput, nullptr},
        {"null texture-list entry", 1, nullptr, kSourcePicture, kTargetOutput, nullEntry},
        {"texture source without a texture", 1, nullptr, kSourceTexture, kTargetOutput, goodEntry},
        {"texture target without a texture", 2, nullptr, kSourcePicture, kTargetTexture, nullptr},
    };
    for (const Case& c : cases) {
        // Hold the context with a first pass, as a filter's frame does.
        ASSERT_EQ(0, m_render.Render(0, full, nullptr, kSourcePicture, kTargetOutput, nullptr)) << c.what;
        // Checked before every case, because otherwise the released context asserted below would
        // prove nothing: it has to be current for the refused pass to let it go.
        ASSERT_EQ(m_render.m_pContext, eglGetCurrentContext());
        Picture out(m_nWidth, m_nHeight);
        std::fill(out.rgba.begin(), out.rgba.end(), 0x33);
        // For the texture target the null destination is itself the missing input. The
        // output-target cases get real memory, so that an unwanted read-back would show in it.
        void* destination = c.target == kTargetOutput ? out.rgba.data() : nullptr;
        EXPECT_EQ(3, m_render.Render(c.program, c.source, destination, c.sourceKind, c.target, c.list))
            << c.what;
        // The renderer's flag and EGL's own state must agree; a flag left at 1 would claim a
        // context that is no longer current.
        EXPECT_EQ(0, m_render.m_bAttached) << c.what;
        EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext()) << c.what;
        EXPECT_TRUE(AllPixels(out, 0x33, 0x33, 0x33)) << c.what;
    }
    // The same passes with their inputs draw.
    Picture out(m_nWidth, m_nHeight);
    EXPECT_EQ(0, m_render.Render(0, full, nullptr, kSourcePicture, kTargetOutput, nullptr));
    // Unit 0 takes the previous result and unit 1 the list entry, and both are the output texture
    // that the conversion has just filled. The shader averages them: 0.5 * (100 + 100) = 100.
    EXPECT_EQ(0, m_render.Render(1, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, goodEntry));
    EXPECT_TRUE(AllPixels(out, 100, 100, 100));
    EXPECT_EQ(0, m_render.DestroyProgram());
}

TEST_F(RenderState, BindingSlotsAndValuesStayInsideTheLists) {
    Start(kFormatRGBA, 8, 6);
    const char* texts[1] = {kTwoInputs};
    ASSERT_EQ(0, m_render.CreateProgram(1, texts));
    int w = 2, h = 1;
    uint8_t pixels[8] = {10, 20, 30, 255, 40, 50, 60, 255};
    float f = 0.0f;
    int n = 0;
    float array[4] = {0, 0, 0, 0};
    int count = 4;
    std::vector<ProgramRecord> passes{Pass()};
    // The five bindings take the indices 0 to 4 used below: an image without pixels, an image with
    // pixels, a float, an int and a float array. Only the image with pixels takes a texture from
    // the pool, so it gets pool entry 0; the other one's slot holds the output texture.
    passes[0].vecBindings.push_back(Binding(BindingKind::Image, "TextureSrc", {nullptr, &w, &h}));
    passes[0].vecBindings.push_back(Binding(BindingKind::Image, "TextureLayer", {pixels, &w, &h}));
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fA", {&f}));
    passes[0].vecBindings.push_back(Binding(BindingKind::Int, "nB", {&n}));
    passes[0].vecBindings.push_back(Binding(BindingKind::FloatArray, "fC", {array, &count}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));

    ASSERT_NE(nullptr, m_render.GetBindingSlot(0, 1));
    EXPECT_EQ(m_render.m_nImageTextures[0], *m_render.GetBindingSlot(0, 1));
    EXPECT_EQ(m_render.m_nOutputTexture, *m_render.GetBindingSlot(0, 0));
    EXPECT_EQ(1, m_render.m_nImageTextureCount);
    // Each pair breaks one index only, just below the range or just past it: there is one program,
    // and its five bindings end at index 4.
    for (const std::pair<int, int>& bad : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 5),
                                           std::make_pair(0, -1)}) {
        EXPECT_EQ(nullptr, m_render.GetBindingSlot(bad.first, bad.second)) << bad.first << "," << bad.second;
    }

    const float newFloat = 0.75f;
    const int newInt = 9;
    const float newArray[4] = {1, 2, 3, 4};
    // The third value picks an element of the binding's pointer list. SetValue writes to the
    // memory behind that pointer, so the test's own variable changes without a call to
    // SetProgramParams.
    EXPECT_EQ(0, m_render.SetValue(0, 2, BindingKind::Float, 0, &newFloat));
    EXPECT_EQ(0.75f, f);
    EXPECT_EQ(0, m_render.SetValue(0, 3, BindingKind::Int, 0, &newInt));
    EXPECT_EQ(9, n);
    // The number of floats copied comes from the binding's second value, here 4, so the source
    // must hold at least that many.
    EXPECT_EQ(0, m_render.SetValue(0, 4, BindingKind::FloatArray, 0, newArray));
    EXPECT_EQ(4.0f, array[3]);
    // Element 1 of this binding is the pointer to count. Were 9 written there, the next array copy
    // would run past the four floats.
    EXPECT_EQ(0, m_render.SetValue(0, 4, BindingKind::IntArray, 1, &newInt));
    EXPECT_EQ(4, count) << "kind 3 writes nothing";

    const float other = 0.125f;
    struct Bad {
        int program, binding, element;
        const void* source;
    };
    // Each entry has one bad argument: program, binding, element or source. The float binding has
    // a single value, so element 1 is already past its end.
    for (const Bad& b : {Bad{1, 0, 0, &other}, Bad{-1, 2, 0, &other}, Bad{0, 5, 0, &other},
                         Bad{0, 2, 1, &other}, Bad{0, 2, -1, &other}, Bad{0, 2, 0, nullptr}}) {
        EXPECT_EQ(-1, m_render.SetValue(b.program, b.binding, BindingKind::Float, b.element, b.source));
    }
    EXPECT_EQ(0.75f, f);

    // The slot names the uploaded image: both units sample it (unit 0 as a
    // texture source, unit 1 through the list), stretched with linear
    // filtering, so the edges show its two pixels.
    Picture out(m_nWidth, m_nHeight);
    GLuint* slot = m_render.GetBindingSlot(0, 1);
    GLuint* list[1] = {slot};
    EXPECT_EQ(0, m_render.Render(0, slot, out.rgba.data(), kSourceTexture, kTargetOutput, list));
    // The picture is 2 texels wide and drawn over 8 columns. Column 0 samples at 0.5 / 8 * 2 =
    // 0.125 texels, left of the first texel's centre at 0.5, so it shows that pixel unmixed; the
    // last column does the same for the second. Averaging two reads of one texture changes
    // nothing.
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(out.At(0, 3)[c], pixels[c], 2) << c;
        EXPECT_NEAR(out.At(m_nWidth - 1, 3)[c], pixels[4 + c], 2) << c;
    }
    EXPECT_EQ(0, m_render.DestroyProgram());
}

TEST_F(RenderState, NinthImageGetsNoPoolTexture) {
    Start(kFormatRGBA, 8, 6);
    const char* texts[2] = {kTwoInputs, kTwoInputs};
    ASSERT_EQ(0, m_render.CreateProgram(2, texts));
    int w = 1, h = 1;
    uint8_t pixels[4] = {1, 2, 3, 255};
    std::vector<ProgramRecord> passes{Pass(), Pass()};
    // Five images go to each program, so the limit of 8 falls inside the second one. This shows
    // that the pool is counted across the whole pass list and not per program.
    for (int i = 0; i < 10; ++i) {
        passes[i < 5 ? 0 : 1].vecBindings.push_back(Binding(BindingKind::Image, "TextureLayer", {pixels, &w, &h}));
    }
    // Capturing starts after the programs are made, so the single line expected below belongs to
    // SetProgramParams. Two images overflow, yet only one line appears.
    LogCapture log;
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));
    EXPECT_EQ(8, m_render.m_nImageTextureCount);
    ASSERT_EQ(1u, log.Lines().size()) << "the overflow is logged once";
    EXPECT_EQ(0u, log.Lines()[0].message.rfind("quorix, ", 0));
    for (int i = 0; i < 10; ++i) {
        // Images 0 to 7 get the pool textures in list order. Images 8 and 9 fall back to the
        // output texture, as an image without pixels does, so their slots still hold a usable
        // name.
        const GLuint expected = i < 8 ? m_render.m_nImageTextures[i] : m_render.m_nOutputTexture;
        EXPECT_EQ(expected, *m_render.GetBindingSlot(i < 5 ? 0 : 1, i % 5)) << i;
    }
    // A later list without pixels keeps the count.
    std::vector<ProgramRecord> plain{Pass(), Pass()};
    ASSERT_EQ(0, m_render.SetProgramParams(&plain));
    EXPECT_EQ(8, m_render.m_nImageTextureCount);
    EXPECT_EQ(0, m_render.DestroyProgram());
}

// ------------------------------------------------- programs and textures

TEST_F(RenderState, DestroyWithoutProgramsOnlyAttaches) {
    Start(kFormatSemiPlanar, 8, 6);
    LogCapture log;
    // The second call shows that an empty list stays a valid input: the result is again 0 and
    // nothing is logged.
    EXPECT_EQ(0, m_render.DestroyProgram());
    EXPECT_EQ(0, m_render.DestroyProgram());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
}

TEST_F(RenderState, TemporaryTextureLists) {
    Start(kFormatSemiPlanar, 8, 6);
    EXPECT_EQ(0, m_render.CreateTempTex(0));
    EXPECT_TRUE(m_render.m_vecTempTextures.empty());

    // A call on a non-empty list appends: the old names stay.
    ASSERT_EQ(0, m_render.CreateTempTex(1));
    const GLuint first = m_render.m_vecTempTextures[0];
    ASSERT_EQ(0, m_render.CreateTempTex(2));
    ASSERT_EQ(3u, m_render.m_vecTempTextures.size());
    EXPECT_EQ(first, m_render.m_vecTempTextures[0]);
    // A sorted copy serves two checks: std::unique finds only neighbouring duplicates, and with
    // the smallest name in front a single comparison proves that none is 0.
    std::vector<GLuint> names = m_render.m_vecTempTextures;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.end(), std::unique(names.begin(), names.end()));
    EXPECT_NE(0u, names[0]);
    for (GLuint name : names) {
        EXPECT_TRUE(IsTexture(m_render, name));
    }

    // A count beyond the list deletes the entries there are.
    EXPECT_EQ(0, m_render.DestroyTempTex(7));
    EXPECT_TRUE(m_render.m_vecTempTextures.empty());
    for (GLuint name : names) {
        EXPECT_FALSE(IsTexture(m_render, name));
    }

    // Count 0 deletes nothing but empties the list.
    ASSERT_EQ(0, m_render.CreateTempTex(2));
    // The names are copied before the call because the list is empty afterwards, and without them
    // GL could not be asked about the textures.
    names = m_render.m_vecTempTextures;
    EXPECT_EQ(0, m_render.DestroyTempTex(0));
    EXPECT_TRUE(m_render.m_vecTempTextures.empty());
    EXPECT_TRUE(IsTexture(m_render, names[0]));
    EXPECT_TRUE(IsTexture(m_render, names[1]));
    EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
}

// With the create-buffers flag 0 the filter makes and frees the buffers; a
// second filter after the first read-back gets working pixel buffers again.
TEST_F(RenderState, BuffersMadeAgainAfterTheFirstReadBack) {
    const int w = 22, h = 10;
    Start(kFormatSemiPlanar, w, h, 0);
    // No output texture exists after Init alone; the filter's own set-up has to make it before the
    // first frame.
    EXPECT_EQ(0u, m_render.m_nOutputTexture);
    const Picture picture = MakeTestPicture(w, h);
    // The second frame is the mirrored picture, so pixels left over from the first frame would
    // fail the comparison.
    YuvFrame frames[2] = {ToSemiPlanar(picture, w, h), ToSemiPlanar(MirrorPicture(picture), w, h)};
    LogCapture log;
    for (YuvFrame& frame : frames) {
        NoneFilter filter(&m_render);
        FilterSetup setup{};
        ASSERT_EQ(0, filter.Init());
        ASSERT_EQ(0, filter.SetupPasses(&setup));
        Picture out(w, h);
        ImageBuffer input{frame.planes, w, h, w, {0, 0}};
        ImageBuffer output{out.rgba.data(), w, h, 4 * w, {0, 0}};
        ASSERT_EQ(0, filter.Process(&input, &output, nullptr));
        EXPECT_LE(MaxRgbDifference(YuvToRgbaReference(frame), out), 2);
        // Releasing inside the loop frees the buffers before the next filter makes its own.
        // m_bFirstReadBackDone is already 1 by then, which is the state the second round is meant
        // to cover.
        ASSERT_EQ(0, filter.Release());
    }
    EXPECT_EQ(1, m_render.m_bFirstReadBackDone);
    // The streamed part is evaluated only when the check fails, so Lines()[0] is not read from an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].message;
}

// InitBuffer over buffers that exist leaves none of them behind: after it
// and a frame GL holds as many buffers, textures and framebuffers as before,
// however often it runs, and the filter set up before it still renders each
// frame right.
TEST_F(RenderState, InitBufferOverExistingBuffersLeavesNoneBehind) {
    const int w = 22, h = 10;
    Start(kFormatSemiPlanar, w, h);
    const Picture picture = MakeTestPicture(w, h);
    YuvFrame frames[2] = {ToSemiPlanar(picture, w, h), ToSemiPlanar(MirrorPicture(picture), w, h)};
    NoneFilter filter(&m_render);
    FilterSetup setup{};
    ASSERT_EQ(0, filter.Init());
    ASSERT_EQ(0, filter.SetupPasses(&setup));
    // Renders through the one filter set up above, without repeating SetupPasses. Its bindings
    // must therefore still lead to working textures after InitBuffer has replaced them.
    const auto renderFrame = [&](YuvFrame& frame) {
        Picture out(w, h);
        ImageBuffer input{frame.planes, w, h, w, {0, 0}};
        ImageBuffer output{out.rgba.data(), w, h, 4 * w, {0, 0}};
        EXPECT_EQ(0, filter.Process(&input, &output, nullptr));
        EXPECT_LE(MaxRgbDifference(YuvToRgbaReference(frame), out), 2);
    };
    // One frame is drawn before counting, so both counts are taken at the same point, after a
    // finished frame.
    renderFrame(frames[0]);
    const LiveGlObjects before = LiveObjectsOf(m_render);
    // Three vertex buffers and the luma, chroma and read-back pixel buffers;
    // at least the two plane textures and the output texture.
    ASSERT_EQ(6u, before.buffers.size());
    ASSERT_GE(before.textures.size(), 3u);
    ASSERT_EQ(1u, before.framebuffers.size());

    LogCapture log;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0, m_render.InitBuffer());
        EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
        // Rounds 1, 2 and 3 draw frames 1, 0 and 1, each different from the frame before, so a
        // stale picture cannot pass.
        renderFrame(frames[round % 2]);
        const LiveGlObjects after = LiveObjectsOf(m_render);
        // Only the numbers are compared for buffers and textures, since their names may change
        // when they are made again. The framebuffer is compared by name: the one left must be the
        // one the renderer now uses.
        EXPECT_EQ(before.buffers.size(), after.buffers.size());
        EXPECT_EQ(before.textures.size(), after.textures.size());
        EXPECT_EQ(std::vector<GLuint>{m_render.m_nFrameBuffer}, after.framebuffers);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].message;
    EXPECT_EQ(0, filter.Release());
}

}  // namespace

// ------------------------------------------------------ covering the target

// A linked program's quad covers every pixel of the target, so whatever the
// target held before is gone, with no clear first; a program that did not
// link draws nothing (not even with the program the pass before left in
// use), and its target shows the clear colour.
TEST_F(RenderState, LinkedPassesCoverTheTargetAndAnUnlinkedOneLeavesTheClearColour) {
    Start(kFormatRGBA, 8, 6);
    // Compiles, but does not link: the vertex shader writes no such varying.
    const char kNotLinking[] =
        "precision highp float;\n"
        "varying vec3 vNotWritten;\n"
        "void main(){gl_FragColor=vec4(vNotWritten,1.0);}\n";
    const char* texts[3] = {kSolid, kSolid, kNotLinking};
    // The call reports the program that did not link with a non-zero result, but keeps all three
    // entries: the first two still draw, and the third can be passed to Render.
    ASSERT_EQ(3, m_render.CreateProgram(3, texts));
    float quarter = 0.25f, whole = 1.0f;
    std::vector<ProgramRecord> passes{Pass(), Pass(), Pass()};
    passes[0].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&quarter}));
    passes[1].vecBindings.push_back(Binding(BindingKind::Float, "fValue", {&whole}));
    ASSERT_EQ(0, m_render.SetProgramParams(&passes));

    Picture out(m_nWidth, m_nHeight);
    EXPECT_EQ(0, m_render.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_TRUE(AllPixels(out, 64, 0, 191));
    // The second picture replaces the first in every pixel.
    EXPECT_EQ(0, m_render.Render(1, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    // (255, 0, 0) is also what CountClearColourPixels counts, so this picture cannot be told from
    // a cleared target.
    EXPECT_TRUE(AllPixels(out, 255, 0, 0) && CountClearColourPixels(out) == m_nWidth * m_nHeight)
        << "fValue 1 paints (255, 0, 0) over every pixel";
    // Hence another picture is drawn before the last pass. Red found after that pass must come
    // from its clear and not from program 1's earlier picture.
    EXPECT_EQ(0, m_render.Render(0, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    ASSERT_TRUE(AllPixels(out, 64, 0, 191));

    // The pass still returns 0 and is read back. Had program 0 stayed in use, the result would be
    // (64, 0, 191) again instead of 8 * 6 = 48 pixels of the clear colour.
    EXPECT_EQ(0, m_render.Render(2, nullptr, out.rgba.data(), kSourcePicture, kTargetOutput, nullptr));
    EXPECT_EQ(m_nWidth * m_nHeight, CountClearColourPixels(out)) << "the unlinked pass leaves the clear colour";
    EXPECT_EQ(0, m_render.DestroyProgram());
}
