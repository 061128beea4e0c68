// The grey sketch (filter ids 5 and 82): the frame smoothed by an
// edge-preserving blur along the rows and then the columns, turned grey,
// its local maximum taken, and pencil strokes drawn where a pixel is darker
// than its brightest neighbour, on white paper.
#ifndef OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H
#define OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H

#include "filters/effect/SketchFilter.h"

class SketchGrayFilter : public SketchFilter {
public:
    explicit SketchGrayFilter(GLESBase* renderer);

    // Fragment sources in program order: Shader01, Shader05 (twice: the row
    // and the column blur), Shader06, Shader07, Shader08.
    const char* m_pFragSrc[6];
    // Per stepping pass (the row blur, the column blur, the maximum).
    int m_nRadius[3];

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_SKETCH_GRAY_FILTER_H
