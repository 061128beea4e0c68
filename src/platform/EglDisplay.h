// The one place that knows how this platform opens its EGL display.
#ifndef OLPO_PLATFORM_EGL_DISPLAY_H
#define OLPO_PLATFORM_EGL_DISPLAY_H

#include <EGL/egl.h>

// Returns the display for off-screen rendering: eglGetDisplay(EGL_DEFAULT_DISPLAY)
// on Android, Mesa's surfaceless platform on the host (no window system or
// environment needed).  EGL_NO_DISPLAY on failure.
EGLDisplay GetRenderDisplay();

// eglInitialize / eglTerminate with a record of its users: every renderer of
// the process shares one display, so one renderer's teardown must not
// terminate the display under another live renderer.  user names the
// renderer; a user holds at most one use, however often it initialises, and
// terminating for a user that holds none does nothing.  The display is
// terminated when its last user lets it go.
EGLBoolean InitializeRenderDisplay(EGLDisplay display, EGLint* major, EGLint* minor, const void* user);
EGLBoolean TerminateRenderDisplay(EGLDisplay display, const void* user);
// Whether user holds a use of the display, and how many users hold one.
bool HoldsRenderDisplay(const void* user);
int RenderDisplayUsers();

#endif  // OLPO_PLATFORM_EGL_DISPLAY_H
