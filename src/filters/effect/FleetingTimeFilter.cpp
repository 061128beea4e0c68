#include "filters/effect/FleetingTimeFilter.h"

#include "filter/FilterCreators.h"
#include "filter/ToneCurve.h"

namespace {

const uint8_t kMasterPoints[] = {15, 23, 31, 47, 48, 73, 63, 92, 75, 104, 93, 122, 127, 150, 144, 162,
                                 164, 176, 191, 197, 220, 221};
const uint8_t kRedPoints[] = {16, 20, 23, 29, 36, 41, 56, 58, 86, 86, 100, 100, 120, 120};
const uint8_t kBluePoints[] = {8,  14, 18,  30,  25,  39,  44,  59,  58,  70,  67,  78,  84,
                               93, 92, 99,  106, 111, 122, 125, 138, 138, 156, 156, 196, 196};

}  // namespace

FleetingTimeFilter::FleetingTimeFilter(GLESBase* renderer)
    : BaseCurveFilter(renderer, kMsgCreateProgramIsFailed, 2),
      m_pCurveImage(nullptr),
      m_pVignetteImage(nullptr),
      m_pFragSrc{},
      m_fOpacity{0.0f, 0.0f, 0.0f, 0.0f},
      m_fColor{},
      m_nColorCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader03, Shader27, Shader18, Shader26, Shader04, Shader23});

    m_pCurveImage = ComposeCurveImage(kMasterPoints, kRedPoints, kNeutralCurvePoints, kBluePoints);
    m_pVignetteImage = LoadImage("/system/res/vignette1.png");
}

void FleetingTimeFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fOpacity[0] = 0.9f;
    m_fOpacity[1] = 0.8f;
    m_fOpacity[2] = 1.0f;
    m_fOpacity[3] = 0.95f;
    m_fColor[0] = 0.973f;
    m_fColor[1] = 0.855f;
    m_fColor[2] = 0.722f;
    m_fColor[3] = 1.0f;
    m_nColorCount = 4;

    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc");
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[0]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pCurveImage);
    AddPass(passes).Previous("TextureSrc").FloatArray("fColor", m_fColor, &m_nColorCount).Float("fOpacity", &m_fOpacity[1]);
    // The vignette is bound twice: the renderer uploads it once for each pass.
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pVignetteImage).Float("fOpacity", &m_fOpacity[2]);
    AddPass(passes).Previous("TextureSrc").Image("TextureLayer", m_pVignetteImage).Float("fOpacity", &m_fOpacity[3]);
}

void FleetingTimeFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    GLuint* grey[] = {t1};
    GLuint* curve[] = {m_pRender->GetBindingSlot(3, 1)};
    // A vignette file that could not be read leaves both bindings on the
    // output texture; the renderer then draws into the output's twin.
    GLuint* glow[] = {m_pRender->GetBindingSlot(5, 1)};
    GLuint* vignette[] = {m_pRender->GetBindingSlot(6, 1)};
    // The camera planes into t0, its grey into t1.
    m_pRender->Render(0, frame, t0, kSourcePicture, kTargetTexture, nullptr);
    m_pRender->Render(1, t0, t1, kSourceTexture, kTargetTexture, nullptr);
    // The grey overlaid on the frame, into the output texture.
    m_pRender->Render(2, t0, nullptr, kSourceTexture, kTargetOutput, grey);
    // Curves, peach, glow and vignette, each onto the output texture.
    m_pRender->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, curve);
    m_pRender->Render(4, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(5, nullptr, nullptr, kSourcePicture, kTargetOutput, glow);
    m_pRender->Render(6, nullptr, output, kSourcePicture, kTargetOutput, vignette);
}

IFilter* CreateFleetingTimeFilter(GLESBase* renderer) { return new FleetingTimeFilter(renderer); }
