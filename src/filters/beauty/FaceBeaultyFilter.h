// The skin-smoothing looks.  Two passes: an input program of their own turns
// the camera planes (or an RGBA frame) into RGBA with the skin likeness in
// alpha, then a smoothing program blurs skin while keeping edges, mixes the
// blur in and maps the result through a curve image composed from four tone
// curves in the constructor.  The two classes differ only in the smoothing
// program and its three strength settings.
#ifndef OLPO_FILTERS_BEAUTY_FACE_BEAULTY_FILTER_H
#define OLPO_FILTERS_BEAUTY_FACE_BEAULTY_FILTER_H

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"

// The strength settings of one smoothing look.
struct SkinSmoothingLevel {
    int nSmoothingProgram;  // stored program of the smoothing pass
    int nRadius;            // "nRadius": reach of the blur in texels
    float fThreshold;       // "fThreshold": colour difference the blur still takes in
    float fOpacity;         // "fOpacity": share of the blur in the result
};

class SkinSmoothingFilter : public BaseCurveFilter {
public:
    ~SkinSmoothingFilter() override;

    // The strength settings this class binds.
    const SkinSmoothingLevel& Level() const { return m_stLevel; }

    ImageBuffer* m_pCurveImage;     // 256 x 1; pixels freed once the renderer holds them
    const char* m_pFragSource[2];   // input text, smoothing text (static buffers)
    float m_fWidthStep;             // "fWidthStep": 1 / render-target width (0 for no width)
    float m_fHeightStep;            // "fHeightStep": 1 / render-target height (0 for no height)
    float m_fThreshold;             // "fThreshold"
    int32_t m_nRadius;              // "nRadius"
    float m_fOpacity;               // "fOpacity"

protected:
    SkinSmoothingFilter(GLESBase* renderer, const SkinSmoothingLevel& level);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;

private:
    SkinSmoothingLevel m_stLevel;
};

// Filter ids 33 and 54.
class FaceBeaultyFilter final : public SkinSmoothingFilter {
public:
    static const SkinSmoothingLevel kLevel;  // Shader42, 4, 0.1, 0.4
    explicit FaceBeaultyFilter(GLESBase* renderer);
};

// Filter id 37: wider and stronger.
class FaceBeaultyLevelFilter final : public SkinSmoothingFilter {
public:
    static const SkinSmoothingLevel kLevel;  // Shader43, 6, 0.12, 0.6
    explicit FaceBeaultyLevelFilter(GLESBase* renderer);
};

// The control points (x, y) of the tone curves both classes compose (the
// blue curve is the neutral one).
extern const uint8_t kSkinMasterPoints[9 * 2];
extern const uint8_t kSkinRedPoints[9 * 2];
extern const uint8_t kSkinGreenPoints[9 * 2];

#endif  // OLPO_FILTERS_BEAUTY_FACE_BEAULTY_FILTER_H
