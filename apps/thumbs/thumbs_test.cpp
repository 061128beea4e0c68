// Tests of olpo-thumbs: its option parsing, frame building, picture reading,
// scaling and contact sheet on the CPU, and the whole program on the real GL
// path through the shared library.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Frame.h"
#include "Options.h"
#include "Picture.h"
#include "PngWrite.h"
#include "Thumbs.h"

namespace {

// The library's progress messages stay off the test output.
const int kQuietLibrary = setenv("OLPO_LOG_LEVEL", "7", 1);

// A fresh folder for one test, removed with its contents when the object goes out of scope. Pass
// it by reference: a copy would remove the folder at its own end.
class TempDir {
public:
    TempDir() {
        // A writable array, because mkdtemp replaces the X characters in place and returns a
        // pointer to this same buffer. The path is therefore copied into m_path before the array
        // goes away.
        char name[] = "/tmp/olpo-thumbs-test-XXXXXX";
        const char* made = mkdtemp(name);
        m_path = made != nullptr ? made : "";
    }
    ~TempDir() {
        // The overload taking an error code does not report removal errors by throwing, which a
        // destructor must not do.
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

RgbaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    return image;
}

// Gives the largest difference found in a red, green or blue sample; alpha is not compared.
// Pictures of different size give 1000, above the 255 two samples can differ by, so the tolerances
// used here reject it. The worst position is written only when a difference is found, so callers
// set x and y beforehand.
int MaxRgbDifference(const RgbaImage& a, const RgbaImage& b, int* worstX = nullptr, int* worstY = nullptr) {
    if (a.width != b.width || a.height != b.height) {
        return 1000;
    }
    int worst = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
                // Strictly greater, so of several equally bad pixels the first in row order is
                // reported.
                if (d > worst) {
                    worst = d;
                    if (worstX != nullptr) *worstX = x;
                    if (worstY != nullptr) *worstY = y;
                }
            }
        }
    }
    return worst;
}

// Flips left and right: in a picture 4 wide, column 0 comes from column 3 and column 1 from column
// 2. Rows keep their place and alpha is copied along.
RgbaImage Mirrored(const RgbaImage& image) {
    RgbaImage result(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::copy(image.At(image.width - 1 - x, y), image.At(image.width - 1 - x, y) + 4, result.At(x, y));
        }
    }
    return result;
}

// What the library's conversion pass gives for a 4:2:0 frame: full-range
// BT.601, each pixel's chroma from its 2 x 2 block.
RgbaImage ExpectedFromFrame(const CameraFrame& frame) {
    RgbaImage image(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Rows are stride bytes apart, not width, since the frame may carry padding on the
            // right.
            const float yy = frame.y[static_cast<size_t>(y) * frame.stride + x];
            float u, v;
            if (frame.layout == FrameLayout::kSemiPlanar) {
                // One chroma row serves two picture rows, and U and V alternate within it. With
                // stride 32, pixel (5, 3) reads row 1, byte 4: U at 32 + 4 = 36 and V at 37.
                const size_t at = static_cast<size_t>(y / 2) * frame.stride + static_cast<size_t>(x / 2) * 2;
                u = frame.uv[at];
                v = frame.uv[at + 1];
            } else {
                // The separate planes have half the stride and one byte per block. With stride 32,
                // pixel (5, 3) reads 1 * 16 + 2 = 18 in both planes.
                const size_t at = static_cast<size_t>(y / 2) * (frame.stride / 2) + static_cast<size_t>(x / 2);
                u = frame.u[at];
                v = frame.v[at];
            }
            float r, g, b;
            YuvToRgb(yy, u, v, &r, &g, &b);
            uint8_t* p = image.At(x, y);
            // Clamped before the cast, because a conversion result outside 0 to 255 would
            // otherwise wrap round to an unrelated value.
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 255.0f)));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 255.0f)));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 255.0f)));
            p[3] = 255;
        }
    }
    return image;
}

// Reads a three-digit label drawn by DrawNumber at (x, y); -1 if any digit
// does not match a glyph exactly.
int ReadLabel(const RgbaImage& image, int x, int y, int scale, const uint8_t colour[3]) {
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        // Each digit takes its glyph columns plus one empty column, all multiplied by the scale.
        const int left = x + i * (kGlyphWidth + 1) * scale;
        int found = -1;
        for (int d = 0; d <= 9 && found < 0; ++d) {
            bool same = true;
            for (int row = 0; row < kGlyphHeight && same; ++row) {
                for (int column = 0; column < kGlyphWidth && same; ++column) {
                    // The leftmost column is the highest of the kGlyphWidth bits in a glyph row.
                    const bool lit = (DigitGlyph(d)[row] >> (kGlyphWidth - 1 - column)) & 1;
                    // Samples the middle of the scale x scale square drawn for one glyph dot; at
                    // scale 3 that is one pixel in from its corner.
                    const uint8_t* p = image.At(left + column * scale + scale / 2, y + row * scale + scale / 2);
                    const bool isColour = p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
                    // Unlit dots have to differ from the label colour just as lit ones have to
                    // equal it. Otherwise a digit whose dots are a subset of another's would match
                    // both.
                    same = lit == isColour;
                }
            }
            if (same) {
                found = d;
            }
        }
        if (found < 0) {
            return -1;
        }
        // The digits 1, 0, 7 build up as 1, 10, 107.
        value = value * 10 + found;
    }
    return value;
}

// Must equal the colours the contact sheet draws with, as ReadLabel compares exactly.
const uint8_t kLabelColour[3] = {236, 236, 236};
const uint8_t kFailedColour[3] = {200, 40, 40};

// Ids read from every label of a contact sheet laid out for count pictures.
std::vector<int> ReadSheetLabels(const RgbaImage& sheet, int count, int width, int height) {
    // The positions come from the same planning function the sheet tests check, so count, width
    // and height must be those the sheet was built with.
    const SheetLayout layout = PlanSheet(count, width, height);
    // Three digits with two gaps between them: the gap after the last digit is taken off again.
    // With a step of 6 columns, scale 2 gives 36 - 2 = 34 pixels.
    const int labelWidth = 3 * (kGlyphWidth + 1) * layout.fontScale - layout.fontScale;
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        // The label is centred in the pitch of the cell, not in the picture, which may be
        // narrower.
        const int x = layout.CellX(i) + (layout.pitch - labelWidth) / 2;
        const int y = layout.CellY(i) + layout.cellHeight + 3;
        int id = ReadLabel(sheet, x, y, layout.fontScale, kLabelColour);
        // A failed entry has its label in the other colour, so that is tried second. If neither
        // fits, -1 goes into the list and the comparison with the expected ids fails.
        if (id < 0) {
            id = ReadLabel(sheet, x, y, layout.fontScale, kFailedColour);
        }
        ids.push_back(id);
    }
    return ids;
}

// Stores the red, green and blue samples and drops alpha. libjpeg's standard error handler ends
// the process on a fatal error, so the calls in between have no result to check.
bool WriteJpeg(const std::string& path, const RgbaImage& image, int quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so it has to follow the input description and
    // precede the quality setting.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            std::copy(image.At(x, y), image.At(x, y) + 3, &row[static_cast<size_t>(x) * 3]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the last buffered data and the end marker, so it must come before the file is
    // closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the stream, so a late write error shows up here as false.
    return std::fclose(file) == 0;
}

// Gives an empty string when the file cannot be opened, so a check on the text then fails instead
// of the read.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit code stays -1 when the program did not end by itself, which matches none of the codes
// expected in the tests.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built olpo-thumbs program with the arguments (already quoted).
ProgramRun RunProgram(const TempDir& dir, const std::string& arguments) {
    // Both files are overwritten by the next run in the same folder, which is why their text is
    // read back before returning.
    const std::string outFile = dir.File("stdout.txt");
    const std::string errFile = dir.File("stderr.txt");
    const std::string command = std::string("'") + OLPO_THUMBS_PROGRAM + "' " + arguments + " >'" + outFile +
                                "' 2>'" + errFile + "' </dev/null";
    // std::system returns a wait status, not the exit code. WIFEXITED tells a normal exit from the
    // shell being ended by a signal, and only then is WEXITSTATUS meaningful.
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ============================================================ options

TEST(ThumbsOptions, IdListsExpandInOrder) {
    // The cases fix that the order is kept as typed, that a range may hold a single id, and that
    // an id listed twice stays listed twice.
    struct Case {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"0", {0}},
        {"107", {107}},
        {"1,5,19-22", {1, 5, 19, 20, 21, 22}},
        {"30-30,2", {30, 2}},
        {"6,6", {6, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        std::string error;
        EXPECT_TRUE(ParseIdList(c.text, &ids, &error)) << c.text << ": " << error;
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    std::vector<int> all;
    std::string error;
    ASSERT_TRUE(ParseIdList("0-107", &all, &error));
    // Both ends of a range are included, so 0-107 is 108 ids.
    ASSERT_EQ(all.size(), 108u);
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), 107);
}

TEST(ThumbsOptions, BadIdListsAreRefusedWithTheItemNamed) {
    for (const char* text : {"", "108", "-1", "5-3", "1,,2", "1,", "a", "1-", "-", " 1", "1 ", "0x5", "+3",
                             "99999999999"}) {
        // Starts with a stale entry, so the check below proves that a refused list leaves the
        // vector cleared and not merely untouched.
        std::vector<int> ids = {42};
        std::string error;
        EXPECT_FALSE(ParseIdList(text, &ids, &error)) << '"' << text << '"';
        EXPECT_TRUE(ids.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::vector<int> ids;
    std::string error;
    // The bad item stands between two good ones, so the message has to name that item and not the
    // whole list or its start.
    ASSERT_FALSE(ParseIdList("1,200,3", &ids, &error));
    EXPECT_TRUE(Contains(error, "\"200\"")) << error;
}

TEST(ThumbsOptions, DefaultsAndEachOption) {
    ThumbsOptions options;
    std::string error;
    const char* none[] = {"olpo-thumbs"};
    ASSERT_TRUE(ParseOptions(1, none, &options, &error)) << error;
    EXPECT_TRUE(options.input.empty());
    EXPECT_EQ(options.outDir, "out");
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 240);
    EXPECT_EQ(options.layout, FrameLayout::kSemiPlanar);
    EXPECT_FALSE(options.mirror);
    ASSERT_EQ(options.ids.size(), 108u);
    for (int id = 0; id <= 107; ++id) {
        EXPECT_EQ(options.ids[static_cast<size_t>(id)], id);
    }

    // Mixes both ways of giving a value, as the next argument and after an equals sign.
    const char* all[] = {"olpo-thumbs", "pic.jpg", "--ids", "3,1", "--out=dir", "--size", "64x48",
                         "--planar", "--mirror"};
    // Parses into the object that already holds the 108 default ids, so the new list has to
    // replace them and not be appended.
    ASSERT_TRUE(ParseOptions(9, all, &options, &error)) << error;
    EXPECT_EQ(options.input, "pic.jpg");
    EXPECT_EQ(options.ids, (std::vector<int>{3, 1}));
    EXPECT_EQ(options.outDir, "dir");
    EXPECT_EQ(options.width, 64);
    EXPECT_EQ(options.height, 48);
    EXPECT_EQ(options.layout, FrameLayout::kPlanar);
    EXPECT_TRUE(options.mirror);

    // RGBA frames take any size; the 4:2:0 layouts need the row alignment.
    const char* rgba[] = {"olpo-thumbs", "--rgba", "--size=33x17"};
    ASSERT_TRUE(ParseOptions(3, rgba, &options, &error)) << error;
    // The object still held the planar layout from the parse before, which must not count as a
    // second layout option.
    EXPECT_EQ(options.layout, FrameLayout::kRgba);
    EXPECT_EQ(options.width, 33);
}

TEST(ThumbsOptions, BadCommandLinesAreRefused) {
    // The mention is a piece of text the error has to contain, which ties each refusal to its own
    // reason and not just to some failure.
    struct Case {
        std::vector<const char*> args;
        const char* mention;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--ids"}, "needs a value"},
        {{"--size", "320"}, "WxH"},
        {{"--size", "0x10"}, "WxH"},
        {{"--size=-4x4"}, "WxH"},
        {{"--planar", "--rgba"}, "exclude"},
        {{"--size", "101x60", "--planar"}, "even width"},
        {{"--size", "64x61"}, "even height"},
        {{"a.png", "b.png"}, "only one picture"},
        {{"--out="}, "--out"},
    };
    for (const Case& c : cases) {
        // Parsing skips the first argument as the program name, so one is put in front of the
        // arguments of each case.
        std::vector<const char*> argv = {"olpo-thumbs"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ThumbsOptions options;
        std::string error;
        EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error)) << c.mention;
        EXPECT_TRUE(Contains(error, c.mention)) << "error \"" << error << "\" lacks \"" << c.mention << '"';
    }
}

// ============================================================== frames

TEST(ThumbsFrame, KnownColoursGiveFullRangeBt601Samples) {
    // The values can be worked out by hand. For red, Y is 0.299 * 255 = 76.2, so 76; U is 128 -
    // 0.1687 * 255 = 85.0, so 85; V is 128 + 0.5 * 255 = 255.5, limited to 255.
    struct Case {
        uint8_t r, g, b;
        int y, u, v;
    } cases[] = {
        {0, 0, 0, 0, 128, 128},     {255, 255, 255, 255, 128, 128}, {128, 128, 128, 128, 128, 128},
        {255, 0, 0, 76, 85, 255},   {0, 255, 0, 150, 44, 21},       {0, 0, 255, 29, 255, 107},
    };
    for (const Case& c : cases) {
        for (FrameLayout layout : {FrameLayout::kSemiPlanar, FrameLayout::kPlanar}) {
            CameraFrame frame = MakeCameraFrame(Solid(8, 4, c.r, c.g, c.b), layout);
            // Entry 0 is the luma plane. Semi-planar frames leave entry 1 null and put the
            // interleaved chroma in entry 2; planar frames have V in entry 1 and U in entry 2.
            void** planes = frame.Planes();
            const uint8_t* y = static_cast<const uint8_t*>(planes[0]);
            int u, v;
            if (layout == FrameLayout::kSemiPlanar) {
                EXPECT_EQ(planes[1], nullptr);
                const uint8_t* uv = static_cast<const uint8_t*>(planes[2]);
                u = uv[2];  // second block: U, V pairs
                v = uv[3];
            } else {
                u = static_cast<const uint8_t*>(planes[2])[1];
                v = static_cast<const uint8_t*>(planes[1])[1];
            }
            // Row 1, column 3: reading through the stride shows that rows really start there. The
            // picture is one colour, so which pixel is taken does not change the value.
            EXPECT_EQ(y[frame.stride + 3], c.y) << int(c.r) << "," << int(c.g) << "," << int(c.b);
            EXPECT_EQ(u, c.u) << int(c.r) << "," << int(c.g) << "," << int(c.b);
            EXPECT_EQ(v, c.v) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
}

TEST(ThumbsFrame, LayoutHasCameraPaddingAndAveragedChroma) {
    // 20 x 6: stride 32, scanline 16; the left block is red over blue, so its
    // chroma is the mean of the two.
    RgbaImage picture = Solid(20, 6, 0, 255, 0);
    // Paints only the top left 2 x 2 block, red in row 0 and blue in row 1, leaving the green
    // around it unchanged.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = y == 0 ? 255 : 0;
            p[1] = 0;
            p[2] = y == 0 ? 0 : 255;
        }
    }
    CameraFrame semi = MakeCameraFrame(picture, FrameLayout::kSemiPlanar);
    EXPECT_EQ(semi.FormatSelector(), 3);
    EXPECT_EQ(semi.stride, 32);
    EXPECT_EQ(semi.scanline, 16);
    ASSERT_EQ(semi.y.size(), 32u * 16u);
    // The chroma plane has the full stride, since U and V share a row, but half the rows: 16 / 2 =
    // 8.
    ASSERT_EQ(semi.uv.size(), 32u * 8u);
    EXPECT_EQ(semi.uv[0], 170);  // (85 + 255) / 2
    EXPECT_EQ(semi.uv[1], 181);  // (255 + 107) / 2
    EXPECT_EQ(semi.y[20], 0);    // padding
    EXPECT_EQ(semi.y[6 * 32], 0);
    EXPECT_EQ(semi.uv[20], 0);

    CameraFrame planar = MakeCameraFrame(picture, FrameLayout::kPlanar);
    EXPECT_EQ(planar.FormatSelector(), 2);
    // Half the stride and half the scanline for each separate chroma plane.
    ASSERT_EQ(planar.u.size(), 16u * 8u);
    EXPECT_EQ(planar.u[0], 170);
    EXPECT_EQ(planar.v[0], 181);
    // V comes before U in the plane list, although the samples are checked in the order U, V
    // above.
    EXPECT_EQ(planar.Planes()[1], planar.v.data());
    EXPECT_EQ(planar.Planes()[2], planar.u.data());

    CameraFrame rgba = MakeCameraFrame(picture, FrameLayout::kRgba);
    EXPECT_EQ(rgba.FormatSelector(), 1);
    EXPECT_EQ(rgba.stride, 20);  // pixels
    EXPECT_EQ(rgba.scanline, 6);
    // An RGBA frame keeps the picture unchanged in the member y, with no padding, so stride and
    // scanline are simply its size.
    EXPECT_EQ(rgba.y, picture.pixels);

    // A copy hands out its own planes.
    CameraFrame copy = semi;
    // The pointers have to be taken from the object asked. Pointers stored once and copied along
    // would lead into the buffers of semi and dangle after its end.
    EXPECT_EQ(copy.Planes()[0], copy.y.data());
    EXPECT_NE(copy.Planes()[0], semi.Planes()[0]);
}

TEST(ThumbsFrame, ConversionRoundTripsFlatBlocks) {
    const RgbaImage picture = DrawTestPicture(64, 48);
    const CameraFrame frame = MakeCameraFrame(picture, FrameLayout::kSemiPlanar);
    const RgbaImage back = ExpectedFromFrame(frame);
    // Only 2 x 2 blocks of one colour come back exactly; most of the test
    // picture is made of such blocks.
    int flat = 0;
    for (int by = 0; by < 48; by += 2) {
        for (int bx = 0; bx < 64; bx += 2) {
            bool same = true;
            // Walks the other three pixels of the block: i = 1, 2, 3 gives the offsets (1, 0), (0,
            // 1), (1, 1).
            for (int i = 1; i < 4; ++i) {
                same = same && std::equal(picture.At(bx, by), picture.At(bx, by) + 3,
                                          picture.At(bx + i % 2, by + i / 2));
            }
            // In a mixed block the chroma is an average, so its pixels cannot be expected to
            // return to their own colours.
            if (!same) continue;
            ++flat;
            for (int c = 0; c < 3; ++c) {
                // Rounding to whole samples on the way to YUV and again on the way back may shift
                // a channel slightly, hence a tolerance of 2.
                EXPECT_NEAR(back.At(bx, by)[c], picture.At(bx, by)[c], 2) << bx << "," << by;
            }
        }
    }
    // There are 32 * 24 = 768 blocks. Without this count the test would pass even if none were
    // flat and nothing had been compared.
    EXPECT_GT(flat, 300);
}

// ============================================================ pictures

TEST(ThumbsPicture, ReadsPngAndJpegBySignature) {
    TempDir dir;
    RgbaImage original = DrawTestPicture(40, 30);
    original.At(3, 4)[3] = 77;  // alpha survives PNG
    ASSERT_TRUE(SavePicture(dir.File("p.png"), original));
    // The name does not decide the reader.
    std::filesystem::copy_file(dir.File("p.png"), dir.File("p.jpg"));

    RgbaImage loaded;
    std::string error;
    ASSERT_TRUE(LoadPicture(dir.File("p.jpg"), &loaded, &error)) << error;
    // PNG is lossless, so the bytes must be identical, including the changed alpha.
    EXPECT_EQ(loaded.pixels, original.pixels);

    const RgbaImage flat = Solid(24, 16, 200, 120, 40);
    // The reverse case: JPEG data under a PNG name.
    ASSERT_TRUE(WriteJpeg(dir.File("flat.png"), flat, 95));
    ASSERT_TRUE(LoadPicture(dir.File("flat.png"), &loaded, &error)) << error;
    ASSERT_EQ(loaded.width, 24);
    ASSERT_EQ(loaded.height, 16);
    // JPEG is lossy even for a flat picture, so a small difference is allowed.
    EXPECT_LE(MaxRgbDifference(loaded, flat), 3);
    EXPECT_EQ(loaded.At(5, 5)[3], 255);
}

TEST(ThumbsPicture, UnreadableFilesGiveMessages) {
    TempDir dir;
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before it is read.
        std::ofstream(dir.File("text.png")) << "not a picture at all";
    }
    ASSERT_TRUE(SavePicture(dir.File("whole.png"), DrawTestPicture(64, 64)));
    ASSERT_TRUE(WriteJpeg(dir.File("whole.jpg"), DrawTestPicture(64, 64), 90));
    // Cut both files short: the signature is right, the data is not there.
    for (const char* name : {"whole.png", "whole.jpg"}) {
        // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes end shortly after the
        // header, inside the next chunk.
        std::filesystem::resize_file(dir.File(name), 40);
    }
    struct Case {
        std::string path;
        const char* mention;
    } cases[] = {
        {dir.File("missing.png"), "cannot open"},
        {dir.File("text.png"), "neither a PNG nor a JPEG"},
        {dir.File("whole.png"), "PNG"},
        {dir.File("whole.jpg"), "JPEG"},
        {dir.Path(), "\""},  // a folder
    };
    for (const Case& c : cases) {
        RgbaImage loaded;
        std::string error;
        const bool ok = LoadPicture(c.path, &loaded, &error);
        // A truncated JPEG may decode with grey filling; any other outcome is an error.
        if (ok) {
            // Success is accepted for the shortened JPEG alone; a shortened PNG, a text file, a
            // folder or a missing file must be refused.
            EXPECT_TRUE(Contains(c.path, "whole.jpg")) << c.path;
            continue;
        }
        EXPECT_TRUE(Contains(error, c.mention)) << c.path << ": " << error;
    }
}

TEST(ThumbsPicture, ScalingAveragesAndInterpolates) {
    // Flat stays flat at any size.
    const RgbaImage flat = Solid(37, 23, 10, 200, 90);
    // Covers enlarging, reducing, the unchanged size and a single pixel. Most ratios are not whole
    // numbers, so source pixels are covered in part, and weights that did not add up to one would
    // shift the flat colour.
    for (auto size : {std::pair<int, int>{320, 240}, {5, 3}, {37, 23}, {1, 1}}) {
        const RgbaImage scaled = ScalePicture(flat, size.first, size.second);
        ASSERT_EQ(scaled.width, size.first);
        ASSERT_EQ(scaled.height, size.second);
        EXPECT_EQ(MaxRgbDifference(scaled, Solid(size.first, size.second, 10, 200, 90)), 0);
    }
    // Halving a one-pixel checker averages each 2 x 2 block.
    RgbaImage checker(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Neighbours differ in both directions, so each 2 x 2 block holds two white and two
            // black pixels.
            const uint8_t value = (x + y) % 2 ? 255 : 0;
            uint8_t* p = checker.At(x, y);
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    }
    // The mean is 2 * 255 / 4 = 127.5, and the tolerance of 1 accepts rounding either way.
    EXPECT_LE(MaxRgbDifference(ScalePicture(checker, 4, 4), Solid(4, 4, 128, 128, 128)), 1);
    // Doubling a two-pixel ramp keeps the ends and rises in between.
    RgbaImage ramp(2, 1);
    ramp.At(0, 0)[0] = 0;
    ramp.At(1, 0)[0] = 200;
    // Target pixel centres lie at 0.25, 0.75, 1.25 and 1.75 on the source, whose own centres are
    // at 0.5 and 1.5. The second is a quarter of the way, 200 * 0.25 = 50, the third three
    // quarters, 150; the outer two lie beyond the centres and keep the end values.
    const RgbaImage wide = ScalePicture(ramp, 4, 1);
    EXPECT_EQ(wide.At(0, 0)[0], 0);
    EXPECT_EQ(wide.At(1, 0)[0], 50);
    EXPECT_EQ(wide.At(2, 0)[0], 150);
    EXPECT_EQ(wide.At(3, 0)[0], 200);
}

TEST(ThumbsPicture, TestPictureHasBarsRampsAndSkin) {
    const RgbaImage picture = DrawTestPicture(320, 240);
    // Colour bars across the top.
    const uint8_t bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    // At width 320 each bar is 40 pixels wide, and the sample is taken in its middle: bar 3 is
    // read at x = 140.
    for (int i = 0; i < 8; ++i) {
        const uint8_t* p = picture.At(i * 40 + 20, 20);
        EXPECT_TRUE(std::equal(p, p + 3, bars[i])) << "bar " << i;
    }
    // The smooth ramp rises from black to white; the stepped one has 11 levels.
    EXPECT_LT(picture.At(0, 72)[0], 2);
    EXPECT_GT(picture.At(319, 72)[0], 253);
    std::vector<int> levels;
    for (int x = 0; x < 320; ++x) {
        const uint8_t* p = picture.At(x, 96);
        EXPECT_EQ(p[0], p[1]);
        // Adds a value only where it differs from the one before, so the list counts the steps and
        // not the pixels.
        if (levels.empty() || levels.back() != p[0]) levels.push_back(p[0]);
    }
    EXPECT_EQ(levels.size(), 11u);
    // Skin patches: red above green above blue, in six shades.
    std::vector<int> reds;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Samples two columns and three rows of patches, at y = 120, 164 and 208.
            const uint8_t* p = picture.At(column == 0 ? 230 : 290, 120 + row * 44);
            EXPECT_GT(p[0], p[1]);
            EXPECT_GT(p[1], p[2]);
            reds.push_back(p[0]);
        }
    }
    std::sort(reds.begin(), reds.end());
    // std::unique drops only equal neighbours, so the values have to be sorted first for this to
    // count distinct shades.
    EXPECT_EQ(std::unique(reds.begin(), reds.end()) - reds.begin(), 6);
    // Starts at the first alpha byte and steps a whole pixel, so only alpha is looked at.
    for (size_t i = 3; i < picture.pixels.size(); i += 4) {
        ASSERT_EQ(picture.pixels[i], 255);
    }
}

// ======================================================== contact sheet

TEST(ThumbsSheet, GlyphsAreDistinctAndNumbersReadBack) {
    // Compares each pair once. ReadLabel takes the first glyph that fits, so two equal glyphs
    // would make labels unreadable.
    for (int a = 0; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            EXPECT_FALSE(std::equal(DigitGlyph(a), DigitGlyph(a) + kGlyphHeight, DigitGlyph(b))) << a << " " << b;
        }
    }
    EXPECT_EQ(DigitGlyph(10), nullptr);
    const uint8_t white[4] = {236, 236, 236, 255};
    // Short numbers are padded with zeros to three digits: 7 is drawn and read back as 007.
    for (int value : {0, 7, 42, 107, 999}) {
        for (int scale : {1, 2, 3}) {
            RgbaImage image(80, 40);
            const int width = DrawNumber(&image, 2, 3, value, 3, scale, white);
            // The returned width leaves out the gap after the last digit: 17 pixels at scale 1, 51
            // at scale 3.
            EXPECT_EQ(width, 3 * 6 * scale - scale);
            EXPECT_EQ(ReadLabel(image, 2, 3, scale, kLabelColour), value) << value << " at scale " << scale;
        }
    }
    // Drawing over the edge is clipped.
    RgbaImage tiny(4, 4);
    // One number starts outside the top left corner and the other runs out at the bottom right, so
    // all four edges are crossed.
    DrawNumber(&tiny, -1, -1, 888, 3, 2, white);
    DrawNumber(&tiny, 2, 2, 888, 3, 2, white);
    int lit = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            lit += tiny.At(x, y)[0] == 236;
        }
    }
    // Some pixels must be drawn and some left alone, which shows that clipping neither drops the
    // whole number nor floods the picture.
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 16);
}

TEST(ThumbsSheet, GridReducesLabelsAndCrossesOutFailures) {
    const SheetLayout all = PlanSheet(108, 320, 240);
    EXPECT_EQ(all.columns, 12);
    EXPECT_EQ(all.rows, 9);
    EXPECT_EQ(all.cellWidth, 160);
    EXPECT_EQ(all.cellHeight, 120);
    const SheetLayout big = PlanSheet(3, 1280, 720);
    // 1280 / 8 = 160 and 720 / 8 = 90, so the reduction is by a whole factor and keeps the
    // proportions.
    EXPECT_EQ(big.factor, 8);
    EXPECT_EQ(big.cellWidth, 160);
    EXPECT_EQ(big.cellHeight, 90);
    // Narrow pictures still leave room for their labels.
    const SheetLayout narrow = PlanSheet(2, 4, 40);
    // Three digits at scale 1 need 17 columns, far more than the picture's own 4.
    EXPECT_GE(narrow.pitch, 3 * 6 - 1);

    const RgbaImage red = Solid(64, 48, 250, 10, 10);
    const RgbaImage blue = Solid(64, 48, 10, 10, 250);
    // An empty picture marks a failed id, the same form in which RunThumbs passes one on.
    const RgbaImage failed;
    std::vector<SheetEntry> entries = {{5, &red}, {107, &blue}, {0, &failed}};
    const RgbaImage sheet = BuildContactSheet(entries, 64, 48);
    const SheetLayout layout = PlanSheet(3, 64, 48);
    ASSERT_EQ(sheet.width, layout.SheetWidth());
    ASSERT_EQ(sheet.height, layout.SheetHeight());
    // The picture is centred in its pitch, so this offset has to be added to CellX to reach its
    // first column.
    const int left = (layout.pitch - layout.cellWidth) / 2;
    // The source is one flat colour, so reducing it cannot change the value read inside the cell.
    const uint8_t* a = sheet.At(layout.CellX(0) + left + 10, layout.CellY(0) + 10);
    const uint8_t* b = sheet.At(layout.CellX(1) + left + 10, layout.CellY(1) + 10);
    EXPECT_EQ(a[0], 250);
    EXPECT_EQ(a[2], 10);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[2], 250);
    // The failed cell holds a red diagonal; its middle is on it.
    const uint8_t* cross = sheet.At(layout.CellX(2) + left + layout.cellWidth / 2, layout.CellY(2) + layout.cellHeight / 2);
    EXPECT_EQ(cross[0], kFailedColour[0]);
    EXPECT_EQ(cross[1], kFailedColour[1]);
    // Also reads the failed entry, whose label 000 is found through the second colour.
    EXPECT_EQ(ReadSheetLabels(sheet, 3, 64, 48), (std::vector<int>{5, 107, 0}));
}

// ===================================================== the whole program

// One frame of the test picture through id 0 (the pass-through filter) on
// the real GL path must come back as the CPU conversion of the frame that
// was handed in, upright, mirrored when asked.
TEST(ThumbsProgram, PassThroughMatchesTheFrameInEveryLayout) {
    struct Case {
        FrameLayout layout;
        bool mirror;
        int width, height;
    } cases[] = {
        {FrameLayout::kSemiPlanar, false, 96, 64},
        {FrameLayout::kSemiPlanar, true, 100, 58},  // padded stride and scanline
        {FrameLayout::kPlanar, false, 96, 64},
        {FrameLayout::kPlanar, true, 104, 70},
        {FrameLayout::kRgba, false, 50, 31},
        {FrameLayout::kRgba, true, 64, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " layout " +
                     std::to_string(static_cast<int>(c.layout)) + (c.mirror ? " mirrored" : ""));
        TempDir dir;
        // The options are filled in directly, so ParseOptions and its size checks play no part
        // here.
        ThumbsOptions options;
        options.outDir = dir.Path();
        options.width = c.width;
        options.height = c.height;
        options.layout = c.layout;
        options.mirror = c.mirror;
        options.ids = {0};
        // Swallows the summary line, while library and file errors still reach the test output.
        std::FILE* sink = std::fopen("/dev/null", "w");
        ASSERT_NE(sink, nullptr);
        const int code = RunThumbs(options, sink, stderr);
        // Closed before the assertion, which would leave the function on failure with the file
        // still open.
        std::fclose(sink);
        ASSERT_EQ(code, kExitOk);

        const RgbaImage picture = DrawTestPicture(c.width, c.height);
        // RGBA frames are handed over without conversion, so the picture itself is expected. The
        // 4:2:0 layouts lose chroma detail, so the expectation must go through the same frame.
        RgbaImage expected = c.layout == FrameLayout::kRgba
                                 ? picture
                                 : ExpectedFromFrame(MakeCameraFrame(picture, c.layout));
        if (c.mirror) {
            // The frame is built unmirrored and the flip is asked of the library, so the
            // expectation is flipped last.
            expected = Mirrored(expected);
        }
        RgbaImage got;
        std::string error;
        ASSERT_TRUE(LoadPicture(dir.File("filter_000.png"), &got, &error)) << error;
        // Set to zero because MaxRgbDifference leaves them alone when the pictures are equal.
        int x = 0, y = 0;
        EXPECT_LE(MaxRgbDifference(got, expected, &x, &y), 2) << "worst at " << x << "," << y;
        EXPECT_TRUE(std::filesystem::exists(dir.File("contact_sheet.png")));
    }
}

TEST(ThumbsProgram, WritesEveryIdAndALabelledSheet) {
    TempDir dir;
    // The folder does not exist yet, so the program has to create it. The range mixed with single
    // ids checks the list from the command line through to the files.
    const ProgramRun run = RunProgram(dir, "--ids 0,6,19-20 --size 64x48 --out '" + dir.File("o") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "4 of 4 filter ids rendered")) << run.out;
    for (const char* name : {"filter_000.png", "filter_006.png", "filter_019.png", "filter_020.png"}) {
        RgbaImage picture;
        std::string error;
        ASSERT_TRUE(LoadPicture(dir.File(std::string("o/") + name), &picture, &error)) << error;
        EXPECT_EQ(picture.width, 64);
        EXPECT_EQ(picture.height, 48);
    }
    RgbaImage sheet;
    std::string error;
    ASSERT_TRUE(LoadPicture(dir.File("o/contact_sheet.png"), &sheet, &error)) << error;
    // The labels must follow the order of the ids asked for.
    EXPECT_EQ(ReadSheetLabels(sheet, 4, 64, 48), (std::vector<int>{0, 6, 19, 20}));
}

TEST(ThumbsProgram, EveryIdRendersFromAJpegPicture) {
    TempDir dir;
    ASSERT_TRUE(WriteJpeg(dir.File("photo.jpg"), DrawTestPicture(200, 150), 90));
    // No --ids is given, so the default list of all 108 ids is rendered, and the 200x150 photo is
    // scaled down to the frame size.
    const ProgramRun run =
        RunProgram(dir, "'" + dir.File("photo.jpg") + "' --size 64x48 --out '" + dir.File("o") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "108 of 108 filter ids rendered")) << run.out;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("o"))) {
        // A search limited to position 0 works as a prefix test, so contact_sheet.png in the same
        // folder is not counted.
        files += entry.path().filename().string().rfind("filter_", 0) == 0;
    }
    EXPECT_EQ(files, 108);
    RgbaImage sheet;
    std::string error;
    ASSERT_TRUE(LoadPicture(dir.File("o/contact_sheet.png"), &sheet, &error)) << error;
    const std::vector<int> labels = ReadSheetLabels(sheet, 108, 64, 48);
    // The ids run from 0 without gaps, so the position in the sheet and the id are the same
    // number.
    for (int id = 0; id <= 107; ++id) {
        EXPECT_EQ(labels[static_cast<size_t>(id)], id);
    }
}

TEST(ThumbsProgram, FailuresExitNonZeroWithAMessage) {
    TempDir dir;
    {
        std::ofstream(dir.File("notes.txt")) << "hello";
        // A plain file under this name makes the folder blocker/x impossible to create, whatever
        // the permissions of the user running the test.
        std::ofstream(dir.File("blocker")) << "a file where the output folder should go";
    }
    // Code 1 stands for a command line that is refused and 2 for files that cannot be read or
    // written.
    struct Case {
        std::string arguments;
        int exitCode;
        const char* mention;
    } cases[] = {
        {"--ids 200", 1, "bad filter id"},
        {"--frobnicate", 1, "unknown option"},
        {"--size 11x10 --planar", 1, "even width"},
        {"'" + dir.File("absent.png") + "'", 2, "cannot open"},
        {"'" + dir.File("notes.txt") + "'", 2, "neither a PNG nor a JPEG"},
        {"--ids 0 --size 32x32 --out '" + dir.File("blocker") + "/x'", 2, "output folder"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(dir, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        // The program's name in front shows that the message is its own and not one from the
        // shell.
        EXPECT_TRUE(Contains(run.err, "olpo-thumbs: ")) << run.err;
        EXPECT_TRUE(Contains(run.err, c.mention)) << c.arguments << ": " << run.err;
    }
    // Asking for help is not an error, so the usage goes to standard output and the code is 0.
    const ProgramRun help = RunProgram(dir, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Contains(help.out, "usage: olpo-thumbs")) << help.out;
}

}  // namespace
