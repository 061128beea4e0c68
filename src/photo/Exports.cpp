// The library's exported entry points and the live instance.
#include <mutex>
#include <new>

#include "IPhoto.h"
#include "photo/AlgPhoto.h"

IPhoto* AlgPhoto::m_pInstance = nullptr;
int32_t AlgPhoto::m_nInstanceCount = 0;

namespace {
// Guards the live instance: threads that create or destroy at the same time
// see one instance, made once and deleted once.
std::mutex g_instanceMutex;
}  // namespace

extern "C" OLPO_EXPORT int CreateInstance(IPhoto** out) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (AlgPhoto::m_nInstanceCount != 0) {
        return 0;
    }
    // Nowhere to hand the instance to: none is made.
    if (out == nullptr) {
        return 1;
    }
    AlgPhoto* photo = new (std::nothrow) AlgPhoto();
    if (photo == nullptr) {
        return 1;
    }
    IPhoto* instance = photo;
    *out = instance;
    AlgPhoto::m_nInstanceCount = 1;
    AlgPhoto::m_pInstance = instance;
    return 0;
}

extern "C" OLPO_EXPORT int DestroyInstance(IPhoto* instance) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (instance != nullptr && instance == AlgPhoto::m_pInstance) {
        delete instance;
    }
    AlgPhoto::m_nInstanceCount = 0;
    AlgPhoto::m_pInstance = nullptr;
    return 0;
}
