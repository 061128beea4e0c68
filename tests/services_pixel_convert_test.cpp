// The frame layout converters and the raw frame dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "filter/PixelConvert.h"

namespace {

namespace fs = std::filesystem;

// One packed pixel as its four bytes in memory order. The chroma bytes are named by position,
// because the mode given to a converter decides which of the pair goes first.
struct Yuv {
    uint8_t y, first, second, alpha;
};

// Copies the bytes instead of shifting them, so y sits at the lowest address whatever the byte
// order of the machine. The converters' buffers can then be compared with these words directly.
uint32_t Pack(uint8_t y, uint8_t first, uint8_t second, uint8_t alpha = 255) {
    const uint8_t bytes[4] = {y, first, second, alpha};
    uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

// Inverse of Pack: reads the bytes back in the same memory order.
Yuv Unpack(uint32_t pixel) {
    uint8_t bytes[4];
    std::memcpy(bytes, &pixel, 4);
    return Yuv{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Fill value for output buffers. Its last byte in memory is 0xDE or 0xEF, depending on the byte
// order, and so differs from the alpha of 255 that the tests expect in written pixels. A written
// pixel therefore cannot pass for an untouched one.
const uint32_t kUntouched = 0xDEADBEEFu;

// ------------------------------------------------------- null and empty

TEST(PixelConvert, NullPointersGiveOneAndEmptySizesWriteNothing) {
    std::vector<uint8_t> frame(4096, 7);
    std::vector<uint32_t> packed(1024, Pack(1, 2, 3));
    std::vector<uint32_t> out(1024, kUntouched);
    std::vector<uint8_t> bytesOut(4096, 0xEE);
    uint8_t* two[2] = {bytesOut.data(), bytesOut.data() + 2048};
    uint8_t* three[3] = {bytesOut.data(), bytesOut.data() + 2048, bytesOut.data() + 3072};
    // Only the last pointer of each array is null, so a converter that tests just the array or its
    // first plane would not return 1.
    uint8_t* twoMissing[2] = {bytesOut.data(), nullptr};
    uint8_t* threeMissing[3] = {bytesOut.data(), bytesOut.data() + 2048, nullptr};

    // Brings the six converter signatures down to one, so that the same checks run on each. The
    // lambdas capture the buffers above by reference and must not outlive them.
    struct Call {
        const char* what;
        std::function<int(int width, int height, bool nullIn, bool nullOut)> run;
    };
    const Call calls[] = {
        {"RotateSemiPlanarToPacked",
         [&](int w, int h, bool ni, bool no) {
             return RotateSemiPlanarToPacked(1, ni ? nullptr : frame.data(), w, h, no ? nullptr : out.data(), 64);
         }},
        {"PackedToSemiPlanar",
         [&](int w, int h, bool ni, bool no) {
             return PackedToSemiPlanar(ni ? nullptr : packed.data(), w, h, 64, no ? twoMissing : two, 1);
         }},
        {"RotatePlanarToPacked",
         [&](int w, int h, bool ni, bool no) {
             return RotatePlanarToPacked(0, ni ? nullptr : frame.data(), w, h, no ? nullptr : out.data(), 64);
         }},
        {"PackedToPlanar",
         [&](int w, int h, bool ni, bool no) {
             return PackedToPlanar(ni ? nullptr : packed.data(), w, h, 64, no ? threeMissing : three);
         }},
        {"UnpackYUYV",
         [&](int w, int h, bool ni, bool no) {
             return UnpackYUYV(0, ni ? nullptr : frame.data(), w, h, no ? nullptr : out.data(), 64);
         }},
        {"PackYUYV",
         [&](int w, int h, bool ni, bool no) {
             return PackYUYV(ni ? nullptr : packed.data(), w, h, 64, no ? nullptr : bytesOut.data());
         }},
    };
    // The output buffers are shared by all the calls and scanned after each converter's five runs.
    // The scans use ASSERT because a buffer that was written to once would make the converters
    // after it fail too.
    for (const Call& call : calls) {
        EXPECT_EQ(1, call.run(8, 8, true, false)) << call.what << ": null input";
        EXPECT_EQ(1, call.run(8, 8, false, true)) << call.what << ": null output";
        // An empty or negative size counts as success with nothing to do, unlike a null pointer,
        // which gives 1.
        EXPECT_EQ(0, call.run(0, 8, false, false)) << call.what << ": zero width";
        EXPECT_EQ(0, call.run(8, 0, false, false)) << call.what << ": zero height";
        EXPECT_EQ(0, call.run(-4, 8, false, false)) << call.what << ": negative width";
        for (uint32_t word : out) {
            ASSERT_EQ(kUntouched, word) << call.what << " wrote pixels";
        }
        for (uint8_t byte : bytesOut) {
            ASSERT_EQ(0xEE, byte) << call.what << " wrote plane bytes";
        }
    }
    // The plane arrays themselves may be missing too.
    EXPECT_EQ(1, PackedToSemiPlanar(packed.data(), 8, 8, 64, nullptr, 1));
    EXPECT_EQ(1, PackedToPlanar(packed.data(), 8, 8, 64, nullptr));
}

// --------------------------------------------------------------- YUYV

TEST(PixelConvert, UnpackYuyvSharesTheChromaOfAPair) {
    // The bytes are luma 0, first chroma, luma 1, second chroma. Both pixels get 20 and 40 and
    // keep their own luma, 10 and 30.
    const uint8_t in[4] = {10, 20, 30, 40};
    uint32_t out[2] = {kUntouched, kUntouched};
    ASSERT_EQ(0, UnpackYUYV(0, in, 2, 1, out, 8));
    const Yuv p0 = Unpack(out[0]);
    const Yuv p1 = Unpack(out[1]);
    EXPECT_EQ((std::vector<int>{10, 20, 40, 255}), (std::vector<int>{p0.y, p0.first, p0.second, p0.alpha}));
    EXPECT_EQ((std::vector<int>{30, 20, 40, 255}), (std::vector<int>{p1.y, p1.first, p1.second, p1.alpha}));
}

// The chroma sums are odd on purpose: (20 + 21) / 2 is 20.5 and (40 + 41) / 2 is 40.5. Cutting
// gives 20 and 40, where rounding up would give 21 and 41.
TEST(PixelConvert, PackYuyvTruncatesTheChromaAverage) {
    const uint32_t in[2] = {Pack(10, 20, 40), Pack(30, 21, 41)};
    uint8_t out[4] = {0, 0, 0, 0};
    ASSERT_EQ(0, PackYUYV(in, 2, 1, 8, out));
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), (std::vector<int>{out[0], out[1], out[2], out[3]}));
}

TEST(PixelConvert, YuyvRowsFollowTheirStrides) {
    // Two rows of two pairs; the packed rows are 5 pixels apart.
    const uint8_t in[16] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18};
    // The strides of the packed side are in bytes: 5 pixels of 4 bytes make the 20 passed below.
    // The YUYV side takes no stride, and its rows follow each other directly, 8 bytes for 4
    // pixels.
    std::vector<uint32_t> out(10, kUntouched);
    ASSERT_EQ(0, UnpackYUYV(0, in, 4, 2, out.data(), 20));
    const int expectedY[2][4] = {{1, 3, 5, 7}, {11, 13, 15, 17}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(expectedY[r][c], Unpack(out[static_cast<size_t>(r * 5 + c)]).y) << r << "," << c;
        }
        EXPECT_EQ(kUntouched, out[static_cast<size_t>(r * 5 + 4)]) << "padding of row " << r;
    }
    // Going back is exact here, though packing averages the chroma: both pixels of a pair were
    // unpacked with the same chroma, so the average is that value again.
    uint8_t back[16] = {};
    ASSERT_EQ(0, PackYUYV(out.data(), 4, 2, 20, back));
    EXPECT_EQ(0, std::memcmp(in, back, sizeof(in)));
}

// ------------------------------------------------------------- rotation

// Where input (r, c) lands in the rotated picture with output rows of
// rowLength pixels: blocks turn a quarter clockwise, the row inside a block
// stays and the column inside a block is mirrored.
size_t RotatedIndex(int r, int c, int rowLength) {
    // Example with rowLength 2: input (1, 2) has a = 0 and b = 1, so it goes to row 2 * 1 + 1 = 3
    // and column 2 - 1 - 0 - 0 = 1, index 7. rowLength must be at least the input height, or the
    // column turns negative.
    const int a = r / 2, b = c / 2;
    const int outRow = 2 * b + (r % 2);
    const int outColumn = rowLength - 1 - 2 * a - (c % 2);
    return static_cast<size_t>(outRow) * rowLength + outColumn;
}

TEST(PixelConvert, RotateSemiPlanarTurnsBlocksAndMirrorsInside) {
    // 4 x 2: luma 1..8, one chroma row of two pairs.
    const uint8_t frame[12] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 110, 111};
    // The left block, 1 2 over 5 6, comes out as 2 1 over 6 5, and the right block follows below
    // it. Each chroma pair covers the four pixels of its block, so 100 and 101 fill the first two
    // output rows.
    std::vector<uint32_t> out(8, kUntouched);
    ASSERT_EQ(0, RotateSemiPlanarToPacked(1, frame, 4, 2, out.data(), 8));
    // Output: 4 rows of 2 pixels.
    const int expectedY[8] = {2, 1, 6, 5, 4, 3, 8, 7};
    const int expectedFirst[8] = {100, 100, 100, 100, 110, 110, 110, 110};
    const int expectedSecond[8] = {101, 101, 101, 101, 111, 111, 111, 111};
    for (size_t i = 0; i < 8; ++i) {
        const Yuv p = Unpack(out[i]);
        EXPECT_EQ(expectedY[i], p.y) << "pixel " << i;
        EXPECT_EQ(expectedFirst[i], p.first) << "pixel " << i;
        EXPECT_EQ(expectedSecond[i], p.second) << "pixel " << i;
        EXPECT_EQ(255, p.alpha) << "pixel " << i;
    }
    // Any other mode swaps the chroma pair.
    ASSERT_EQ(0, RotateSemiPlanarToPacked(0, frame, 4, 2, out.data(), 8));
    for (size_t i = 0; i < 8; ++i) {
        const Yuv p = Unpack(out[i]);
        EXPECT_EQ(expectedY[i], p.y) << "pixel " << i;
        EXPECT_EQ(expectedSecond[i], p.first) << "pixel " << i;
        EXPECT_EQ(expectedFirst[i], p.second) << "pixel " << i;
    }
}

TEST(PixelConvert, RotationsPlaceEveryPixelOfALargerFrame) {
    // The rotated picture is 4 pixels wide and is counted from the right end of a row, so it fills
    // columns 3 to 6 and leaves columns 0 to 2 as padding.
    const int width = 6, height = 4, rowLength = 7;  // output rows longer than the rotated picture
    // Semi-planar: luma value = 10 r + c, chroma pair of block (a, b) = (50 + 10 a + b, 150 + 10 a + b).
    std::vector<uint8_t> semi(static_cast<size_t>(width) * height * 3 / 2);
    // Planar: luma stride 16, chroma planes of stride 3 at 64 and 64 + 16.
    std::vector<uint8_t> planar(16 * height + 2 * 16, 0);
    // Every luma value occurs once, from 0 to 35, so a pixel in the wrong place shows up by its
    // value. The planar luma rows start 16 bytes apart though only 6 bytes of each are used.
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            semi[static_cast<size_t>(r * width + c)] = static_cast<uint8_t>(10 * r + c);
            planar[static_cast<size_t>(r * 16 + c)] = static_cast<uint8_t>(10 * r + c);
        }
    }
    // Example for block (1, 2): the pair 62, 162 sits at bytes 24 + 6 + 4 = 34 and 35 of the
    // semi-planar frame. In the planar one, 162 is at 64 + 3 + 2 = 69 and 62 at 80 + 3 + 2 = 85.
    for (int a = 0; a < height / 2; ++a) {
        for (int b = 0; b < width / 2; ++b) {
            semi[static_cast<size_t>(width * height + a * width + 2 * b)] = static_cast<uint8_t>(50 + 10 * a + b);
            semi[static_cast<size_t>(width * height + a * width + 2 * b + 1)] = static_cast<uint8_t>(150 + 10 * a + b);
            planar[static_cast<size_t>(64 + a * 3 + b)] = static_cast<uint8_t>(150 + 10 * a + b);      // byte 2
            planar[static_cast<size_t>(64 + 16 + a * 3 + b)] = static_cast<uint8_t>(50 + 10 * a + b);  // byte 1
        }
    }
    // The rotated picture has as many rows as the input has columns, hence rowLength * width.
    std::vector<uint32_t> fromSemi(static_cast<size_t>(rowLength) * width, kUntouched);
    std::vector<uint32_t> fromPlanar(static_cast<size_t>(rowLength) * width, kUntouched);
    ASSERT_EQ(0, RotateSemiPlanarToPacked(1, semi.data(), width, height, fromSemi.data(), rowLength * 4));
    ASSERT_EQ(0, RotatePlanarToPacked(0, planar.data(), width, height, fromPlanar.data(), rowLength * 4));
    // Marks the 24 positions that the picture takes up. The other 18 of the 7 * 6 words must keep
    // their fill value, which the last loop checks.
    std::vector<bool> written(fromSemi.size(), false);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const size_t at = RotatedIndex(r, c, rowLength);
            written[at] = true;
            // Both frames encode the same picture, so one set of expected values serves both
            // results. Input (3, 5), for example, lands at 5 * 7 + 3 = 38 with luma 35 and chroma
            // 62 and 162.
            for (const auto* out : {&fromSemi, &fromPlanar}) {
                const Yuv p = Unpack((*out)[at]);
                EXPECT_EQ(10 * r + c, p.y) << r << "," << c;
                EXPECT_EQ(50 + 10 * (r / 2) + c / 2, p.first) << r << "," << c;
                EXPECT_EQ(150 + 10 * (r / 2) + c / 2, p.second) << r << "," << c;
                EXPECT_EQ(255, p.alpha);
            }
        }
    }
    for (size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) {
            EXPECT_EQ(kUntouched, fromSemi[i]) << "pixel " << i;
            EXPECT_EQ(kUntouched, fromPlanar[i]) << "pixel " << i;
        }
    }
}

TEST(PixelConvert, RotationRefusesOutputRowsShorterThanTheHeight) {
    // The rotated picture is height pixels wide; with shorter output rows it
    // would land before the rows' starts.
    std::vector<uint8_t> frame(64 * 3, 9);
    std::vector<uint32_t> out(64, kUntouched);
    // A stride of 4 * 6 bytes is 6 pixels, too short for a height of 8: input (6, 1) would go to
    // column 6 - 1 - 6 - 1 = -2. The refusal returns 0 as well, so only the untouched buffer gives
    // it away.
    EXPECT_EQ(0, RotateSemiPlanarToPacked(1, frame.data(), 4, 8, out.data(), 4 * 6));
    EXPECT_EQ(0, RotatePlanarToPacked(0, frame.data(), 4, 8, out.data(), 4 * 6));
    for (uint32_t word : out) {
        ASSERT_EQ(kUntouched, word);
    }
}

// ---------------------------------------------------------- round trips

// A smooth packed picture: Y, first and second chroma vary slowly.
std::vector<uint32_t> SmoothPicture(int width, int height, int rowLength) {
    // Words beyond width keep the fill value, so a converter that ignores the stride would read
    // them as pixels and the comparison would fail.
    std::vector<uint32_t> picture(static_cast<size_t>(rowLength) * height, kUntouched);
    // The sizes must keep the values within a byte. At 32 x 16, the largest used here, luma
    // reaches 16 + 93 + 30 = 139, the first chroma reaches 106, and the second falls to 139.
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            picture[static_cast<size_t>(r * rowLength + c)] =
                Pack(static_cast<uint8_t>(16 + 3 * c + 2 * r), static_cast<uint8_t>(60 + c + r),
                     static_cast<uint8_t>(200 - c - 2 * r));
        }
    }
    return picture;
}

TEST(PixelConvert, PackedToSemiPlanarAndBackKeepsThePicture) {
    const int width = 32, height = 16, inRow = 36;  // packed rows 36 pixels apart
    const std::vector<uint32_t> picture = SmoothPicture(width, height, inRow);
    // Both directions must be given the same mode. With different ones the chroma bytes would come
    // back swapped.
    for (int mode : {1, 0}) {
        // One buffer: luma (stride 32) then the interleaved chroma rows, as the
        // semi-planar reader expects them.
        std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 3 / 2, 0);
        // The rotation takes a single pointer and looks for the chroma right after width * height
        // luma bytes, so the second plane has to start exactly there, at byte 512.
        uint8_t* planes[2] = {frame.data(), frame.data() + width * height};
        ASSERT_EQ(0, PackedToSemiPlanar(picture.data(), width, height, inRow * 4, planes, mode));
        // The chroma pair of block (0, 0): the averages of its four pixels.
        const int first00 = (60 + 61 + 61 + 62) >> 2;
        // The sum is 794, and 794 / 4 = 198.5 is cut to 198. The first chroma sums to 244 and
        // gives exactly 61.
        const int second00 = (200 + 199 + 198 + 197) >> 2;
        EXPECT_EQ(mode == 1 ? first00 : second00, planes[1][0]) << "mode " << mode;
        EXPECT_EQ(mode == 1 ? second00 : first00, planes[1][1]) << "mode " << mode;

        // Output rows of exactly height pixels leave no padding, so height also serves as the row
        // length for RotatedIndex below.
        std::vector<uint32_t> rotated(static_cast<size_t>(height) * width, kUntouched);
        ASSERT_EQ(0, RotateSemiPlanarToPacked(mode, frame.data(), width, height, rotated.data(), height * 4));
        int worst = 0;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const Yuv original = Unpack(picture[static_cast<size_t>(r * inRow + c)]);
                const Yuv back = Unpack(rotated[RotatedIndex(r, c, height)]);
                EXPECT_EQ(original.y, back.y) << r << "," << c;
                EXPECT_EQ(255, back.alpha);
                // The chroma bytes are promoted to int before the subtraction, so a negative
                // difference does not wrap. In block (0, 0) the second chroma runs from 197 to 200
                // and comes back as 198, which makes the largest difference 2.
                worst = std::max(worst, std::abs(original.first - back.first));
                worst = std::max(worst, std::abs(original.second - back.second));
            }
        }
        // A 2 x 2 block of this picture spans 2 levels of the first chroma
        // and 3 of the second; the block average is at most 2 away.
        EXPECT_LE(worst, 2) << "mode " << mode;
    }
}

TEST(PixelConvert, PackedToPlanarAndBackKeepsThePicture) {
    const int width = 20, height = 6;  // luma stride 32, chroma stride 10
    const std::vector<uint32_t> picture = SmoothPicture(width, height, width);
    // The luma stride is wider than the picture: 20 pixels lie in rows of 32 bytes, 192 bytes in
    // all. Each chroma plane gets a quarter of that, 48 bytes, of which 3 rows of 10 are used.
    const size_t lumaSize = 32 * height;
    std::vector<uint8_t> frame(lumaSize + 2 * (lumaSize / 4), 0xEE);
    uint8_t* planes[3] = {frame.data(), frame.data() + lumaSize, frame.data() + lumaSize + lumaSize / 4};
    ASSERT_EQ(0, PackedToPlanar(picture.data(), width, height, width * 4, planes));
    // Byte 20 is the first one after the picture in luma row 0.
    EXPECT_EQ(0xEE, frame[20]) << "luma padding written";
    // planes[1] holds the second chroma, planes[2] the first.
    EXPECT_EQ((200 + 199 + 198 + 197) >> 2, planes[1][0]);
    EXPECT_EQ((60 + 61 + 61 + 62) >> 2, planes[2][0]);
    EXPECT_EQ((78 + 79 + 79 + 80) >> 2, planes[2][9]);  // block (0, 9): columns 18, 19

    std::vector<uint32_t> rotated(static_cast<size_t>(height) * width, kUntouched);
    // PackedToPlanar takes no mode. Mode 0 is the one that reads the second chroma from the first
    // chroma plane, which matches the order it writes.
    ASSERT_EQ(0, RotatePlanarToPacked(0, frame.data(), width, height, rotated.data(), height * 4));
    int worst = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const Yuv original = Unpack(picture[static_cast<size_t>(r * width + c)]);
            const Yuv back = Unpack(rotated[RotatedIndex(r, c, height)]);
            EXPECT_EQ(original.y, back.y) << r << "," << c;
            worst = std::max(worst, std::abs(original.first - back.first));
            worst = std::max(worst, std::abs(original.second - back.second));
        }
    }
    EXPECT_LE(worst, 2);
}

TEST(PixelConvert, YuyvRoundTripKeepsLumaAndPairAverages) {
    const int width = 16, height = 4;
    const std::vector<uint32_t> picture = SmoothPicture(width, height, width);
    // Two bytes for each pixel: its own luma and a half share in the chroma pair.
    std::vector<uint8_t> yuyv(static_cast<size_t>(width) * height * 2, 0);
    ASSERT_EQ(0, PackYUYV(picture.data(), width, height, width * 4, yuyv.data()));
    std::vector<uint32_t> back(picture.size(), kUntouched);
    ASSERT_EQ(0, UnpackYUYV(0, yuyv.data(), width, height, back.data(), width * 4));
    for (size_t i = 0; i < picture.size(); ++i) {
        const Yuv a = Unpack(picture[i]);
        const Yuv b = Unpack(back[i]);
        EXPECT_EQ(a.y, b.y) << i;
        // Neighbours differ by 1 in each chroma, so the cut average equals one of the two. The
        // first pair, 60 and 61, is stored as 60, which is 1 off for the second pixel.
        EXPECT_LE(std::abs(a.first - b.first), 1) << i;
        EXPECT_LE(std::abs(a.second - b.second), 1) << i;
    }
}

// ------------------------------------------------------------ frame dump

class DumpYuvFrameTest : public ::testing::Test {
protected:
    // The slot counters outlive a single test, so they are reset here. Otherwise the counter in a
    // file name would depend on which tests ran before.
    void SetUp() override {
        m_dir = MakeTempDir();
        ASSERT_FALSE(m_dir.empty());
        // A limit of 0 sends a slot's counter back to 0 and writes nothing.
        for (int slot = 0; slot < 10; ++slot) {
            DumpYuvFrame(0, m_frame, (m_dir + "/reset").c_str(), 4, 2, 0, slot);
        }
        ASSERT_TRUE(Files().empty());
    }
    void TearDown() override {
        // The overload with an error code keeps a failed cleanup from throwing. The result is
        // ignored.
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    // Sorted, because a directory is listed in no fixed order and the tests compare whole lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    uintmax_t Size(const std::string& name) const { return fs::file_size(m_dir + "/" + name); }

    std::string m_dir;
    // 8 luma bytes and 2 + 2 chroma bytes, so one dump adds 12 bytes to a file.
    uint8_t m_frame[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 4 x 2, 4:2:0
};

TEST_F(DumpYuvFrameTest, LimitCyclesWriteWriteNoneWrite) {
    // The conversions receive width, height and counter, in that order. With a limit of 2 the
    // counter goes 0, 1, 2: the first two values write a file, the third only sends it back to 0.
    const std::string format = m_dir + "/frame_%dx%d_%d.yuv";
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 2, 3));
    EXPECT_EQ((std::vector<std::string>{"frame_4x2_0.yuv"}), Files());
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 2, 3));
    EXPECT_EQ((std::vector<std::string>{"frame_4x2_0.yuv", "frame_4x2_1.yuv"}), Files());
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 2, 3));  // resets, writes nothing
    // The sizes are checked as well as the names, since an append to an existing file would not
    // change the list.
    EXPECT_EQ(12u, Size("frame_4x2_0.yuv"));
    EXPECT_EQ(12u, Size("frame_4x2_1.yuv"));
    EXPECT_EQ(2u, Files().size());
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 2, 3));  // counter 0 again: appends
    EXPECT_EQ(24u, Size("frame_4x2_0.yuv"));
    EXPECT_EQ(12u, Size("frame_4x2_1.yuv"));
    EXPECT_EQ(2u, Files().size());

    // The frame bytes, twice.
    std::vector<uint8_t> content(24);
    FILE* file = std::fopen((m_dir + "/frame_4x2_0.yuv").c_str(), "rb");
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(24u, std::fread(content.data(), 1, content.size(), file));
    std::fclose(file);
    EXPECT_EQ(0, std::memcmp(content.data(), m_frame, 12));
    EXPECT_EQ(0, std::memcmp(content.data() + 12, m_frame, 12));

    // Slots count on their own: slot 4 starts at 0 while slot 3 is at 1.
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, (m_dir + "/s%d_%d_%d").c_str(), 4, 2, 2, 4));
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, (m_dir + "/t%d_%d_%d").c_str(), 4, 2, 2, 3));
    EXPECT_TRUE(fs::exists(m_dir + "/s4_2_0"));
    EXPECT_TRUE(fs::exists(m_dir + "/t4_2_1"));
}

TEST_F(DumpYuvFrameTest, AcceptsIntegerConversionsWithFlags) {
    struct Case {
        const char* format;
        const char* name;  // for width 4, height 2, counter 0
    };
    // The flags must act as in printf: "%-3i" pads 4 to three characters, "%#o" turns 2 into 02,
    // and "%%" uses up no argument. A format may also have fewer than three conversions, or none.
    const Case cases[] = {
        {"%05d_%X_%o%%.yuv", "00004_2_0%.yuv"},
        {"%-3i|%+d|% u", "4  |+2|0"},
        {"%#x_%#o_%.3u", "0x4_02_000"},
        {"%hd_%hhx_%d", "4_2_0"},
        {"plain", "plain"},
    };
    // Each case takes a new slot, because with a limit of 1 a second call on the same slot would
    // only reset it. Slots end at 9, so the table can hold ten cases at most.
    int slot = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(0, DumpYuvFrame(0, m_frame, (m_dir + "/" + c.format).c_str(), 4, 2, 1, slot));
        EXPECT_TRUE(fs::exists(m_dir + "/" + c.name)) << c.format;
        ++slot;
    }
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), Files().size());
}

TEST_F(DumpYuvFrameTest, RefusesOtherFormatsAndLongNames) {
    // A name of exactly 127 characters fits the 128-byte buffer; one more does not.
    const std::string prefix = m_dir + "/";
    // Keeps the unsigned subtractions below from wrapping: the prefix has at most 116 characters,
    // which leaves at least 4 for the shortest fill.
    ASSERT_LT(prefix.size() + 10, 127u);
    const std::string fits = prefix + std::string(127 - prefix.size(), 'n');
    const std::string tooLong = prefix + std::string(128 - prefix.size(), 'n');
    // The format itself has only 124 characters. "%08d" widens the name to 120 + 8 = 128, so the
    // length that counts is that of the formatted name.
    const std::string widened = prefix + std::string(120 - prefix.size(), 'w') + "%08d";  // 128 once formatted
    // The arguments are three ints. The refused conversions would read another type, take an extra
    // argument as "%*d" does, ask for a fourth one, or are incomplete or not valid for an int.
    const std::string refused[] = {
        prefix + "%s",          prefix + "%n",        prefix + "%ld",       prefix + "%lld_%d",
        prefix + "%zu",         prefix + "%f",        prefix + "%c",        prefix + "%p",
        prefix + "%*d",         prefix + "%.*d",      prefix + "%1$d",      prefix + "%d%d%d%d",
        prefix + "%#d",         prefix + "%d%",       prefix + "%qd",       prefix + "%Lf",
        tooLong,                widened,
    };
    // A refusal also returns 0, so the empty directory is the only sign of it.
    for (const std::string& format : refused) {
        EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 5, 6)) << format;
    }
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, nullptr, 4, 2, 5, 6));
    EXPECT_EQ(0, DumpYuvFrame(0, nullptr, (prefix + "null_frame").c_str(), 4, 2, 5, 6));
    EXPECT_TRUE(Files().empty());

    // The refused calls did not count: the next name gets counter 0.
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, (prefix + "after_%d_%d_%d").c_str(), 4, 2, 5, 6));
    // Had the 20 refused calls counted, the counter would be 2 here: a limit of 5 repeats every 6
    // calls, and 20 leaves a remainder of 2.
    EXPECT_TRUE(fs::exists(prefix + "after_4_2_0"));
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, fits.c_str(), 4, 2, 5, 7));
    EXPECT_TRUE(fs::exists(fits));
    EXPECT_EQ(2u, Files().size());
}

TEST_F(DumpYuvFrameTest, SlotsOutsideZeroToNineWriteNothing) {
    const std::string format = m_dir + "/slot_%d_%d_%d";
    // 10 and -1 lie just outside the range. The last value is the smallest int, written as a
    // difference because 2147483648 does not fit an int and would give the list mixed types.
    for (int slot : {10, -1, 1000, -2147483647 - 1}) {
        EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 5, slot)) << slot;
    }
    EXPECT_TRUE(Files().empty());
    // Slot 9 is the last valid one, and it still starts at counter 0 after the refused calls.
    EXPECT_EQ(0, DumpYuvFrame(0, m_frame, format.c_str(), 4, 2, 5, 9));
    EXPECT_EQ((std::vector<std::string>{"slot_4_2_0"}), Files());
}

}  // namespace
