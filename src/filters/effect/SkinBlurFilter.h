// SkinBlurFilter (ids 32, 50): smooth skin, sharp eyes and edges.  The frame
// is blurred along the rows, then along the columns, by the skin-weighted
// edge-preserving blur (three taps, threshold 20/255), and the result is
// screened over itself at 0.5.
#ifndef OLPO_FILTERS_EFFECT_SKIN_BLUR_FILTER_H
#define OLPO_FILTERS_EFFECT_SKIN_BLUR_FILTER_H

#include "filter/ShaderFilter.h"

class SkinBlurFilter : public ShaderFilter {
public:
    explicit SkinBlurFilter(GLESBase* renderer);

    // Shader01, Shader19, Shader19 (two programs of one text), Shader02.
    const char* m_pFragSrc[4];
    // Uniform values, written by SetupPasses: entry 0 for the row pass,
    // entry 1 for the column pass.
    float m_fWidthStep[2];
    float m_fHeightStep[2];
    float m_fThreshold;
    float m_fKernel[21];
    int m_nRadius;
    float m_fOpacity;
    int m_nKernelCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_SKIN_BLUR_FILTER_H
