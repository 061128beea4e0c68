#include "photo/AlgPhoto.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

// Format selector 1..4 -> input format code; anything else is semi-planar.
int InputFormatFromSelector(int selector) {
    static const int kFormats[4] = {kFormatRGBA, kFormatPlanar, kFormatSemiPlanar, kFormatRGBA2};
    if (selector >= 1 && selector <= 4) {
        return kFormats[selector - 1];
    }
    return kFormatSemiPlanar;
}

// The five plane descriptors of one slot, from its sizes.
void FillPlanes(EngineInitDesc* desc, int width, int height, int stride, int scanline, int outWidth,
                int outHeight) {
    desc->stSrcY = PlaneDesc{stride, scanline, 1, stride};
    desc->stTexY = PlaneDesc{width, height, 1, width};
    desc->stTarget = PlaneDesc{width, height, 4, 4 * width};
    desc->stReadBack = PlaneDesc{outWidth, outHeight, 4, 4 * outWidth};
    desc->stOutput = PlaneDesc{outWidth, outHeight, 4, 4 * outWidth};
}

// What a step that ended in an exception (an allocation failure) counts as:
// it has no result of its own, and no engine step returns this.
const int kStepThrew = -1;

// Runs one engine step: its result becomes the instance's last error, and a
// failure is logged with the step's message.  An exception fails the step
// like a result of kStepThrew.
template <typename Step>
bool StepSucceeded(int32_t* lastError, const char* failureFormat, Step step) {
    int r = 0;
    try {
        r = step();
    } catch (...) {
        r = kStepThrew;
    }
    *lastError = r;
    if (r != 0) {
        LogPrint(kLogError, kLogTag, failureFormat, r);
        return false;
    }
    return true;
}

// FilterEngine::Init's code for a renderer whose EGL set-up failed.
const int kEngineEglFailed = 2;

const char kMsgInitFailed[] = "quorix, AlgPhoto FilterEngine init failed, error = %d,";
const char kMsgDestroyFailed[] = "quorix, AlgPhoto FilterEngine DestroyRenderHandler failed, error = %d";
const char kMsgCreateFailed[] = "quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = %d";
const char kMsgFreeFailed[] = "quorix, AlgPhoto FilterEngine Free failed, error = %d";
const char kMsgProcessFailed[] = "quorix, AlgPhoto FilterEngine ProcessImage failed, error = %d";
const char kMsgFrameNull[] = "quorix, AlgPhoto the frame is null";

// The engine of slot i, inserted empty when the map has none.  When the
// insertion fails (no memory) the step whose code the caller returns is
// logged as failed, and the result is null.
FilterEngine* SlotEngine(EngineMap* engines, int slot, int32_t* lastError, const char* failureFormat) {
    try {
        return &(*engines)[slot];
    } catch (...) {
        *lastError = kStepThrew;
        LogPrint(kLogError, kLogTag, failureFormat, kStepThrew);
        return nullptr;
    }
}

// The caller's arrays, all present (true) or not.
bool ArraysPresent(std::initializer_list<const int*> arrays) {
    for (const int* array : arrays) {
        if (array == nullptr) {
            LOGE("quorix, AlgPhoto the size is null");
            return false;
        }
    }
    return true;
}

// A slot's sizes are usable when every one is positive, the picture lies
// inside the frame's rows (width <= stride, height <= scanline), and every
// buffer the renderer sizes from them holds fewer than 2^31 bytes: an RGBA
// frame (4 x stride x scanline), the render target (4 x width x height) and
// the output (4 x outWidth x outHeight).  Sizes are compared in 64 bits, so
// nothing overflows on the way.
bool SlotSizesUsable(int width, int height, int stride, int scanline, int outWidth, int outHeight) {
    const int64_t kLimit = std::numeric_limits<int32_t>::max();
    const bool usable = width > 0 && height > 0 && stride > 0 && scanline > 0 && outWidth > 0 &&
                        outHeight > 0 && width <= stride && height <= scanline &&
                        4 * static_cast<int64_t>(stride) * scanline <= kLimit &&
                        4 * static_cast<int64_t>(width) * height <= kLimit &&
                        4 * static_cast<int64_t>(outWidth) * outHeight <= kLimit;
    if (!usable) {
        LOGE("quorix, AlgPhoto invalid size, InputWidth = %d, InputHeight = %d, nInputStride = %d, "
             "nInputScanline = %d, OutputWidth = %d, OutputHeight = %d",
             width, height, stride, scanline, outWidth, outHeight);
    }
    return usable;
}

bool SizesUsable(const int* width, const int* height, const int* stride, const int* scanline,
                 const int* outWidth, const int* outHeight) {
    for (int i = 0; i < 2; ++i) {
        if (!SlotSizesUsable(width[i], height[i], stride[i], scanline[i], outWidth[i], outHeight[i])) {
            return false;
        }
    }
    return true;
}

// Whether the plane array holds every plane the input format reads: the
// luma plane (or RGBA picture) always, the interleaved chroma plane for
// semi-planar input, the V and U planes for planar input.
bool PlanesPresent(const void* frame, int inputFormat) {
    const void* const* planes = static_cast<const void* const*>(frame);
    if (planes[0] == nullptr) {
        return false;
    }
    if (inputFormat == kFormatSemiPlanar) {
        return planes[2] != nullptr;
    }
    if (inputFormat == kFormatPlanar) {
        return planes[1] != nullptr && planes[2] != nullptr;
    }
    return true;
}

// Whether the renderer takes both slots' frames, as its EGL set-up checks
// them (stride and scanline against the largest pbuffer).  A frame it would
// refuse is logged as the set-up logs it, with the engine's code for a
// failed EGL set-up (2) as the last error.  When EGL cannot tell, the frames
// count as fitting and the set-up itself decides.
bool FramesFitRenderer(const int* stride, const int* scanline, int32_t* lastError) {
    EGLint largest = 0;
    bool known = false;
    try {
        known = QueryLargestPbufferWidth(&largest);
    } catch (...) {
        known = false;
    }
    if (!known) {
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (!FrameFitsPbuffer(largest, stride[i], scanline[i])) {
            LOGE("quorix, more than the maximum size supported");
            *lastError = kEngineEglFailed;
            LogPrint(kLogError, kLogTag, kMsgInitFailed, kEngineEglFailed);
            return false;
        }
    }
    return true;
}

// A slot as a resize found it: its set-up record, whether its renderer was
// set up, and whether it had a filter.
struct SlotState {
    EngineInitDesc desc;
    bool ready;
    bool hadFilter;
};

// Sets a slot up again as it was before a resize that the GL refused: the
// old sizes and filter id, a renderer if it had one, its filter if it had
// one.  The refusal stays the caller's result; a failure here is logged.
void RestoreSlot(FilterEngine* engine, const SlotState& old) {
    engine->m_stInitDesc = old.desc;
    if (!old.ready) {
        return;
    }
    int r = 0;
    try {
        r = engine->Init(&engine->m_stInitDesc);
        if (r == 0 && old.hadFilter) {
            r = engine->CreateRenderHandler(old.desc.nFilterId, &engine->m_stParams);
        }
    } catch (...) {
        r = kStepThrew;
    }
    if (r != 0) {
        LOGE("quorix, AlgPhoto FilterEngine restore failed, error = %d", r);
    }
}

// Releases the slot's filter and creates the one for filterId: 0, or 1 when
// the release failed, 2 when the creation failed (the new id stays stored).
int SwitchFilter(FilterEngine* engine, int filterId, int32_t* lastError) {
    if (!StepSucceeded(lastError, kMsgDestroyFailed, [&] { return engine->DestroyRenderHandler(); })) {
        return 1;
    }
    engine->m_stInitDesc.nFilterId = filterId;
    if (!StepSucceeded(lastError, kMsgCreateFailed,
                       [&] { return engine->CreateRenderHandler(filterId, &engine->m_stParams); })) {
        return 2;
    }
    return 0;
}

}  // namespace


AlgPhoto::AlgPhoto() : m_mapEngine(), m_mutex(), m_nLastError(0) {}

// An instance destroyed without Free gives back what Free would (filters,
// renderers, GL and EGL objects), quietly: only failures are logged.  After
// Free the map is empty and nothing happens here.
AlgPhoto::~AlgPhoto() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FreeEngines();
    }
    m_nInstanceCount = 0;
    m_pInstance = nullptr;
}

int AlgPhoto::Init(void* /*unused0*/, int* width, int* height, int* stride, int* scanline,
                   int* outWidth, int* outHeight, void* /*unused7*/, void* /*unused8*/,
                   int formatSelector) {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto Init begin");
    // Refused before either slot is touched.
    if (!ArraysPresent({width, height, stride, scanline, outWidth, outHeight}) ||
        !SizesUsable(width, height, stride, scanline, outWidth, outHeight)) {
        return 1;
    }
    for (int i = 0; i < 2; ++i) {
        LOGI("quorix, AlgPhoto FilterThumbnal InputWidth = %d, InputHeight = %d, nInputStride = %d, "
             "nInputScanline = %d",
             width[i], height[i], stride[i], scanline[i]);
        FilterEngine* engine = SlotEngine(&m_mapEngine, i, &m_nLastError, kMsgInitFailed);
        if (engine == nullptr) {
            return 1;
        }
        EngineInitDesc& desc = engine->m_stInitDesc;
        desc.nInputFormat = InputFormatFromSelector(formatSelector);
        desc.nFilterId = 0;
        FillPlanes(&desc, width[i], height[i], stride[i], scanline[i], outWidth[i], outHeight[i]);
        desc.bCreateBuffers = 1;
        desc.nTrailing = 0;

        FilterParams& params = engine->m_stParams;
        params.nStride = stride[i];
        params.nScanline = scanline[i];
        params.nStride2 = stride[i];
        params.nFormatSelector = formatSelector;
        for (int32_t& word : params.nReserved) {
            word = 0;
        }
        params.bFlag0 = 0;
        params.bFlag1 = 0;
        params.nLast = 0;

        if (!StepSucceeded(&m_nLastError, kMsgInitFailed, [&] { return engine->Init(&desc); })) {
            return 1;
        }
    }
    LOGI("quorix, AlgPhoto Init end");
    return 0;
}

int AlgPhoto::Update(int mode, int* filterId, int* width, int* height, int* stride, int* scanline,
                     int* outWidth, int* outHeight) {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto Update begin");
    if (mode == 0) {
        LOGI("quorix, AlgPhoto Update Filters");
        // Without ids there is no filter to create.
        if (!ArraysPresent({filterId})) {
            return 2;
        }
        for (int i = 0; i < 2; ++i) {
            FilterEngine* engine = SlotEngine(&m_mapEngine, i, &m_nLastError, kMsgDestroyFailed);
            if (engine == nullptr) {
                return 1;
            }
            const int r = SwitchFilter(engine, filterId[i], &m_nLastError);
            if (r != 0) {
                return r;
            }
        }
    } else if (mode == 1 || mode == 2) {
        // Refused like a failing engine set-up, before either slot is touched.
        if (!ArraysPresent({filterId, width, height, stride, scanline, outWidth, outHeight}) ||
            !SizesUsable(width, height, stride, scanline, outWidth, outHeight)) {
            return 2;
        }
        FilterEngine* engines[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            LOGI("quorix, AlgPhoto Update Size: InputWidth = %d, InputHeight = %d, nInputStride = %d, "
                 "nInputScanline = %d",
                 width[i], height[i], stride[i], scanline[i]);
            engines[i] = SlotEngine(&m_mapEngine, i, &m_nLastError, kMsgFreeFailed);
            if (engines[i] == nullptr) {
                return 1;
            }
            // A slot that Init never set up has no input format (Init always
            // writes one): a renderer made from it would take the camera
            // planes for an RGBA picture four times their size.
            if (engines[i]->m_stInitDesc.nInputFormat == 0) {
                LOGE("quorix, AlgPhoto is not initialized");
                return 2;
            }
        }
        if (!FramesFitRenderer(stride, scanline, &m_nLastError)) {
            return 2;
        }
        // What each slot is now, to be set up again should the GL refuse the
        // new sizes after all.
        SlotState old[2];
        for (int i = 0; i < 2; ++i) {
            old[i] = SlotState{engines[i]->m_stInitDesc, engines[i]->m_bInit != 0,
                               engines[i]->m_pFilter != nullptr};
        }
        for (int i = 0; i < 2; ++i) {
            FilterEngine* engine = engines[i];
            if (!StepSucceeded(&m_nLastError, kMsgFreeFailed, [&] { return engine->Free(); })) {
                return 1;
            }
            EngineInitDesc& desc = engine->m_stInitDesc;
            desc.nFilterId = filterId[i];
            FillPlanes(&desc, width[i], height[i], stride[i], scanline[i], outWidth[i], outHeight[i]);
            if (!StepSucceeded(&m_nLastError, kMsgInitFailed, [&] { return engine->Init(&desc); })) {
                for (int j = 0; j <= i; ++j) {
                    RestoreSlot(engines[j], old[j]);
                }
                return 2;
            }
            if (!StepSucceeded(&m_nLastError, kMsgCreateFailed,
                               [&] { return engine->CreateRenderHandler(desc.nFilterId, &engine->m_stParams); })) {
                return 3;
            }
        }
    }
    LOGI("quorix, AlgPhoto Update end");
    return 0;
}

int AlgPhoto::ProcessImage(int filterId, void* frame, void* outBuffer, const FrameInfo* info) {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto ProcessImage begin");
    // Without the frame record there is no slot to choose: treated like a
    // missing frame.
    if (frame == nullptr || outBuffer == nullptr || info == nullptr) {
        LOGE(kMsgFrameNull);
        return 1;
    }

    FilterEngine* engine = nullptr;
    for (int i = 0; i < 2 && engine == nullptr; ++i) {
        FilterEngine* candidate = SlotEngine(&m_mapEngine, i, &m_nLastError, kMsgDestroyFailed);
        if (candidate == nullptr) {
            return 1;
        }
        if (candidate->m_stInitDesc.stSrcY.nWidth == info->nStride &&
            candidate->m_stInitDesc.stSrcY.nHeight == info->nScanline) {
            engine = candidate;
        }
    }
    if (engine == nullptr) {
        LOGI("quorix, AlgPhoto ProcessImage end");
        return 0;
    }

    const EngineInitDesc& desc = engine->m_stInitDesc;
    // A plane the slot's format reads is missing: treated like a missing frame.
    if (!PlanesPresent(frame, desc.nInputFormat)) {
        LOGE(kMsgFrameNull);
        return 1;
    }
    ImageBuffer input = {frame, desc.stSrcY.nWidth, desc.stSrcY.nHeight, 0, {0, 0}};
    ImageBuffer output = {outBuffer, desc.stOutput.nWidth, desc.stOutput.nHeight, 0, {0, 0}};

    if (filterId != desc.nFilterId) {
        const int r = SwitchFilter(engine, filterId, &m_nLastError);
        if (r != 0) {
            return r;
        }
    }
    if (!StepSucceeded(&m_nLastError, kMsgProcessFailed,
                       [&] { return engine->ProcessImage(&input, &output, info); })) {
        return 3;
    }
    LOGI("quorix, AlgPhoto ProcessImage end");
    return 0;
}

void AlgPhoto::FreeEngines() {
    for (auto& entry : m_mapEngine) {
        int r = 0;
        try {
            r = entry.second.Free();
        } catch (...) {
            r = kStepThrew;
        }
        if (r != 0) {
            m_nLastError = r;
            LOGE("quorix, FilterEngine Free failed, error = %d", r);
        }
    }
    m_mapEngine.clear();
}

int AlgPhoto::Free() {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto Free begin");
    FreeEngines();
    LOGI("quorix, AlgPhoto Free end");
    return 0;
}
