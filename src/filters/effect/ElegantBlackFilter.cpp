/*
 * Runs input conversion, grey and colour adjustment as three in-place passes, in an order that
 * AddPrograms, BuildPasses and RenderPasses must share because passes are addressed by number.
 */
#include "filters/effect/ElegantBlackFilter.h"

#include "filter/FilterCreators.h"

ElegantBlackFilter::ElegantBlackFilter(GLESBase* renderer)
    : ShaderFilter(renderer, kMsgProgramFailedToCreate, 0),
      m_pFragSrc{},
      m_fSaturation(0.0f),
      m_fContrast(0.0f),
      m_fBrightness(0.0f) {
    AddPrograms(m_pFragSrc, {Shader01, Shader03, Shader11});
}

void ElegantBlackFilter::BuildPasses(std::vector<ProgramRecord>& passes) {
    m_fSaturation = 1.0f;
    // Mid grey stays put while other levels move away from it: 0.75 becomes 0.5 + 0.25 x 1.3 =
    // 0.825.
    m_fContrast = 1.3f;
    m_fBrightness = 0.0f;
    AddInputPass(passes);
    AddPass(passes).Previous("TextureSrc");
    AddColourAdjustPass(passes, &m_fSaturation, &m_fContrast, &m_fBrightness);
}

void ElegantBlackFilter::RenderPasses(const void* frame, void* output, const FrameInfo* /*info*/) {
    // Every pass draws the output texture onto itself.
    m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
    m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
    // Only this last pass is given the caller's output.
    m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, nullptr);
}

IFilter* CreateElegantBlackFilter(GLESBase* renderer) { return new ElegantBlackFilter(renderer); }
