// The grading filters: looks made of tone curves, a gradient table and
// blends, each a fixed chain of passes after the input conversion.
//   MovieFilter       (id 3)      two curve passes: a matte S-curve, then the
//                                 same with cool shadows.
//   PurpleFilter      (id 2)      a violet-to-pink duotone laid over the picture.
//   JapanStyleFilter  (id 4)      less saturation, then lifted, brightened and
//                                 cooled curves: airy and faded.
//   FairSkinnedFilter (ids 7, 57) less saturation, lifted and brightened
//                                 curves, then a soft-light glow of the picture
//                                 over itself.
//   PinkFilter        (id 12)     a dusty-pink colour, a rose gradient, a cream
//                                 soft light and a gentle curve.
#ifndef OLPO_FILTERS_EFFECT_GRADE_FILTERS_H
#define OLPO_FILTERS_EFFECT_GRADE_FILTERS_H

#include <vector>

#include "filter/ShaderFilter.h"

// ---------------------------------------------------------------- Movie

class MovieFilter : public BaseCurveFilter {
public:
    explicit MovieFilter(GLESBase* renderer);

    // The curve images (owned; pixels handed to the renderer by SetupPasses):
    // the master curve then the diagonal curve on every channel, and the
    // master curve then the diagonal on red and green and the blue curve on
    // blue.
    ImageBuffer* m_pCurveImage;
    ImageBuffer* m_pCurveImage2;
    // Shader01, Shader14, Shader15.
    const char* m_pFragSrc[3];
    // "fOpacity" of passes 1 and 2 (1.0 from SetupPasses on).
    float m_fOpacity;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;

private:
    // Composes the 4th to 6th tables from the master and channel curves.
    void Compose();
};

// --------------------------------------------------------------- Purple

class PurpleFilter : public ShaderFilter {
public:
    explicit PurpleFilter(GLESBase* renderer);

    // The duotone table image, 256 x 1 with alpha 0 (owned).
    ImageBuffer* m_pTableImage;
    // Shader01, Shader16, Shader17.
    const char* m_pFragSrc[3];
    // "fOpacity" of pass 2 (0.9 from SetupPasses on).
    float m_fOpacity;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

// ------------------------------------------- Japan style, fair skinned

// Both looks: a colour adjustment, then a curve image through a linear lift
// (the first table), a master curve (the second table) and the channel
// curves.
class LiftedCurveFilter : public BaseCurveFilter {
public:
    // The curve image (owned): red[m], green[m], blue[m] with
    // m = master[lift[i]].
    ImageBuffer* m_pCurveImage;
    // Pass 1's colour adjustment: 0 until SetupPasses writes it.
    float m_fSaturation;
    float m_fContrast;
    float m_fBrightness;

protected:
    LiftedCurveFilter(GLESBase* renderer, const SkeletonMessages& messages, int tempTextures);

    // Builds the master curve into the second table and the channel curves,
    // writes the lift floor + ((slope i + 128) >> 8) into the first table and
    // composes the curve image from the three.
    void MakeLiftedCurveImage(int floor, int slope, ToneCurvePoints master, ToneCurvePoints red,
                              ToneCurvePoints green, ToneCurvePoints blue);
    // The input conversion, the colour adjustment and the curve pass.
    void AddAdjustAndCurvePasses(std::vector<ProgramRecord>& passes);
};

class JapanStyleFilter : public LiftedCurveFilter {
public:
    explicit JapanStyleFilter(GLESBase* renderer);

    // Shader01, Shader11, Shader18.
    const char* m_pFragSrc[3];

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

class FairSkinnedFilter : public LiftedCurveFilter {
public:
    explicit FairSkinnedFilter(GLESBase* renderer);

    // Shader01, Shader11, Shader18, Shader04.
    const char* m_pFragSrc[4];
    // "fOpacity" 0.5 of pass 3 (from SetupPasses on).
    float m_fOpacity;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

// ----------------------------------------------------------------- Pink

class PinkFilter : public BaseCurveFilter {
public:
    explicit PinkFilter(GLESBase* renderer);

    // The gradient table image and the curve image (owned).
    ImageBuffer* m_pTableImage;
    ImageBuffer* m_pCurveImage;
    // Shader01, Shader22, Shader16, Shader23, Shader24, Shader18.
    const char* m_pFragSrc[6];
    // Written by SetupPasses: "fOpacity" of passes 1, 3 and 4 (0.6, 0.8,
    // 0.4); "fColor" of passes 1 and 4; the element count of every "fColor".
    float m_fOpacity[3];
    float m_fColor[2][4];
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_GRADE_FILTERS_H
