// The whole road through the exported interface with the real renderer:
// pictures produced by GL, slot routing, resizing and two calling threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "IPhoto.h"
#include "photo/AlgPhoto.h"
#include "TestSupport.h"

namespace {

// Tolerance of the GPU conversion against the CPU reference, in levels.
constexpr int kTolerance = 2;

// Each layout is judged against its own source. The two YUV results are compared with the CPU
// conversion of the same YUV frame, so loss from going to YUV and back is not counted as a
// rendering error, while the RGBA result is compared with the picture itself. The YUV frames have
// strides and scanlines larger than the 48x32 picture (64x40 and 56x36), so padding that leaked
// into the output would show.
TEST(PhotoRenderTest, PassThroughMatchesTheReferenceForEveryInputLayout) {
    LogCapture quiet;
    const Picture picture = MakeTestPicture(48, 32);
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "not mirrored");
        const YuvFrame semi = ToSemiPlanar(picture, 64, 40);
        const YuvFrame planar = ToPlanar(picture, 56, 36);
        Picture expectedSemi = YuvToRgbaReference(semi);
        Picture expectedPlanar = YuvToRgbaReference(planar);
        Picture expectedRgba = picture;
        // The references are converted first and flipped afterwards, so mirroring is checked as a
        // plain left-right swap of the finished picture.
        if (mirror) {
            expectedSemi = MirrorPicture(expectedSemi);
            expectedPlanar = MirrorPicture(expectedPlanar);
            expectedRgba = MirrorPicture(expectedRgba);
        }
        const Picture fromSemi = RenderThroughPhoto(0, semi, mirror);
        // A fatal assertion ends the test here, so a result of another width never reaches the
        // pixel comparison.
        ASSERT_EQ(48, fromSemi.width);
        EXPECT_LE(MaxRgbDifference(expectedSemi, fromSemi), kTolerance);
        const Picture fromPlanar = RenderThroughPhoto(0, planar, mirror);
        ASSERT_EQ(48, fromPlanar.width);
        EXPECT_LE(MaxRgbDifference(expectedPlanar, fromPlanar), kTolerance);
        const Picture fromRgba = RenderRgbaThroughPhoto(0, picture, mirror);
        ASSERT_EQ(48, fromRgba.width);
        EXPECT_LE(MaxRgbDifference(expectedRgba, fromRgba), kTolerance);
    }
}

// A configured instance with two slots of different sizes.
class PhotoSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, yet TearDown still runs; that is why it checks
        // the pointer before freeing.
        ASSERT_EQ(0, CreateInstance(&photo));
        ASSERT_NE(nullptr, photo);
        frames[0] = ToSemiPlanar(MakeTestPicture(40, 30), 48, 32);
        // Slot 1 differs from slot 0 in size, stride and scanline, and its content is flipped, so
        // a frame rendered by the wrong slot cannot pass for the right one.
        frames[1] = ToSemiPlanar(MirrorPicture(MakeTestPicture(24, 16)), 32, 20);
        for (int slot = 0; slot < 2; ++slot) {
            // Output size equals input size in both slots, so nothing is scaled and the result can
            // be compared pixel by pixel with the reference.
            width[slot] = outWidth[slot] = frames[slot].width;
            height[slot] = outHeight[slot] = frames[slot].height;
            stride[slot] = frames[slot].stride;
            scanline[slot] = frames[slot].scanline;
            expected[slot] = YuvToRgbaReference(frames[slot]);
        }
        ASSERT_EQ(0, photo->Init(nullptr, width, height, stride, scanline, outWidth, outHeight, nullptr, nullptr, 3));
    }
    void TearDown() override {
        if (photo != nullptr) {
            EXPECT_EQ(0, photo->Free());
            DestroyInstance(photo);
        }
    }

    // The slot number never reaches ProcessImage: only the stride and scanline in the frame info
    // tell the instance which slot is meant. The zeroed info leaves mirroring off. The caller must
    // size the output for the slot's picture.
    int Process(int filterId, int slot, Picture* out) {
        FrameInfo info{};
        info.nStride = stride[slot];
        info.nScanline = scanline[slot];
        return photo->ProcessImage(filterId, frames[slot].planes, out->rgba.data(), &info);
    }

    LogCapture quiet;
    IPhoto* photo = nullptr;
    YuvFrame frames[2];
    Picture expected[2];
    int width[2], height[2], stride[2], scanline[2], outWidth[2], outHeight[2];
};

// A return of 0 does not prove that a picture was drawn. The buffer is filled with 0xA5
// beforehand, and every byte must still hold it after the call.
TEST_F(PhotoSlotsTest, FilterIdZeroRightAfterInitWritesNothing) {
    Picture out(40, 30);
    std::fill(out.rgba.begin(), out.rgba.end(), 0xA5);
    EXPECT_EQ(0, Process(0, 0, &out));
    EXPECT_TRUE(std::all_of(out.rgba.begin(), out.rgba.end(), [](uint8_t b) { return b == 0xA5; }));

    // Another id builds its filter and renders the frame.
    EXPECT_EQ(0, Process(38, 0, &out));
    EXPECT_LE(MaxRgbDifference(expected[0], out), kTolerance);
}

TEST_F(PhotoSlotsTest, EachFrameGoesToTheSlotOfItsStrideAndScanline) {
    int ids[2] = {0, 0};
    ASSERT_EQ(0, photo->Update(0, ids, width, height, stride, scanline, outWidth, outHeight));
    // Going 1, 0, 1 switches slots in both directions and returns to one already used.
    for (int slot : {1, 0, 1}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        Picture out(width[slot], height[slot]);
        ASSERT_EQ(0, Process(0, slot, &out));
        EXPECT_LE(MaxRgbDifference(expected[slot], out), kTolerance);
    }
    // A frame of neither slot leaves the buffer alone.
    Picture untouched(40, 30);
    std::fill(untouched.rgba.begin(), untouched.rgba.end(), 0x3C);
    // 40 and 30 are slot 0's width and height, while its stride and scanline are 48 and 32. A
    // lookup by picture size would wrongly accept this frame.
    FrameInfo info{};
    info.nStride = 40;
    info.nScanline = 30;
    EXPECT_EQ(0, photo->ProcessImage(0, frames[0].planes, untouched.rgba.data(), &info));
    EXPECT_TRUE(std::all_of(untouched.rgba.begin(), untouched.rgba.end(), [](uint8_t b) { return b == 0x3C; }));
}

TEST_F(PhotoSlotsTest, ResizeRendersAtTheNewSize) {
    const Picture bigger = MakeTestPicture(64, 48);
    YuvFrame frame = ToSemiPlanar(bigger, 64, 48);
    // Only slot 0 changes, from stride 48 and scanline 32 to 64 and 48; the second entries repeat
    // slot 1's current values because Update takes both slots at once.
    int ids[2] = {99, 0};
    int w[2] = {64, width[1]}, h[2] = {48, height[1]}, s[2] = {64, stride[1]}, c[2] = {48, scanline[1]};
    int ow[2] = {64, outWidth[1]}, oh[2] = {48, outHeight[1]};
    ASSERT_EQ(0, photo->Update(1, ids, w, h, s, c, ow, oh));

    Picture out(64, 48);
    FrameInfo info{};
    info.nStride = 64;
    info.nScanline = 48;
    ASSERT_EQ(0, photo->ProcessImage(99, frame.planes, out.rgba.data(), &info));
    EXPECT_LE(MaxRgbDifference(YuvToRgbaReference(frame), out), kTolerance);
    // The old size no longer selects slot 0.
    Picture old(40, 30);
    std::fill(old.rgba.begin(), old.rgba.end(), 0x11);
    // Process still sends the fixture's 48 and 32, which now match neither slot, so the call
    // returns 0 and the 0x11 fill survives.
    EXPECT_EQ(0, Process(99, 0, &old));
    EXPECT_TRUE(std::all_of(old.rgba.begin(), old.rgba.end(), [](uint8_t b) { return b == 0x11; }));
}

TEST_F(PhotoSlotsTest, FreeThenInitAgainRenders) {
    int ids[2] = {0, 0};
    ASSERT_EQ(0, photo->Update(0, ids, width, height, stride, scanline, outWidth, outHeight));
    ASSERT_EQ(0, photo->Free());
    ASSERT_EQ(0, photo->Init(nullptr, width, height, stride, scanline, outWidth, outHeight, nullptr, nullptr, 3));
    Picture out(width[1], height[1]);
    // A non-zero id is used because id 0 draws nothing directly after Init until Update has been
    // called.
    ASSERT_EQ(0, Process(38, 1, &out));
    EXPECT_LE(MaxRgbDifference(expected[1], out), kTolerance);
}

TEST_F(PhotoSlotsTest, SecondInitWithoutFreeKeepsRendering) {
    int ids[2] = {38, 38};
    ASSERT_EQ(0, photo->Update(0, ids, width, height, stride, scanline, outWidth, outHeight));
    // No Free comes between the two Init calls, and TearDown frees only once. Both slots must
    // still render afterwards.
    ASSERT_EQ(0, photo->Init(nullptr, width, height, stride, scanline, outWidth, outHeight, nullptr, nullptr, 3));
    for (int slot = 0; slot < 2; ++slot) {
        Picture out(width[slot], height[slot]);
        ASSERT_EQ(0, Process(38, slot, &out));
        EXPECT_LE(MaxRgbDifference(expected[slot], out), kTolerance);
    }
}

TEST_F(PhotoSlotsTest, TwoThreadsOnOneInstanceBothGetTheirPictures) {
    int ids[2] = {0, 0};
    ASSERT_EQ(0, photo->Update(0, ids, width, height, stride, scanline, outWidth, outHeight));
    constexpr int kFrames = 12;
    std::atomic<int> failures[2];
    std::atomic<int> worst[2];
    for (int slot = 0; slot < 2; ++slot) {
        // Before C++20 a default-constructed atomic has no defined value, so both counters are set
        // before the threads start.
        failures[slot] = 0;
        worst[slot] = 0;
    }
    // The lambda captures locals by reference, so both threads must be joined before the test
    // returns. Results are gathered in the atomics and asserted on the main thread.
    auto run = [&](int slot) {
        for (int i = 0; i < kFrames; ++i) {
            Picture out(width[slot], height[slot]);
            if (Process(0, slot, &out) != 0) {
                ++failures[slot];
                continue;
            }
            const int difference = MaxRgbDifference(expected[slot], out);
            // The compare and the store are two separate steps. This loses no update because each
            // entry is written by one thread only.
            if (difference > worst[slot]) worst[slot] = difference;
        }
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(0, failures[slot].load());
        EXPECT_LE(worst[slot].load(), kTolerance);
    }
}

// Both threads use the same slot and the same source planes and differ only in the mirror flag. A
// call that picked up the other thread's flag or picture would be compared with the wrong
// orientation.
TEST_F(PhotoSlotsTest, TwoThreadsOnOneSlotAlternatingMirror) {
    int ids[2] = {0, 0};
    ASSERT_EQ(0, photo->Update(0, ids, width, height, stride, scanline, outWidth, outHeight));
    const Picture mirrored = MirrorPicture(expected[0]);
    std::atomic<int> bad{0};
    auto run = [&](bool mirror) {
        for (int i = 0; i < 10; ++i) {
            Picture out(width[0], height[0]);
            FrameInfo info{};
            info.nStride = stride[0];
            info.nScanline = scanline[0];
            info.bMirror = mirror ? 1 : 0;
            // The picture is compared only if the call returned 0, so each frame adds at most one
            // to the count shared by both threads.
            if (photo->ProcessImage(0, frames[0].planes, out.rgba.data(), &info) != 0 ||
                MaxRgbDifference(mirror ? mirrored : expected[0], out) > kTolerance) {
                ++bad;
            }
        }
    };
    std::thread plain(run, false);
    std::thread flipped(run, true);
    plain.join();
    flipped.join();
    EXPECT_EQ(0, bad.load());
}

}  // namespace
