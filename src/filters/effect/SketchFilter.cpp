/*
 * Supplies the first five passes of the sketch filters: input conversion, row blur, column blur,
 * grey and local maximum. A subclass calls AddBlurGreyMaximumPasses at the start of its
 * BuildPasses and appends its own passes after it, so its RenderPasses finds the shared ones at
 * indices 0 to 4.
 */
#include "filters/effect/SketchFilter.h"

#include <cstring>

// Seven weights serve radius 3 (2 * 3 + 1), with the peak 0.216106 at index 3. They add up to 1,
// so the weights alone neither brighten nor darken a flat area.
const float kSketchKernel[21] = {0.070159f, 0.131075f, 0.190713f, 0.216106f, 0.190713f, 0.131075f, 0.070159f,
                                 0.0f,      0.0f,      0.0f,      0.0f,      0.0f,      0.0f,      0.0f,
                                 0.0f,      0.0f,      0.0f,      0.0f,      0.0f,      0.0f,      0.0f};

SketchFilter::SketchFilter(GLESBase* renderer, int tempTextures)
    : ShaderFilter(renderer, kMsgCreateProgramIsFailed, tempTextures),
      m_fWidthStep{},
      m_fHeightStep{},
      m_fThreshold(0.0f),
      m_fKernel{},
      m_nKernelCount(0),
      m_fOpacity(0.0f),
      m_nColorType(0),
      m_fCMYKAdjust{},
      m_nColorCount(0) {}

// The radii belong to the subclass and arrive as pointers; the colour sketch passes one int three
// times. Both callers set m_fThreshold and the radii first.
void SketchFilter::AddBlurGreyMaximumPasses(std::vector<ProgramRecord>& passes, int* rowRadius, int* columnRadius,
                                            int* maximumRadius) {
    GLESBase* r = m_pRender;
    AddInputPass(passes);

    // The blurs step by texels of the camera's luma plane (stride and
    // scanline); a zero size gives step 0, which leaves the picture as it is.
    std::memcpy(m_fKernel, kSketchKernel, sizeof(m_fKernel));
    m_nKernelCount = 21;
    m_fWidthStep[0] = TexelStep(r->m_stSrcY.nWidth);
    m_fHeightStep[0] = 0.0f;
    m_fWidthStep[1] = 0.0f;
    m_fHeightStep[1] = TexelStep(r->m_stSrcY.nHeight);
    int* blurRadius[2] = {rowRadius, columnRadius};
    for (int pass = 0; pass < 2; ++pass) {
        AddEdgeBlurPass(passes, &m_fWidthStep[pass], &m_fHeightStep[pass], blurRadius[pass], &m_fThreshold, m_fKernel,
                        &m_nKernelCount);
    }

    AddPass(passes).Previous("TextureSrc");

    // Unlike the blurs, this pass steps on both axes, and by texels of the target size rather than
    // the luma plane.
    m_fWidthStep[2] = TexelStep(r->m_stTarget.nWidth);
    m_fHeightStep[2] = TexelStep(r->m_stTarget.nHeight);
    AddPass(passes)
        .Previous("TextureSrc")
        .Float("fWidthStep", &m_fWidthStep[2])
        .Float("fHeightStep", &m_fHeightStep[2])
        .Int("nRadius", maximumRadius);
}
