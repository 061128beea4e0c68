// The shared EGL display's users: a renderer whose EGL set-up fails gives
// its use back at once, and never terminates the display under another
// renderer.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/EglDisplay.h"
#include "render/OffScreenRender.h"

namespace {

TEST(DisplayUsers, AFailedSetUpGivesItsUseBackAndLeavesOthersAlone) {
    LogCapture quiet;
    const int before = RenderDisplayUsers();
    OffScreenRender live;
    RenderConfig config = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
    ASSERT_EQ(0, live.Init(&config));
    EXPECT_TRUE(HoldsRenderDisplay(&live));
    EXPECT_EQ(before + 1, RenderDisplayUsers());

    for (int attempt = 0; attempt < 2; ++attempt) {
        OffScreenRender failing;
        RenderConfig wide = MakeRenderConfig(kFormatSemiPlanar, 16, 16);
        wide.stSrcY = {40000, 16, 1, 40000};
        EXPECT_EQ(1, failing.Init(&wide));
        EXPECT_EQ(8, failing.m_nLastError);
        EXPECT_FALSE(HoldsRenderDisplay(&failing));
        EXPECT_EQ(EGL_NO_SURFACE, failing.m_pSurface);
        EXPECT_EQ(EGL_NO_CONTEXT, failing.m_pContext);
        EXPECT_EQ(before + 1, RenderDisplayUsers());
        if (attempt == 1) {
            EXPECT_EQ(0, failing.FreeEGL());  // nothing left to give back
            EXPECT_EQ(before + 1, RenderDisplayUsers());
        }
    }

    // The live renderer still draws.
    const char* texts[1] = {"precision mediump float;\nvarying vec2 TexCoord;\n"
                            "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n"};
    EXPECT_EQ(0, live.CreateProgram(1, texts));
    EXPECT_EQ(0, live.DestroyProgram());
    EXPECT_EQ(0, live.Release());
    EXPECT_FALSE(HoldsRenderDisplay(&live));
    EXPECT_EQ(before, RenderDisplayUsers());
}

}  // namespace
