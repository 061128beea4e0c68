// FleetingTimeFilter (id 14): nostalgic, faded, warm peach, with a vignette
// glow.  The frame (kept in t0) gets its own grey (t1) overlaid at 0.9, goes
// through the filter's tone curves and a peach multiply, and the vignette
// map (/system/res/vignette1.png) is soft-lit over it, then multiplied in.
#ifndef OLPO_FILTERS_EFFECT_FLEETING_TIME_FILTER_H
#define OLPO_FILTERS_EFFECT_FLEETING_TIME_FILTER_H

#include "filter/ShaderFilter.h"

class FleetingTimeFilter : public BaseCurveFilter {
public:
    explicit FleetingTimeFilter(GLESBase* renderer);

    // Owned images (pixels freed once handed over).
    ImageBuffer* m_pCurveImage;     // 256 x 1 from the composed curves
    ImageBuffer* m_pVignetteImage;  // /system/res/vignette1.png (all zero when unreadable)
    // Shader01, Shader03, Shader27, Shader18, Shader26, Shader04, Shader23.
    const char* m_pFragSrc[7];
    // Uniform values, written by SetupPasses: fOpacity of passes 2, 4, 5, 6
    // (0.9, 0.8, 1.0, 0.95), fColor of pass 4.
    float m_fOpacity[4];
    float m_fColor[4];
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_FLEETING_TIME_FILTER_H
