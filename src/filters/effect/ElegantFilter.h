// ElegantFilter (no filter id; made by CreateElegantFilter): muted and cool.
// A lightened, less saturated copy of the frame is kept in t0; the frame
// turns grey, gets a dark-blue tint by exclusion, and the lightened colour
// is soft-lit over it twice.
#ifndef OLPO_FILTERS_EFFECT_ELEGANT_FILTER_H
#define OLPO_FILTERS_EFFECT_ELEGANT_FILTER_H

#include "filter/ShaderFilter.h"

class ElegantFilter : public ShaderFilter {
public:
    explicit ElegantFilter(GLESBase* renderer);

    // Shader01, Shader11, Shader03, Shader20, Shader04, Shader04 (two
    // programs of one text).
    const char* m_pFragSrc[6];
    // Uniform values, written by SetupPasses.
    float m_fOpacity;      // passes 3, 4, 5: 1.0
    float m_fSaturation;   // 0.7
    float m_fContrast;     // 1.0
    float m_fBrightness;   // 0.125
    float m_fColor[4];     // (0.0, 0.14, 0.45, 1.0)
    int m_nColorCount;     // 4

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_ELEGANT_FILTER_H
