// ElegantBlackFilter (id 11): high-contrast black and white.  The frame
// turns grey, then its contrast is raised by 1.3 about mid grey.
#ifndef OLPO_FILTERS_EFFECT_ELEGANT_BLACK_FILTER_H
#define OLPO_FILTERS_EFFECT_ELEGANT_BLACK_FILTER_H

#include "filter/ShaderFilter.h"

class ElegantBlackFilter : public ShaderFilter {
public:
    explicit ElegantBlackFilter(GLESBase* renderer);

    // Shader01, Shader03, Shader11.
    const char* m_pFragSrc[3];
    // Uniform values of the colour adjustment, written by SetupPasses.
    float m_fSaturation;  // 1.0
    float m_fContrast;    // 1.3
    float m_fBrightness;  // 0.0

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_ELEGANT_BLACK_FILTER_H
