// The one place that knows how this platform opens its EGL display.
#ifndef OLPO_PLATFORM_EGL_DISPLAY_H
#define OLPO_PLATFORM_EGL_DISPLAY_H

#include <EGL/egl.h>

// Returns the display for off-screen rendering: eglGetDisplay(EGL_DEFAULT_DISPLAY)
// on Android, Mesa's surfaceless platform on the host (no window system or
// environment needed).  EGL_NO_DISPLAY on failure.
EGLDisplay GetRenderDisplay();

// eglInitialize / eglTerminate with a use count: every renderer of the process
// shares one display, so one renderer's teardown must not terminate the
// display under another live renderer.
EGLBoolean InitializeRenderDisplay(EGLDisplay display, EGLint* major, EGLint* minor);
EGLBoolean TerminateRenderDisplay(EGLDisplay display);

#endif  // OLPO_PLATFORM_EGL_DISPLAY_H
