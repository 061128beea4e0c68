/*
 * Opens the EGL display and keeps a set of the renderer addresses using it, under one mutex, so
 * that the last release is what terminates it.
 */
#include "platform/EglDisplay.h"

#include <EGL/eglext.h>

#include <mutex>
#include <set>

namespace {
std::mutex g_displayMutex;
// The renderers that hold a use of the display.
std::set<const void*> g_displayUsers;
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

EGLBoolean InitializeRenderDisplay(EGLDisplay display, EGLint* major, EGLint* minor, const void* user) {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    // Repeating eglInitialize on an initialised display is harmless. Holding the lock through the
    // insert keeps another thread's terminate from falling between the two.
    EGLBoolean ok = eglInitialize(display, major, minor);
    if (ok == EGL_TRUE) {
        g_displayUsers.insert(user);
    }
    return ok;
}

EGLBoolean TerminateRenderDisplay(EGLDisplay display, const void* user) {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    // Erasing comes first so the emptiness test no longer counts this user. With users A and B,
    // A's call returns EGL_TRUE and leaves the display up; B's then reaches eglTerminate.
    if (g_displayUsers.erase(user) == 0 || !g_displayUsers.empty()) {
        return EGL_TRUE;
    }
    return eglTerminate(display);
}

bool HoldsRenderDisplay(const void* user) {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    return g_displayUsers.count(user) != 0;
}

int RenderDisplayUsers() {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    return static_cast<int>(g_displayUsers.size());
}
