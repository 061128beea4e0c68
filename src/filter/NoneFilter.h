// The pass-through filter: the camera frame converted to RGBA, no look.
#ifndef OLPO_FILTER_NONE_FILTER_H
#define OLPO_FILTER_NONE_FILTER_H

#include "filter/ShaderFilter.h"

class NoneFilter : public ShaderFilter {
public:
    explicit NoneFilter(GLESBase* renderer);

    const char* m_pFragSrc;  // static buffer of Shader01

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override;
    void RenderPasses(const void* frame, void* output, const FrameInfo* info) override;
};

#endif  // OLPO_FILTER_NONE_FILTER_H
