/*
 * Splits the picture into a colour copy and a tinted grey, then blends the two over six passes.
 * Pass 1 leaves the adjusted colour in a temporary texture, passes 2 and 3 build the tinted grey
 * in the output texture, and passes 4 and 5 lay the colour back over it. The temporary texture
 * must therefore stay untouched after pass 1.
 */
#include "filters/effect/ElegantFilter.h"

#include "filter/FilterCreators.h"

ElegantFilter::ElegantFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed, 1),
      m_pFragSrc{},
      m_fOpacity(0.0f),
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f),
      m_fColor{},
      m_nColorCount(0) {
    AddPrograms(m_pFragSrc, {Shader01, Shader11, Shader03, Shader20, Shader04, Shader04});
}

void ElegantFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    // One field feeds three passes, so a change here alters the tint and both soft-light passes
    // together.
    m_fOpacity = 1.0f;
    m_fSaturation = 0.7f;
    m_fContrast = 1.0f;
    m_fBrightness = 0.125f;
    // By the usual exclusion formula a + b - 2ab, black becomes (0, 0.14, 0.45) and white becomes
    // (1, 0.86, 0.55).
    m_fColor[0] = 0.0f;
    m_fColor[1] = 0.14f;
    m_fColor[2] = 0.45f;
    m_fColor[3] = 1.0f;
    m_nColorCount = 4;

    AddInputPass(passes);
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
    AddPass(passes).Previous("TextureSrc");
    AddPass(passes).Previous("TextureSrc").FloatArray("fColor", m_fColor, &m_nColorCount).Float("fOpacity", &m_fOpacity);
    for (int pass = 0; pass < 2; ++pass) {
        AddPass(passes).Previous("TextureSrc").Previous("TextureLayer").Float("fOpacity", &m_fOpacity);
    }
}

void ElegantFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    GLuint* t0 = TempTexture(0);
    // Fills TextureLayer in passes 4 and 5, while their TextureSrc is the output texture.
    GLuint* layer[] = {t0};
    // The camera planes into the output texture.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The lightened, muted colour into t0.
    m_pRender->Render(1, nullptr, t0, kSourcePicture, kTargetTexture, nullptr);
    // Grey of t0 into the output texture.
    m_pRender->Render(2, t0, nullptr, kSourceTexture, kTargetOutput, nullptr);
    // The blue tint, output texture onto itself.
    m_pRender->Render(3, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // The lightened colour soft-lit over the tinted grey, twice.
    m_pRender->Render(4, nullptr, nullptr, kSourcePicture, kTargetOutput, layer);
    m_pRender->Render(5, nullptr, output, kSourcePicture, kTargetOutput, layer);
}

IFilter* CreateElegantFilter(GLESBase* renderer) { return new ElegantFilter(renderer); }
