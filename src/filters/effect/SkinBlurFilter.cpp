#include "filters/effect/SkinBlurFilter.h"

#include "filter/FilterCreators.h"

SkinBlurFilter::SkinBlurFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pFragSrc{},
      m_fWidthStep{0.0f, 0.0f},
      m_fHeightStep{0.0f, 0.0f},
      m_fThreshold(0.0f),
      m_fKernel{},
      m_nRadius(0),
      m_fOpacity(0.0f),
      m_nKernelCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader19, Shader19, Shader02});
}

void SkinBlurFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    AddInputPass(passes);

    // Gaussian weights of standard deviation 1.2 at offsets -1, 0, 1.
    m_fThreshold = 20.0f / 255.0f;
    for (float& weight : m_fKernel) {
        weight = 0.0f;
    }
    m_fKernel[0] = 0.292815f;
    m_fKernel[1] = 0.414371f;
    m_fKernel[2] = 0.292815f;
    m_nRadius = 1;
    m_nKernelCount = 21;
    const int width = m_pRender->m_stTarget.nWidth;
    const int height = m_pRender->m_stTarget.nHeight;

    // Along the rows.
    m_fWidthStep[0] = TexelStep(width);
    m_fHeightStep[0] = 0.0f;
    // Along the columns.
    m_fWidthStep[1] = 0.0f;
    m_fHeightStep[1] = TexelStep(height);
    for (int pass = 0; pass < 2; ++pass) {
        AddEdgeBlurPass(passes, &m_fWidthStep[pass], &m_fHeightStep[pass], &m_nRadius, &m_fThreshold, m_fKernel,
                        &m_nKernelCount);
    }

    m_fOpacity = 0.5f;
    AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
}

void SkinBlurFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    GLuint* layer[] = {t0};
    // The camera planes into the output texture.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Along the rows, the output texture onto itself (the renderer draws
    // into its twin).
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Along the columns into t0.
    m_pRender->Render(2, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    // t0 screened over itself, read back.
    m_pRender->Render(3, t0, output, kSourceTexture, kTargetOutput, layer);
}

IFilter* CreateSkinBlurFilter(GLESBase* renderer) { return new SkinBlurFilter(renderer); }
