// The black-and-white looks built on a curve table held in the library: the
// camera frame converted to RGBA, turned to grey, then coloured through a
// 256-entry curve by its luma.  WillowFilter and LoftBWFilter are this code
// with two different tables; each is a class of its own.
#ifndef OLPO_FILTERS_BEAUTY_GREY_CURVE_LOOK_H
#define OLPO_FILTERS_BEAUTY_GREY_CURVE_LOOK_H

#include <cstdint>

#include "filter/ShaderFilter.h"

class GreyCurveLook : public ShaderFilter {
public:
    ImageBuffer* m_pCurveImage;    // owned, 256 x 1; pixels freed once the renderer holds them
    const char* m_pFragSource[3];  // conversion, grey, curve (static buffers)

protected:
    // table: 256 entries of four int32 (A, R, G, B), packed into the curve image.
    GreyCurveLook(GLESBase* renderer, const int32_t* table);

    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTERS_BEAUTY_GREY_CURVE_LOOK_H
