// The photo instance and the exported entry points, driven with recording
// renderers (no GL): slot records, slot choice, filter switching, resizing,
// release paths and the log of each operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "IPhoto.h"
#include "engine/FilterEngine.h"
#include "filter/NoneFilter.h"
#include "photo/AlgPhoto.h"
#include "platform/Log.h"
#include "TestSupport.h"

namespace {

// A recording renderer whose life the tests can follow: the engines create
// them through the renderer factory and delete them on Free.
class TrackedRenderer;

// The members are static because the factory handed to SetRendererFactory is a plain function
// without arguments and cannot carry a tracker object. The state is therefore shared by the whole
// test program and has to be emptied by Reset between tests.
struct Tracker {
    static std::vector<TrackedRenderer*> live;            // in creation order
    // The key is the creation index and not the address, since a deleted renderer's address may be
    // handed out again by the allocator.
    static std::map<int, std::vector<std::string>> dead;  // creation index -> ops at deletion
    // The entries apply to renderers made after they are set. A renderer that already exists needs
    // SetResult on itself.
    static std::vector<std::pair<std::string, int>> presets;  // results given to each new renderer
    static int created;

    static GLESBase* Make();
    static void Reset();
};

class TrackedRenderer : public RecordingRenderer {
public:
    // The config is zeroed so that a renderer whose Init was not called shows zeros in lastConfig
    // instead of leftover memory.
    explicit TrackedRenderer(int index) : m_nIndex(index) { std::memset(&lastConfig, 0, sizeof(lastConfig)); }
    // This runs before the base destructor, so Ops() can still be read here. Taking the pointer
    // out of live keeps that list free of deleted renderers, and Tracker::Reset relies on it to
    // finish its loop.
    ~TrackedRenderer() override {
        Tracker::dead[m_nIndex] = Ops();
        Tracker::live.erase(std::remove(Tracker::live.begin(), Tracker::live.end(), this), Tracker::live.end());
    }
    // The config is copied before the base class answers, so lastConfig shows what the engine
    // asked for even when a preset makes Init fail. The pointer must not be null.
    int Init(const RenderConfig* config) override {
        lastConfig = *config;
        return RecordingRenderer::Init(config);
    }
    int Index() const { return m_nIndex; }

    RenderConfig lastConfig;

private:
    int m_nIndex;
};

std::vector<TrackedRenderer*> Tracker::live;
std::map<int, std::vector<std::string>> Tracker::dead;
std::vector<std::pair<std::string, int>> Tracker::presets;
int Tracker::created = 0;

// The index is taken before the counter moves on, so the first renderer is 0. A photo's Init makes
// renderers 0 and 1 for slots 0 and 1, and a later resize continues with 2. The presets are
// applied before the engine gets the renderer, which is what lets its very first call, Init, fail.
GLESBase* Tracker::Make() {
    auto* renderer = new TrackedRenderer(created++);
    for (const auto& preset : presets) {
        renderer->SetResult(preset.first, preset.second);
    }
    live.push_back(renderer);
    return renderer;
}

// Reset deletes renderers even if an engine still points at them, so the photo instance has to be
// freed first.
void Tracker::Reset() {
    // The loop ends because each delete shortens live through the renderer's destructor. That
    // destructor also writes to dead, which is why dead is cleared after the loop and not before
    // it.
    while (!live.empty()) {
        delete live.back();
    }
    dead.clear();
    presets.clear();
    created = 0;
}

bool Has(const std::vector<std::string>& ops, const std::string& op) {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

// Records what the engine hands to a filter; installed in place of the
// factory's filter.
struct ProbeLog {
    int processCalls = 0;
    // The two buffers are copied by value, so a test can look at them after ProcessImage has
    // returned. The frame info is kept as a pointer because the test checks that the caller's own
    // object was passed through.
    ImageBuffer input{};
    ImageBuffer output{};
    const FrameInfo* info = nullptr;
};

// The filter reports success without calling a renderer, so a test sees exactly what the engine
// passes on. Its results go to a ProbeLog owned by the test, not to the filter, which the engine
// may delete.
class ProbeFilter : public IFilter {
public:
    explicit ProbeFilter(ProbeLog* log) : m_pLog(log) {}
    int Init() override { return 0; }
    int SetupPasses(const FilterSetup*) override { return 0; }
    int Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) override {
        ++m_pLog->processCalls;
        m_pLog->input = *input;
        m_pLog->output = *output;
        m_pLog->info = info;
        return 0;
    }
    // Release must leave m_pLog alone: the log is a local of the test body, while the fixture's
    // TearDown frees the engines after that body has ended.
    int Release() override { return 0; }

private:
    ProbeLog* m_pLog;
};

// Slot sizes used by most tests: the strides and scanlines differ from the
// picture sizes so that each field can be told apart.
struct SlotSizes {
    // The index is the slot. Slot 0 is a 60 x 44 picture held in 64 x 48 storage with a 30 x 22
    // output. The arrays are passed whole to Init and Update, which take one pointer per kind of
    // size.
    int width[2] = {60, 30};
    int height[2] = {44, 20};
    int stride[2] = {64, 32};
    int scanline[2] = {48, 24};
    int outWidth[2] = {30, 16};
    int outHeight[2] = {22, 10};
};

// The fixture allows for the single live AlgPhoto and the shared Tracker: SetUp starts from an
// empty state and TearDown frees whatever instance is still registered. Tests reach into the
// instance's engine map and last error directly.
class PhotoInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A leaked instance would make CreateInstance return 0 without giving out a pointer, so
        // the test would go wrong far from the cause. A fatal failure here keeps the test body
        // from running.
        ASSERT_EQ(0, AlgPhoto::m_nInstanceCount) << "an instance leaked from an earlier test";
        Tracker::Reset();
        SetRendererFactory(&Tracker::Make);
    }

    // The instance is taken from the static pointer, so it is cleaned up even when a test stopped
    // at a failed ASSERT. It has to go before Tracker::Reset, because its engines still use the
    // renderers that Reset would delete.
    void TearDown() override {
        if (AlgPhoto::m_pInstance != nullptr) {
            AlgPhoto::m_pInstance->Free();
            DestroyInstance(AlgPhoto::m_pInstance);
        }
        SetRendererFactory(nullptr);
        Tracker::Reset();
    }

    // If an instance is already live, CreateInstance leaves photo null; the check then fails and
    // the caller gets null. A test that makes several photos must therefore destroy one before
    // creating the next.
    AlgPhoto* Create() {
        IPhoto* photo = nullptr;
        EXPECT_EQ(0, CreateInstance(&photo));
        EXPECT_NE(nullptr, photo);
        return dynamic_cast<AlgPhoto*>(photo);
    }

    // The arrays are read when this is called, so a test that wants other sizes changes the sizes
    // member first. The default selector 3 leads to input format 4.
    int InitPhoto(AlgPhoto* photo, int selector = 3) {
        return photo->Init(nullptr, sizes.width, sizes.height, sizes.stride, sizes.scanline, sizes.outWidth,
                           sizes.outHeight, nullptr, nullptr, selector);
    }

    // Mode 0 sets the filters of both slots and keeps the renderers. It creates a filter for id 0
    // as well, which ProcessImage with id 0 after a bare Init does not do, so many tests call this
    // before drawing.
    int Select(AlgPhoto* photo, int id0, int id1) {
        int ids[2] = {id0, id1};
        return photo->Update(0, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline, sizes.outWidth,
                             sizes.outHeight);
    }

    // The at() call throws for a slot that is not in the map, where operator[] would quietly add
    // one and spoil the checks on the map's size. The cast gives null for a renderer that is not a
    // TrackedRenderer.
    static TrackedRenderer* RendererOf(AlgPhoto* photo, int slot) {
        return dynamic_cast<TrackedRenderer*>(photo->m_mapEngine.at(slot).m_pRender);
    }

    // Stride and scanline are the key by which ProcessImage finds a slot, so this frame belongs to
    // the given slot as long as the slot was set up from the same sizes. The other fields stay
    // zero, so there is no mirroring.
    FrameInfo InfoFor(int slot) const {
        FrameInfo info{};
        info.nStride = sizes.stride[slot];
        info.nScanline = sizes.scanline[slot];
        return info;
    }

    SlotSizes sizes;
    uint8_t planeBytes[3][16] = {};
    // The frame passed to ProcessImage is the address of this pointer array and not of the bytes.
    // Tests compare that address to show that it arrives unchanged.
    void* planes[3] = {planeBytes[0], planeBytes[1], planeBytes[2]};
    // These 16384 bytes are more than the largest output here, 30 x 22 x 4 = 2640. The fill value
    // lets a test show that nothing was written.
    std::vector<uint8_t> out = std::vector<uint8_t>(64 * 64 * 4, 0xCD);
};

// ------------------------------------------------------------ entry points

TEST_F(PhotoInstanceTest, SecondCreateInstanceLeavesThePointerAlone) {
    IPhoto* first = nullptr;
    ASSERT_EQ(0, CreateInstance(&first));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(first, AlgPhoto::m_pInstance);

    // The made-up address is compared but not dereferenced. With a null start value the test could
    // not tell a pointer left alone from one set to null. The refused second creation still
    // returns 0, so a caller cannot detect it by the result.
    IPhoto* sentinel = reinterpret_cast<IPhoto*>(0x1234);
    IPhoto* second = sentinel;
    EXPECT_EQ(0, CreateInstance(&second));
    EXPECT_EQ(sentinel, second);
    EXPECT_EQ(first, AlgPhoto::m_pInstance);
    EXPECT_EQ(1, AlgPhoto::m_nInstanceCount);

    EXPECT_EQ(0, DestroyInstance(first));
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(nullptr, AlgPhoto::m_pInstance);
}

// An IPhoto that is not the live instance; it notes its deletion.
class StrangerPhoto : public IPhoto {
public:
    // The flag lives outside the object because it has to be read after a possible deletion, so it
    // must outlive the stranger.
    explicit StrangerPhoto(bool* deleted) : m_pDeleted(deleted) {}
    ~StrangerPhoto() override { *m_pDeleted = true; }
    int Init(void*, int*, int*, int*, int*, int*, int*, void*, void*, int) override { return 0; }
    int Update(int, int*, int*, int*, int*, int*, int*, int*) override { return 0; }
    int ProcessImage(int, void*, void*, const FrameInfo*) override { return 0; }
    int Free() override { return 0; }

private:
    bool* m_pDeleted;
};

// DestroyInstance resets the count and the static pointer whatever it is given, but deletes
// nothing when the pointer is not the live instance. The live object then has no owner but the
// test, which must delete it itself.
TEST_F(PhotoInstanceTest, DestroyInstanceOfAStrangerDeletesNothingButClearsTheStatics) {
    IPhoto* live = nullptr;
    ASSERT_EQ(0, CreateInstance(&live));
    bool strangerDeleted = false;
    auto* stranger = new StrangerPhoto(&strangerDeleted);

    EXPECT_EQ(0, DestroyInstance(stranger));
    EXPECT_FALSE(strangerDeleted);
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(nullptr, AlgPhoto::m_pInstance);

    // The statics are clear, so a second instance can be made.
    IPhoto* second = nullptr;
    EXPECT_EQ(0, CreateInstance(&second));
    ASSERT_NE(nullptr, second);
    // The first instance is still allocated at this point, so a different address proves that a
    // new object was made.
    EXPECT_NE(live, second);
    EXPECT_EQ(second, AlgPhoto::m_pInstance);
    EXPECT_EQ(1, AlgPhoto::m_nInstanceCount);

    // Null behaves like a stranger: the statics are cleared while the second instance stays
    // allocated.
    EXPECT_EQ(0, DestroyInstance(nullptr));
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(nullptr, AlgPhoto::m_pInstance);

    // TearDown finds no registered instance any more, so without these three deletes the objects
    // would leak.
    delete stranger;
    delete second;
    delete live;  // its destructor clears the statics once more
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
}

TEST_F(PhotoInstanceTest, CreateInstanceWithoutAnOutPointerMakesNoInstance) {
    EXPECT_NE(0, CreateInstance(nullptr));
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    EXPECT_EQ(nullptr, AlgPhoto::m_pInstance);
}

// ------------------------------------------------------------ Init

// Whether two plane descriptions are the same, field by field.
bool SamePlane(const PlaneDesc& a, const PlaneDesc& b) {
    return a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.nBytesPerPixel == b.nBytesPerPixel &&
           a.nStride == b.nStride;
}

// A slot record holds five planes built from six sizes. Init must write both records and hand the
// same values to the renderers, but leave the filters to a later Update or ProcessImage.
TEST_F(PhotoInstanceTest, InitWritesTheSlotRecordsAndCreatesNoFilter) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo, 2));
    ASSERT_EQ(2u, photo->m_mapEngine.size());
    EXPECT_EQ(0, photo->m_nLastError);

    // The first two planes have one byte per pixel: srcY is stride x scanline and texY is the
    // picture size. The other three have four bytes per pixel, so slot 0 gets a target stride of
    // 60 * 4 = 240 and an output stride of 30 * 4 = 120.
    struct Expected {
        PlaneDesc srcY, texY, target, readBack, output;
    };
    const Expected expected[2] = {
        {{64, 48, 1, 64}, {60, 44, 1, 60}, {60, 44, 4, 240}, {30, 22, 4, 120}, {30, 22, 4, 120}},
        {{32, 24, 1, 32}, {30, 20, 1, 30}, {30, 20, 4, 120}, {16, 10, 4, 64}, {16, 10, 4, 64}},
    };
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const FilterEngine& engine = photo->m_mapEngine.at(slot);
        const EngineInitDesc& d = engine.m_stInitDesc;
        EXPECT_EQ(kFormatPlanar, d.nInputFormat);
        // Zero here means that no filter has been chosen yet, although 0 is also an id that Update
        // accepts.
        EXPECT_EQ(0, d.nFilterId);
        for (int w : d.nReserved) EXPECT_EQ(0, w);
        EXPECT_TRUE(SamePlane(expected[slot].srcY, d.stSrcY));
        EXPECT_TRUE(SamePlane(expected[slot].texY, d.stTexY));
        EXPECT_TRUE(SamePlane(expected[slot].target, d.stTarget));
        EXPECT_TRUE(SamePlane(expected[slot].readBack, d.stReadBack));
        EXPECT_TRUE(SamePlane(expected[slot].output, d.stOutput));
        EXPECT_EQ(1, d.bCreateBuffers);
        EXPECT_EQ(0, d.nTrailing);

        const FilterParams& p = engine.m_stParams;
        EXPECT_EQ(0, p.nWord0);
        EXPECT_EQ(sizes.stride[slot], p.nStride);
        EXPECT_EQ(sizes.scanline[slot], p.nScanline);
        EXPECT_EQ(sizes.stride[slot], p.nStride2);
        // The parameters keep the selector as the caller gave it, while the record above holds the
        // format derived from it.
        EXPECT_EQ(2, p.nFormatSelector);
        for (int w : p.nReserved) EXPECT_EQ(0, w);
        EXPECT_EQ(0, p.bFlag0);
        EXPECT_EQ(0, p.bFlag1);
        EXPECT_EQ(0, p.nLast);

        // The renderer received the same record, without the filter id.
        TrackedRenderer* r = RendererOf(photo, slot);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(1, engine.m_bInit);
        EXPECT_EQ(nullptr, engine.m_pFilter);
        const RenderConfig& c = r->lastConfig;
        EXPECT_EQ(kFormatPlanar, c.nInputFormat);
        EXPECT_TRUE(SamePlane(expected[slot].srcY, c.stSrcY));
        EXPECT_TRUE(SamePlane(expected[slot].texY, c.stTexY));
        EXPECT_TRUE(SamePlane(expected[slot].target, c.stTarget));
        EXPECT_TRUE(SamePlane(expected[slot].readBack, c.stReadBack));
        EXPECT_TRUE(SamePlane(expected[slot].output, c.stOutput));
        EXPECT_EQ(1, c.bCreateBuffers);
        // Comparing the whole list also proves that no filter work, such as CreateProgram, reached
        // the renderer.
        EXPECT_EQ(std::vector<std::string>{"Init"}, r->Ops());
    }
}

// Selectors 1 to 4 give formats 5, 6, 4 and 7. The values outside that range, including 0 and -1,
// fall back to format 4, the same as selector 3, and are not treated as errors.
TEST_F(PhotoInstanceTest, FormatSelectorPicksTheInputFormat) {
    const struct {
        int selector;
        int format;
    } cases[] = {{1, 5}, {2, 6}, {3, 4}, {4, 7}, {0, 4}, {9, 4}, {5, 4}, {-1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector));
        AlgPhoto* photo = Create();
        ASSERT_EQ(0, InitPhoto(photo, c.selector));
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(c.format, photo->m_mapEngine.at(slot).m_stInitDesc.nInputFormat);
            EXPECT_EQ(c.format, RendererOf(photo, slot)->lastConfig.nInputFormat);
            EXPECT_EQ(c.selector, photo->m_mapEngine.at(slot).m_stParams.nFormatSelector);
        }
        // The photo has to be destroyed in each round, or the next Create would get no instance.
        EXPECT_EQ(0, photo->Free());
        DestroyInstance(photo);
    }
}

TEST_F(PhotoInstanceTest, InitFailureOfSlotZeroLeavesSlotOneUntouched) {
    // The preset must be in place before InitPhoto, because the renderers are made inside it and
    // their Init is called there.
    Tracker::presets = {{"Init", 1}};
    AlgPhoto* photo = Create();
    LogCapture log;
    // Three levels report the one failure with their own codes: the renderer returns 1, the engine
    // turns that into 2, which is kept in m_nLastError, and the photo's Init returns 1. The entry
    // for slot 0 stays in the map but is not marked as initialized.
    EXPECT_EQ(1, InitPhoto(photo));
    EXPECT_EQ(2, photo->m_nLastError);  // the engine's code: renderer code 1 + 1
    EXPECT_EQ(1u, photo->m_mapEngine.count(0));
    EXPECT_EQ(0u, photo->m_mapEngine.count(1));
    EXPECT_EQ(1, Tracker::created);
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine init failed, error = 2,", kLogError));
    EXPECT_FALSE(log.Contains("quorix, AlgPhoto Init end"));
    EXPECT_EQ(0, photo->m_mapEngine.at(0).m_bInit);
}

TEST_F(PhotoInstanceTest, SecondInitReleasesTheOldRenderersAndFilters) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    // Filters are created in both slots first, so that the second Init has something to release
    // besides the renderers.
    ASSERT_EQ(0, Select(photo, 38, 99));
    ASSERT_EQ(2, Tracker::created);

    ASSERT_EQ(0, InitPhoto(photo));
    EXPECT_EQ(4, Tracker::created);
    // Both first renderers were released (their filter first) and deleted.
    ASSERT_EQ(2u, Tracker::dead.size());
    for (int index = 0; index < 2; ++index) {
        const std::vector<std::string>& ops = Tracker::dead.at(index);
        ASSERT_TRUE(Has(ops, "DestroyProgram"));
        ASSERT_TRUE(Has(ops, "Release"));
        // The filter's program must go before the renderer that owns the GL state is released. The
        // asserts above make sure that both names are in the list, so neither position is the end
        // iterator.
        EXPECT_LT(std::find(ops.begin(), ops.end(), "DestroyProgram") - ops.begin(),
                  std::find(ops.begin(), ops.end(), "Release") - ops.begin());
    }
    for (int slot = 0; slot < 2; ++slot) {
        const FilterEngine& engine = photo->m_mapEngine.at(slot);
        EXPECT_EQ(nullptr, engine.m_pFilter);
        EXPECT_EQ(0, engine.m_stInitDesc.nFilterId);
        EXPECT_EQ(1, engine.m_bInit);
        ASSERT_NE(nullptr, RendererOf(photo, slot));
        // Renderers 0 and 1 belonged to the first Init, so the slots now hold 2 and 3.
        EXPECT_EQ(2 + slot, RendererOf(photo, slot)->Index());
    }
    // The new renderers work.
    FrameInfo info = InfoFor(0);
    // The second Init put the recorded id back to 0, so id 38 counts as a change and creates the
    // filter before the frame is drawn.
    EXPECT_EQ(0, photo->ProcessImage(38, planes, out.data(), &info));
    EXPECT_EQ(1, RendererOf(photo, 0)->CountOps("Render"));
}

// ------------------------------------------------------------ ProcessImage

TEST_F(PhotoInstanceTest, FilterIdZeroRightAfterInitRendersNothing) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    FrameInfo info = InfoFor(0);
    // The record already holds id 0, so ProcessImage sees no change of filter and creates none. A
    // slot without a filter is skipped and the call still returns 0.
    EXPECT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
    TrackedRenderer* r = RendererOf(photo, 0);
    EXPECT_EQ(std::vector<std::string>{"Init"}, r->Ops());  // no filter, no SetMirror, no Render
    EXPECT_EQ(nullptr, photo->m_mapEngine.at(0).m_pFilter);

    // Any other id creates the filter first and renders.
    EXPECT_EQ(0, photo->ProcessImage(38, planes, out.data(), &info));
    EXPECT_NE(nullptr, dynamic_cast<NoneFilter*>(photo->m_mapEngine.at(0).m_pFilter));
    // The filter is set up completely before the mirror setting and the drawing. A call moved or
    // added in that sequence shows up here.
    EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams",
                                        "SetMirror", "Render"}),
              r->Ops());
    EXPECT_EQ(38, photo->m_mapEngine.at(0).m_stInitDesc.nFilterId);
}

// The key is the pair stride and scanline of the slot's record, and both must match. The counts in
// the table are running totals: the first case draws once in slot 1, the second once in slot 0,
// and the other three must add nothing.
TEST_F(PhotoInstanceTest, SlotIsChosenByStrideAndScanline) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    // The filters must exist first; otherwise a frame with id 0 would draw nothing in a matching
    // slot either.
    ASSERT_EQ(0, Select(photo, 0, 0));
    TrackedRenderer* r0 = RendererOf(photo, 0);
    TrackedRenderer* r1 = RendererOf(photo, 1);

    const struct {
        int stride, scanline;
        int renders0, renders1;
    } cases[] = {
        {32, 24, 0, 1},  // slot 1
        {64, 48, 1, 1},  // slot 0
        {60, 44, 1, 1},  // the picture size is not the key
        {64, 24, 1, 1},  // mixed: no slot
        {0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stride) + " x " + std::to_string(c.scanline));
        FrameInfo info{};
        info.nStride = c.stride;
        info.nScanline = c.scanline;
        std::fill(out.begin(), out.end(), 0xCD);
        EXPECT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
        EXPECT_EQ(c.renders0, r0->CountOps("Render"));
        EXPECT_EQ(c.renders1, r1->CountOps("Render"));
    }
    // The render went to the caller's buffer with the frame's plane array.
    const RecordingRenderer::Call& call = r1->calls.back();
    EXPECT_EQ(static_cast<const void*>(planes), call.source);
    EXPECT_EQ(static_cast<void*>(out.data()), call.destination);
}

// When both slots have the same key, slot 0 wins and slot 1 cannot be reached by a frame. The
// sizes are changed before InitPhoto because the records are filled from them there.
TEST_F(PhotoInstanceTest, BothSlotsAlikeMeansSlotZero) {
    sizes.stride[1] = sizes.stride[0];
    sizes.scanline[1] = sizes.scanline[0];
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 0, 0));
    FrameInfo info = InfoFor(0);
    EXPECT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
    EXPECT_EQ(1, RendererOf(photo, 0)->CountOps("Render"));
    EXPECT_EQ(0, RendererOf(photo, 1)->CountOps("Render"));
}

// A frame that fits no slot is not an error: the call returns 0 and logs its normal end. The slot
// is looked up before the filter id is applied, so the new id 38 leaves both records at 0.
TEST_F(PhotoInstanceTest, UnmatchedFrameIsNotTouched) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 0, 0));
    LogCapture log;
    FrameInfo info{};
    info.nStride = 100;
    info.nScanline = 100;
    // Even a new filter id creates nothing for a frame of no slot.
    EXPECT_EQ(0, photo->ProcessImage(38, planes, out.data(), &info));
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(0, RendererOf(photo, slot)->CountOps("Render"));
        EXPECT_EQ(0, RendererOf(photo, slot)->CountOps("DestroyProgram"));
        EXPECT_EQ(0, photo->m_mapEngine.at(slot).m_stInitDesc.nFilterId);
    }
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xCD; }));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto ProcessImage end", kLogInfo));
}

// The engine is told the storage size as the input size, 64 x 48 for slot 0 and not the picture's
// 60 x 44, with both buffer strides left at 0. The output takes the slot's output size, 30 x 22.
TEST_F(PhotoInstanceTest, EngineReceivesStrideAndScanlineAsTheInputSize) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 0, 0));
    ProbeLog probe;
    for (int slot = 0; slot < 2; ++slot) {
        FilterEngine& engine = photo->m_mapEngine.at(slot);
        // The real filter is released first, because overwriting m_pFilter would leak it. The
        // renderer stays, as the mirror check below needs it.
        ASSERT_EQ(0, engine.DestroyRenderHandler());
        engine.m_pFilter = new ProbeFilter(&probe);

        FrameInfo info = InfoFor(slot);
        info.bMirror = 1;
        // The id must equal the recorded 0. Another id would make ProcessImage replace the probe
        // by a filter of its own.
        ASSERT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
        // One probe log serves both slots, so the count goes on from 1 to 2.
        ASSERT_EQ(slot + 1, probe.processCalls);
        EXPECT_EQ(static_cast<void*>(planes), probe.input.pPixels);
        EXPECT_EQ(sizes.stride[slot], probe.input.nWidth);
        EXPECT_EQ(sizes.scanline[slot], probe.input.nHeight);
        EXPECT_EQ(0, probe.input.nStride);
        EXPECT_EQ(static_cast<void*>(out.data()), probe.output.pPixels);
        EXPECT_EQ(sizes.outWidth[slot], probe.output.nWidth);
        EXPECT_EQ(sizes.outHeight[slot], probe.output.nHeight);
        EXPECT_EQ(0, probe.output.nStride);
        EXPECT_EQ(&info, probe.info);
        EXPECT_EQ(1.0f, engine.m_pRender->m_fMirror);
    }
}

TEST_F(PhotoInstanceTest, NullFrameOrBufferIsRefused) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 0, 0));
    FrameInfo info = InfoFor(0);
    LogCapture log;
    // Each call leaves out one of the three pointers, and each is refused with code 1 and one log
    // line before anything is drawn.
    EXPECT_EQ(1, photo->ProcessImage(0, nullptr, out.data(), &info));
    EXPECT_EQ(1, photo->ProcessImage(0, planes, nullptr, &info));
    EXPECT_EQ(1, photo->ProcessImage(0, planes, out.data(), nullptr));
    EXPECT_EQ(3, log.Count("quorix, AlgPhoto the frame is null", kLogError));
    EXPECT_EQ(0, RendererOf(photo, 0)->CountOps("Render"));
}

// The new id is recorded although creating the filter failed, and the broken filter is kept. A
// later frame with the same id therefore skips the creation and fails when drawing; another id or
// an Update is needed to try again.
TEST_F(PhotoInstanceTest, FailedFilterInitIsNotRetriedAndItsFramesAreReported) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    TrackedRenderer* r = RendererOf(photo, 0);
    r->SetResult("CreateProgram", 1);
    FrameInfo info = InfoFor(0);
    LogCapture log;

    // The codes grow on the way up: the renderer gives 1, the filter 2 and the engine 3.
    // ProcessImage itself returns 2 for its create step, while m_nLastError keeps the engine's 3.
    EXPECT_EQ(2, photo->ProcessImage(38, planes, out.data(), &info));
    EXPECT_EQ(3, photo->m_nLastError);
    EXPECT_TRUE(log.Contains("quorix, Program failed to Creatation.", kLogError));
    EXPECT_TRUE(log.Contains("quorix, FilterEngine failed to initation, error = 2", kLogError));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = 3", kLogError));
    EXPECT_EQ(38, photo->m_mapEngine.at(0).m_stInitDesc.nFilterId);
    ASSERT_NE(nullptr, photo->m_mapEngine.at(0).m_pFilter);  // the filter stays

    // The same id again: no second creation; the kept filter refuses to draw.
    log.Clear();
    // The result 3 stands for the draw step, and the engine's own code is now -3. The mirror is
    // set before the filter is asked to draw, which is why SetMirror is counted once and Render
    // not at all.
    EXPECT_EQ(3, photo->ProcessImage(38, planes, out.data(), &info));
    EXPECT_EQ(-3, photo->m_nLastError);
    EXPECT_EQ(1, r->CountOps("CreateProgram"));
    EXPECT_EQ(1, r->CountOps("SetMirror"));
    EXPECT_EQ(0, r->CountOps("Render"));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine ProcessImage failed, error = -3", kLogError));
    EXPECT_FALSE(log.Contains("quorix, AlgPhoto ProcessImage end"));
}

// If the old filter cannot be released, the switch stops there: filter and recorded id both stay
// as they were, so they still belong together. Otherwise id 99 would be recorded for a filter made
// for 38.
TEST_F(PhotoInstanceTest, FailedReleaseKeepsTheFilter) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 38, 38));
    TrackedRenderer* r = RendererOf(photo, 0);
    IFilter* kept = photo->m_mapEngine.at(0).m_pFilter;
    r->SetResult("DestroyProgram", 1);
    FrameInfo info = InfoFor(0);
    LogCapture log;

    EXPECT_EQ(1, photo->ProcessImage(99, planes, out.data(), &info));
    EXPECT_EQ(1, photo->m_nLastError);
    EXPECT_EQ(kept, photo->m_mapEngine.at(0).m_pFilter);
    EXPECT_EQ(38, photo->m_mapEngine.at(0).m_stInitDesc.nFilterId);
    EXPECT_TRUE(log.Contains("quorix, DestroyProgram is failed.", kLogError));
    EXPECT_TRUE(log.Contains("quorix, FilterEngine faild to free, error = 1", kLogError));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine DestroyRenderHandler failed, error = 1", kLogError));

    // Update mode 0 meets the same refusal.
    int ids[2] = {0, 0};
    EXPECT_EQ(1, photo->Update(0, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline, sizes.outWidth,
                               sizes.outHeight));
    // The failure is lifted so that TearDown can release the filter in the normal way.
    r->SetResult("DestroyProgram", 0);
}

// ------------------------------------------------------------ before Init

TEST_F(PhotoInstanceTest, CallsBeforeInitAreRefusedWithoutBuildingAFilter) {
    AlgPhoto* photo = Create();
    LogCapture log;
    int ids[2] = {38, 38};
    // Update adds an empty engine for slot 0 and stops when that one cannot create a filter. That
    // is why slot 0 is in the map afterwards and slot 1 is not.
    EXPECT_EQ(2, photo->Update(0, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline, sizes.outWidth,
                               sizes.outHeight));
    EXPECT_EQ(2, photo->m_nLastError);
    EXPECT_TRUE(log.Contains("quorix, FilterEngine faild to creatation.", kLogError));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = 2", kLogError));
    EXPECT_EQ(nullptr, photo->m_mapEngine.at(0).m_pFilter);
    EXPECT_EQ(0u, photo->m_mapEngine.count(1));  // slot 0 failed first

    // An empty engine has a 0 x 0 luma plane, so a 0 x 0 frame finds it.
    FrameInfo info{};
    // Id 99 differs from the recorded one, so a creation is tried and refused with 2. The id is
    // recorded all the same, and that makes the identical call below return 0.
    EXPECT_EQ(2, photo->ProcessImage(99, planes, out.data(), &info));
    EXPECT_EQ(nullptr, photo->m_mapEngine.at(0).m_pFilter);
    // With the id the slot already has, the engine is not ready: nothing happens.
    EXPECT_EQ(0, photo->ProcessImage(99, planes, out.data(), &info));
    EXPECT_EQ(0, Tracker::created);
}

// Modes 1 and 2 change sizes but not the input format, which comes from Init alone. A slot that
// was not set up, or was emptied by Free, therefore has to be refused before a renderer is made
// for it.
TEST_F(PhotoInstanceTest, ResizeBeforeInitOrAfterFreeIsRefused) {
    for (bool afterFree : {false, true}) {
        SCOPED_TRACE(afterFree ? "after Free" : "before Init");
        AlgPhoto* photo = Create();
        if (afterFree) {
            ASSERT_EQ(0, InitPhoto(photo));
            ASSERT_EQ(0, Select(photo, 38, 38));
            ASSERT_EQ(0, photo->Free());
        }
        // The tracker is not reset between the two rounds, so the count is compared with its value
        // at this point: 0 in the first round and 2 in the second.
        const int createdBefore = Tracker::created;
        LogCapture log;
        for (int mode : {1, 2}) {
            int ids[2] = {19, 51};
            EXPECT_EQ(2, photo->Update(mode, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline,
                                       sizes.outWidth, sizes.outHeight));
        }
        // No renderer was made: the slot has no input format to render with.
        EXPECT_EQ(createdBefore, Tracker::created);
        EXPECT_EQ(2, log.Count("quorix, AlgPhoto is not initialized", kLogError));
        EXPECT_FALSE(log.Contains("quorix, AlgPhoto Update end"));
        FrameInfo info = InfoFor(0);
        EXPECT_EQ(0, photo->ProcessImage(19, planes, out.data(), &info));
        EXPECT_EQ(createdBefore, Tracker::created);
        EXPECT_EQ(0, photo->Free());
        DestroyInstance(photo);
    }
}

// ------------------------------------------------------------ Update

TEST_F(PhotoInstanceTest, UpdateModeZeroCreatesBothFilters) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    // Given through Update, id 0 does create a filter, and both 0 and 99 lead to a NoneFilter.
    ASSERT_EQ(0, Select(photo, 0, 99));
    for (int slot = 0; slot < 2; ++slot) {
        const FilterEngine& engine = photo->m_mapEngine.at(slot);
        EXPECT_NE(nullptr, dynamic_cast<NoneFilter*>(engine.m_pFilter));
        EXPECT_EQ(slot == 0 ? 0 : 99, engine.m_stInitDesc.nFilterId);
        EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams"}),
                  RendererOf(photo, slot)->Ops());
    }
    // The same ids again: each filter is released and made anew.
    ASSERT_EQ(0, Select(photo, 0, 99));
    EXPECT_EQ(1, RendererOf(photo, 0)->CountOps("DestroyProgram"));
    EXPECT_EQ(2, RendererOf(photo, 0)->CountOps("CreateProgram"));
}

// Modes 1 and 2 behave alike: both slots get new records, new renderers and new filters, while the
// format and the filter parameters stay as Init set them.
TEST_F(PhotoInstanceTest, UpdateResizeRecreatesRendererAndFilter) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo, 2));
    ASSERT_EQ(0, Select(photo, 38, 38));
    // This is a copy and not a reference, so the resize cannot change the values it is compared
    // with.
    const FilterParams before = photo->m_mapEngine.at(1).m_stParams;

    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // In the first round two renderers exist, so 0 and 1 must die and 2 and 3 be made. In the
        // second round the same check applies to 2 and 3, with 4 and 5 made.
        const int createdBefore = Tracker::created;
        int ids[2] = {99, 0};
        int w[2] = {40, 20}, h[2] = {30, 16}, s[2] = {48, 24}, c[2] = {32, 16}, ow[2] = {20, 10}, oh[2] = {14, 8};
        ASSERT_EQ(0, photo->Update(mode, ids, w, h, s, c, ow, oh));
        EXPECT_EQ(createdBefore + 2, Tracker::created);
        // The old renderers were released and deleted.
        EXPECT_TRUE(Has(Tracker::dead.at(createdBefore - 2), "Release"));
        EXPECT_TRUE(Has(Tracker::dead.at(createdBefore - 1), "Release"));

        for (int slot = 0; slot < 2; ++slot) {
            const FilterEngine& engine = photo->m_mapEngine.at(slot);
            const EngineInitDesc& d = engine.m_stInitDesc;
            EXPECT_EQ(ids[slot], d.nFilterId);
            EXPECT_EQ(kFormatPlanar, d.nInputFormat);
            EXPECT_EQ(1, d.bCreateBuffers);
            EXPECT_EQ(s[slot], d.stSrcY.nWidth);
            EXPECT_EQ(c[slot], d.stSrcY.nHeight);
            EXPECT_EQ(s[slot], d.stSrcY.nStride);
            EXPECT_EQ(w[slot], d.stTexY.nWidth);
            EXPECT_EQ(h[slot], d.stTexY.nHeight);
            EXPECT_EQ(4 * w[slot], d.stTarget.nStride);
            EXPECT_EQ(ow[slot], d.stReadBack.nWidth);
            EXPECT_EQ(oh[slot], d.stOutput.nHeight);
            EXPECT_EQ(4 * ow[slot], d.stOutput.nStride);
            TrackedRenderer* r = RendererOf(photo, slot);
            EXPECT_EQ(w[slot], r->lastConfig.stTarget.nWidth);
            EXPECT_EQ(c[slot], r->lastConfig.stSrcY.nHeight);
            EXPECT_EQ((std::vector<std::string>{"Init", "CreateProgram", "CreateTempTex", "SetProgramParams"}),
                      r->Ops());
            EXPECT_NE(nullptr, dynamic_cast<NoneFilter*>(engine.m_pFilter));
        }
        // The filter parameters keep what Init gave them.
        const FilterParams& after = photo->m_mapEngine.at(1).m_stParams;
        EXPECT_EQ(before.nStride, after.nStride);
        EXPECT_EQ(before.nScanline, after.nScanline);
        EXPECT_EQ(before.nFormatSelector, after.nFormatSelector);
        // This frame uses the new key of slot 0, 48 x 32. The filter parameters still hold the old
        // stride and scanline, so finding the slot shows that the choice goes by the record's srcY
        // plane. Id 99 is already recorded, so no filter is switched.
        FrameInfo info{};
        info.nStride = 48;
        info.nScanline = 32;
        EXPECT_EQ(0, photo->ProcessImage(99, planes, out.data(), &info));
        EXPECT_EQ(1, RendererOf(photo, 0)->CountOps("Render"));
    }
}

// Update returns the step that failed: 1 for freeing, 2 for setting up, 3 for creating the filter.
// The log carries the engine's code instead. A renderer Init of 2, for example, is logged as 3 and
// returned as 2.
TEST_F(PhotoInstanceTest, UpdateResizeFailures) {
    const struct {
        const char* op;
        int result;
        int expected;
        const char* message;
    } cases[] = {
        {"Release", 1, 1, "quorix, AlgPhoto FilterEngine Free failed, error = 2"},
        {"Init", 2, 2, "quorix, AlgPhoto FilterEngine init failed, error = 3,"},
        {"CreateProgram", 1, 3, "quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        AlgPhoto* photo = Create();
        ASSERT_EQ(0, InitPhoto(photo));
        ASSERT_EQ(0, Select(photo, 38, 38));
        // Release is called on the renderer that the slot already has, so the failure is set
        // there. The other two operations run on a renderer that the resize has yet to make, so
        // they need a preset.
        if (std::string(c.op) == "Release") {
            RendererOf(photo, 0)->SetResult("Release", c.result);
        } else {
            Tracker::presets = {{c.op, c.result}};
        }
        LogCapture log;
        int ids[2] = {0, 0};
        EXPECT_EQ(c.expected, photo->Update(1, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline,
                                            sizes.outWidth, sizes.outHeight));
        EXPECT_TRUE(log.Contains(c.message, kLogError));
        EXPECT_FALSE(log.Contains("quorix, AlgPhoto Update end"));
        // The failures are lifted before the clean-up, so that Free can release the renderers and
        // the next round starts with ones that work.
        Tracker::presets.clear();
        for (TrackedRenderer* r : Tracker::live) {
            r->SetResult("Release", 0);
        }
        EXPECT_EQ(0, photo->Free());
        DestroyInstance(photo);
    }
}

// Whether two slot records describe the same five planes.
bool SamePlanes(const EngineInitDesc& a, const EngineInitDesc& b) {
    return SamePlane(a.stSrcY, b.stSrcY) && SamePlane(a.stTexY, b.stTexY) && SamePlane(a.stTarget, b.stTarget) &&
           SamePlane(a.stReadBack, b.stReadBack) && SamePlane(a.stOutput, b.stOutput);
}

// A frame larger than the renderer's largest pbuffer, in either slot, is
// refused before either slot is touched: no renderer is released or made, and
// both keep their records and filters.
TEST_F(PhotoInstanceTest, UpdateResizeBeyondThePbufferTouchesNoSlot) {
    // The limit depends on the EGL in use, so it is asked for and not written as a number.
    EGLint largest = 0;
    ASSERT_TRUE(QueryLargestPbufferWidth(&largest));
    for (int slot = 0; slot < 2; ++slot) {
        for (bool scanlineTooLarge : {false, true}) {
            SCOPED_TRACE("slot " + std::to_string(slot) + (scanlineTooLarge ? ", scanline" : ", stride"));
            AlgPhoto* photo = Create();
            ASSERT_EQ(0, InitPhoto(photo));
            ASSERT_EQ(0, Select(photo, 38, 99));
            const int createdBefore = Tracker::created;
            std::vector<std::string> opsBefore[2];
            EngineInitDesc descBefore[2];
            for (int i = 0; i < 2; ++i) {
                // Comparing the complete operation lists shows that the renderers received no call
                // at all, which is more than showing that they were not released.
                opsBefore[i] = RendererOf(photo, i)->Ops();
                descBefore[i] = photo->m_mapEngine.at(i).m_stInitDesc;
            }

            // The change is made in a copy, so the fixture's sizes stay right for the next
            // InitPhoto.
            SlotSizes resized = sizes;
            int* side = scanlineTooLarge ? resized.scanline : resized.stride;
            side[slot] = largest + 2;
            LogCapture log;
            int ids[2] = {19, 51};
            // With slot 1 too large, slot 0 could have been resized on its own. Both slots must be
            // checked before either is changed, or the photo would be left with one slot at the
            // new size.
            EXPECT_EQ(2, photo->Update(1, ids, resized.width, resized.height, resized.stride, resized.scanline,
                                       resized.outWidth, resized.outHeight));
            EXPECT_EQ(2, photo->m_nLastError);
            EXPECT_TRUE(log.Contains("quorix, more than the maximum size supported", kLogError));
            EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine init failed, error = 2,", kLogError));
            EXPECT_EQ(createdBefore, Tracker::created);
            for (int i = 0; i < 2; ++i) {
                const FilterEngine& engine = photo->m_mapEngine.at(i);
                EXPECT_EQ(opsBefore[i], RendererOf(photo, i)->Ops());
                EXPECT_EQ(descBefore[i].nFilterId, engine.m_stInitDesc.nFilterId);
                EXPECT_TRUE(SamePlanes(descBefore[i], engine.m_stInitDesc));
                EXPECT_NE(nullptr, engine.m_pFilter);
            }
            EXPECT_EQ(0, photo->Free());
            DestroyInstance(photo);
        }
    }
}

// Creation indices of the renderers whose Init fails.
std::vector<int> g_failingRenderers;

// A preset would hit each new renderer, including the ones made to restore a slot. Choosing by
// creation index lets the resize fail and the restore succeed. The result is set before the engine
// gets the renderer.
GLESBase* MakeTrackedFailingSome() {
    GLESBase* renderer = Tracker::Make();
    auto* tracked = dynamic_cast<TrackedRenderer*>(renderer);
    if (std::find(g_failingRenderers.begin(), g_failingRenderers.end(), tracked->Index()) !=
        g_failingRenderers.end()) {
        tracked->SetResult("Init", 2);
    }
    return renderer;
}

// When the GL refuses new sizes that passed every check (the renderer's Init
// fails), the slots already set up at the new sizes and the failing one are
// set up again as they were: old records and filter ids, a renderer of the
// old sizes, the filter if the slot had one.  A slot not reached yet is not
// touched.  If setting a slot up again fails too, that is logged.
TEST_F(PhotoInstanceTest, UpdateResizeRefusedByTheRendererRestoresTheSlots) {
    // Indices from 2 on are handed out during the resize. If 2 fails, slot 0 is restored with 3
    // and slot 1 keeps renderer 1. If 3 fails, slot 0 already runs on 2 and slot 1 has just been
    // refused, so both are restored with new renderers. If 2 and 3 fail, the restoring of slot 0
    // fails as well.
    const struct {
        const char* what;
        bool filters;                  // Update mode 0 ran before the resize
        std::vector<int> failing;      // creation indices (Init made 0 and 1)
        std::vector<bool> restarted;   // per slot: has a renderer made after the resize
        bool restored;                 // both slots are usable again
    } cases[] = {
        {"slot 0 refused", true, {2}, {true, false}, true},
        {"slot 1 refused", true, {3}, {true, true}, true},
        {"slot 1 refused, no filters yet", false, {3}, {true, true}, true},
        {"slot 0 refused, and again at its old sizes", true, {2, 3}, {true, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The creation count must start at 0 again in each round, because the failing indices are
        // counted from there. The previous photo is already destroyed at this point.
        Tracker::Reset();
        SetRendererFactory(&MakeTrackedFailingSome);
        g_failingRenderers = c.failing;
        AlgPhoto* photo = Create();
        ASSERT_EQ(0, InitPhoto(photo));
        if (c.filters) {
            ASSERT_EQ(0, Select(photo, 38, 99));
        }
        EngineInitDesc descBefore[2];
        for (int i = 0; i < 2; ++i) descBefore[i] = photo->m_mapEngine.at(i).m_stInitDesc;

        LogCapture log;
        int ids[2] = {19, 51};
        int w[2] = {40, 20}, h[2] = {30, 16}, s[2] = {48, 24}, sc[2] = {32, 16}, ow[2] = {20, 10}, oh[2] = {14, 8};
        EXPECT_EQ(2, photo->Update(1, ids, w, h, s, sc, ow, oh));
        // The recorded error is the one of the refused resize, the renderer's 2 plus 1, and it
        // survives a restore that succeeds.
        EXPECT_EQ(3, photo->m_nLastError);
        EXPECT_TRUE(log.Contains("quorix, AlgPhoto FilterEngine init failed, error = 3,", kLogError));
        EXPECT_EQ(c.restored ? 0 : 1,
                  log.Count("quorix, AlgPhoto FilterEngine restore failed, error = 3", kLogError));
        EXPECT_FALSE(log.Contains("quorix, AlgPhoto Update end"));

        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const FilterEngine& engine = photo->m_mapEngine.at(i);
            EXPECT_EQ(descBefore[i].nFilterId, engine.m_stInitDesc.nFilterId);
            EXPECT_TRUE(SamePlanes(descBefore[i], engine.m_stInitDesc));
            TrackedRenderer* r = RendererOf(photo, i);
            ASSERT_NE(nullptr, r);
            // Init made renderers 0 and 1, so a higher index tells that the slot was set up again.
            EXPECT_EQ(c.restarted[i], r->Index() >= 2);
            if (!c.restarted[i]) {
                EXPECT_EQ(i, r->Index());
                EXPECT_EQ(0, r->CountOps("Release"));
            }
            // A slot whose restoring failed has its old record back but no renderer that was set
            // up, so the drawing checks do not apply to it.
            if (!c.restored && c.restarted[i]) continue;
            EXPECT_EQ(1, engine.m_bInit);
            EXPECT_EQ(descBefore[i].stSrcY.nWidth, r->lastConfig.stSrcY.nWidth);
            EXPECT_EQ(descBefore[i].stTarget.nHeight, r->lastConfig.stTarget.nHeight);
            EXPECT_EQ(c.filters, engine.m_pFilter != nullptr);
            // A frame of the old stride and scanline is rendered by the slot.
            FrameInfo info = InfoFor(i);
            const int before = r->CountOps("Render");
            // Where filters were restored, the ids match the records and the frame is drawn
            // directly. In the case without filters the record holds 0, so this call first creates
            // the filter. Either way exactly one Render is added.
            EXPECT_EQ(0, photo->ProcessImage(i == 0 ? 38 : 99, planes, out.data(), &info));
            EXPECT_EQ(before + 1, r->CountOps("Render"));
        }
        if (c.restored) {
            EXPECT_EQ(0, Select(photo, 99, 38));
        }
        // The list is a global that Tracker::Reset does not empty, so it is cleared here by hand.
        g_failingRenderers.clear();
        EXPECT_EQ(0, photo->Free());
        DestroyInstance(photo);
    }
}

// A mode other than 0, 1 and 2 is accepted with result 0 and has no effect beyond the begin and
// end lines. One photo can serve both rounds because nothing in it changes.
TEST_F(PhotoInstanceTest, UpdateWithOtherModesOnlyLogs) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    for (int mode : {3, -1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        LogCapture log;
        int ids[2] = {38, 38};
        EXPECT_EQ(0, photo->Update(mode, ids, sizes.width, sizes.height, sizes.stride, sizes.scanline,
                                   sizes.outWidth, sizes.outHeight));
        std::vector<std::string> messages;
        for (const LogLine& line : log.Lines()) messages.push_back(line.message);
        EXPECT_EQ((std::vector<std::string>{"quorix, AlgPhoto Update begin", "quorix, AlgPhoto Update end"}),
                  messages);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(std::vector<std::string>{"Init"}, RendererOf(photo, slot)->Ops());
            EXPECT_EQ(0, photo->m_mapEngine.at(slot).m_stInitDesc.nFilterId);
        }
    }
}

// ------------------------------------------------------------ Free

TEST_F(PhotoInstanceTest, FreeEmptiesTheMapEvenWhenAnEngineFails) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 38, 38));
    // Free goes on after a failing engine and returns 0 regardless. The failure can be seen in
    // m_nLastError and the log, not in the result.
    RendererOf(photo, 0)->SetResult("Release", 2);
    LogCapture log;
    EXPECT_EQ(0, photo->Free());
    EXPECT_TRUE(photo->m_mapEngine.empty());
    EXPECT_EQ(2, photo->m_nLastError);
    EXPECT_EQ(1, log.Count("quorix, FilterEngine Free failed, error = 2", kLogError));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto Free end", kLogInfo));
    // Slot 1 was freed all the same: filter released, renderer released and deleted.
    ASSERT_EQ(1u, Tracker::dead.count(1));
    EXPECT_TRUE(Has(Tracker::dead.at(1), "DestroyProgram"));
    EXPECT_TRUE(Has(Tracker::dead.at(1), "Release"));

    // The instance can be set up again.
    EXPECT_EQ(0, InitPhoto(photo));
    EXPECT_EQ(2u, photo->m_mapEngine.size());
}

// ------------------------------------------------------------ destruction

TEST_F(PhotoInstanceTest, DestroyWithoutFreeReleasesWhatFreeWould) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 38, 99));
    ASSERT_EQ(2u, Tracker::live.size());
    // The capture starts after the set-up, so it holds nothing but what the destruction logs.
    LogCapture log;
    EXPECT_EQ(0, DestroyInstance(photo));
    EXPECT_TRUE(Tracker::live.empty());
    ASSERT_EQ(2u, Tracker::dead.size());
    for (int index = 0; index < 2; ++index) {
        EXPECT_TRUE(Has(Tracker::dead.at(index), "DestroyProgram"));
        EXPECT_TRUE(Has(Tracker::dead.at(index), "Release"));
    }
    EXPECT_EQ(0, AlgPhoto::m_nInstanceCount);
    // Released quietly: no Free messages.
    EXPECT_FALSE(log.Contains("quorix, AlgPhoto Free begin"));
}

// After Free the map is empty, so the destructor finds nothing to release. The copy of the dead
// list would differ if a renderer were deleted again or had gained operations.
TEST_F(PhotoInstanceTest, DestroyAfterFreeReleasesNothingTwice) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 38, 99));
    ASSERT_EQ(0, photo->Free());
    ASSERT_EQ(2u, Tracker::dead.size());
    const auto deadBefore = Tracker::dead;
    LogCapture log;
    EXPECT_EQ(0, DestroyInstance(photo));
    EXPECT_EQ(deadBefore, Tracker::dead);
    EXPECT_TRUE(log.Lines().empty());
}

// ------------------------------------------------------------ exceptions

// A renderer whose chosen operation throws, as an allocation failure inside
// it would.
class ThrowingRenderer : public RecordingRenderer {
public:
    // The name is static because the engines create the renderers and the test has no handle on
    // them at that time. Clearing it lets the operations work again.
    static std::string op;
    int CreateProgram(int count, const char** sources) override {
        // The exception is thrown before the base class is called, so the failed operation is not
        // recorded.
        if (op == "CreateProgram") throw std::bad_alloc();
        return RecordingRenderer::CreateProgram(count, sources);
    }
    int Render(int program, const void* source, void* destination, int sourceKind, int target,
               GLuint** textureList) override {
        if (op == "Render") throw std::bad_alloc();
        return RecordingRenderer::Render(program, source, destination, sourceKind, target, textureList);
    }
};
std::string ThrowingRenderer::op;
GLESBase* MakeThrowingRenderer() { return new ThrowingRenderer(); }

// An exception must not leave Update or ProcessImage. It is treated as a failed step with code -1,
// and the result is the usual one for that step: 2 for creating a filter and 3 for drawing.
TEST_F(PhotoInstanceTest, AnExceptionInAStepIsLoggedAndRecorded) {
    // This replaces the factory set by SetUp. These renderers are unknown to the Tracker, so
    // RendererOf would return null for them.
    SetRendererFactory(&MakeThrowingRenderer);
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    FrameInfo info = InfoFor(0);
    // The order of the cases matters. The second needs id 38 in the slot, so that 99 counts as a
    // change, and the third needs a working filter for 38. Both get this from the Select at the
    // end of the round before.
    const struct {
        const char* op;
        std::function<int()> call;
        int expected;
        const char* message;
    } cases[] = {
        {"CreateProgram", [&] { return Select(photo, 38, 38); }, 2,
         "quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = -1"},
        {"CreateProgram", [&] { return photo->ProcessImage(99, planes, out.data(), &info); }, 2,
         "quorix, AlgPhoto FilterEngine CreateRenderHandler failed, error = -1"},
        {"Render", [&] { return photo->ProcessImage(38, planes, out.data(), &info); }, 3,
         "quorix, AlgPhoto FilterEngine ProcessImage failed, error = -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ThrowingRenderer::op = c.op;
        // The code is reset so that -1 must come from this round and not from the one before.
        photo->m_nLastError = 0;
        LogCapture log;
        int result = 0;
        EXPECT_NO_THROW(result = c.call());
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(-1, photo->m_nLastError);
        EXPECT_EQ(1, log.Count(c.message, kLogError));
        ThrowingRenderer::op.clear();
        if (std::string(c.op) == "Render") continue;
        ASSERT_EQ(0, Select(photo, 38, 38));  // usable again
    }
    EXPECT_EQ(0, photo->Free());
    DestroyInstance(photo);
}

// ------------------------------------------------------------ logs

std::vector<std::pair<int, std::string>> PhotoLines(const LogCapture& log) {
    // The tag is checked on each captured line, but only the photo's own messages are returned, so
    // lines from the engine or the filters do not disturb the exact comparisons. Calling rfind
    // with position 0 tests for a prefix.
    std::vector<std::pair<int, std::string>> lines;
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ("olpoCameraFilterThumbnail", line.tag);
        if (line.message.rfind("quorix, AlgPhoto", 0) == 0) {
            lines.emplace_back(line.priority, line.message);
        }
    }
    return lines;
}

// Priority 4 is the info level and 6 the error level. Init logs one size line per slot, while
// Update in mode 0 and ProcessImage do not log per slot, so a frame costs two lines.
TEST_F(PhotoInstanceTest, LogOfANormalFrame) {
    LogCapture log;
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    ASSERT_EQ(0, Select(photo, 0, 0));
    FrameInfo info = InfoFor(1);
    ASSERT_EQ(0, photo->ProcessImage(0, planes, out.data(), &info));
    ASSERT_EQ(0, photo->Free());
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "quorix, AlgPhoto Init begin"},
        {4, "quorix, AlgPhoto FilterThumbnal InputWidth = 60, InputHeight = 44, nInputStride = 64, nInputScanline = 48"},
        {4, "quorix, AlgPhoto FilterThumbnal InputWidth = 30, InputHeight = 20, nInputStride = 32, nInputScanline = 24"},
        {4, "quorix, AlgPhoto Init end"},
        {4, "quorix, AlgPhoto Update begin"},
        {4, "quorix, AlgPhoto Update Filters"},
        {4, "quorix, AlgPhoto Update end"},
        {4, "quorix, AlgPhoto ProcessImage begin"},
        {4, "quorix, AlgPhoto ProcessImage end"},
        {4, "quorix, AlgPhoto Free begin"},
        {4, "quorix, AlgPhoto Free end"},
    };
    EXPECT_EQ(expected, PhotoLines(log));
    // A normal frame logs nothing at error priority.
    for (const LogLine& line : log.Lines()) EXPECT_NE(kLogError, line.priority) << line.message;
}

// A resize logs the new sizes of both slots and leaves out the line about updating filters, which
// belongs to mode 0, although the filters are made again here too.
TEST_F(PhotoInstanceTest, LogOfAResize) {
    AlgPhoto* photo = Create();
    ASSERT_EQ(0, InitPhoto(photo));
    LogCapture log;
    int ids[2] = {0, 0};
    int w[2] = {40, 20}, h[2] = {30, 16}, s[2] = {48, 24}, c[2] = {32, 16};
    ASSERT_EQ(0, photo->Update(2, ids, w, h, s, c, sizes.outWidth, sizes.outHeight));
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "quorix, AlgPhoto Update begin"},
        {4, "quorix, AlgPhoto Update Size: InputWidth = 40, InputHeight = 30, nInputStride = 48, nInputScanline = 32"},
        {4, "quorix, AlgPhoto Update Size: InputWidth = 20, InputHeight = 16, nInputStride = 24, nInputScanline = 16"},
        {4, "quorix, AlgPhoto Update end"},
    };
    EXPECT_EQ(expected, PhotoLines(log));
}

// A failed operation has a begin line but no end line. Init stops at slot 0, so the sizes of slot
// 1 are missing, and the renderer's 2 appears as the engine's 3.
TEST_F(PhotoInstanceTest, LogOfAFailedInitAndAFailedFrame) {
    Tracker::presets = {{"Init", 2}};
    AlgPhoto* photo = Create();
    LogCapture log;
    EXPECT_EQ(1, InitPhoto(photo));
    FrameInfo info = InfoFor(0);
    EXPECT_EQ(1, photo->ProcessImage(0, nullptr, out.data(), &info));
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "quorix, AlgPhoto Init begin"},
        {4, "quorix, AlgPhoto FilterThumbnal InputWidth = 60, InputHeight = 44, nInputStride = 64, nInputScanline = 48"},
        {6, "quorix, AlgPhoto FilterEngine init failed, error = 3,"},
        {4, "quorix, AlgPhoto ProcessImage begin"},
        {6, "quorix, AlgPhoto the frame is null"},
    };
    EXPECT_EQ(expected, PhotoLines(log));
}

}  // namespace
