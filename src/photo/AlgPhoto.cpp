#include "photo/AlgPhoto.h"

#include "platform/Log.h"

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

// Runs one engine step: its result becomes the instance's last error, and a
// failure is logged with the step's message.  An exception (an allocation
// failure) fails the step without a result.
template <typename Step>
bool StepSucceeded(int32_t* lastError, const char* failureFormat, Step step) {
    int r = 0;
    try {
        r = step();
    } catch (...) {
        return false;
    }
    *lastError = r;
    if (r != 0) {
        LogPrint(kLogError, kLogTag, failureFormat, r);
        return false;
    }
    return true;
}

const char kMsgInitFailed[] = "quorix, AlgPhoto FilterEngine init failed, error = %d,";
const char kMsgDestroyFailed[] = "quorix, AlgPhoto FilterEngine DestroyRenderHandler failed, error = %d";
const char kMsgCreateFailed[] = "quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = %d";

// The engine of slot i, inserted empty when the map has none; null when the
// insertion fails.
FilterEngine* SlotEngine(EngineMap* engines, int slot) {
    try {
        return &(*engines)[slot];
    } catch (...) {
        return nullptr;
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

// The engines' GL objects are given back by Free only; destroying the map
// releases nothing.
AlgPhoto::~AlgPhoto() {
    m_nInstanceCount = 0;
    m_pInstance = nullptr;
}

int AlgPhoto::Init(void* /*unused0*/, int* width, int* height, int* stride, int* scanline,
                   int* outWidth, int* outHeight, void* /*unused7*/, void* /*unused8*/,
                   int formatSelector) {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto Init begin");
    for (int i = 0; i < 2; ++i) {
        LOGI("quorix, AlgPhoto FilterThumbnal InputWidth = %d, InputHeight = %d, nInputStride = %d, "
             "nInputScanline = %d",
             width[i], height[i], stride[i], scanline[i]);
        FilterEngine* engine = SlotEngine(&m_mapEngine, i);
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
        for (int i = 0; i < 2; ++i) {
            FilterEngine* engine = SlotEngine(&m_mapEngine, i);
            if (engine == nullptr) {
                return 1;
            }
            const int r = SwitchFilter(engine, filterId[i], &m_nLastError);
            if (r != 0) {
                return r;
            }
        }
    } else if (mode == 1 || mode == 2) {
        for (int i = 0; i < 2; ++i) {
            LOGI("quorix, AlgPhoto Update Size: InputWidth = %d, InputHeight = %d, nInputStride = %d, "
                 "nInputScanline = %d",
                 width[i], height[i], stride[i], scanline[i]);
            FilterEngine* engine = SlotEngine(&m_mapEngine, i);
            if (engine == nullptr ||
                !StepSucceeded(&m_nLastError, "quorix, AlgPhoto FilterEngine Free failed, error = %d",
                               [&] { return engine->Free(); })) {
                return 1;
            }
            EngineInitDesc& desc = engine->m_stInitDesc;
            desc.nFilterId = filterId[i];
            FillPlanes(&desc, width[i], height[i], stride[i], scanline[i], outWidth[i], outHeight[i]);
            if (!StepSucceeded(&m_nLastError, kMsgInitFailed, [&] { return engine->Init(&desc); })) {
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
        LOGE("quorix, AlgPhoto the frame is null");
        return 1;
    }

    FilterEngine* engine = nullptr;
    for (int i = 0; i < 2 && engine == nullptr; ++i) {
        FilterEngine* candidate = SlotEngine(&m_mapEngine, i);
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
    ImageBuffer input = {frame, desc.stSrcY.nWidth, desc.stSrcY.nHeight, 0, {0, 0}};
    ImageBuffer output = {outBuffer, desc.stOutput.nWidth, desc.stOutput.nHeight, 0, {0, 0}};

    if (filterId != desc.nFilterId) {
        const int r = SwitchFilter(engine, filterId, &m_nLastError);
        if (r != 0) {
            return r;
        }
    }
    if (!StepSucceeded(&m_nLastError, "quorix, AlgPhoto FilterEngine ProcessImage failed, error = %d",
                       [&] { return engine->ProcessImage(&input, &output, info); })) {
        return 3;
    }
    LOGI("quorix, AlgPhoto ProcessImage end");
    return 0;
}

int AlgPhoto::Free() {
    std::lock_guard<std::mutex> lock(m_mutex);
    LOGI("quorix, AlgPhoto Free begin");
    for (auto& entry : m_mapEngine) {
        int r = 0;
        try {
            r = entry.second.Free();
        } catch (...) {
            r = 1;
        }
        if (r != 0) {
            m_nLastError = r;
            LOGE("quorix, FilterEngine Free failed, error = %d", r);
        }
    }
    m_mapEngine.clear();
    LOGI("quorix, AlgPhoto Free end");
    return 0;
}
