// Allocation failures inside the library never leave its interface as
// exceptions: each is reported as the failing step's code.
//
// This file replaces the global allocation functions of the test program
// with ones that can be told to fail the next allocation(s).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "IPhoto.h"
#include "engine/FilterEngine.h"
#include "filter/NoneFilter.h"
#include "photo/AlgPhoto.h"
#include "TestSupport.h"

namespace {

// Number of allocations still to let through before failing, or -1 (off).
std::atomic<int> g_allowBeforeFailure{-1};
// Number of allocations to fail once failing starts.
std::atomic<int> g_failuresLeft{0};
std::atomic<int> g_failed{0};

bool ShouldFail() {
    int allow = g_allowBeforeFailure.load();
    if (allow < 0) return false;
    if (allow > 0) {
        g_allowBeforeFailure.store(allow - 1);
        return false;
    }
    if (g_failuresLeft.load() <= 0) {
        g_allowBeforeFailure.store(-1);
        return false;
    }
    if (--g_failuresLeft == 0) g_allowBeforeFailure.store(-1);
    ++g_failed;
    return true;
}

// Fails allocation number `after` (0 = the next one), `count` times in a row.
void FailAllocations(int after, int count = 1) {
    g_failed = 0;
    g_failuresLeft = count;
    g_allowBeforeFailure = after;
}

void StopFailing() { g_allowBeforeFailure = -1; }

void* Allocate(std::size_t size) {
    if (ShouldFail()) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) {
    void* p = Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

GLESBase* MakeRecordingRenderer() { return new RecordingRenderer(); }

class AllocationFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, AlgPhoto::m_nInstanceCount);
        SetRendererFactory(&MakeRecordingRenderer);
    }
    void TearDown() override {
        StopFailing();
        SetRendererFactory(nullptr);
    }
};

TEST_F(AllocationFailureTest, FilterConstructionFailureIsACreationFailure) {
    // The first allocation is the filter object; the later ones are made by
    // its constructor (its program list).
    for (int after : {0, 1}) {
        SCOPED_TRACE("allocation " + std::to_string(after));
        FilterEngine engine;
        EngineInitDesc desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.nInputFormat = kFormatSemiPlanar;
        desc.stTexY = {8, 8, 1, 8};
        desc.stTarget = {8, 8, 4, 32};
        desc.bCreateBuffers = 1;
        ASSERT_EQ(0, engine.Init(&desc));
        FilterParams params;
        std::memset(&params, 0, sizeof(params));

        int result = -100;
        LogCapture log;  // records only after the failure
        FailAllocations(after);
        EXPECT_NO_THROW(result = engine.CreateRenderHandler(0, &params));
        StopFailing();
        EXPECT_EQ(1, g_failed.load());
        EXPECT_EQ(2, result);
        EXPECT_TRUE(log.Contains("quorix, FilterEngine faild to creatation.", 6));
        EXPECT_EQ(nullptr, engine.m_pFilter);
        auto* renderer = dynamic_cast<RecordingRenderer*>(engine.m_pRender);
        ASSERT_NE(nullptr, renderer);
        EXPECT_EQ(0, renderer->CountOps("CreateProgram"));

        // The engine is still usable.
        EXPECT_EQ(0, engine.CreateRenderHandler(0, &params));
        EXPECT_NE(nullptr, dynamic_cast<NoneFilter*>(engine.m_pFilter));
        EXPECT_EQ(0, engine.Free());
    }
}

TEST_F(AllocationFailureTest, RendererAllocationFailureIsAnInitFailure) {
    FilterEngine engine;
    EngineInitDesc desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.nInputFormat = kFormatSemiPlanar;
    int result = -100;
    FailAllocations(0);
    EXPECT_NO_THROW(result = engine.Init(&desc));
    StopFailing();
    EXPECT_EQ(2, result);
    EXPECT_EQ(nullptr, engine.m_pRender);
    EXPECT_EQ(0, engine.m_bInit);
}

TEST_F(AllocationFailureTest, SetupFailureKeepsTheFilterWhichThenDrawsNothing) {
    RecordingRenderer renderer;
    renderer.Configure(kFormatSemiPlanar, 4, 4);
    NoneFilter filter(&renderer);
    ASSERT_EQ(0, filter.Init());
    FilterSetup setup;
    std::memset(&setup.stParams, 0, sizeof(setup.stParams));
    int result = -100;
    FailAllocations(0);
    EXPECT_NO_THROW(result = filter.SetupPasses(&setup));
    StopFailing();
    EXPECT_EQ(2, result);
    EXPECT_EQ(0, renderer.CountOps("SetProgramParams"));

    uint8_t y[4], uv[4], out[64];
    void* planes[3] = {y, nullptr, uv};
    ImageBuffer input = {planes, 4, 4, 0, {0, 0}};
    ImageBuffer output = {out, 4, 4, 0, {0, 0}};
    FrameInfo info{};
    EXPECT_EQ(-3, filter.Process(&input, &output, &info));
    EXPECT_EQ(0, renderer.CountOps("Render"));
}

TEST_F(AllocationFailureTest, CreateInstanceWithoutMemoryMakesNoInstance) {
    IPhoto* photo = reinterpret_cast<IPhoto*>(0x42);
    int result = -100;
    FailAllocations(0);
    EXPECT_NO_THROW(result = CreateInstance(&photo));
    StopFailing();
    EXPECT_NE(0, result);
    EXPECT_EQ(reinterpret_cast<IPhoto*>(0x42), photo);
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(nullptr, AlgPhoto::m_pInstance);
}

// Each photo operation with an allocation failing at its first allocation
// (the slot's map entry, or the filter for a frame with a new id): the step's
// failure code, and the mutex is free again afterwards.
TEST_F(AllocationFailureTest, PhotoOperationsReportTheFailingStep) {
    int w[2] = {8, 8}, h[2] = {8, 8}, s[2] = {8, 16}, c[2] = {8, 16}, ow[2] = {8, 8}, oh[2] = {8, 8};
    int ids[2] = {0, 0};
    uint8_t bytes[3][64] = {};
    void* planes[3] = {bytes[0], bytes[1], bytes[2]};
    std::vector<uint8_t> out(8 * 8 * 4);
    FrameInfo info{};
    info.nStride = 8;
    info.nScanline = 8;

    IPhoto* photo = nullptr;
    ASSERT_EQ(0, CreateInstance(&photo));
    auto* alg = dynamic_cast<AlgPhoto*>(photo);
    ASSERT_NE(nullptr, alg);
    int result = -100;

    FailAllocations(0);
    EXPECT_NO_THROW(result = photo->Init(nullptr, w, h, s, c, ow, oh, nullptr, nullptr, 3));
    StopFailing();
    EXPECT_EQ(1, result);
    EXPECT_TRUE(alg->m_mapEngine.empty());

    FailAllocations(0);
    EXPECT_NO_THROW(result = photo->Update(0, ids, w, h, s, c, ow, oh));
    StopFailing();
    EXPECT_EQ(1, result);

    FailAllocations(0);
    EXPECT_NO_THROW(result = photo->Update(1, ids, w, h, s, c, ow, oh));
    StopFailing();
    EXPECT_EQ(1, result);

    FailAllocations(0);
    EXPECT_NO_THROW(result = photo->ProcessImage(0, planes, out.data(), &info));
    StopFailing();
    EXPECT_EQ(1, result);

    // Everything works once memory is back (the mutex was released).
    ASSERT_EQ(0, photo->Init(nullptr, w, h, s, c, ow, oh, nullptr, nullptr, 3));
    FailAllocations(0);
    EXPECT_NO_THROW(result = photo->ProcessImage(38, planes, out.data(), &info));
    StopFailing();
    EXPECT_EQ(2, result);  // the new filter could not be made
    EXPECT_EQ(nullptr, alg->m_mapEngine.at(0).m_pFilter);
    EXPECT_EQ(0, photo->Update(0, ids, w, h, s, c, ow, oh));
    EXPECT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
    EXPECT_EQ(0, photo->Free());
    EXPECT_EQ(0, DestroyInstance(photo));
}

}  // namespace
