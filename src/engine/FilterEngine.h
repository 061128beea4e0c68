// One output slot's render pipeline: a renderer and at most one live filter.
#ifndef OLPO_ENGINE_FILTER_ENGINE_H
#define OLPO_ENGINE_FILTER_ENGINE_H

#include <cstdint>

#include "filter/IFilter.h"
#include "render/GLESBase.h"

// The slot's set-up record, written by the photo instance.
struct EngineInitDesc {
    int32_t nInputFormat;
    int32_t nFilterId;
    int32_t nReserved[4];
    PlaneDesc stSrcY;
    PlaneDesc stTexY;
    PlaneDesc stTarget;
    PlaneDesc stReadBack;
    PlaneDesc stOutput;
    uint8_t bCreateBuffers;
    int32_t nTrailing;
};

class IEngine {
public:
    virtual ~IEngine() {}
    virtual int Init(const EngineInitDesc* desc) = 0;
    virtual int CreateRenderHandler(int filterId, const FilterParams* params) = 0;
    virtual int ProcessImage(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) = 0;
    virtual int DestroyRenderHandler() = 0;
    virtual int Free() = 0;
};

// Makes the renderer an engine owns.  Tests replace it to drive the engine
// with a renderer of their own; null restores OffScreenRender.
using RendererFactory = GLESBase* (*)();
void SetRendererFactory(RendererFactory factory);

class FilterEngine : public IEngine {
public:
    FilterEngine();
    ~FilterEngine() override;  // releases nothing: see Free

    int Init(const EngineInitDesc* desc) override;
    int CreateRenderHandler(int filterId, const FilterParams* params) override;
    int ProcessImage(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) override;
    int DestroyRenderHandler() override;
    int Free() override;

    IFilter* m_pFilter;
    GLESBase* m_pRender;
    EngineInitDesc m_stInitDesc;
    FilterParams m_stParams;
    uint8_t m_bInit;
    int32_t m_nLastError;
};

#endif  // OLPO_ENGINE_FILTER_ENGINE_H
