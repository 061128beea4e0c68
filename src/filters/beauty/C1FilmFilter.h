// C1 film (filter ids 35 and 70): the camera frame converted to RGBA, a
// tone-curve pass through a curve image composed from four tone curves, then
// a film pass (screen of the picture over itself and selective colour on
// reds).  A punchy look with warm highlights and teal shadows.
#ifndef OLPO_FILTERS_BEAUTY_C1_FILM_FILTER_H
#define OLPO_FILTERS_BEAUTY_C1_FILM_FILTER_H

#include <cstdint>

#include "filter/FilterCreators.h"
#include "filter/ShaderFilter.h"

class C1FilmFilter final : public BaseCurveFilter {
public:
    explicit C1FilmFilter(GLESBase* renderer);

    // Control points (x, y) of the curves, in the order handed to
    // BuildToneCurve; green and blue share the neutral diagonal points.
    static const uint8_t kMasterPoints[3 * 2];
    static const uint8_t kRedPoints[8 * 2];

    ImageBuffer* m_pCurveImage;      // owned; pixels freed once the renderer holds them
    const char* m_pFragSource[3];    // conversion, curve, film texts (static buffers)
    int m_nColorType[1];             // "nColorType": colour range of the selective colour
    float m_fCMYKAdjust[4];          // "fCMYKAdjust": cyan, magenta, yellow, black
    int m_nColorTypeCount;           // element count of "nColorType"
    int m_nCMYKAdjustCount;          // element count of "fCMYKAdjust"
    float m_fScreenOpacity;          // "fScreenOpacity"

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_BEAUTY_C1_FILM_FILTER_H
