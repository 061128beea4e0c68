// The PNG map loader: codes, the record it fills, and the conversion of every
// PNG colour type and depth to 8-bit RGBA.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PngFixtures.h"
#include "PngWrite.h"
#include "TestSupport.h"
#include "filter/PngLoader.h"

namespace {

namespace fs = std::filesystem;

// A record with a value in every field, to see that a failing read leaves it alone.
ImageBuffer SentinelRecord() {
    ImageBuffer record;
    // This address is compared and never dereferenced, so it needs no allocation behind it. The
    // six values differ from one another, so a field written with another field's value shows up
    // too.
    record.pPixels = reinterpret_cast<void*>(static_cast<uintptr_t>(0x5eed));
    record.nWidth = 11;
    record.nHeight = 12;
    record.nStride = 13;
    record.nReserved[0] = 14;
    record.nReserved[1] = 15;
    return record;
}

// The literals repeat those in SentinelRecord and must change together with them. EXPECT is used
// rather than ASSERT, so one failing read reports all the fields it touched.
void ExpectSentinel(const ImageBuffer& record) {
    EXPECT_EQ(reinterpret_cast<void*>(static_cast<uintptr_t>(0x5eed)), record.pPixels);
    EXPECT_EQ(11, record.nWidth);
    EXPECT_EQ(12, record.nHeight);
    EXPECT_EQ(13, record.nStride);
    EXPECT_EQ(14, record.nReserved[0]);
    EXPECT_EQ(15, record.nReserved[1]);
}

// The directory iterator holds a descriptor of its own while it runs, and that one is counted as
// well. The result is therefore meant for comparing two calls, where the extra one cancels out,
// and not as an absolute number.
int OpenDescriptors() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Everything libpng can store: palette with its transparency entries, a
// transparent colour for grey and RGB files, interlacing.
struct PngSpec {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    // May be shorter than palette. When it is not empty, WriteTestPng ignores transparentColour.
    std::vector<png_byte> paletteAlpha;
    bool transparentColour = false;
    // Given at the file's own bit depth: gray for grey files, red, green and blue for RGB files.
    png_color_16 transparent{};
};

// The caller supplies rows already packed the way the PNG stores them, at least height times
// stride bytes. A false result can leave a partial file behind, because nothing here deletes it.
bool WriteTestPng(const std::string& path, int width, int height, const PngSpec& spec,
                  const std::vector<uint8_t>& rows, int stride) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // With null handlers libpng uses its default error handling, which prints a message and jumps
    // to the buffer set up with setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Stays null when the write struct could not be created, so the single check below covers both
    // failures.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // Built before setjmp, because a longjmp past a vector constructed later would skip its
    // destructor. The error branch returns normally and so still frees it.
    std::vector<png_bytep> pointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The cast is needed because libpng's row pointer type is not const. With a stride of 15,
        // row 2 starts at byte 30.
        pointers[static_cast<size_t>(y)] = const_cast<png_bytep>(rows.data() + static_cast<size_t>(y) * stride);
    }
    // An error in the libpng calls below lands here with a nonzero value. The variables used in
    // this branch are not reassigned after setjmp, apart from what libpng does through their
    // addresses, so they still hold the values to release.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // The header fields go in before the palette and transparency, whose meaning depends on the
    // colour type and depth.
    png_set_IHDR(png, info, width, height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) {
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    }
    // A PNG has at most one tRNS chunk, holding either a list of palette alphas or one transparent
    // colour, hence a choice and not two independent steps.
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
    } else if (spec.transparentColour) {
        png_color_16 colour = spec.transparent;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // For Adam7 libpng reports 7 passes. The full set of rows is handed over in each pass, and
    // libpng picks out the pixels that belong to it.
    if (spec.interlaced) {
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass) {
            png_write_rows(png, pointers.data(), static_cast<png_uint_32>(height));
        }
    } else {
        png_write_image(png, pointers.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at this close, so its result decides whether the file
    // counts as written.
    return std::fclose(file) == 0;
}

// A small picture with distinct values everywhere (odd width, so row sizes
// are not multiples of four).
const int kWidth = 5;
const int kHeight = 3;

// Wraps modulo 256: Level(4, 2, 3) is 17 + 160 + 26 + 213 = 416, stored as 160. The channels of
// one pixel lie 71, 142 or 213 apart, none a multiple of 256, so swapped channels cannot compare
// equal.
uint8_t Level(int x, int y, int channel) {
    return static_cast<uint8_t>(17 + 40 * x + 13 * y + 71 * channel);
}

// Stores samples of `channels` values at `depth` bits; 16-bit samples are
// the 8-bit level scaled exactly (level x 257), so either reduction to 8 bits
// gives the level back.
std::vector<uint8_t> Samples(int channels, int depth, const std::vector<int>& levelChannels, int* stride) {
    // Any depth other than 16 gets a whole byte per sample, so this suits 8 and 16 bits but not
    // the packed depths below 8. For 5 pixels of RGB the stride is 15 bytes at 8 bits and 30 at
    // 16.
    const int bytes = depth == 16 ? 2 : 1;
    *stride = kWidth * channels * bytes;
    std::vector<uint8_t> rows(static_cast<size_t>(*stride) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Maps a stored sample to the channel it stands for: with {0, 3} the second sample
                // of a grey + alpha pixel carries the alpha level. levelChannels needs at least
                // `channels` entries.
                const uint8_t level = Level(x, y, levelChannels[static_cast<size_t>(c)]);
                // In a 16-bit RGB picture, the green sample of pixel (2, 1) sits at 1 * 30 + (2 *
                // 3 + 1) * 2 = 44.
                uint8_t* at = &rows[static_cast<size_t>(y) * *stride + (x * channels + c) * bytes];
                if (bytes == 2) {
                    // Level 17 becomes 4369, which is 0x1111: both bytes equal the level. PNG
                    // stores the high byte first.
                    const unsigned wide = level * 257u;
                    at[0] = static_cast<uint8_t>(wide >> 8);
                    at[1] = static_cast<uint8_t>(wide & 0xFF);
                } else {
                    at[0] = level;
                }
            }
        }
    }
    return rows;
}

class PngLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = MakeTempDir();
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes below an
        // empty path.
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that passed.
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

TEST_F(PngLoaderTest, MissingFileReturnsOneAndLeavesTheRecord) {
    ImageBuffer record = SentinelRecord();
    // Code 1 is the answer for a file that cannot be opened, as opposed to the 4 expected for
    // content that cannot be decoded.
    EXPECT_EQ(1, readPNG(Path("absent.png").c_str(), &record));
    ExpectSentinel(record);
    // A folder cannot be decoded either; it opens on Linux, so it fails later.
    ImageBuffer folder = SentinelRecord();
    // Accepts any failure code, while the record must still come back unchanged.
    EXPECT_NE(0, readPNG(m_dir.c_str(), &folder));
    ExpectSentinel(folder);
}

TEST_F(PngLoaderTest, ReadsAnRgbaFileWithItsSizeAndRows) {
    const int width = 256;
    const int height = 16;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        // A row is 1024 bytes and i * 7 repeats every 256, so without the second term all rows
        // would be identical. i >> 10 is the row number: byte 0 is 0 in row 0 and 1 in row 1,
        // which exposes rows that are swapped or repeated.
        rgba[i] = static_cast<uint8_t>((i * 7) ^ (i >> 10));
    }
    ASSERT_TRUE(WritePngRGBA(Path("map.png"), width, height, rgba.data(), width * 4));

    ImageBuffer record{};
    ASSERT_EQ(0, readPNG(Path("map.png").c_str(), &record));
    ASSERT_NE(nullptr, record.pPixels);
    EXPECT_EQ(256, record.nWidth);
    EXPECT_EQ(16, record.nHeight);
    // 256 pixels of 4 bytes with no padding, which is what lets the comparison below treat the
    // pixels as one flat block.
    EXPECT_EQ(1024, record.nStride);
    EXPECT_EQ(0, record.nReserved[0]);
    EXPECT_EQ(0, record.nReserved[1]);
    const uint8_t* pixels = static_cast<const uint8_t*>(record.pPixels);
    EXPECT_EQ(rgba, std::vector<uint8_t>(pixels, pixels + rgba.size()));
    // After a successful read the caller owns the pixels and releases them with delete[]. The
    // record's pointer is void*, so it has to be turned back into a byte pointer first.
    delete[] pixels;
}

TEST_F(PngLoaderTest, DamagedFilesReturnFourAndLeakNothing) {
    const int width = 64;
    const int height = 64;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // A fixed seed gives the same noise, and so the same damage, on each run.
    uint32_t seed = 12345;
    for (uint8_t& byte : rgba) {
        seed = seed * 1103515245u + 12345u;  // noise, so the image data does not compress away
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        byte = static_cast<uint8_t>(seed >> 24);
    }
    ASSERT_TRUE(WritePngRGBA(Path("whole.png"), width, height, rgba.data(), width * 4));
    // The file is read back because its compressed size is not known beforehand, and the cut
    // positions below are derived from it.
    std::vector<char> whole(fs::file_size(Path("whole.png")));
    {
        FILE* file = std::fopen(Path("whole.png").c_str(), "rb");
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(whole.size(), std::fread(whole.data(), 1, whole.size(), file));
        std::fclose(file);
    }
    struct Damage {
        const char* what;
        size_t keep;       // bytes kept from the start of the file
        bool corruptData;  // flip bytes inside the image data
    };
    // 8 bytes are exactly the PNG signature. 20 bytes add the header chunk's length and type and 4
    // of its 13 data bytes. The end chunk carries no data, so it is 12 bytes: length, type and
    // checksum. Half the file falls inside the image data because the 16384 bytes of noise hardly
    // compress and dwarf the other chunks.
    const Damage cases[] = {
        {"signature only", 8, false},
        {"cut inside the header chunk", 20, false},
        {"cut inside the image data", whole.size() / 2, false},
        {"end chunk missing", whole.size() - 12, false},
        {"image data altered", whole.size(), true},
    };
    // Taken once the files used above are closed, so the count at the end differs only by what the
    // reads leave open.
    const int descriptorsBefore = OpenDescriptors();
    for (const Damage& c : cases) {
        std::vector<char> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
        if (c.corruptData) {
            // XOR with a nonzero constant changes all 16 bytes. The length stays the same, so this
            // case fails on content and not on a premature end.
            for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) {
                bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
            }
        }
        const std::string path = Path("damaged.png");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);

        // A fresh record for each case, so one bad write is not reported again by later cases.
        ImageBuffer record = SentinelRecord();
        EXPECT_EQ(4, readPNG(path.c_str(), &record)) << c.what;
        ExpectSentinel(record);
    }
    // Not a PNG at all, and an empty file.
    for (const char* text : {"this is not an image, only text that is long enough", ""}) {
        // Mode "wb" truncates, so the second round leaves a file of zero bytes instead of the
        // earlier text.
        FILE* file = std::fopen(Path("text.png").c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs(text, file);
        std::fclose(file);
        ImageBuffer record = SentinelRecord();
        EXPECT_EQ(4, readPNG(Path("text.png").c_str(), &record)) << '"' << text << '"';
        ExpectSentinel(record);
    }
    // One comparison covers the seven failing reads above; a descriptor lost in each of them would
    // show as seven more.
    EXPECT_EQ(descriptorsBefore, OpenDescriptors()) << "a failed read left a file open";
}

// levelChannels must have as many entries as channels, since Samples indexes it by sample number.
struct ConversionCase {
    const char* what;
    PngSpec spec;
    int channels;                    // samples per pixel as stored
    std::vector<int> levelChannels;  // which Level() channel each stored sample holds
};

// Every stored layout decodes to the RGBA picture it stands for.
TEST_F(PngLoaderTest, ConvertsEveryColourTypeToRgba8) {
    std::vector<ConversionCase> cases;
    // Palette and transparency keep their empty defaults here; the next test covers those.
    auto add = [&cases](const char* what, int colorType, int depth, int channels, std::vector<int> levels,
                        bool interlaced = false) {
        ConversionCase c;
        c.what = what;
        c.spec.colorType = colorType;
        c.spec.bitDepth = depth;
        c.spec.interlaced = interlaced;
        c.channels = channels;
        c.levelChannels = std::move(levels);
        cases.push_back(c);
    };
    add("RGB", PNG_COLOR_TYPE_RGB, 8, 3, {0, 1, 2});
    add("grey", PNG_COLOR_TYPE_GRAY, 8, 1, {0});
    add("grey + alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {0, 3});
    add("RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, 3, {0, 1, 2});
    add("RGBA 16-bit", PNG_COLOR_TYPE_RGBA, 16, 4, {0, 1, 2, 3});
    add("grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, 1, {0});
    add("grey + alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2, {0, 3});
    // At 5 x 3 pixels the third Adam7 pass is empty, because it starts at row 4. The interlaced
    // cases therefore also cover a pass without rows.
    add("RGBA interlaced", PNG_COLOR_TYPE_RGBA, 8, 4, {0, 1, 2, 3}, true);
    add("RGB interlaced", PNG_COLOR_TYPE_RGB, 8, 3, {0, 1, 2}, true);

    for (const ConversionCase& c : cases) {
        int stride = 0;
        const std::vector<uint8_t> rows = Samples(c.channels, c.spec.bitDepth, c.levelChannels, &stride);
        const std::string path = Path("converted.png");
        ASSERT_TRUE(WriteTestPng(path, kWidth, kHeight, c.spec, rows, stride)) << c.what;

        ImageBuffer record{};
        ASSERT_EQ(0, readPNG(path.c_str(), &record)) << c.what;
        EXPECT_EQ(kWidth, record.nWidth) << c.what;
        EXPECT_EQ(kHeight, record.nHeight) << c.what;
        // Fatal, because the pixel offsets below assume rows of exactly 20 bytes.
        ASSERT_EQ(kWidth * 4, record.nStride) << c.what;
        const uint8_t* pixels = static_cast<const uint8_t*>(record.pPixels);
        // The sample count alone tells the layout: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA.
        const bool grey = c.channels <= 2;
        const bool alpha = c.channels == 2 || c.channels == 4;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = pixels + (y * kWidth + x) * 4;
                const uint8_t r = Level(x, y, 0);
                // Grey repeats its level in all three colours, and a file without alpha reads as
                // opaque. Pixel (1, 0) is 57, 57, 57, 14 for grey + alpha, where 14 is 270
                // wrapped, and 57, 128, 199, 255 for RGB.
                const uint8_t expected[4] = {r, grey ? r : Level(x, y, 1), grey ? r : Level(x, y, 2),
                                             alpha ? Level(x, y, 3) : static_cast<uint8_t>(255)};
                for (int k = 0; k < 4; ++k) {
                    EXPECT_EQ(expected[k], p[k]) << c.what << " at " << x << "," << y << " byte " << k;
                }
            }
        }
        delete[] pixels;
    }
}

TEST_F(PngLoaderTest, ExpandsPalettesLowDepthsAndTransparency) {
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<uint8_t> row;      // one row of kWidth pixels as stored (packed for low depths)
        std::vector<uint8_t> expected; // kWidth RGBA pixels
    };
    // Four entries, so a 2-bit index can reach all of them.
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {255, 255, 255}};
    std::vector<Case> cases;
    {
        Case c{"palette 8-bit", {}, {0, 1, 2, 3, 1}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_PALETTE;
        c.spec.palette = palette;
        c.expected = {10, 20, 30, 255, 200, 100, 50, 255, 0, 255, 0, 255, 255, 255, 255, 255, 200, 100, 50, 255};
        cases.push_back(c);
    }
    {
        // Entries without an alpha value in the chunk stay opaque.
        Case c{"palette with transparency", {}, {0, 1, 2, 3, 2}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_PALETTE;
        c.spec.palette = palette;
        c.spec.paletteAlpha = {0, 128};
        // Index 0 has alpha 0 but keeps its colour 10, 20, 30: transparency changes the fourth
        // byte and neither clears nor scales the colour.
        c.expected = {10, 20, 30, 0, 200, 100, 50, 128, 0, 255, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255};
        cases.push_back(c);
    }
    {
        // Two bits per index, four pixels a byte: indices 3 2 1 0 | 1.
        Case c{"palette 2-bit", {}, {0xE4, 0x40}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_PALETTE;
        c.spec.bitDepth = 2;
        c.spec.palette = palette;
        // The leftmost pixel sits in the highest bits. 0xE4 is 11 10 01 00, giving indices 3 2 1
        // 0, and 0x40 starts with 01 for the fifth pixel; its other six bits are padding.
        c.expected = {255, 255, 255, 255, 0, 255, 0, 255, 200, 100, 50, 255, 10, 20, 30, 255, 200, 100, 50, 255};
        cases.push_back(c);
    }
    {
        // Grey levels 0..3 of two bits are 0, 85, 170 and 255: 0 1 2 3 | 2.
        Case c{"grey 2-bit", {}, {0x1B, 0x80}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_GRAY;
        c.spec.bitDepth = 2;
        // 0x1B is 00 01 10 11 and 0x80 starts with 10. Levels are stretched to the full range by
        // 255 / 3 = 85, not merely shifted up, so level 3 becomes 255 and not 192.
        c.expected = {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255, 170, 170, 170, 255};
        cases.push_back(c);
    }
    {
        // One bit per pixel: 1 0 1 1 0.
        Case c{"grey 1-bit", {}, {0xB0}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_GRAY;
        c.spec.bitDepth = 1;
        // 0xB0 is 1011 0000: five bits are pixels and the last three padding. A set bit is white,
        // 255 and not 1.
        c.expected = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
        cases.push_back(c);
    }
    {
        Case c{"grey with a transparent level", {}, {7, 90, 7, 200, 91}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_GRAY;
        c.spec.transparentColour = true;
        c.spec.transparent.gray = 7;
        // The two pixels of level 7 become transparent and keep 7 as their colour; the others stay
        // opaque.
        c.expected = {7, 7, 7, 0, 90, 90, 90, 255, 7, 7, 7, 0, 200, 200, 200, 255, 91, 91, 91, 255};
        cases.push_back(c);
    }
    {
        Case c{"RGB with a transparent colour", {}, {1, 2, 3, 4, 5, 6, 1, 2, 3, 1, 2, 4, 9, 9, 9}, {}};
        c.spec.colorType = PNG_COLOR_TYPE_RGB;
        c.spec.transparentColour = true;
        c.spec.transparent.red = 1;
        c.spec.transparent.green = 2;
        c.spec.transparent.blue = 3;
        // The fourth pixel, 1 2 4, differs from the transparent colour in blue alone and stays
        // opaque, so all three samples have to match.
        c.expected = {1, 2, 3, 0, 4, 5, 6, 255, 1, 2, 3, 0, 1, 2, 4, 255, 9, 9, 9, 255};
        cases.push_back(c);
    }
    {
        // 16-bit with a transparent colour: the match is on all 16 bits.
        Case c{"RGB 16-bit with a transparent colour",
               {},
               {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x12, 0x35, 0x56, 0x78, 0x9A, 0xBC, 0x12, 0x34, 0x56,
                0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBB},
               {}};
        c.spec.colorType = PNG_COLOR_TYPE_RGB;
        c.spec.bitDepth = 16;
        c.spec.transparentColour = true;
        c.spec.transparent.red = 0x1234;
        c.spec.transparent.green = 0x5678;
        c.spec.transparent.blue = 0x9ABC;
        // Pixels 2 (red 0x1235) and 5 (blue 0x9ABB) reduce to the same 8-bit colour as the
        // transparent one yet must stay opaque, so the match has to happen before the reduction.
        // Dropping the low byte and rounding by 257 give the same results for these samples.
        c.expected = {0x12, 0x56, 0x9A, 0,   0x12, 0x56, 0x9A, 255, 0x12, 0x56,
                      0x9A, 0,    0xFF, 0x00, 0x80, 255, 0x12, 0x56, 0x9A, 255};
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        // Two equal rows, so the rows' placement is checked too.
        std::vector<uint8_t> rows(c.row);
        rows.insert(rows.end(), c.row.begin(), c.row.end());
        const std::string path = Path("expanded.png");
        // The stride is the packed row length, for example 2 bytes for the five 2-bit pixels and
        // 30 for 16-bit RGB.
        ASSERT_TRUE(WriteTestPng(path, kWidth, 2, c.spec, rows, static_cast<int>(c.row.size()))) << c.what;
        ImageBuffer record{};
        ASSERT_EQ(0, readPNG(path.c_str(), &record)) << c.what;
        EXPECT_EQ(kWidth, record.nWidth) << c.what;
        EXPECT_EQ(2, record.nHeight) << c.what;
        ASSERT_EQ(kWidth * 4, record.nStride) << c.what;
        const uint8_t* pixels = static_cast<const uint8_t*>(record.pPixels);
        for (int y = 0; y < 2; ++y) {
            // Cuts out one decoded row of 20 bytes, so a failure names the row and prints it
            // whole.
            const std::vector<uint8_t> got(pixels + y * kWidth * 4, pixels + (y + 1) * kWidth * 4);
            EXPECT_EQ(c.expected, got) << c.what << ", row " << y;
        }
        delete[] pixels;
    }
}

// ------------------------------------------------------------ hostile files

// The peak virtual size of this process (VmPeak), in kB; -1 when unknown.
long PeakVirtualKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 tests for a prefix and does not search the line. stol then skips
        // the blanks after the colon and stops at the unit.
        if (line.rfind("VmPeak:", 0) == 0) {
            return std::stol(line.substr(7));
        }
    }
    return -1;
}

// Memory a hostile file may make the reader reserve.  Every file below is a
// few dozen bytes; a reader that trusted them would reserve gigabytes.
const long kHostileBoundKb = 64 * 1024;

// Reads path and ends the process: exit code 0 when readPNG returned 4, left
// the record alone and the peak virtual size grew by less than the bound;
// otherwise 10 + readPNG's result, or 30 for an untouched-record or memory
// failure.
[[noreturn]] void ReadHostileAndExit(const std::string& path) {
    // The peak never falls, so the difference also shows memory that readPNG reserved and gave
    // back before returning. Being virtual size, it counts memory that was reserved but never
    // touched.
    const long before = PeakVirtualKb();
    ImageBuffer record = SentinelRecord();
    const int result = readPNG(path.c_str(), &record);
    const long after = PeakVirtualKb();
    if (result != 4) {
        // _exit ends the process at once, without running destructors or exit handlers. A read
        // that wrongly succeeds gives 10, which cannot be mistaken for the passing code 0.
        _exit(10 + result);
    }
    // An unknown starting peak counts as a failure, so the memory check cannot pass without having
    // measured anything.
    if (record.pPixels != SentinelRecord().pPixels || record.nWidth != 11 || before < 0 ||
        after - before >= kHostileBoundKb) {
        std::fprintf(stderr, "peak grew by %ld kB\n", after - before);
        _exit(30);
    }
    _exit(0);
}

// Each read runs in a fresh copy of the test program (the "threadsafe" style
// executes it anew), so the peak measured there belongs to that read alone.
TEST_F(PngLoaderTest, HostileFilesFailWithCodeFourWithoutLargeAllocations) {
    // Has to be set before the first EXPECT_EXIT, which picks the style when it runs. The child
    // process goes through SetUp and this loop itself until it reaches its own case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // At 4 bytes a pixel, 20000 x 20000 needs 1.6 GB, and the two cases with a side of 1000000
    // need 4000000000 bytes, more than a signed 32-bit size holds. The largest square exceeds even
    // a signed 64-bit size. The chunk cases vary the type because libpng handles different chunk
    // types in different code; the lower-case first letter of abCd marks it as a chunk a decoder
    // may skip.
    const struct {
        const char* what;
        PngBytes bytes;
    } cases[] = {
        {"header claims 20000 x 20000", MakeHugeHeaderPng(20000, 20000)},
        {"header claims 1000000 x 1000", MakeHugeHeaderPng(1000000, 1000)},
        {"header claims 1000 x 1000000", MakeHugeHeaderPng(1000, 1000000)},
        {"header claims 2^31 - 1 square", MakeHugeHeaderPng(0x7FFFFFFFu, 0x7FFFFFFFu)},
        {"tEXt chunk claims 2 GB", MakeOversizedChunkPng("tEXt", 0x7FFFFFF0u)},
        {"zTXt chunk claims 2 GB", MakeOversizedChunkPng("zTXt", 0x7FFFFFF0u)},
        {"iTXt chunk claims 2 GB", MakeOversizedChunkPng("iTXt", 0x7FFFFFF0u)},
        {"sPLT chunk claims 1 GB", MakeOversizedChunkPng("sPLT", 0x40000000u)},
        {"eXIf chunk claims 1 GB", MakeOversizedChunkPng("eXIf", 0x40000000u)},
        {"iCCP chunk claims 1 GB", MakeOversizedChunkPng("iCCP", 0x40000000u)},
        {"unknown chunk claims 1 GB", MakeOversizedChunkPng("abCd", 0x40000000u)},
    };
    for (const auto& c : cases) {
        const std::string path = Path("hostile.png");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // Confirms that the huge sizes exist only as claims and that the file itself stays tiny.
        ASSERT_LT(c.bytes.size(), 200u) << c.what;
        // The empty pattern accepts any text on stderr, so the exit code alone decides. A failing
        // case does not stop the later ones.
        EXPECT_EXIT(ReadHostileAndExit(path), ::testing::ExitedWithCode(0), "") << c.what;
    }
}

// The size limit lies far above every map and lookup image: a picture of
// 4096 pixels on a side reads, one pixel more does not.
TEST_F(PngLoaderTest, PicturesUpTo4096PixelsOnASideRead) {
    // The limit applies to each side and not to the area: 4096 x 2 has 8192 pixels and reads,
    // while 4097 x 1 has fewer and is refused.
    const struct {
        uint32_t width, height;
        int expected;
    } cases[] = {{4096, 1, 0}, {1, 4096, 0}, {4097, 1, 4}, {1, 4097, 4}, {4096, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = Path("edge.png");
        ASSERT_TRUE(WriteBytes(path, MakePatternPng(c.width, c.height, 8, 6)));
        // Filled in for the successful cases as well, so a size that matches below was really
        // written by the read.
        ImageBuffer record = SentinelRecord();
        EXPECT_EQ(c.expected, readPNG(path.c_str(), &record));
        if (c.expected == 0) {
            EXPECT_EQ(static_cast<int>(c.width), record.nWidth);
            EXPECT_EQ(static_cast<int>(c.height), record.nHeight);
            delete[] static_cast<uint8_t*>(record.pPixels);
        } else {
            ExpectSentinel(record);
        }
    }
}

// Text and other ancillary chunks do not change what a good file gives.
TEST_F(PngLoaderTest, AncillaryChunksDoNotChangeThePicture) {
    PngBytes plain = MakePatternPng(6, 4, 8, 6);
    PngBytes decorated = plain;
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    // The header must come first in a PNG, so this is the earliest place for another chunk.
    const size_t afterHeader = 8 + 25;
    // All four go in at the same offset, so they end up in the file in reverse order, abCd first.
    // The gAMA value 0xB18F is 45455, a gamma of 0.45455; equal pixels below show that the loader
    // does not apply it.
    for (const PngBytes& chunk :
         {PngChunk("tEXt", PngBytes{'T', 'i', 't', 'l', 'e', 0, 'x'}), PngChunk("gAMA", PngBytes{0, 0, 0xB1, 0x8F}),
          PngChunk("zTXt", PngBytes{'a', 0, 0, 0x78, 0x9C, 0x03, 0, 0, 0, 0, 1}),
          PngChunk("abCd", PngBytes(300, 7))}) {
        decorated.insert(decorated.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunk.begin(), chunk.end());
    }
    ASSERT_TRUE(WriteBytes(Path("plain.png"), plain));
    ASSERT_TRUE(WriteBytes(Path("decorated.png"), decorated));
    ImageBuffer a{}, b{};
    ASSERT_EQ(0, readPNG(Path("plain.png").c_str(), &a));
    ASSERT_EQ(0, readPNG(Path("decorated.png").c_str(), &b));
    // The sizes are compared fatally first, since the byte comparison below takes each length from
    // its own record. Here that is 24 * 4 = 96 bytes.
    ASSERT_EQ(a.nWidth, b.nWidth);
    ASSERT_EQ(a.nHeight, b.nHeight);
    ASSERT_EQ(a.nStride, b.nStride);
    const auto* pa = static_cast<const uint8_t*>(a.pPixels);
    const auto* pb = static_cast<const uint8_t*>(b.pPixels);
    EXPECT_EQ(std::vector<uint8_t>(pa, pa + a.nStride * a.nHeight), std::vector<uint8_t>(pb, pb + b.nStride * b.nHeight));
    delete[] pa;
    delete[] pb;
}

}  // namespace

namespace {

// Every file the build put in the resource pack is a PNG the loader reads
// as width x height pixels of 4 bytes.
TEST(PngLoaderPack, EveryPackFileReads) {
    // The root comes from the build, so this test needs no temporary folder and does not use the
    // fixture.
    const std::string root = BuiltPackRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are walked but not read, and names starting with a dot are passed over, as they
        // are not pack images.
        if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') {
            continue;
        }
        ++files;
        ImageBuffer record{};
        // Fatal, so the first unreadable file ends the walk, and its path is in the message.
        ASSERT_EQ(0, readPNG(entry.path().c_str(), &record)) << entry.path();
        EXPECT_GT(record.nWidth, 0) << entry.path();
        EXPECT_GT(record.nHeight, 0) << entry.path();
        EXPECT_EQ(record.nWidth * 4, record.nStride) << entry.path();
        delete[] static_cast<uint8_t*>(record.pPixels);
    }
    // Without this count an empty folder would pass, because the loop would have checked nothing.
    EXPECT_GT(files, 0) << "the pack is empty";
}

}  // namespace
