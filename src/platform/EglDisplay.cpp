#include "platform/EglDisplay.h"

#include <EGL/eglext.h>

#include <mutex>

namespace {
std::mutex g_displayMutex;
int g_displayUsers = 0;
}  // namespace

EGLDisplay GetRenderDisplay() {
#if defined(__ANDROID__)
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
#else
    static const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
#endif
}

EGLBoolean InitializeRenderDisplay(EGLDisplay display, EGLint* major, EGLint* minor) {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    EGLBoolean ok = eglInitialize(display, major, minor);
    if (ok == EGL_TRUE) {
        ++g_displayUsers;
    }
    return ok;
}

EGLBoolean TerminateRenderDisplay(EGLDisplay display) {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    if (g_displayUsers > 0) {
        --g_displayUsers;
    }
    if (g_displayUsers > 0) {
        return EGL_TRUE;
    }
    return eglTerminate(display);
}
