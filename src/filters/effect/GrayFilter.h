// GrayFilter (id 6): monochrome with glow and punch.  The frame is screened
// over itself (0.4), turned grey, then soft-lit over itself (0.6).
#ifndef OLPO_FILTERS_EFFECT_GRAY_FILTER_H
#define OLPO_FILTERS_EFFECT_GRAY_FILTER_H

#include "filter/ShaderFilter.h"

class GrayFilter : public ShaderFilter {
public:
    explicit GrayFilter(GLESBase* renderer);

    // Shader01, Shader02, Shader03, Shader04.
    const char* m_pFragSrc[4];
    // fOpacity of pass 1 (0.4) and pass 3 (0.6), written by SetupPasses.
    float m_fOpacity[2];

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_EFFECT_GRAY_FILTER_H
