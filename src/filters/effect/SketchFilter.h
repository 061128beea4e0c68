// What the two sketch filters share: the frame smoothed by an
// edge-preserving blur along the rows and then the columns, turned grey, and
// its local maximum taken.
#ifndef OLPO_FILTERS_EFFECT_SKETCH_FILTER_H
#define OLPO_FILTERS_EFFECT_SKETCH_FILTER_H

#include "filter/ShaderFilter.h"

// The blur weights of both sketch filters: the normalised Gaussian of
// standard deviation 2 at offsets -3 .. 3, then zeros up to 21 entries.
extern const float kSketchKernel[21];

class SketchFilter : public ShaderFilter {
public:
    // Per stepping pass (the row blur, the column blur, the maximum).
    float m_fWidthStep[3];
    float m_fHeightStep[3];
    float m_fThreshold;
    float m_fKernel[21];
    int m_nKernelCount;
    // The strokes' layer opacity and the final selective colour (colour
    // range, cyan, magenta, yellow, black and their count).
    float m_fOpacity;
    int m_nColorType;
    float m_fCMYKAdjust[4];
    int m_nColorCount;

protected:
    SketchFilter(GLESBase* renderer, int tempTextures);

    // Appends the input conversion, the row and the column blur (threshold
    // m_fThreshold, the kernel kSketchKernel), the grey pass and the local
    // maximum, each pass with the radius it is given.
    void AddBlurGreyMaximumPasses(std::vector<ProgramRecord>& passes, int* rowRadius, int* columnRadius,
                                  int* maximumRadius);
};

#endif  // OLPO_FILTERS_EFFECT_SKETCH_FILTER_H
