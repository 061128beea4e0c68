// Bad calls through the exported interface only (CreateInstance,
// DestroyInstance and IPhoto), on the real renderer: missing arrays and
// planes, calls before Init and after Free, sizes that do not fit, unknown
// slots, every format selector and Update mode.  Each call gives its code,
// and the caller's output buffer stays untouched where nothing was rendered.
// The planes are heap buffers of exactly the size the caller describes, so a
// sanitizer build catches any read past them.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "IPhoto.h"
#include "TestSupport.h"

namespace {

const uint8_t kUntouched = 0xA5;

// The caller's arrays for both slots.
struct Sizes {
    int width[2] = {64, 30};
    int height[2] = {48, 20};
    int stride[2] = {64, 40};
    int scanline[2] = {48, 28};
    int outWidth[2] = {64, 30};
    int outHeight[2] = {48, 20};
};

// Slot 0 set to w x h with stride s and scanline c (output of the picture's size).
Sizes SlotZero(int w, int h, int s, int c) {
    Sizes sizes;
    sizes.width[0] = sizes.outWidth[0] = w;
    sizes.height[0] = sizes.outHeight[0] = h;
    sizes.stride[0] = s;
    sizes.scanline[0] = c;
    return sizes;
}

enum class Start {
    kCreated,  // CreateInstance only
    kReady,    // Init (semi-planar) and Update mode 0 with ids {38, 38}: both slots render
    kFreed,    // kReady, then Free
};

// One instance and the caller's buffers.
struct Caller {
    IPhoto* photo = nullptr;
    Sizes sizes;
    int selector = 3;
    std::vector<uint8_t> out = std::vector<uint8_t>(64 * 48 * 4, kUntouched);

    int Init(const Sizes& s, int formatSelector = 3) {
        sizes = s;
        selector = formatSelector;
        return photo->Init(nullptr, sizes.width, sizes.height, sizes.stride, sizes.scanline, sizes.outWidth,
                           sizes.outHeight, nullptr, nullptr, formatSelector);
    }
    int Update(int mode, int id0, int id1, const Sizes& s) {
        Sizes copy = s;
        int ids[2] = {id0, id1};
        return photo->Update(mode, ids, copy.width, copy.height, copy.stride, copy.scanline, copy.outWidth,
                             copy.outHeight);
    }

    // A frame of stride x scanline in the layout of the format selector, in
    // buffers of exactly that size.  dropPlane: that entry of the plane array
    // is null.
    int Frame(int id, int stride, int scanline, int dropPlane = -1, bool nullInfo = false) {
        const size_t s = static_cast<size_t>(stride > 0 ? stride : 1);
        const size_t c = static_cast<size_t>(scanline > 0 ? scanline : 1);
        const bool rgba = selector == 1 || selector == 4;
        const bool planar = selector == 2;
        std::vector<uint8_t> y(rgba ? 4 * s * c : s * c, 0x80);
        std::vector<uint8_t> uv(planar ? 1 : std::max<size_t>(1, s * (c / 2)), 0x70);
        std::vector<uint8_t> u(std::max<size_t>(1, (s / 2) * (c / 2)), 0x60);
        std::vector<uint8_t> v(std::max<size_t>(1, (s / 2) * (c / 2)), 0x90);
        void* planes[3] = {y.data(), planar ? v.data() : nullptr, planar ? u.data() : uv.data()};
        if (dropPlane >= 0) {
            planes[dropPlane] = nullptr;
        }
        FrameInfo info{};
        info.nStride = stride;
        info.nScanline = scanline;
        return photo->ProcessImage(id, planes, out.data(), nullInfo ? nullptr : &info);
    }
    int FrameForSlot(int slot, int id = 38) { return Frame(id, sizes.stride[slot], sizes.scanline[slot]); }

    bool OutputUntouched() const {
        for (uint8_t byte : out) {
            if (byte != kUntouched) return false;
        }
        return true;
    }
};

struct BadCall {
    std::string what;
    Start start;
    std::function<std::vector<int>(Caller&)> calls;
    std::vector<int> codes;  // one per call made
    bool renders;            // whether a picture reaches the output buffer
};

std::vector<BadCall> BadCalls() {
    const Sizes good;
    std::vector<BadCall> cases;
    auto add = [&cases](const std::string& what, Start start, std::function<std::vector<int>(Caller&)> calls,
                        std::vector<int> codes, bool renders) {
        cases.push_back({what, start, std::move(calls), std::move(codes), renders});
    };

    // ---- Init: a missing array in each position
    for (int position = 0; position < 6; ++position) {
        static const char* const names[6] = {"Init: width null",    "Init: height null",
                                             "Init: stride null",   "Init: scanline null",
                                             "Init: outWidth null", "Init: outHeight null"};
        add(names[position], Start::kCreated,
            [position](Caller& c) {
                Sizes s;
                int* arrays[6] = {s.width, s.height, s.stride, s.scanline, s.outWidth, s.outHeight};
                arrays[position] = nullptr;
                const int init = c.photo->Init(nullptr, arrays[0], arrays[1], arrays[2], arrays[3], arrays[4],
                                               arrays[5], nullptr, nullptr, 3);
                return std::vector<int>{init, c.Frame(38, 64, 48)};
            },
            {1, 0}, false);
    }

    // ---- Init: sizes that do not fit
    const struct {
        const char* what;
        Sizes sizes;
        bool frame;  // a frame of the refused slot 0 size follows
    } refused[] = {
        {"Init: stride smaller than the width", SlotZero(320, 240, 256, 240), true},
        {"Init: scanline smaller than the height", SlotZero(64, 48, 64, 40), true},
        {"Init: zero width", SlotZero(0, 48, 64, 48), true},
        {"Init: negative width", SlotZero(-64, 48, 64, 48), true},
        {"Init: negative height", SlotZero(64, -48, 64, 48), true},
        {"Init: negative stride and scanline", SlotZero(64, 48, -64, -48), false},
        {"Init: 50000 x 50000", SlotZero(50000, 50000, 50000, 50000), false},
        {"Init: INT_MAX wide", SlotZero(INT_MAX, 2, INT_MAX, 2), false},
        {"Init: INT_MAX high", SlotZero(2, INT_MAX, 2, INT_MAX), false},
    };
    for (const auto& r : refused) {
        const Sizes sizes = r.sizes;
        const bool frame = r.frame;
        add(r.what, Start::kCreated,
            [sizes, frame](Caller& c) {
                std::vector<int> codes = {c.Init(sizes)};
                if (frame) codes.push_back(c.Frame(38, sizes.stride[0], sizes.scanline[0]));
                codes.push_back(c.Frame(38, 40, 28));  // slot 1's size: refused as well
                return codes;
            },
            frame ? std::vector<int>{1, 0, 0} : std::vector<int>{1, 0}, false);
    }
    {
        Sizes badSlotOne;
        badSlotOne.stride[1] = 16;  // below its width of 30
        add("Init: slot 1 stride smaller than its width", Start::kCreated,
            [badSlotOne](Caller& c) { return std::vector<int>{c.Init(badSlotOne), c.Frame(38, 64, 48)}; }, {1, 0},
            false);
        Sizes badOutput;
        badOutput.outWidth[0] = -64;
        add("Init: negative output width", Start::kCreated,
            [badOutput](Caller& c) { return std::vector<int>{c.Init(badOutput), c.Frame(38, 64, 48)}; }, {1, 0},
            false);
        Sizes hugeOutput;
        hugeOutput.outWidth[0] = 50000;
        hugeOutput.outHeight[0] = 50000;
        add("Init: 50000 x 50000 output", Start::kCreated,
            [hugeOutput](Caller& c) { return std::vector<int>{c.Init(hugeOutput), c.Frame(38, 64, 48)}; }, {1, 0},
            false);
        Sizes odd = SlotZero(63, 47, 64, 48);
        add("Init: odd sizes are accepted", Start::kCreated,
            [odd](Caller& c) {
                return std::vector<int>{c.Init(odd), c.Update(0, 38, 38, odd), c.Frame(38, 64, 48)};
            },
            {0, 0, 0}, true);
    }

    // ---- Init: every format selector renders a frame of its layout
    for (int selector = 0; selector <= 9; ++selector) {
        add("Init: format selector " + std::to_string(selector), Start::kCreated,
            [selector, good](Caller& c) {
                return std::vector<int>{c.Init(good, selector), c.Update(0, 38, 38, good), c.FrameForSlot(0)};
            },
            {0, 0, 0}, true);
    }

    // ---- Update: modes -1 to 5 with good arguments, and with no arrays
    for (int mode = -1; mode <= 5; ++mode) {
        add("Update: mode " + std::to_string(mode), Start::kReady,
            [mode, good](Caller& c) { return std::vector<int>{c.Update(mode, 38, 38, good), c.FrameForSlot(0)}; },
            {0, 0}, true);
        const bool reads = mode >= 0 && mode <= 2;
        add("Update: mode " + std::to_string(mode) + " without arrays", Start::kReady,
            [mode](Caller& c) {
                return std::vector<int>{c.photo->Update(mode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr),
                                        c.FrameForSlot(0)};
            },
            {reads ? 2 : 0, 0}, true);
    }

    // ---- Update modes 1 and 2: a missing array in each position
    for (int position = 0; position < 7; ++position) {
        add("Update mode 1: array " + std::to_string(position) + " null", Start::kReady,
            [position](Caller& c) {
                Sizes s;
                int ids[2] = {38, 38};
                int* arrays[7] = {ids, s.width, s.height, s.stride, s.scanline, s.outWidth, s.outHeight};
                arrays[position] = nullptr;
                const int update =
                    c.photo->Update(1, arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5], arrays[6]);
                return std::vector<int>{update, c.FrameForSlot(0)};  // the old sizes still render
            },
            {2, 0}, true);
    }

    // ---- Update modes 1 and 2: sizes that do not fit
    const struct {
        const char* what;
        int mode;
        Sizes sizes;
        bool frame;
    } resized[] = {
        {"Update mode 1: stride smaller than the width", 1, SlotZero(320, 240, 256, 240), true},
        {"Update mode 2: scanline smaller than the height", 2, SlotZero(64, 48, 64, 40), true},
        {"Update mode 1: negative width", 1, SlotZero(-64, 48, 64, 48), false},
        {"Update mode 2: zero height", 2, SlotZero(64, 0, 64, 48), false},
        {"Update mode 1: 50000 x 50000", 1, SlotZero(50000, 50000, 50000, 50000), false},
        {"Update mode 2: INT_MAX wide", 2, SlotZero(INT_MAX, 2, INT_MAX, 2), false},
    };
    for (const auto& r : resized) {
        const Sizes sizes = r.sizes;
        const int mode = r.mode;
        const bool frame = r.frame;
        add(r.what, Start::kReady,
            [sizes, mode, frame](Caller& c) {
                std::vector<int> codes = {c.Update(mode, 38, 38, sizes)};
                if (frame) codes.push_back(c.Frame(38, sizes.stride[0], sizes.scanline[0]));
                return codes;
            },
            frame ? std::vector<int>{2, 0} : std::vector<int>{2}, false);
    }

    // ---- before Init and after Free
    Sizes resize;
    resize.width[0] = resize.outWidth[0] = resize.stride[0] = 320;
    resize.height[0] = resize.outHeight[0] = resize.scanline[0] = 240;
    resize.width[1] = resize.outWidth[1] = resize.stride[1] = 64;
    resize.height[1] = resize.outHeight[1] = resize.scanline[1] = 48;
    for (Start start : {Start::kCreated, Start::kFreed}) {
        const bool created = start == Start::kCreated;
        add(created ? "Update mode 1 before Init" : "Update mode 1 after Free", start,
            [resize](Caller& c) {
                return std::vector<int>{c.Update(1, 19, 51, resize), c.Frame(19, 320, 240), c.Frame(51, 64, 48)};
            },
            {2, 0, 0}, false);
        add(created ? "Update mode 2 before Init" : "Update mode 2 after Free", start,
            [resize](Caller& c) { return std::vector<int>{c.Update(2, 0, 0, resize), c.Frame(0, 320, 240)}; },
            {2, 0}, false);
        add(created ? "Update mode 0 before Init" : "Update mode 0 after Free", start,
            [good](Caller& c) { return std::vector<int>{c.Update(0, 38, 38, good), c.Frame(38, 64, 48)}; }, {2, 0},
            false);
        add(created ? "ProcessImage before Init" : "ProcessImage after Free", start,
            [](Caller& c) { return std::vector<int>{c.Frame(38, 64, 48), c.Frame(19, 40, 28)}; }, {0, 0}, false);
    }

    // ---- ProcessImage: missing pointers, unknown slots
    add("ProcessImage: frame null", Start::kReady, [](Caller& c) {
        FrameInfo info{};
        info.nStride = 64;
        info.nScanline = 48;
        return std::vector<int>{c.photo->ProcessImage(38, nullptr, c.out.data(), &info)};
    }, {1}, false);
    add("ProcessImage: output null", Start::kReady, [](Caller& c) {
        std::vector<uint8_t> y(64 * 48), uv(64 * 24);
        void* planes[3] = {y.data(), nullptr, uv.data()};
        FrameInfo info{};
        info.nStride = 64;
        info.nScanline = 48;
        return std::vector<int>{c.photo->ProcessImage(38, planes, nullptr, &info)};
    }, {1}, false);
    add("ProcessImage: frame record null", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(38, 64, 48, -1, true)}; }, {1}, false);
    add("ProcessImage: luma plane null", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(38, 64, 48, 0)}; }, {1}, false);
    add("ProcessImage: chroma plane null", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(38, 64, 48, 2)}; }, {1}, false);
    add("ProcessImage: a new filter with the luma plane null", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(19, 64, 48, 0)}; }, {1}, false);
    add("ProcessImage: plane 1 is not read for semi-planar frames", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(38, 64, 48, 1)}; }, {0}, true);
    for (int selector : {1, 2}) {
        for (int plane = 0; plane < 3; ++plane) {
            const bool read = selector == 2 || plane == 0;
            add("ProcessImage: selector " + std::to_string(selector) + ", plane " + std::to_string(plane) + " null",
                Start::kCreated,
                [selector, plane, good](Caller& c) {
                    return std::vector<int>{c.Init(good, selector), c.Update(0, 38, 38, good),
                                            c.Frame(38, 64, 48, plane)};
                },
                {0, 0, read ? 1 : 0}, !read);
        }
    }
    add("ProcessImage: unknown slot", Start::kReady,
        [](Caller& c) { return std::vector<int>{c.Frame(38, 100, 100), c.Frame(38, 64, 28), c.Frame(38, 0, 0)}; },
        {0, 0, 0}, false);
    add("ProcessImage: slot 1", Start::kReady, [](Caller& c) { return std::vector<int>{c.FrameForSlot(1)}; }, {0},
        true);
    return cases;
}

void StartAt(Caller* caller, Start start) {
    ASSERT_EQ(0, CreateInstance(&caller->photo));
    ASSERT_NE(nullptr, caller->photo);
    if (start == Start::kCreated) return;
    const Sizes good;
    ASSERT_EQ(0, caller->Init(good));
    ASSERT_EQ(0, caller->Update(0, 38, 38, good));
    if (start == Start::kFreed) {
        ASSERT_EQ(0, caller->photo->Free());
    }
}

TEST(LibraryBadCallsTest, EveryBadCallGivesItsCodeAndTouchesNothing) {
    LogCapture quiet;
    for (const BadCall& c : BadCalls()) {
        SCOPED_TRACE(c.what);
        Caller caller;
        StartAt(&caller, c.start);
        if (caller.photo == nullptr) continue;
        EXPECT_EQ(c.codes, c.calls(caller));
        if (c.renders) {
            EXPECT_FALSE(caller.OutputUntouched()) << "nothing was rendered";
        } else {
            EXPECT_TRUE(caller.OutputUntouched()) << "the output buffer was written";
        }
        EXPECT_EQ(0, caller.photo->Free());
        EXPECT_EQ(0, DestroyInstance(caller.photo));
    }
}

// Refusals are logged at error priority with the library's prefix.
TEST(LibraryBadCallsTest, RefusalsAreLogged) {
    Caller caller;
    ASSERT_EQ(0, CreateInstance(&caller.photo));
    LogCapture log;
    EXPECT_EQ(1, caller.Init(SlotZero(320, 240, 256, 240)));
    EXPECT_EQ(2, caller.Update(1, 0, 0, Sizes()));
    EXPECT_EQ(1, caller.photo->Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, 3));
    int errors = 0;
    for (const LogLine& line : log.Lines()) {
        if (line.priority == 6) {
            ++errors;
            EXPECT_EQ(0u, line.message.rfind("quorix, ", 0)) << line.message;
        }
    }
    EXPECT_EQ(3, errors);
    EXPECT_TRUE(log.Contains(
        "quorix, AlgPhoto invalid size, InputWidth = 320, InputHeight = 240, nInputStride = 256, "
        "nInputScanline = 240, OutputWidth = 320, OutputHeight = 240",
        6));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto is not initialized", 6));
    EXPECT_TRUE(log.Contains("quorix, AlgPhoto the size is null", 6));
    EXPECT_EQ(0, caller.photo->Free());
    EXPECT_EQ(0, DestroyInstance(caller.photo));
}

// A refused resize leaves both slots as they were: sizes larger than the GL
// can hold (in either slot) are refused like empty ones, and afterwards each
// slot still renders frames of its old stride and scanline through the
// filter it had, and still switches filters.  Slot 0 is 64 x 48 and slot 1
// 32 x 16; pass-through (0) and grey (6) pictures are compared with what the
// same slot rendered before the refused call.
TEST(LibraryBadCallsTest, RefusedResizeLeavesBothSlotsRendering) {
    const int kWidth[2] = {64, 32};
    const int kHeight[2] = {48, 16};
    const int kPassThrough = 0;
    const int kGrey = 6;
    const char kTooLarge[] = "quorix, more than the maximum size supported";
    const char kInitFailed[] = "quorix, AlgPhoto FilterEngine init failed, error = 2,";
    const struct {
        const char* what;
        int width[2];  // also the slot's stride and output width
        int height[2];  // also the slot's scanline and output height
        std::vector<std::string> messages;  // each logged at error priority
    } cases[] = {
        {"slot 0 8192 x 8192", {8192, 16}, {8192, 16}, {kTooLarge, kInitFailed}},
        {"slot 1 8192 x 16", {64, 8192}, {48, 16}, {kTooLarge, kInitFailed}},
        {"slot 0 0 x 0",
         {0, 2},
         {0, 2},
         {"quorix, AlgPhoto invalid size, InputWidth = 0, InputHeight = 0, nInputStride = 0, "
          "nInputScanline = 0, OutputWidth = 0, OutputHeight = 0"}},
    };

    YuvFrame frames[2];
    for (int slot = 0; slot < 2; ++slot) {
        frames[slot] = ToSemiPlanar(MakeTestPicture(kWidth[slot], kHeight[slot]), kWidth[slot], kHeight[slot]);
    }
    for (int mode : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
            LogCapture log;
            IPhoto* photo = nullptr;
            ASSERT_EQ(0, CreateInstance(&photo));
            int w[2] = {kWidth[0], kWidth[1]}, h[2] = {kHeight[0], kHeight[1]};
            int s[2] = {kWidth[0], kWidth[1]}, sc[2] = {kHeight[0], kHeight[1]};
            int ow[2] = {kWidth[0], kWidth[1]}, oh[2] = {kHeight[0], kHeight[1]};
            ASSERT_EQ(0, photo->Init(nullptr, w, h, s, sc, ow, oh, nullptr, nullptr, 3));
            int ids[2] = {kPassThrough, kGrey};
            ASSERT_EQ(0, photo->Update(0, ids, w, h, s, sc, ow, oh));

            // Renders slot's frame at its old stride and scanline into a
            // buffer that starts untouched; 0 when the call gave 0.
            auto render = [&](int id, int slot, Picture* out) {
                *out = Picture(kWidth[slot], kHeight[slot]);
                std::fill(out->rgba.begin(), out->rgba.end(), kUntouched);
                FrameInfo info{};
                info.nStride = kWidth[slot];
                info.nScanline = kHeight[slot];
                return photo->ProcessImage(id, frames[slot].planes, out->rgba.data(), &info);
            };
            // What each slot renders before the refused call, through both
            // filters (ending with the filters selected above).
            Picture before[2][2];  // [slot][0: pass-through, 1: grey]
            for (int slot = 0; slot < 2; ++slot) {
                const int order[2] = {slot == 0 ? 1 : 0, slot == 0 ? 0 : 1};
                for (int k : order) {
                    ASSERT_EQ(0, render(k == 0 ? kPassThrough : kGrey, slot, &before[slot][k]));
                }
                EXPECT_LE(MaxRgbDifference(YuvToRgbaReference(frames[slot]), before[slot][0]), 2);
                EXPECT_LE(MaxGreyDeviation(before[slot][1]), 1);
                EXPECT_GT(ChannelSpread(before[slot][1], 0, 0, kWidth[slot], kHeight[slot], 0), 20.0);
            }

            log.Clear();
            int newW[2] = {c.width[0], c.width[1]}, newH[2] = {c.height[0], c.height[1]};
            int newS[2] = {c.width[0], c.width[1]}, newSc[2] = {c.height[0], c.height[1]};
            int newOw[2] = {c.width[0], c.width[1]}, newOh[2] = {c.height[0], c.height[1]};
            int newIds[2] = {19, 51};
            EXPECT_EQ(2, photo->Update(mode, newIds, newW, newH, newS, newSc, newOw, newOh));
            for (const std::string& message : c.messages) {
                EXPECT_TRUE(log.Contains(message, 6)) << message;
            }

            // Each slot still has its filter ...
            Picture after;
            EXPECT_EQ(0, render(kPassThrough, 0, &after));
            EXPECT_TRUE(PicturesWithin(before[0][0], after, 0));
            EXPECT_EQ(0, render(kGrey, 1, &after));
            EXPECT_TRUE(PicturesWithin(before[1][1], after, 0));
            // ... and switches filters.
            int switched[2] = {kGrey, kPassThrough};
            EXPECT_EQ(0, photo->Update(0, switched, w, h, s, sc, ow, oh));
            EXPECT_EQ(0, render(kGrey, 0, &after));
            EXPECT_TRUE(PicturesWithin(before[0][1], after, 0));
            EXPECT_EQ(0, render(kPassThrough, 1, &after));
            EXPECT_TRUE(PicturesWithin(before[1][0], after, 0));

            EXPECT_EQ(0, photo->Free());
            EXPECT_EQ(0, DestroyInstance(photo));
        }
    }
}

TEST(LibraryBadCallsTest, EntryPointsWithoutPointers) {
    EXPECT_NE(0, CreateInstance(nullptr));
    EXPECT_EQ(0, DestroyInstance(nullptr));
    IPhoto* photo = nullptr;
    ASSERT_EQ(0, CreateInstance(&photo));
    ASSERT_NE(nullptr, photo);
    EXPECT_EQ(0, DestroyInstance(nullptr));  // clears the live instance, deletes nothing
    IPhoto* second = nullptr;
    ASSERT_EQ(0, CreateInstance(&second));
    EXPECT_EQ(0, DestroyInstance(second));
    EXPECT_EQ(0, DestroyInstance(nullptr));
    delete photo;
}

// ------------------------------------------------------------ creation

TEST(LibraryConcurrencyTest, ConcurrentCreateInstanceMakesOneInstance) {
    const int kThreads = 8;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<IPhoto*> made(kThreads, nullptr);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready.load() < kThreads) {
                }
                EXPECT_EQ(0, CreateInstance(&made[static_cast<size_t>(t)]));
            });
        }
        for (std::thread& thread : threads) thread.join();
        std::set<IPhoto*> distinct;
        for (IPhoto* photo : made) {
            if (photo != nullptr) distinct.insert(photo);
        }
        ASSERT_EQ(1u, distinct.size());
        // Creation and destruction from several threads at once: exactly one
        // destruction deletes it.
        std::vector<std::thread> destroyers;
        for (int t = 0; t < kThreads; ++t) {
            destroyers.emplace_back([&] { EXPECT_EQ(0, DestroyInstance(*distinct.begin())); });
        }
        for (std::thread& thread : destroyers) thread.join();
        IPhoto* next = nullptr;
        ASSERT_EQ(0, CreateInstance(&next));
        ASSERT_NE(nullptr, next);
        EXPECT_EQ(0, DestroyInstance(next));
    }
}

// ------------------------------------------------------------ release

int ThreadCount() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
    return count;
}

// The driver's worker threads live as long as an EGL display is initialised,
// so the thread count shows whether everything the renderers took was given
// back.
TEST(LibraryReleaseTest, AFailedEglSetUpGivesTheDisplayBack) {
    LogCapture quiet;
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    Caller caller;
    ASSERT_EQ(0, CreateInstance(&caller.photo));
    // Wider than any pbuffer: the EGL set-up fails after the display is up.
    EXPECT_EQ(1, caller.Init(SlotZero(40000, 16, 40000, 16)));
    EXPECT_TRUE(quiet.Contains("quorix, more than the maximum size supported", 6));
    EXPECT_EQ(0, caller.photo->Free());
    EXPECT_EQ(0, DestroyInstance(caller.photo));
    EXPECT_LE(ThreadCount(), before);

    // The same when slot 0 succeeded and slot 1 fails.
    ASSERT_EQ(0, CreateInstance(&caller.photo));
    Sizes slotOne;
    slotOne.width[1] = slotOne.stride[1] = slotOne.outWidth[1] = 40000;
    EXPECT_EQ(1, caller.Init(slotOne));
    EXPECT_EQ(0, caller.photo->Free());
    EXPECT_EQ(0, DestroyInstance(caller.photo));
    EXPECT_LE(ThreadCount(), before);
}

TEST(LibraryReleaseTest, DestroyInstanceWithoutFreeReleasesEverything) {
    LogCapture quiet;
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    Caller caller;
    ASSERT_EQ(0, CreateInstance(&caller.photo));
    const Sizes good;
    ASSERT_EQ(0, caller.Init(good));
    ASSERT_EQ(0, caller.Update(0, 19, 51, good));
    ASSERT_EQ(0, caller.FrameForSlot(0, 19));
    EXPECT_GT(ThreadCount(), before);  // the driver is up
    EXPECT_EQ(0, DestroyInstance(caller.photo));
    EXPECT_LE(ThreadCount(), before);
    // A sanitizer build reports any filter, renderer or GL object left behind.
}

}  // namespace
