// FilterEngine with recording renderers: renderer set-up record, filter
// life cycle, failure codes and messages, and the filter factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/FilterEngine.h"
#include "filter/BaseFilter.h"
#include "filter/NoneFilter.h"
#include "platform/Log.h"
#include "TestSupport.h"

namespace {

// Recording renderers made through the engine's renderer factory.
class EngineRenderer;
// Renderers made by the factory and not yet deleted. The factory adds the pointer and the
// destructor takes it out, so the size tells a test how many are still alive.
std::vector<EngineRenderer*> g_live;
// One operation list per deleted renderer, in order of deletion. It lets a test read what a
// renderer was asked to do after the engine has destroyed it.
std::vector<std::vector<std::string>> g_deadOps;
// Operation names with the result each should return, applied to new renderers by the factory. A
// failing Init has to be arranged here, because the engine makes the renderer and calls its Init
// within one call, leaving a test no moment to use SetResult.
std::vector<std::pair<std::string, int>> g_presets;

class EngineRenderer : public RecordingRenderer {
public:
    EngineRenderer() { std::memset(&config, 0, sizeof(config)); }
    // The operations are saved here because they go away with the object. Removing the pointer
    // from g_live is also what lets the loop in TearDown come to an end.
    ~EngineRenderer() override {
        g_deadOps.push_back(Ops());
        g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
    }
    // The record is copied before the base call, so it is kept even when a preset makes Init fail,
    // and it stays readable after the caller's own record is gone.
    int Init(const RenderConfig* c) override {
        config = *c;
        return RecordingRenderer::Init(c);
    }
    RenderConfig config;
};

// Presets go in before the engine sees the renderer, so they already hold for its first call. The
// caller gets the raw pointer and is expected to delete it; g_live only observes.
GLESBase* MakeEngineRenderer() {
    auto* r = new EngineRenderer();
    for (const auto& preset : g_presets) r->SetResult(preset.first, preset.second);
    g_live.push_back(r);
    return r;
}

// Fills the fields with differing numbers so that a swapped or dropped field shows up in a
// comparison. The memset comes first, which leaves the unset entries such as nReserved[1] at zero
// and gives the later byte comparisons defined contents. Strides are width times bytes per pixel:
// the output is 12 wide at 4 bytes, hence 48.
EngineInitDesc MakeDesc(int format) {
    EngineInitDesc desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.nInputFormat = format;
    desc.nFilterId = 77;
    desc.nReserved[0] = 11;
    desc.nReserved[3] = 14;
    desc.stSrcY = {24, 18, 1, 24};
    desc.stTexY = {20, 16, 1, 20};
    desc.stTarget = {20, 16, 4, 80};
    desc.stReadBack = {10, 8, 4, 40};
    desc.stOutput = {12, 9, 4, 48};
    desc.bCreateBuffers = 1;
    desc.nTrailing = 5;
    return desc;
}

class FilterEngineTest : public ::testing::Test {
protected:
    // The globals outlive a single test, so presets and operation lists left by an earlier one are
    // cleared before the engine can ask for a renderer.
    void SetUp() override {
        g_presets.clear();
        g_deadOps.clear();
        SetRendererFactory(&MakeEngineRenderer);
        std::memset(&params, 0, sizeof(params));
        params.nStride = 24;
        params.nScanline = 18;
        params.nStride2 = 24;
        params.nFormatSelector = 3;
    }
    // The engine is freed while its renderer still exists. The loop then deletes what is left, for
    // instance after a test that stopped early; it has no erase of its own because the destructor
    // shortens g_live.
    void TearDown() override {
        engine.Free();
        SetRendererFactory(nullptr);
        while (!g_live.empty()) delete g_live.back();
    }

    // Gives null when the engine has no renderer, since a dynamic_cast of a null pointer is null.
    // Look it up again after another Init, because the old object is deleted by then.
    EngineRenderer* Renderer() { return dynamic_cast<EngineRenderer*>(engine.m_pRender); }

    // Sends one frame whose size agrees with the 24 by 18 in params, and returns the engine's
    // result unchanged. Only the mirror flag varies between calls.
    int Frame(uint8_t mirror = 0) {
        FrameInfo info{};
        info.nStride = 24;
        info.nScanline = 18;
        info.bMirror = mirror;
        ImageBuffer input = {planes, 24, 18, 0, {0, 0}};
        ImageBuffer output = {out.data(), 12, 9, 0, {0, 0}};
        return engine.ProcessImage(&input, &output, &info);
    }

    FilterEngine engine;
    FilterParams params;
    // Three planes of 8 bytes each, far smaller than the 24 by 18 frame that Frame describes. The
    // tests compare the pointer that reaches the renderer, not pixels; a renderer that read whole
    // planes would need larger arrays.
    uint8_t bytes[3][8] = {};
    void* planes[3] = {bytes[0], bytes[1], bytes[2]};
    // Room for the 12 by 9 output at 4 bytes per pixel, 432 bytes.
    std::vector<uint8_t> out = std::vector<uint8_t>(12 * 9 * 4, 0);
};

TEST_F(FilterEngineTest, ConstructorZeroesEverything) {
    EXPECT_EQ(nullptr, engine.m_pFilter);
    EXPECT_EQ(nullptr, engine.m_pRender);
    EXPECT_EQ(0, engine.m_bInit);
    EXPECT_EQ(0, engine.m_nLastError);
    // Looks at the raw bytes of the whole record, so a field added later is covered too, and so is
    // any padding.
    const auto* d = reinterpret_cast<const uint8_t*>(&engine.m_stInitDesc);
    EXPECT_TRUE(std::all_of(d, d + sizeof(EngineInitDesc), [](uint8_t b) { return b == 0; }));
    const auto* p = reinterpret_cast<const uint8_t*>(&engine.m_stParams);
    EXPECT_TRUE(std::all_of(p, p + sizeof(FilterParams), [](uint8_t b) { return b == 0; }));
}

TEST_F(FilterEngineTest, InitHandsTheRendererEveryFieldButTheFilterId) {
    const EngineInitDesc desc = MakeDesc(kFormatPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    EXPECT_EQ(1, engine.m_bInit);
    // An ASSERT leaves the test at once, which keeps the next line from dereferencing null.
    ASSERT_NE(nullptr, Renderer());
    const RenderConfig& c = Renderer()->config;
    EXPECT_EQ(kFormatPlanar, c.nInputFormat);
    EXPECT_EQ(11, c.nReserved[0]);
    // Entries 0 and 3 hold values and this one must stay zero, so a copy shifted by one entry
    // would be caught.
    EXPECT_EQ(0, c.nReserved[1]);
    EXPECT_EQ(14, c.nReserved[3]);
    EXPECT_EQ(0, std::memcmp(&desc.stSrcY, &c.stSrcY, sizeof(PlaneDesc)));
    EXPECT_EQ(0, std::memcmp(&desc.stTexY, &c.stTexY, sizeof(PlaneDesc)));
    EXPECT_EQ(0, std::memcmp(&desc.stTarget, &c.stTarget, sizeof(PlaneDesc)));
    EXPECT_EQ(0, std::memcmp(&desc.stReadBack, &c.stReadBack, sizeof(PlaneDesc)));
    EXPECT_EQ(0, std::memcmp(&desc.stOutput, &c.stOutput, sizeof(PlaneDesc)));
    EXPECT_EQ(1, c.bCreateBuffers);
    EXPECT_EQ(5, c.nTrailing);
}

// Init turns the renderer's code into its own, 1 into 2 and 2 into 3, while m_nLastError keeps the
// renderer's number. The failed renderer stays with the engine until Free, which deletes it
// without calling Release because m_bInit is still 0.
TEST_F(FilterEngineTest, InitFailureCodesAndTheFreeThatFollows) {
    const struct {
        int rendererCode;
        int engineCode;
    } cases[] = {{1, 2}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("renderer code " + std::to_string(c.rendererCode));
        g_presets = {{"Init", c.rendererCode}};
        g_deadOps.clear();
        // A separate engine per case, so that the second case does not begin with the renderer
        // left by the first.
        FilterEngine e;
        const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
        EXPECT_EQ(c.engineCode, e.Init(&desc));
        EXPECT_EQ(c.rendererCode, e.m_nLastError);
        EXPECT_EQ(0, e.m_bInit);
        ASSERT_NE(nullptr, e.m_pRender);  // kept until Free
        EXPECT_EQ(0, e.Free());
        EXPECT_EQ(nullptr, e.m_pRender);
        ASSERT_EQ(1u, g_deadOps.size());
        EXPECT_EQ(std::vector<std::string>{"Init"}, g_deadOps[0]);  // deleted without Release
    }
}

TEST_F(FilterEngineTest, InitAgainGivesBackTheOldRendererFirst) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    // An initialised renderer with a live filter: the filter is released,
    // then the renderer, then both are deleted.
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(0, engine.CreateRenderHandler(0, &params));
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_NE(nullptr, Renderer());
    EXPECT_EQ(std::vector<std::string>{"Init"}, Renderer()->Ops());  // a new renderer
    EXPECT_EQ(nullptr, engine.m_pFilter);
    EXPECT_EQ(1, engine.m_bInit);
    ASSERT_EQ(1u, g_deadOps.size());
    // The order matters: the filter gives back its program and textures through the renderer, so
    // this has to happen before the renderer's own Release.
    EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams",
                                        "DestroyProgram", "DestroyTempTex", "Release"}),
              g_deadOps[0]);
    EXPECT_EQ(1u, g_live.size());

    // A renderer whose Init failed is deleted without Release.
    g_presets = {{"Init", 1}};
    // This call first gives back the second renderer, which becomes entry 1 of g_deadOps. The
    // third renderer then fails, and the engine holds on to it.
    EXPECT_EQ(2, engine.Init(&desc));
    // Without this the next renderer would get the failing preset as well.
    g_presets.clear();
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(3u, g_deadOps.size());
    // Entry 2 is the renderer that failed, deleted when the last Init replaced it. Its list has no
    // Release.
    EXPECT_EQ(std::vector<std::string>{"Init"}, g_deadOps[2]);
    EXPECT_EQ(1u, g_live.size());
    EXPECT_EQ(1, engine.m_bInit);
}

TEST_F(FilterEngineTest, ProcessImageWithoutAFilterRendersNothing) {
    EXPECT_EQ(0, Frame());  // no renderer at all
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    EXPECT_EQ(0, Frame());
    // With no filter the engine returns before it touches the renderer, so even the mirror is left
    // alone.
    EXPECT_EQ(std::vector<std::string>{"Init"}, Renderer()->Ops());  // no SetMirror
}

TEST_F(FilterEngineTest, ProcessImageSetsTheMirrorAndRunsTheFilter) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(0, engine.CreateRenderHandler(0, &params));
    EXPECT_EQ(0, Frame(1));
    EXPECT_EQ(1.0f, Renderer()->m_fMirror);
    EXPECT_EQ(0, Frame(0));
    EXPECT_EQ(0.0f, Renderer()->m_fMirror);
    const std::vector<std::string> ops = Renderer()->Ops();
    // The mirror is set again for each frame, ahead of the draw, so a mirrored frame does not
    // affect the one after it.
    EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams", "SetMirror",
                                        "Render", "SetMirror", "Render"}),
              ops);
    const RecordingRenderer::Call& render = Renderer()->calls.back();
    EXPECT_EQ(static_cast<const void*>(planes), render.source);
    EXPECT_EQ(static_cast<void*>(out.data()), render.destination);

    // A filter's own result is passed through and kept.
    ImageBuffer input = {planes, 24, 18, 0, {0, 0}};
    FrameInfo info{};
    // A missing output buffer gives -1, while an output buffer whose data pointer is null gives
    // -2. Both come back from ProcessImage as they are, without the mapping that Init applies.
    EXPECT_EQ(-1, engine.ProcessImage(&input, nullptr, &info));
    EXPECT_EQ(-1, engine.m_nLastError);
    ImageBuffer output = {nullptr, 12, 9, 0, {0, 0}};
    EXPECT_EQ(-2, engine.ProcessImage(&input, &output, &info));
    EXPECT_EQ(-2, engine.m_nLastError);
}

TEST_F(FilterEngineTest, FailedFilterInitKeepsTheFilterWhichThenDrawsNothing) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    // Set after Init, so the renderer itself starts normally and only the filter's set-up fails.
    Renderer()->SetResult("CreateProgram", 1);
    LogCapture log;
    // The code changes at each level: the renderer returns 1, the filter's set-up reports 2, which
    // is kept in m_nLastError, and the engine returns 3.
    EXPECT_EQ(3, engine.CreateRenderHandler(0, &params));
    EXPECT_EQ(2, engine.m_nLastError);
    ASSERT_NE(nullptr, engine.m_pFilter);
    EXPECT_TRUE(log.Contains("quorix, FilterEngine failed to initation, error = 2", kLogError));
    EXPECT_EQ(0, Renderer()->CountOps("SetProgramParams"));  // stopped before the set-up

    // The filter object still exists, so the engine sets the mirror and calls it; the filter then
    // refuses with -3 before any Render.
    EXPECT_EQ(-3, Frame());
    EXPECT_EQ(-3, engine.m_nLastError);
    EXPECT_EQ(1, Renderer()->CountOps("SetMirror"));
    EXPECT_EQ(0, Renderer()->CountOps("Render"));
}

TEST_F(FilterEngineTest, CreateRenderHandlerWithTheSameIdMakesTheFilterAnew) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(0, engine.CreateRenderHandler(38, &params));
    ASSERT_EQ(0, engine.CreateRenderHandler(38, &params));
    // Asking for the same id is no shortcut. The old filter's two Destroy calls stand between the
    // two set-ups, so its resources are gone before the new ones are made.
    EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams",
                                        "DestroyProgram", "DestroyTempTex", "CreateProgram", "CreateTempTex",
                                        "SetProgramParams"}),
              Renderer()->Ops());
    auto* filter = dynamic_cast<BaseFilter*>(engine.m_pFilter);
    ASSERT_NE(nullptr, filter);
    EXPECT_TRUE(filter->m_vecImages.empty());  // the engine hands over no images
    EXPECT_EQ(engine.m_pRender, filter->m_pRender);
}

TEST_F(FilterEngineTest, FailedReleaseKeepsTheOldFilter) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(0, engine.CreateRenderHandler(0, &params));
    IFilter* kept = engine.m_pFilter;
    // The renderer's 1 becomes the filter's 2 in m_nLastError, and the engine returns 1 for a
    // filter that could not be released.
    Renderer()->SetResult("DestroyTempTex", 1);
    LogCapture log;

    // The old filter is released before a new one is made, so this failure means that no filter
    // for id 5 is built and the old pointer stays valid.
    EXPECT_EQ(1, engine.CreateRenderHandler(5, &params));
    EXPECT_EQ(kept, engine.m_pFilter);
    EXPECT_EQ(2, engine.m_nLastError);
    EXPECT_EQ(1, engine.DestroyRenderHandler());
    EXPECT_EQ(kept, engine.m_pFilter);
    EXPECT_EQ(1, engine.Free());
    EXPECT_EQ(kept, engine.m_pFilter);
    EXPECT_NE(nullptr, engine.m_pRender);
    // Three calls failed, in CreateRenderHandler, DestroyRenderHandler and Free, and each logged
    // both messages once.
    EXPECT_EQ(3, log.Count("quorix, FilterEngine faild to free, error = 2", kLogError));
    EXPECT_EQ(3, log.Count("quorix, DestroyTempTex is failed.", kLogError));

    Renderer()->SetResult("DestroyTempTex", 0);
    // The failed attempts left the filter in place, so the release can simply be tried again once
    // the renderer cooperates.
    EXPECT_EQ(0, engine.DestroyRenderHandler());
    EXPECT_EQ(nullptr, engine.m_pFilter);
    EXPECT_EQ(0, engine.DestroyRenderHandler());  // nothing to release
}

TEST_F(FilterEngineTest, FailedRendererReleaseKeepsTheRenderer) {
    const EngineInitDesc desc = MakeDesc(kFormatSemiPlanar);
    ASSERT_EQ(0, engine.Init(&desc));
    ASSERT_EQ(0, engine.CreateRenderHandler(0, &params));
    Renderer()->SetResult("Release", 2);
    LogCapture log;
    // Free reports 2 when the renderer's Release fails, as against 1 when the filter's release
    // fails.
    EXPECT_EQ(2, engine.Free());
    EXPECT_EQ(nullptr, engine.m_pFilter);  // the filter went first
    EXPECT_NE(nullptr, engine.m_pRender);
    // Still marked as initialised, which is why the next Free calls Release again instead of only
    // deleting the renderer.
    EXPECT_EQ(1, engine.m_bInit);
    EXPECT_EQ(2, engine.m_nLastError);
    EXPECT_TRUE(log.Contains("quorix, FilterEngine faild to free, error = 2", kLogError));

    Renderer()->SetResult("Release", 0);
    EXPECT_EQ(0, engine.Free());
    EXPECT_EQ(nullptr, engine.m_pRender);
    EXPECT_EQ(0, engine.m_bInit);
    EXPECT_EQ(0, engine.Free());  // empty: nothing to do
}

TEST_F(FilterEngineTest, CreateRenderHandlerWithoutARendererIsRefused) {
    LogCapture log;
    EXPECT_EQ(2, engine.CreateRenderHandler(0, &params));
    EXPECT_EQ(nullptr, engine.m_pFilter);
    // The refusal shows only in the return value and the log; the last error is left as it was.
    EXPECT_EQ(0, engine.m_nLastError);
    EXPECT_TRUE(log.Contains("quorix, FilterEngine faild to creatation.", kLogError));
}

// ------------------------------------------------------------ factory

TEST(FilterFactoryTest, IdsWithoutAClassGiveThePassThroughFilter) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    // Covers negative ids, 108, which lies just past the range 0 to 107 walked by the last test,
    // and ids inside that range that have no class of their own.
    for (int id : {-1, 0, 38, 49, 58, 99, 108, 1000, -1000}) {
        SCOPED_TRACE("id " + std::to_string(id));
        IFilter* filter = CreateFilter(id, &renderer);
        ASSERT_NE(nullptr, filter);
        EXPECT_NE(nullptr, dynamic_cast<NoneFilter*>(filter));
        delete filter;
    }
}

TEST(FilterFactoryTest, IdsOfOneClassGiveTheSameClass) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    LogCapture quiet;
    const int pairs[][2] = {{32, 50}, {5, 82},  {7, 57},  {8, 64},  {13, 80}, {15, 74}, {17, 83}, {20, 91},
                            {21, 90}, {23, 95}, {29, 85}, {31, 76}, {33, 54}, {34, 71}, {35, 70}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE("ids " + std::to_string(pair[0]) + " and " + std::to_string(pair[1]));
        IFilter* a = CreateFilter(pair[0], &renderer);
        IFilter* b = CreateFilter(pair[1], &renderer);
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        // typeid on the dereferenced pointers gives the class of the object itself, not IFilter,
        // so this compares what the factory really built.
        EXPECT_EQ(typeid(*a), typeid(*b));
        delete a;
        delete b;
    }
}

TEST(FilterFactoryTest, EveryIdGivesAFilterOnTheGivenRenderer) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 16, 16);
    LogCapture quiet;
    for (int id = 0; id <= 107; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        IFilter* filter = CreateFilter(id, &renderer);
        ASSERT_NE(nullptr, filter);
        // The cast shows that the filter derives from BaseFilter, and it is needed to reach
        // m_pRender, which is compared by address with the renderer handed in.
        auto* base = dynamic_cast<BaseFilter*>(filter);
        ASSERT_NE(nullptr, base);
        EXPECT_EQ(&renderer, base->m_pRender);
        delete filter;
    }
}

}  // namespace
