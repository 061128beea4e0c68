/*
 * Runs one renderer and the filter that draws with it. Init obtains the renderer from a
 * replaceable factory and configures it, CreateRenderHandler then attaches a filter to it, and
 * ProcessImage sends frames through the pair. The filter holds the renderer's pointer, so
 * tear-down goes filter first, renderer second. m_bInit records whether the renderer's own Init
 * succeeded and so decides if it gets a Release before deletion.
 */
#include "engine/FilterEngine.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

GLESBase* NewOffScreenRender() { return new OffScreenRender(); }

std::atomic<RendererFactory> g_rendererFactory{NewOffScreenRender};

}  // namespace

void SetRendererFactory(RendererFactory factory) {
    // Takes effect at an engine's next Init; renderers already made stay in place.
    g_rendererFactory.store(factory != nullptr ? factory : NewOffScreenRender);
}

FilterEngine::FilterEngine()
    : m_pFilter(nullptr), m_pRender(nullptr), m_bInit(0), m_nLastError(0) {
    std::memset(&m_stInitDesc, 0, sizeof(m_stInitDesc));
    std::memset(&m_stParams, 0, sizeof(m_stParams));
}

// The engine's GL objects, filter and renderer are given back by Free only.
FilterEngine::~FilterEngine() = default;

// Returns 0, 2 when no renderer could be made, or the renderer's own code plus one: its 1 comes
// out as 2, while m_nLastError keeps the 1.
int FilterEngine::Init(const EngineInitDesc* desc) {
    // A renderer from an earlier Init is given back first, together with the
    // filter that draws with it, so that nothing points at a deleted renderer
    // and no EGL context is left behind.
    if (m_pRender != nullptr) {
        if (m_pFilter != nullptr) {
            const int r = m_pFilter->Release();
            if (r != 0) {
                // Only logged: the filter is deleted regardless, unlike in DestroyRenderHandler,
                // which keeps it.
                LOGE("quorix, FilterEngine faild to free, error = %d", r);
            }
            delete m_pFilter;
            m_pFilter = nullptr;
        }
        if (m_bInit != 0) {
            const int r = m_pRender->Release();
            if (r != 0) {
                LOGE("quorix, FilterEngine faild to free, error = %d", r);
            }
        }
        delete m_pRender;
        m_pRender = nullptr;
        m_bInit = 0;
    }

    GLESBase* renderer = nullptr;
    try {
        renderer = g_rendererFactory.load()();
    } catch (...) {
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        // Nothing to render with: reported like a failing EGL set-up.
        return 2;
    }
    // Stored before its Init runs, so a renderer that fails there still has an owner and is
    // deleted by Free or the next Init.
    m_pRender = renderer;

    RenderConfig config;
    std::memset(&config, 0, sizeof(config));
    config.nInputFormat = desc->nInputFormat;
    std::memcpy(config.nReserved, desc->nReserved, sizeof(config.nReserved));
    config.stSrcY = desc->stSrcY;
    config.stTexY = desc->stTexY;
    config.stTarget = desc->stTarget;
    config.stReadBack = desc->stReadBack;
    config.stOutput = desc->stOutput;
    config.bCreateBuffers = desc->bCreateBuffers;
    config.nTrailing = desc->nTrailing;

    const int r = m_pRender->Init(&config);
    m_nLastError = r;
    if (r != 0) {
        return r + 1;
    }
    m_bInit = 1;
    return 0;
}

// Codes 1 to 4 name the failing step: old filter's release, creation, Init, SetupPasses. After 3
// or 4 the new filter stays in m_pFilter until DestroyRenderHandler.
int FilterEngine::CreateRenderHandler(int filterId, const FilterParams* params) {
    if (DestroyRenderHandler() != 0) {
        return 1;
    }

    // Without a renderer (Init not run, or Free run) there is nothing a
    // filter could draw with.
    IFilter* filter = nullptr;
    if (m_pRender != nullptr) {
        try {
            filter = CreateFilter(filterId, m_pRender);
        } catch (...) {
            filter = nullptr;
        }
    }
    if (filter == nullptr) {
        LOGE("quorix, FilterEngine faild to creatation.");
        return 2;
    }

    m_pFilter = filter;
    const int r = m_pFilter->Init();
    m_nLastError = r;
    if (r != 0) {
        LOGE("quorix, FilterEngine failed to initation, error = %d", r);
        return 3;
    }

    FilterSetup setup;
    setup.stParams = *params;
    if (m_pFilter->SetupPasses(&setup) != 0) {
        return 4;
    }
    return 0;
}

int FilterEngine::ProcessImage(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) {
    if (m_bInit == 0 || m_pRender == nullptr || m_pFilter == nullptr) {
        return 0;
    }
    // The mirror flag arrives with each frame, so it is set before the filter draws with this
    // renderer.
    m_pRender->SetMirror(info);
    const int r = m_pFilter->Process(input, output, info);
    m_nLastError = r;
    return r;
}

int FilterEngine::DestroyRenderHandler() {
    if (m_pFilter == nullptr) {
        return 0;
    }
    // A failed Release keeps the pointer, so the call can be repeated.
    const int r = m_pFilter->Release();
    m_nLastError = r;
    if (r != 0) {
        LOGE("quorix, FilterEngine faild to free, error = %d", r);
        return 1;
    }
    delete m_pFilter;
    m_pFilter = nullptr;
    return 0;
}

// Stops at the first failure and leaves the rest in place for another call; once all is released,
// further calls return 0.
int FilterEngine::Free() {
    if (DestroyRenderHandler() != 0) {
        return 1;
    }
    if (m_pRender == nullptr) {
        return 0;
    }
    if (m_bInit != 0) {
        const int r = m_pRender->Release();
        m_nLastError = r;
        if (r != 0) {
            LOGE("quorix, FilterEngine faild to free, error = %d", r);
            return 2;
        }
    }
    delete m_pRender;
    m_bInit = 0;
    m_pRender = nullptr;
    return 0;
}
