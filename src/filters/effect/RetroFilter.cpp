#include "filters/effect/RetroFilter.h"

#include "filter/FilterCreators.h"

namespace {

// The ramp's design levels; the levels between them are filled linearly
// (rounded), so the ramp keeps rising by about 1.1 a level.
struct RampPoint {
    int index;
    int value;
};
constexpr RampPoint kRampPoints[] = {{0, 0},     {1, 1},     {2, 2},     {3, 4},     {32, 35},
                                     {64, 70},   {96, 106},  {128, 141}, {160, 176}, {192, 211},
                                     {224, 246}, {232, 255}, {255, 255}};

struct RampTable {
    uint8_t value[256];
    RampTable() : value{} {
        for (size_t k = 0; k + 1 < sizeof(kRampPoints) / sizeof(kRampPoints[0]); ++k) {
            const RampPoint a = kRampPoints[k];
            const RampPoint b = kRampPoints[k + 1];
            const int span = b.index - a.index;
            for (int i = a.index; i <= b.index; ++i) {
                // Rounded a + (b - a) (i - a.index) / span in integers.
                const int rise = (b.value - a.value) * (i - a.index);
                value[i] = static_cast<uint8_t>(a.value + (2 * rise + span) / (2 * span));
            }
        }
    }
};

}  // namespace

const uint8_t* RetroRampTable() {
    static const RampTable table;
    return table.value;
}

RetroFilter::RetroFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pRampImage(nullptr),
      m_pFragSrc{},
      m_fOpacity{0.0f, 0.0f, 0.0f},
      m_fColor{},
      m_nColorCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader21, Shader20, Shader20, Shader04});
    const uint8_t* ramp = RetroRampTable();
    m_pRampImage = CurveImage(ramp, ramp, ramp);
}

void RetroFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fOpacity[0] = 0.8f;
    m_fOpacity[1] = 0.6f;
    m_fOpacity[2] = 0.8f;
    const float navy[4] = {0.027f, 0.141f, 0.294f, 1.0f};
    const float blue[4] = {0.016f, 0.141f, 0.529f, 1.0f};
    for (int c = 0; c < 4; ++c) {
        m_fColor[0][c] = navy[c];
        m_fColor[1][c] = blue[c];
    }
    m_nColorCount = 4;

    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pRampImage);
    for (int tint = 0; tint < 2; ++tint) {
        AddPass(passes)
            .Previous("TextureSrc")
            .FloatArray("fColor", m_fColor[tint], &m_nColorCount)
            .Float("fOpacity", &m_fOpacity[tint]);
    }
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[2]);
}

void RetroFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* ramp = m_pRender->GetBindingSlot(1, 1);
    GLuint* rampList[] = {ramp};
    GLuint* layer[] = {t0, ramp};
    // The camera planes into the output texture.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Through the ramp into t0.
    m_pRender->Render(1, nullptr, t0, kSourcePicture, kTargetTexture, rampList);
    // The two tints: t0 into the output texture, then onto itself.
    m_pRender->Render(2, t0, nullptr, kSourceTexture, kTargetOutput, nullptr);
    m_pRender->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The ramped frame soft-lit over the tinted one, read back.
    m_pRender->Render(4, nullptr, output, kSourcePicture, kTargetOutput, layer);
}

IFilter* CreateRetroFilter(GLESBase* renderer) { return new RetroFilter(renderer); }
