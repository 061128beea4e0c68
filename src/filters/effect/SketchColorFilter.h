// The colour sketch (filter id 1): the strokes of the grey sketch (with a
// wider maximum, drawn by colour dodge of the grey picture with the inverted
// maximum) multiplied over a pale, low-contrast but saturated wash of the
// blurred picture, the whites then dimmed a little.
#ifndef OLPO_FILTERS_EFFECT_SKETCH_COLOR_FILTER_H
#define OLPO_FILTERS_EFFECT_SKETCH_COLOR_FILTER_H

#include "filters/effect/SketchFilter.h"

class SketchColorFilter : public SketchFilter {
public:
    explicit SketchColorFilter(GLESBase* renderer);

    // Fragment sources in program order: Shader01, Shader05 (twice),
    // Shader06, Shader07, Shader09, Shader10, Shader11, Shader12, Shader13.
    const char* m_pFragSrc[10];
    // The radius of every stepping pass.
    int m_nRadius;
    float m_fSaturation;
    float m_fContrast;
    float m_fBrightness;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_SKETCH_COLOR_FILTER_H
