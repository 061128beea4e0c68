// The renderer's EGL context, configuration, release and row copies.
#include "render/OffScreenRender.h"

#include <cstring>

#include "platform/EglDisplay.h"
#include "platform/Log.h"

namespace {

// The config every renderer draws with: a pbuffer of 8-bit RGBA for
// OpenGL ES 3.  False when EGL has none.
bool ChooseRenderConfig(EGLDisplay display, EGLConfig* config) {
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, 0x40,  // OpenGL ES 3
        EGL_BUFFER_SIZE, 32,
        EGL_ALPHA_SIZE, 8,
        EGL_BLUE_SIZE, 8,
        EGL_GREEN_SIZE, 8,
        EGL_RED_SIZE, 8,
        EGL_NONE,
    };
    EGLint configCount = 0;
    return eglChooseConfig(display, configAttribs, config, 1, &configCount) == EGL_TRUE && configCount != 0;
}

}  // namespace

bool FrameFitsPbuffer(EGLint largestPbufferWidth, int stride, int scanline) {
    return largestPbufferWidth >= stride && largestPbufferWidth >= scanline;
}

bool QueryLargestPbufferWidth(EGLint* largest) {
    EGLDisplay display = GetRenderDisplay();
    if (display == EGL_NO_DISPLAY) {
        return false;
    }
    // The query holds a use of the display of its own while it runs, so that
    // it neither terminates the display under a renderer nor leaves it
    // initialised when no renderer uses it.
    const char user = 0;
    EGLint major = 0;
    EGLint minor = 0;
    if (InitializeRenderDisplay(display, &major, &minor, &user) != EGL_TRUE) {
        return false;
    }
    EGLConfig config = nullptr;
    const bool found = ChooseRenderConfig(display, &config) &&
                       eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, largest) == EGL_TRUE;
    TerminateRenderDisplay(display, &user);
    return found;
}

OffScreenRender::OffScreenRender()
    : GLESBase(),
      m_nFrameBuffer(0),
      m_bFirstReadBackDone(0),
      m_nOutputTwin(0),
      m_nAttachedTexture(0),
      m_nFirstRecordedProgram(0),
      m_bStorageY(false),
      m_bStorageUV(false),
      m_bStorageOut(false),
      m_bBuffersLive(false) {}

// Frees memory only (the lists); GL and EGL objects go through FreeBuffer,
// DestroyProgram, DestroyTempTex and FreeEGL.
OffScreenRender::~OffScreenRender() = default;

int OffScreenRender::Attach() {
    if (eglMakeCurrent(m_pDisplay, m_pSurface, m_pSurface, m_pContext) != EGL_TRUE) {
        LOGE("quorix, attach context failed, error=%d", eglGetError());
        return 1;
    }
    return 0;
}

int OffScreenRender::Detach() {
    if (eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) != EGL_TRUE) {
        LOGE("quorix, detach context failed, error=%d", eglGetError());
        return 2;
    }
    return 0;
}

int OffScreenRender::Init(const RenderConfig* config) {
    StoreConfig(*config);

    m_fMirror = 0.0f;
    m_fFactor = 1.0f;

    m_nLastError = InitEGL();
    if (m_nLastError != 0) {
        LOGE("quorix, InitEGL failed, error = %d", m_nLastError);
        return 1;
    }
    if (m_bCreateBuffers == 0) {
        return 0;
    }
    m_nLastError = InitBuffer();
    if (m_nLastError != 0) {
        LOGE("quorix, InitBuffer failed, error = %d", m_nLastError);
        return 2;
    }
    return 0;
}

int OffScreenRender::InitEGL() {
    m_pDisplay = GetRenderDisplay();
    if (m_pDisplay == EGL_NO_DISPLAY) {
        LOGE("quorix, eglGetDisplay failed, error=%d", eglGetError());
        return 1;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (InitializeRenderDisplay(m_pDisplay, &major, &minor, this) != EGL_TRUE) {
        LOGE("quorix, eglInitialize failed, error=%d", eglGetError());
        return 2;
    }
    eglBindAPI(EGL_OPENGL_ES_API);

    // From here on a failing step gives back what the earlier steps took (the
    // surface, this renderer's use of the display), since a renderer whose
    // set-up failed is deleted without FreeEGL.  The driver's threads and
    // memory go with the display's last user.  The display handle stays.
    const auto giveBack = [this](int code) {
        if (m_pSurface != EGL_NO_SURFACE) {
            eglDestroySurface(m_pDisplay, m_pSurface);
            m_pSurface = EGL_NO_SURFACE;
        }
        TerminateRenderDisplay(m_pDisplay, this);
        return code;
    };

    EGLConfig config = nullptr;
    if (!ChooseRenderConfig(m_pDisplay, &config)) {
        LOGE("quorix, eglChooseConfig failed, error=%d", eglGetError());
        return giveBack(3);
    }

    EGLint maxWidth = 0;
    if (eglGetConfigAttrib(m_pDisplay, config, EGL_MAX_PBUFFER_WIDTH, &maxWidth) != EGL_TRUE) {
        LOGE("quorix, eglGetConfigAttrib failed, error=%d", eglGetError());
        return giveBack(4);
    }
    if (!FrameFitsPbuffer(maxWidth, m_stSrcY.nWidth, m_stSrcY.nHeight)) {
        LOGE("quorix, more than the maximum size supported");
        return giveBack(8);
    }
    EGLint visual = 0;
    if (eglGetConfigAttrib(m_pDisplay, config, EGL_NATIVE_VISUAL_ID, &visual) != EGL_TRUE) {
        LOGE("quorix, eglGetConfigAttrib failed, error=%d", eglGetError());
        return giveBack(5);
    }

    const EGLint surfaceAttribs[] = {
        EGL_WIDTH, m_stTarget.nWidth,
        EGL_HEIGHT, m_stTarget.nHeight,
        EGL_LARGEST_PBUFFER, EGL_TRUE,
        EGL_NONE,
    };
    m_pSurface = eglCreatePbufferSurface(m_pDisplay, config, surfaceAttribs);
    if (m_pSurface == EGL_NO_SURFACE) {
        LOGE("quorix, eglCreatePbufferSurface failed, error=%d", eglGetError());
        return giveBack(6);
    }

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    m_pContext = eglCreateContext(m_pDisplay, config, EGL_NO_CONTEXT, contextAttribs);
    if (m_pContext == EGL_NO_CONTEXT) {
        LOGE("quorix, eglCreateContext failed, error=%d", eglGetError());
        return giveBack(7);
    }
    return 0;
}

int OffScreenRender::FreeEGL() {
    // After a failed InitEGL there is no surface or context to attach, and
    // the set-up gave its use of the display back already.
    if (m_pDisplay != EGL_NO_DISPLAY && m_pSurface == EGL_NO_SURFACE && m_pContext == EGL_NO_CONTEXT) {
        TerminateRenderDisplay(m_pDisplay, this);
        m_pDisplay = EGL_NO_DISPLAY;
        m_bAttached = 0;
        return 0;
    }
    if (Attach() != 0) {
        return 1;
    }
    glFinish();
    if (m_pContext != EGL_NO_CONTEXT) {
        eglDestroyContext(m_pDisplay, m_pContext);
        m_bBuffersLive = false;  // they go with the context
    }
    if (m_pSurface != EGL_NO_SURFACE) {
        eglDestroySurface(m_pDisplay, m_pSurface);
    }
    if (Detach() != 0) {
        return 2;
    }
    // The display is shared with the other slot's renderer: it is terminated
    // only when its last user lets it go.
    TerminateRenderDisplay(m_pDisplay, this);
    m_pDisplay = EGL_NO_DISPLAY;
    m_pSurface = EGL_NO_SURFACE;
    m_pContext = EGL_NO_CONTEXT;
    m_bAttached = 0;
    return 0;
}

int OffScreenRender::Release() {
    if (m_bCreateBuffers != 0) {
        m_nLastError = FreeBuffer();
        if (m_nLastError != 0) {
            LOGE("quorix, FreeBuffer failed, error = %d", m_nLastError);
            return 1;
        }
    }
    m_nLastError = FreeEGL();
    if (m_nLastError != 0) {
        LOGE("quorix, FreeEGL failed, error = %d.", m_nLastError);
        return 2;
    }
    return 0;
}

int OffScreenRender::CopyPlaneIn(const void* source, int /*sourceWidth*/, int /*sourceHeight*/,
                                 int /*sourceBpp*/, int sourceStride, void* destination,
                                 int /*destinationWidth*/, int destinationHeight,
                                 int /*destinationBpp*/, int destinationStride) {
    if (destinationHeight <= 0 || destinationStride <= 0) {
        return 0;
    }
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    if (sourceStride == destinationStride) {
        std::memmove(to, from, static_cast<size_t>(sourceStride) * static_cast<size_t>(destinationHeight));
        return 0;
    }
    for (int row = 0; row < destinationHeight; ++row) {
        std::memmove(to, from, static_cast<size_t>(destinationStride));
        to += destinationStride;
        from += sourceStride;
    }
    return 0;
}

int OffScreenRender::CopyPlaneOut(const void* source, int /*sourceWidth*/, int sourceHeight,
                                  int /*sourceBpp*/, int sourceStride, void* destination,
                                  int /*destinationWidth*/, int destinationHeight,
                                  int /*destinationBpp*/, int destinationStride) {
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    if (sourceStride == destinationStride) {
        if (sourceHeight > 0 && sourceStride > 0) {
            std::memmove(to, from, static_cast<size_t>(sourceStride) * static_cast<size_t>(sourceHeight));
        }
        return 0;
    }
    if (destinationStride <= 0) {
        return 0;
    }
    for (int row = 0; row < destinationHeight; ++row) {
        std::memmove(to, from, static_cast<size_t>(destinationStride));
        to += destinationStride;
        from += sourceStride;
    }
    return 0;
}

int OffScreenRender::SetMirror(const FrameInfo* info) {
    if (info != nullptr) {
        m_fMirror = info->bMirror != 0 ? 1.0f : 0.0f;
    }
    return 0;
}
