#include "filter/ResourcePath.h"

#include <cstring>
#include <mutex>

#ifndef OLPO_RESOURCE_ROOT
#define OLPO_RESOURCE_ROOT "/system/res"
#endif

namespace {
const char kDeviceRoot[] = "/system/res";
std::mutex g_rootMutex;
std::string g_root = OLPO_RESOURCE_ROOT;
}  // namespace

void SetResourceRoot(const char* root) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = root != nullptr ? root : OLPO_RESOURCE_ROOT;
}

const char* ResourceRoot() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_root.c_str();
}

std::string ResourcePath(const char* devicePath) {
    if (devicePath == nullptr) {
        return std::string();
    }
    const size_t rootLength = sizeof(kDeviceRoot) - 1;
    if (std::strncmp(devicePath, kDeviceRoot, rootLength) != 0 ||
        (devicePath[rootLength] != '/' && devicePath[rootLength] != '\0')) {
        return devicePath;
    }
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_root + (devicePath + rootLength);
}
