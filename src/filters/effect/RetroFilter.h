// RetroFilter (id 9): vintage cross-process, navy shadows and yellowish
// highlights.  The frame goes through a brightening grey ramp (kept in t0),
// gets two dark-blue exclusion tints, and the ramped frame is soft-lit over
// the tinted one at 0.8.
#ifndef OLPO_FILTERS_EFFECT_RETRO_FILTER_H
#define OLPO_FILTERS_EFFECT_RETRO_FILTER_H

#include <cstdint>

#include "filter/ShaderFilter.h"

// The built-in ramp: 256 levels rising by about 1.1 a level, 255 from level
// 232 on; the same for red, green and blue.
const uint8_t* RetroRampTable();

class RetroFilter : public ShaderFilter {
public:
    explicit RetroFilter(GLESBase* renderer);

    // 256 x 1, packed from the ramp (owned; pixels freed once handed over).
    ImageBuffer* m_pRampImage;
    // Shader01, Shader21, Shader20, Shader20 (two programs of one text), Shader04.
    const char* m_pFragSrc[5];
    // Uniform values, written by SetupPasses: fOpacity of passes 2, 3, 4
    // (0.8, 0.6, 0.8), fColor of passes 2 and 3.
    float m_fOpacity[3];
    float m_fColor[2][4];
    int m_nColorCount;

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_RETRO_FILTER_H
