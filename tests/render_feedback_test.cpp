// Passes that sample the texture they draw into, on the real GL path: such a
// pass draws into a twin texture that then takes the target's place.  No pass
// ever samples its own target, the slots the filters hold (output texture,
// temporary-texture list, binding slots) always name the latest picture, the
// read-back takes the last pass, and the twins go with their originals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "filter/ShaderStore.h"
#include "render/OffScreenRender.h"

namespace {

// Adds 16 levels to red.
const char kAddRed[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc;\n"
    "void main(){gl_FragColor=vec4(texture2D(TextureSrc,TexCoord).rgb+vec3(16.0/255.0,0.0,0.0),1.0);}\n";

// Adds 16 levels to the green of the texture at unit 1 (unit 0 is sampled
// too, weighted 0).
const char kAddGreenAtUnitOne[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc, TextureLayer;\n"
    "void main(){vec3 c=texture2D(TextureLayer,TexCoord).rgb+0.0*texture2D(TextureSrc,TexCoord).rgb;\n"
    "gl_FragColor=vec4(c+vec3(0.0,16.0/255.0,0.0),1.0);}\n";

enum Program { kConvert = 0, kAddRedPass = 1, kAddGreenPass = 2 };

// What a pass reads at unit 0 and where it draws.
enum class From { Frame, Previous, Temp };         // frame planes, output texture (kind 0), temp 0 (kind 1)
enum class Into { Output, OutputReadBack, Temp };  // output texture, the same with read-back, temp 0
enum class Layer { None, OutputSlot, Temp };       // texture-list entry for unit 1

struct Step {
    Program program;
    From from;
    Into into;
    Layer layer;
};

struct Chain {
    const char* name;
    std::vector<Step> steps;
    int r, g, b;  // the read-back picture (the frame is 10, 20, 30)
};

std::ostream& operator<<(std::ostream& os, const Chain& c) { return os << c.name; }

const Chain kChains[] = {
    {"output fed back three times",
     {{kConvert, From::Frame, Into::Output, Layer::None},
      {kAddRedPass, From::Previous, Into::Output, Layer::None},
      {kAddRedPass, From::Previous, Into::Output, Layer::None},
      {kAddRedPass, From::Previous, Into::OutputReadBack, Layer::None}},
     58, 20, 30},
    {"temporary texture fed back twice",
     {{kConvert, From::Frame, Into::Temp, Layer::None},
      {kAddRedPass, From::Temp, Into::Temp, Layer::None},
      {kAddRedPass, From::Temp, Into::Temp, Layer::None},
      {kAddRedPass, From::Temp, Into::OutputReadBack, Layer::None}},
     58, 20, 30},
    {"output fed back at unit 1 through its binding slot",
     {{kConvert, From::Frame, Into::Output, Layer::None},
      {kAddGreenPass, From::Previous, Into::Output, Layer::OutputSlot},
      {kAddGreenPass, From::Previous, Into::Output, Layer::OutputSlot},
      {kAddRedPass, From::Previous, Into::OutputReadBack, Layer::None}},
     26, 52, 30},
    {"temporary texture fed back at unit 1",
     {{kConvert, From::Frame, Into::Temp, Layer::None},
      {kAddGreenPass, From::Previous, Into::Temp, Layer::Temp},
      {kAddRedPass, From::Temp, Into::OutputReadBack, Layer::None}},
     26, 36, 30},
    {"between output and temporary texture, then fed back",
     {{kConvert, From::Frame, Into::Output, Layer::None},
      {kAddRedPass, From::Previous, Into::Temp, Layer::None},
      {kAddRedPass, From::Temp, Into::Output, Layer::None},
      {kAddRedPass, From::Previous, Into::OutputReadBack, Layer::None}},
     58, 20, 30},
};

// GL state a pass leaves behind: the colour attachment and the texture bound
// on each unit.  Asked on the renderer's context, current or not.
struct PassState {
    GLuint drawn = 0;
    std::vector<GLuint> units;
};

PassState Inspect(OffScreenRender& r, int units) {
    const bool current = eglGetCurrentContext() == r.m_pContext;
    if (!current) {
        eglMakeCurrent(r.m_pDisplay, r.m_pSurface, r.m_pSurface, r.m_pContext);
    }
    PassState state;
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &name);
    state.drawn = static_cast<GLuint>(name);
    for (int k = 0; k < units; ++k) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(k));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        state.units.push_back(static_cast<GLuint>(bound));
    }
    if (!current) {
        eglMakeCurrent(r.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    return state;
}

ProgramRecord Pass() {
    ProgramRecord record;
    record.stPosition.pName = "vPosition";
    record.stTexCoord.pName = "vTexCoord";
    return record;
}

class FeedbackRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 10;

    void SetUp() override {
        // The buffers are the test's to make and free (create-buffers flag 0).
        const RenderConfig config = MakeRenderConfig(kFormatRGBA, kWidth, kHeight, 0, 0, 0);
        ASSERT_EQ(0, m_render.Init(&config));
        m_bInit = true;
        ASSERT_EQ(0, m_render.InitBuffer());
        const char* texts[3] = {UnscrambleShader(Shader01), kAddRed, kAddGreenAtUnitOne};
        ASSERT_EQ(0, m_render.CreateProgram(3, texts));
        ASSERT_EQ(0, m_render.CreateTempTex(1));
        std::vector<ProgramRecord> passes(3, Pass());
        passes[0].vecBindings = {{BindingKind::TextureY, "TextureY", 0, 0, {nullptr, &m_nWidth, &m_nHeight}},
                                 {BindingKind::Float, "mirror", 0, 0, {&m_fMirror}},
                                 {BindingKind::Float, "factor", 0, 0, {&m_fFactor}}};
        passes[1].vecBindings = {{BindingKind::Image, "TextureSrc", 0, 0, {nullptr, &m_nWidth, &m_nHeight}}};
        passes[2].vecBindings = {{BindingKind::Image, "TextureSrc", 0, 0, {nullptr, &m_nWidth, &m_nHeight}},
                                 {BindingKind::Image, "TextureLayer", 0, 0, {nullptr, &m_nWidth, &m_nHeight}}};
        ASSERT_EQ(0, m_render.SetProgramParams(&passes));

        m_frame.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        for (size_t i = 0; i < m_frame.size(); i += 4) {
            m_frame[i] = 10;
            m_frame[i + 1] = 20;
            m_frame[i + 2] = 30;
            m_frame[i + 3] = 255;
        }
        m_planes[0] = m_frame.data();
    }

    void TearDown() override {
        if (m_bInit) {
            EXPECT_EQ(0, m_render.Release());
        }
    }

    // Every slot a filter holds into the renderer's state, by address.
    struct Slots {
        GLuint* output;
        GLuint* temp;
        GLuint* previous[3];  // the Image bindings without pixels
    };
    Slots TakeSlots() {
        return {&m_render.m_nOutputTexture,
                &m_render.m_vecTempTextures[0],
                {m_render.GetBindingSlot(kAddRedPass, 0), m_render.GetBindingSlot(kAddGreenPass, 0),
                 m_render.GetBindingSlot(kAddGreenPass, 1)}};
    }

    // Runs one frame of the chain, checking the GL state after every pass;
    // returns the read-back picture.
    Picture RunFrame(const Chain& chain, const Slots& slots, std::set<GLuint>* seen) {
        Picture out(kWidth, kHeight);
        for (size_t i = 0; i < chain.steps.size(); ++i) {
            const Step& s = chain.steps[i];
            SCOPED_TRACE("pass " + std::to_string(i));
            const void* source = s.from == From::Frame ? static_cast<const void*>(m_planes)
                                 : s.from == From::Temp ? static_cast<const void*>(slots.temp)
                                                        : nullptr;
            const int kind = s.from == From::Temp ? kSourceTexture : kSourcePicture;
            void* destination = nullptr;
            int target = kTargetOutput;
            if (s.into == Into::Temp) {
                destination = slots.temp;
                target = kTargetTexture;
            } else if (s.into == Into::OutputReadBack) {
                destination = out.rgba.data();
            }
            GLuint* list[1] = {s.layer == Layer::OutputSlot ? slots.previous[2] : slots.temp};
            EXPECT_EQ(0, m_render.Render(s.program, source, destination, kind, target,
                                         s.layer == Layer::None ? nullptr : list));

            const int units = s.program == kConvert ? 0 : s.program == kAddRedPass ? 1 : 2;
            const PassState state = Inspect(m_render, units);
            for (GLuint sampled : state.units) {
                EXPECT_NE(state.drawn, sampled) << "a pass sampled the texture it drew into";
            }
            // The target's slot names the texture just drawn.
            EXPECT_EQ(state.drawn, s.into == Into::Temp ? *slots.temp : *slots.output);
            for (GLuint* previous : slots.previous) {
                EXPECT_EQ(*slots.output, *previous) << "a binding of the previous result lost the output texture";
            }
            EXPECT_NE(*slots.output, *slots.temp);
            seen->insert(state.drawn);
            seen->insert(*slots.output);
            seen->insert(*slots.temp);
        }
        return out;
    }

    static int MaxDistance(const Picture& p, int r, int g, int b) {
        int worst = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.At(x, y);
                worst = std::max({worst, std::abs(px[0] - r), std::abs(px[1] - g), std::abs(px[2] - b)});
            }
        }
        return worst;
    }

    OffScreenRender m_render;
    bool m_bInit = false;
    int m_nWidth = kWidth;
    int m_nHeight = kHeight;
    float m_fMirror = 0.0f;
    float m_fFactor = 1.0f;
    std::vector<uint8_t> m_frame;
    void* m_planes[3] = {nullptr, nullptr, nullptr};
};

class FeedbackChains : public FeedbackRender, public ::testing::WithParamInterface<Chain> {};

TEST_P(FeedbackChains, NoPassSamplesItsTargetAndSlotsFollowTheLatestPicture) {
    const Chain& chain = GetParam();
    const Slots slots = TakeSlots();
    std::set<GLuint> seen;
    // Three frames: the names have traded places by the second one.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Picture out = RunFrame(chain, slots, &seen);
        EXPECT_LE(MaxDistance(out, chain.r, chain.g, chain.b), 1) << "the read-back is not the last pass";
        EXPECT_EQ(EGL_NO_CONTEXT, eglGetCurrentContext());
    }
    // The slots handed out stay where they were.
    EXPECT_EQ(slots.output, &m_render.m_nOutputTexture);
    EXPECT_EQ(slots.temp, m_render.m_vecTempTextures.data());
    EXPECT_EQ(slots.previous[0], m_render.GetBindingSlot(kAddRedPass, 0));
    EXPECT_EQ(slots.previous[2], m_render.GetBindingSlot(kAddGreenPass, 1));
    // Feedback passes really drew into other textures than the slots' first.
    EXPECT_GT(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Chains, FeedbackChains, ::testing::ValuesIn(kChains));

// Every texture a feedback chain drew into is gone once the temporary
// textures and the buffers are freed: the twins go with their originals.
TEST_F(FeedbackRender, TwinsAreFreedWithTheirOriginals) {
    const Slots slots = TakeSlots();
    std::set<GLuint> seen;
    for (const Chain& chain : kChains) {
        SCOPED_TRACE(chain.name);
        RunFrame(chain, slots, &seen);
    }
    ASSERT_GE(seen.size(), 4u) << "both the output and the temporary texture have a twin";
    ASSERT_EQ(0, m_render.DestroyProgram());
    ASSERT_EQ(0, m_render.DestroyTempTex(1));
    ASSERT_EQ(0, m_render.FreeBuffer());

    const std::vector<GLuint> alive = LiveObjectsOf(m_render).textures;
    EXPECT_TRUE(alive.empty()) << alive.size() << " textures left, the first " << alive.front();
    for (GLuint name : seen) {
        EXPECT_GT(kLiveObjectNames, name);
    }
}

}  // namespace
