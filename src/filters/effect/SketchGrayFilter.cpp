#include "filters/effect/SketchGrayFilter.h"

#include "filter/FilterCreators.h"

SketchGrayFilter::SketchGrayFilter(GLESBase* renderer)
    : SketchFilter(renderer, 2), m_nRadius{} {
    AddPrograms(m_pFragSrc, {Shader01, Shader05, Shader05, Shader06, Shader07, Shader08});
}

void SketchGrayFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fThreshold = 15.0f / 255.0f;
    m_nRadius[0] = 3;
    m_nRadius[1] = 3;
    m_nRadius[2] = 1;
    AddBlurGreyMaximumPasses(passes, &m_nRadius[0], &m_nRadius[1], &m_nRadius[2]);

    m_fOpacity = 1.0f;
    m_nColorType = 7;
    m_fCMYKAdjust[0] = 0.0f;
    m_fCMYKAdjust[1] = 0.0f;
    m_fCMYKAdjust[2] = 0.0f;
    m_fCMYKAdjust[3] = 0.02f;
    m_nColorCount = 4;
    AddPass(passes)
        .Previous("TextureSrc")
        .Previous("TextureLayer")
        .Float("fOpacity", &m_fOpacity)
        .Int("nColorType", &m_nColorType)
        .FloatArray("fCMYKAdjust", m_fCMYKAdjust, &m_nColorCount);
}

void SketchGrayFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLESBase* r = m_pRender;
    GLuint* t0 = TempTexture(0);
    GLuint* t1 = TempTexture(1);
    GLuint* layer[1] = {t1};
    // The camera planes into the output texture, blurred along the rows and
    // then the columns in place (the renderer keeps a pass off the texture
    // it draws into).
    r->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    r->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    r->Render(2, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Grey into t0, its local maximum into t1.
    r->Render(3, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    r->Render(4, t0, t1, kSourceTexture, kTargetTexture, nullptr);
    // The strokes from both, read back.
    r->Render(5, t0, output, kSourceTexture, kTargetOutput, layer);
}

IFilter* CreateSketchGrayFilter(GLESBase* renderer) { return new SketchGrayFilter(renderer); }
