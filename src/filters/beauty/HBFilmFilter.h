// HB film (filter ids 34 and 71): the camera frame converted to RGBA, a film
// pass (soft light and screen of the picture over itself, saturation,
// contrast and brightness, selective colour on reds and blues) and a
// tone-curve pass through a curve image composed from four tone curves.
// A cool, slightly faded look with muted colour.
#ifndef OLPO_FILTERS_BEAUTY_HB_FILM_FILTER_H
#define OLPO_FILTERS_BEAUTY_HB_FILM_FILTER_H

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"

class HBFilmFilter final : public BaseCurveFilter {
public:
    explicit HBFilmFilter(GLESBase* renderer);

    // Control points (x, y) of the curves, in the order handed to BuildToneCurve.
    static const uint8_t kMasterPoints[3 * 2];
    static const uint8_t kRedPoints[5 * 2];
    static const uint8_t kGreenPoints[4 * 2];
    static const uint8_t kBluePoints[5 * 2];

    ImageBuffer* m_pCurveImage;      // owned; pixels freed once the renderer holds them
    const char* m_pFragSource[3];    // conversion, film, curve texts (static buffers)
    float m_fSoftLightOpacity;       // "fSoftLightOpacity"
    float m_fScreenOpacity;          // "fScreenOpacity"
    int m_nColorType[2];             // "nColorType": colour ranges of the selective colour
    float m_fCMYKAdjust[4];          // "fCMYKAdjust": cyan, magenta, yellow, black
    float m_fSaturation;             // "fSaturation"
    float m_fContrast;               // "fContrast"
    float m_fBrightness;             // "fBrightness"
    int m_nColorTypeCount;           // element count of "nColorType"
    int m_nCMYKAdjustCount;          // element count of "fCMYKAdjust"

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_BEAUTY_HB_FILM_FILTER_H
