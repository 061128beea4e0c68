// LomoFilter (ids 13, 80): crushed blacks, strong contrast, cyan-green
// shadows and a heavy dark vignette.  Levels through a ramp that blacks out
// the lowest 30 levels, the filter's tone curves, a pale green multiply and
// the vignette map (/system/res/vignette2.png) multiplied in at 0.9.
#ifndef OLPO_FILTERS_EFFECT_LOMO_FILTER_H
#define OLPO_FILTERS_EFFECT_LOMO_FILTER_H

#include <cstdint>

#include "filter/ShaderFilter.h"

// The built-in levels table: 256 entries of (A, R, G, B), a grey ramp that is
// 0 up to level 30 and round((i - 30) * 255 / 225) above.
const int32_t* LomoTable();

class LomoFilter : public BaseCurveFilter {
public:
    explicit LomoFilter(GLESBase* renderer);

    // Owned images (pixels freed once handed over).
    ImageBuffer* m_pTableImage;     // 256 x 1 from LomoTable()
    ImageBuffer* m_pCurveImage;     // 256 x 1 from the composed curves
    ImageBuffer* m_pVignetteImage;  // /system/res/vignette2.png (all zero when unreadable)
    // Shader01, Shader25, Shader18, Shader26, Shader23.
    const char* m_pFragSrc[5];
    // Uniform values, written by SetupPasses: fOpacity of pass 3 (1.0) and
    // pass 4 (0.9), fColor of pass 3.
    float m_fOpacity[2];
    float m_fColor[4];
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_LOMO_FILTER_H
