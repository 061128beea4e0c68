// The milkshake look (filter id 18): a levels stretch, the picture screened
// over itself for a milky glow, lowered saturation, the reds toned down by
// selective colour and a light grey multiply.
#ifndef OLPO_FILTERS_EFFECT_MILKSHAKE_FILTER_H
#define OLPO_FILTERS_EFFECT_MILKSHAKE_FILTER_H

#include <cstdint>

#include "filter/ShaderFilter.h"

// The built-in levels table: 256 entries of A, R, G, B with A = 255 and a
// grey ramp, 0 up to entry 28, 255 from entry 225, round((i - 28) * 255 / 197)
// between.
const int32_t* MilkshakeLevelsTable();

class MilkshakeFilter : public ShaderFilter {
public:
    explicit MilkshakeFilter(GLESBase* renderer);

    // The 256 x 1 levels image (owned; its pixels go once SetupPasses has
    // handed them to the renderer).
    ImageBuffer* m_pTableImage;
    // Fragment sources in program order: Shader01, Shader25, Shader02,
    // Shader11, Shader13, Shader26.
    const char* m_pFragSrc[6];
    float m_fSaturation;
    float m_fContrast;
    float m_fBrightness;
    int m_nColorType;
    float m_fCMYKAdjust[4];
    int m_nColorCount;
    float m_fColor[4];
    // One per fOpacity binding: the screen pass, the grey multiply.
    float m_fOpacity[2];

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_MILKSHAKE_FILTER_H
