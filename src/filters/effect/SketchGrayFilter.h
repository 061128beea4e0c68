// The grey sketch (filter ids 5 and 82): the frame smoothed by an
// edge-preserving blur along the rows and then the columns, turned grey,
// its local maximum taken, and pencil strokes drawn where a pixel is darker
// than its brightest neighbour, on white paper.
#ifndef OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H
#define OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H

#include "filter/ShaderFilter.h"

// The blur weights of both sketch filters: the normalised Gaussian of
// standard deviation 2 at offsets -3 .. 3, then zeros up to 21 entries.
extern const float kSketchKernel[21];

class SketchGrayFilter : public ShaderFilter {
public:
    explicit SketchGrayFilter(GLESBase* renderer);

    // Fragment sources in program order: Shader01, Shader05 (twice: the row
    // and the column blur), Shader06, Shader07, Shader08.
    const char* m_pFragSrc[6];
    // Per stepping pass (the row blur, the column blur, the maximum).
    float m_fWidthStep[3];
    float m_fHeightStep[3];
    float m_fThreshold;
    float m_fKernel[21];
    int m_nRadius[3];
    float m_fOpacity;
    int m_nColorType;
    float m_fCMYKAdjust[4];
    int m_nKernelCount;
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H
