// The two plain image routines and the GL error drain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "TestSupport.h"
#include "filter/BaseFilter.h"
#include "platform/Log.h"
#include "render/OffScreenRender.h"

namespace {

// Checks how an image record gains, keeps and loses its pixel block, and how pending GL errors are
// logged and cleared. A record starts zeroed, passes through AllocImage as often as needed and
// ends in FreeImage, which resets it. The GL test needs its context current between Init and
// Release.
TEST(ImageRoutines, AllocImageKeepsAMatchingImageAndReplacesAnyOther) {
    ImageBuffer spec{};
    spec.nWidth = 8;
    spec.nHeight = 4;
    spec.nStride = 32;

    ImageBuffer image{};
    ASSERT_EQ(0, AllocImage(&spec, &image));
    ASSERT_NE(nullptr, image.pPixels);
    EXPECT_EQ(8, image.nWidth);
    EXPECT_EQ(4, image.nHeight);
    EXPECT_EQ(32, image.nStride);
    std::memset(image.pPixels, 0xAB, 4 * 32);  // the whole block is writable

    // The same size again keeps the block (and its contents).
    void* kept = image.pPixels;
    ASSERT_EQ(0, AllocImage(&spec, &image));
    EXPECT_EQ(kept, image.pPixels);
    // The last of the 128 bytes still holds the fill, so the block was not cleared either.
    EXPECT_EQ(0xAB, static_cast<uint8_t*>(image.pPixels)[4 * 32 - 1]);

    // Another stride replaces it.
    spec.nStride = 64;
    // From here on the old pointer must not be used, since the block may have been replaced.
    ASSERT_EQ(0, AllocImage(&spec, &image));
    EXPECT_EQ(64, image.nStride);
    std::memset(image.pPixels, 0, 4 * 64);

    EXPECT_EQ(0, FreeImage(&image));
    EXPECT_EQ(nullptr, image.pPixels);
    EXPECT_EQ(0, image.nWidth);
    EXPECT_EQ(0, image.nHeight);
    EXPECT_EQ(0, image.nStride);
}

TEST(ImageRoutines, NullRecordsAreRefused) {
    ImageBuffer image{};
    EXPECT_EQ(-1, AllocImage(nullptr, &image));
    EXPECT_EQ(-1, AllocImage(&image, nullptr));
    EXPECT_EQ(-1, FreeImage(nullptr));
    EXPECT_EQ(0, FreeImage(&image));  // an empty record frees nothing
}

TEST(GlErrors, CheckGlErrorLogsEveryPendingError) {
    OffScreenRender render;
    const RenderConfig config = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
    ASSERT_EQ(0, render.Init(&config));

    // GL errors belong to the current context, so it has to be bound before one is raised or read.
    ASSERT_TRUE(eglMakeCurrent(render.m_pDisplay, render.m_pSurface, render.m_pSurface, render.m_pContext));
    LogCapture log;
    glEnable(0x7FFF);  // GL_INVALID_ENUM
    // The result stays 0 even with an error pending; only the log reports it.
    EXPECT_EQ(0, render.CheckGLError("glEnable"));
    EXPECT_EQ(1, log.Count("quorix, after glEnable() glError (0x500)\n", kLogError));
    EXPECT_EQ(1u, log.Lines().size());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());  // drained
    log.Clear();
    EXPECT_EQ(0, render.CheckGLError("nothing"));
    EXPECT_TRUE(log.Lines().empty());
    eglMakeCurrent(render.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);

    EXPECT_EQ(0, render.Release());
}

}  // namespace
