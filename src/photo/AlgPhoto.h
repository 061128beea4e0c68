// The photo instance: two output slots, each a FilterEngine, serialised by
// one mutex.
#ifndef OLPO_PHOTO_ALG_PHOTO_H
#define OLPO_PHOTO_ALG_PHOTO_H

#include <cstdint>
#include <map>
#include <mutex>

#include "IPhoto.h"
#include "engine/FilterEngine.h"

using EngineMap = std::map<int, FilterEngine>;

class AlgPhoto : public virtual IPhoto {
public:
    AlgPhoto();
    ~AlgPhoto() override;

    int Init(void* unused0, int* width, int* height, int* stride, int* scanline, int* outWidth,
             int* outHeight, void* unused7, void* unused8, int formatSelector) override;
    int Update(int mode, int* filterId, int* width, int* height, int* stride, int* scanline,
               int* outWidth, int* outHeight) override;
    int ProcessImage(int filterId, void* frame, void* outBuffer, const FrameInfo* info) override;
    int Free() override;

    // Frees every engine (filter, renderer, EGL) and empties the map; a
    // failure is logged and kept as the last error.  The caller holds the
    // mutex.
    void FreeEngines();

    EngineMap m_mapEngine;
    std::mutex m_mutex;
    int32_t m_nLastError;

    OLPO_EXPORT static IPhoto* m_pInstance;
    OLPO_EXPORT static int32_t m_nInstanceCount;
};

#endif  // OLPO_PHOTO_ALG_PHOTO_H
