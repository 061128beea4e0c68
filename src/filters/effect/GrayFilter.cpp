#include "filters/effect/GrayFilter.h"

#include "filter/FilterCreators.h"

GrayFilter::GrayFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate, 2), m_pFragSrc{}, m_fOpacity{0.0f, 0.0f} {
    AddPrograms(m_pFragSrc, {Shader01, Shader02, Shader03, Shader04});
}

void GrayFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);
    m_fOpacity[0] = 0.4f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[0]);
    AddPass(passes).Previous("TextureSrc");
    m_fOpacity[1] = 0.6f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity[1]);
}

void GrayFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    GLuint* glowLayer[] = {t0};
    GLuint* punchLayer[] = {t1, t0};
    // The camera planes into t0.
    m_pRender->Render(0, frame, t0, kSourcePicture, kTargetTexture, nullptr);
    // Glow: t0 screened over itself into the output texture.
    m_pRender->Render(1, t0, nullptr, kSourceTexture, kTargetOutput, glowLayer);
    // Grey: the output texture into t1.
    m_pRender->Render(2, nullptr, t1, kSourcePicture, kTargetTexture, nullptr);
    // Punch: t1 soft-lit over itself, read back.
    m_pRender->Render(3, t1, output, kSourceTexture, kTargetOutput, punchLayer);
}

IFilter* CreateGrayFilter(GLESBase* renderer) { return new GrayFilter(renderer); }
