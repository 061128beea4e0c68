/*
 * Test helpers that make synthetic RGBA pictures and YUV frames, run them through the code under
 * test and measure the result. A picture is turned into planes, goes through a whole IPhoto life
 * cycle or through one filter on a renderer of its own, and comes back as a picture for the
 * comparison helpers. A failed render adds a test failure and gives an empty picture, so the
 * comparing assertions look for emptiness first. Test frames and rendered pictures are kept in
 * function statics and shared by later callers in the process. A recording renderer takes the
 * place of the GL one where a test wants the calls a filter makes rather than pixels.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <system_error>

#include "filter/IFilter.h"
#include "filter/PngLoader.h"
#include "filter/ResourcePath.h"
#include "platform/Log.h"

// ------------------------------------------------------------------ logs

LogCapture::LogCapture() { SetLogSink(&LogCapture::Sink, this); }

// Sets a null sink instead of putting an earlier one back, so a capture still open around this one
// is not registered again.
LogCapture::~LogCapture() { SetLogSink(nullptr, nullptr); }

// The constructor registers its own address as user, which is how this static callback finds its
// object again.
void LogCapture::Sink(int priority, const char* tag, const char* message, void* user) {
    static_cast<LogCapture*>(user)->m_lines.push_back({priority, tag, message});
}

// Hands out a copy, so later messages or Clear do not change what the caller holds.
std::vector<LogLine> LogCapture::Lines() const { return m_lines; }

// The whole message must equal text, a part of it does not count. A negative priority matches
// lines of every priority.
int LogCapture::Count(const std::string& text, int priority) const {
    int count = 0;
    for (const LogLine& line : m_lines) {
        if (line.message == text && (priority < 0 || line.priority == priority)) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() { m_lines.clear(); }

// ------------------------------------------------------------- pictures

namespace {

uint8_t ClampByte(double v) { return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v)))); }

// The values must already lie in 0..255, since the casts would wrap 256 to 0. Alpha is set opaque.
void SetRgb(Picture& p, int x, int y, int r, int g, int b) {
    uint8_t* px = p.At(x, y);
    px[0] = static_cast<uint8_t>(r);
    px[1] = static_cast<uint8_t>(g);
    px[2] = static_cast<uint8_t>(b);
    px[3] = 255;
}

}  // namespace

// The top quarter holds colour bars, the second quarter a grey ramp, and the lower half skin tones
// on the left and a smooth colour gradient on the right. With a height of 32 the bands start at
// rows 0, 8 and 16. The max(1, ...) terms keep tiny sizes from dividing by zero.
Picture MakeTestPicture(int width, int height) {
    Picture p(width, height);
    static const int kBars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                    {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
    static const int kSkin[6][3] = {{255, 224, 196}, {234, 192, 160}, {224, 172, 130},
                                    {198, 134, 96},  {141, 85, 54},   {96, 60, 40}};
    const int band1 = height / 4;
    const int band2 = height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y < band1) {
                // Integer scaling gives each bar an equal share: at width 64, x = 7 gives bar 0, x
                // = 8 gives bar 1 and x = 63 gives bar 7.
                const int* c = kBars[std::min(7, x * 8 / std::max(1, width))];
                SetRgb(p, x, y, c[0], c[1], c[2]);
            } else if (y < band2) {
                // Dividing by width - 1 makes the ramp reach both ends, 0 in the first column and
                // 255 in the last. A width of 1 has no such divisor and gets 0.
                const int v = width > 1 ? x * 255 / (width - 1) : 0;
                SetRgb(p, x, y, v, v, v);
            } else if (x < width / 2) {
                const int* c = kSkin[std::min(5, (x * 6) / std::max(1, width / 2))];
                // Darkens the upper rows and lightens the lower ones, from -12 to at most +11. At
                // height 32 row 16 gives -12 and row 31 gives 15 * 24 / 16 - 12 = 10, which would
                // push the 255 of the first tone out of range without the clamp.
                const int shade = (y - band2) * 24 / std::max(1, height - band2) - 12;
                SetRgb(p, x, y, std::clamp(c[0] + shade, 0, 255), std::clamp(c[1] + shade, 0, 255),
                       std::clamp(c[2] + shade, 0, 255));
            } else {
                // fx and fy start at 0 and stay below 1, so red grows to the right, green grows
                // downwards and blue falls towards the bottom right corner.
                const double fx = static_cast<double>(x - width / 2) / std::max(1, width - width / 2);
                const double fy = static_cast<double>(y - band2) / std::max(1, height - band2);
                SetRgb(p, x, y, ClampByte(255 * fx), ClampByte(255 * fy), ClampByte(255 * (1 - fx * fy)));
            }
        }
    }
    return p;
}

// Swaps left and right only. Pixels move as whole groups of four bytes, so alpha travels with its
// colour.
Picture MirrorPicture(const Picture& picture) {
    Picture out(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::memcpy(out.At(picture.width - 1 - x, y), picture.At(x, y), 4);
        }
    }
    return out;
}

int MaxRgbDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        // No two bytes can differ by more than 255, so 256 fails every limit a caller can sensibly
        // set.
        return 256;
    }
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        // Every fourth byte is alpha and is left out, so pictures that differ only in alpha give
        // 0.
        if (i % 4 != 3) {
            worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
        }
    }
    return worst;
}

int CountDifferentPixels(const Picture& a, const Picture& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) {
        // Pictures of unequal size count as different everywhere, by the area of the larger one.
        return std::max(a.width * a.height, b.width * b.height);
    }
    int count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            // A channel that is off by exactly the tolerance still counts as equal. The break
            // counts a pixel once, however many of its channels are off.
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

bool IsEmpty(const Picture& picture) { return picture.width == 0 || picture.rgba.empty(); }

int CountAlphaBelow255(const Picture& picture) {
    int n = 0;
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        n += picture.rgba[i] != 255 ? 1 : 0;
    }
    return n;
}

// Counts pure red, (255, 0, 0), whatever the alpha. The red bar of MakeTestPicture is (235, 16,
// 16) and so is not mistaken for it.
int CountClearColourPixels(const Picture& picture) {
    int n = 0;
    for (size_t i = 0; i + 2 < picture.rgba.size(); i += 4) {
        n += (picture.rgba[i] == 255 && picture.rgba[i + 1] == 0 && picture.rgba[i + 2] == 0) ? 1 : 0;
    }
    return n;
}

// Green and blue are each measured against red, not against each other: (100, 110, 90) gives 10
// although green and blue are 20 apart. Zero means that every pixel is neutral grey.
int MaxGreyDeviation(const Picture& picture) {
    int worst = 0;
    for (size_t i = 0; i + 2 < picture.rgba.size(); i += 4) {
        worst = std::max(worst, std::abs(picture.rgba[i] - picture.rgba[i + 1]));
        worst = std::max(worst, std::abs(picture.rgba[i] - picture.rgba[i + 2]));
    }
    return worst;
}

// Standard deviation of channel c over the rectangle from (x0, y0) up to but not including (x1,
// y1), which must lie inside the picture. The values 10 and 14 have mean 12 and mean square 148,
// so the result is sqrt(148 - 144) = 2.
double ChannelSpread(const Picture& picture, int x0, int y0, int x1, int y1, int c) {
    double sum = 0.0, sum2 = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double v = picture.At(x, y)[c];
            sum += v;
            sum2 += v * v;
            ++n;
        }
    }
    if (n == 0) {
        return 0.0;
    }
    const double mean = sum / n;
    // Rounding can make the variance of a flat area slightly negative, and sqrt would then give
    // NaN; hence the max.
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}

// The colours are the test picture turned by 180 degrees: MirrorPicture swaps left and right, and
// reading the rows from the bottom swaps top and bottom. The layer therefore does not simply
// repeat the base picture at the same positions.
Picture MakeLayerTestPicture(int width, int height) {
    const Picture base = MirrorPicture(MakeTestPicture(width, height));
    Picture layer(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = base.At(x, height - 1 - y);
            uint8_t* q = layer.At(x, y);
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            // Alpha runs from 0 in the first column to 255 in the last, so one picture covers
            // blending from fully transparent to fully opaque. A single column is opaque.
            q[3] = static_cast<uint8_t>(width > 1 ? x * 255 / (width - 1) : 255);
        }
    }
    return layer;
}

// The width is fixed at 256 so that column x holds exactly grey level x and each row contains
// every 8-bit level once.
Picture MakeGreyRampPicture(int rows) {
    Picture p(256, rows);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < 256; ++x) {
            uint8_t* px = p.At(x, y);
            px[0] = px[1] = px[2] = static_cast<uint8_t>(x);
            px[3] = 255;
        }
    }
    return p;
}

// A hash of position and channel instead of a random generator, so the value for a pixel does not
// depend on the order of calls. The arithmetic is unsigned and may wrap freely.
int PixelNoise(int x, int y, int c, int amplitude) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(c + 1) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder lies in 0..2 * amplitude and is shifted to be centred on zero: amplitude 2
    // takes h modulo 5 and gives -2..2. Amplitude 0 gives 0; it must not be negative.
    return static_cast<int>(h % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
}

Picture WithSensorNoise(const Picture& picture, double sigma, uint32_t seed) {
    // The Mersenne twister is the same sequence everywhere; Box-Muller turns
    // pairs of its draws into normal ones.
    std::mt19937 draws(seed);
    // The half step keeps the result strictly between 0 and 1. A draw of 0 would otherwise reach
    // log(0) below and make the radius infinite.
    const auto unit = [&draws] { return (static_cast<double>(draws()) + 0.5) / 4294967296.0; };
    Picture noisy = picture;
    for (size_t i = 0; i < noisy.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            // Each colour channel takes exactly two draws, radius first and angle second, and
            // alpha takes none. Merging both into one expression would leave their order to the
            // compiler, and the same seed could then give another picture.
            const double radius = std::sqrt(-2.0 * std::log(unit()));
            const double normal = radius * std::cos(2.0 * M_PI * unit());
            // Adding 0.5 before floor rounds to the nearest level: 100 with sigma 2 and a draw of
            // -1.3 becomes floor(97.9) = 97. The clamp follows because noise near black or white
            // can leave the byte range.
            const double level = std::floor(static_cast<double>(picture.rgba[i + c]) + sigma * normal + 0.5);
            noisy.rgba[i + c] = static_cast<uint8_t>(std::min(255.0, std::max(0.0, level)));
        }
    }
    return noisy;
}

// The top 32 rows are a small MakeTestPicture; the 64 x 64 area below spreads over the colour
// cube, with red following the column, green the row and blue the 8 x 8 cell.
Picture MakeColourCubePicture() {
    const int width = 64, height = 96;
    Picture picture(width, height);
    const Picture top = MakeTestPicture(width, 32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = picture.At(x, y);
            if (y < 32) {
                std::copy(top.At(x, y), top.At(x, y) + 4, px);
                continue;
            }
            // Cells are numbered 0..63 from left to right and then downwards. At x = 8, y = 40 the
            // cell is 1 + 8 * 1 = 9, so the pixel is red 34, green 34 and blue 9 * 255 / 63 = 36.
            const int cell = x / 8 + 8 * ((y - 32) / 8);
            px[0] = static_cast<uint8_t>(x * 4 + 2);
            px[1] = static_cast<uint8_t>((y - 32) * 4 + 2);
            px[2] = static_cast<uint8_t>(cell * 255 / 63);
            px[3] = 255;
        }
    }
    return picture;
}

::testing::AssertionResult PicturesWithin(const Picture& a, const Picture& b, int maxDifference) {
    // Sizes are checked here so that the message names them; MaxRgbDifference would only report
    // 256.
    if (a.width != b.width || a.height != b.height) {
        return ::testing::AssertionFailure() << "sizes " << a.width << "x" << a.height << " and " << b.width << "x"
                                             << b.height;
    }
    const int worst = MaxRgbDifference(a, b);
    if (worst > maxDifference) {
        return ::testing::AssertionFailure() << "largest difference " << worst << " levels, more than "
                                             << maxDifference;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PicturesWithin(const Picture& a, const Picture& b, int maxDifference, int tolerance,
                                          int fewerThan) {
    ::testing::AssertionResult within = PicturesWithin(a, b, maxDifference);
    // The limit on the largest difference comes first, and its failure is returned unchanged, so
    // the pixel count below is only reached by pictures of equal size.
    if (!within) {
        return within;
    }
    const int beyond = CountDifferentPixels(a, b, tolerance);
    // The bound is exclusive: fewerThan 1 demands that no pixel is beyond the tolerance, and 0 can
    // never pass.
    if (beyond >= fewerThan) {
        return ::testing::AssertionFailure() << beyond << " pixels differ by more than " << tolerance
                                             << " levels, not fewer than " << fewerThan;
    }
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------ YUV frames

namespace {

// Full-range BT.601 as JPEG uses it. The factors in each chroma row add up to zero, so any grey
// gives U = V = 128 and only Y changes. Results stay unrounded so that the caller can average them
// first.
void RgbToYuv(const uint8_t* px, double* y, double* u, double* v) {
    const double r = px[0], g = px[1], b = px[2];
    *y = 0.299 * r + 0.587 * g + 0.114 * b;
    *u = -0.168736 * r - 0.331264 * g + 0.5 * b + 128.0;
    *v = 0.5 * r - 0.418688 * g - 0.081312 * b + 128.0;
}

// Luma plane plus per-block chroma averages (cw x ch blocks).
void Convert(const Picture& picture, int format, int stride, int scanline, YuvFrame& f, std::vector<uint8_t>& blockU,
             std::vector<uint8_t>& blockV) {
    f.format = format;
    f.stride = stride;
    f.scanline = scanline;
    f.width = picture.width;
    f.height = picture.height;
    // Bytes beyond the picture keep the fill value, so padding differs from a plane of zeros.
    // stride must be at least the width and scanline at least the height, or pixels would land in
    // the next row or outside the plane.
    f.y.assign(static_cast<size_t>(f.stride) * f.scanline, 0x5A);
    // Rounds up so that an odd last column or row still gets chroma: a width of 5 has 3 blocks.
    const int cw = (f.width + 1) / 2;
    const int ch = (f.height + 1) / 2;
    blockU.assign(static_cast<size_t>(cw) * ch, 128);
    blockV.assign(static_cast<size_t>(cw) * ch, 128);
    for (int by = 0; by < ch; ++by) {
        for (int bx = 0; bx < cw; ++bx) {
            double su = 0, sv = 0;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * bx + dx, yy = 2 * by + dy;
                    // At an odd edge a block covers only one or two real pixels. Its top left
                    // pixel is always inside the picture, so n is at least 1 when the averages are
                    // taken.
                    if (x >= f.width || yy >= f.height) {
                        continue;
                    }
                    double Y, U, V;
                    RgbToYuv(picture.At(x, yy), &Y, &U, &V);
                    f.y[static_cast<size_t>(yy) * f.stride + x] = ClampByte(Y);
                    su += U;
                    sv += V;
                    ++n;
                }
            }
            blockU[static_cast<size_t>(by) * cw + bx] = ClampByte(su / n);
            blockV[static_cast<size_t>(by) * cw + bx] = ClampByte(sv / n);
        }
    }
}

}  // namespace

YuvFrame ToSemiPlanar(const Picture& picture, int stride, int scanline) {
    YuvFrame f;
    std::vector<uint8_t> bu, bv;
    Convert(picture, kFormatSemiPlanar, stride, scanline, f, bu, bv);
    const int cw = (f.width + 1) / 2;
    const int ch = (f.height + 1) / 2;
    // Chroma rows have the same stride in bytes as luma rows, since each U and V pair stands for
    // two pixels. An odd width needs a stride of at least width + 1 for its last pair.
    f.uv.assign(static_cast<size_t>(stride) * ((scanline + 1) / 2), 0x5A);
    for (int by = 0; by < ch; ++by) {
        for (int bx = 0; bx < cw; ++bx) {
            f.uv[static_cast<size_t>(by) * stride + 2 * bx] = bu[static_cast<size_t>(by) * cw + bx];
            f.uv[static_cast<size_t>(by) * stride + 2 * bx + 1] = bv[static_cast<size_t>(by) * cw + bx];
        }
    }
    // The pointers lead into the frame's own vectors, so these must not be resized afterwards. The
    // middle entry stays null because both chroma channels share the last one.
    f.planes[0] = f.y.data();
    f.planes[1] = nullptr;
    f.planes[2] = f.uv.data();
    return f;
}

YuvFrame ToPlanar(const Picture& picture, int stride, int scanline) {
    YuvFrame f;
    std::vector<uint8_t> bu, bv;
    Convert(picture, kFormatPlanar, stride, scanline, f, bu, bv);
    const int cw = (f.width + 1) / 2;
    const int ch = (f.height + 1) / 2;
    const int cstride = stride / 2;
    f.u.assign(static_cast<size_t>(cstride) * ((scanline + 1) / 2), 0x5A);
    f.v.assign(static_cast<size_t>(cstride) * ((scanline + 1) / 2), 0x5A);
    for (int by = 0; by < ch; ++by) {
        // With an odd stride the halved chroma stride can be smaller than the block count: stride
        // 5 and width 5 give 2 bytes for 3 blocks. The second condition then drops the last block
        // instead of writing into the next row.
        for (int bx = 0; bx < cw && bx < cstride; ++bx) {
            f.u[static_cast<size_t>(by) * cstride + bx] = bu[static_cast<size_t>(by) * cw + bx];
            f.v[static_cast<size_t>(by) * cstride + bx] = bv[static_cast<size_t>(by) * cw + bx];
        }
    }
    f.planes[0] = f.y.data();
    // V goes into entry 1 and U into entry 2, not in the order of the members.
    f.planes[1] = f.v.data();
    f.planes[2] = f.u.data();
    return f;
}

// Inverse of RgbToYuv on the CPU. All pixels of a 2 x 2 block take the same chroma sample without
// interpolation.
Picture YuvToRgbaReference(const YuvFrame& f) {
    Picture out(f.width, f.height);
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const double Y = f.y[static_cast<size_t>(y) * f.stride + x];
            double U, V;
            if (f.format == kFormatSemiPlanar) {
                // Halving and doubling x lands on the U byte of the pair: at x = 5, y = 3 and
                // stride 24 the index is 24 + 4 = 28, with V at 29. In the planar branch the same
                // pixel gives 12 + 2 = 14 in both planes.
                const size_t i = static_cast<size_t>(y / 2) * f.stride + 2 * (x / 2);
                U = f.uv[i];
                V = f.uv[i + 1];
            } else {
                const size_t i = static_cast<size_t>(y / 2) * (f.stride / 2) + x / 2;
                U = f.u[i];
                V = f.v[i];
            }
            uint8_t* px = out.At(x, y);
            // Averaged chroma combined with a single pixel's luma can fall outside the RGB range,
            // so the clamp is needed here too.
            px[0] = ClampByte(Y + 1.402 * (V - 128.0));
            px[1] = ClampByte(Y - 0.344136 * (U - 128.0) - 0.714136 * (V - 128.0));
            px[2] = ClampByte(Y + 1.772 * (U - 128.0));
            px[3] = 255;
        }
    }
    return out;
}

const YuvFrame& SemiPlanarTestFrame(int width, int height) {
    // Map nodes never move; a frame's planes point into its own vectors, whose
    // storage the move into the node keeps.
    static std::map<std::pair<int, int>, YuvFrame> frames;
    const auto key = std::make_pair(width, height);
    auto it = frames.find(key);
    if (it == frames.end()) {
        // The frame has 8 extra bytes per row and 2 extra rows, so stride and scanline differ from
        // the picture size: 640 x 480 is stored as 648 x 482.
        it = frames.emplace(key, ToSemiPlanar(MakeTestPicture(width, height), width + 8, height + 2)).first;
    }
    return it->second;
}

// Built anew on each call and owned by the caller, unlike the shared semi-planar frame.
YuvFrame PlanarTestFrame(int width, int height) {
    return ToPlanar(MakeTestPicture(width, height), width + 8, height + 2);
}

// The picture to expect from a pure conversion of the frame. It already contains the loss from
// chroma averaging, which MakeTestPicture itself does not.
Picture ConvertedTestFrame(int width, int height) { return YuvToRgbaReference(SemiPlanarTestFrame(width, height)); }

// ---------------------------------------------------- the whole road

namespace {

// Goes through one complete instance life: create, Init, Update, ProcessImage, Free, destroy. Each
// step runs only if the one before returned 0, and any failure gives an empty picture instead of a
// half-filled one.
Picture RunPhoto(int filterId, int selector, int width, int height, int stride, int scanline,
                 void** planes, bool mirror) {
    IPhoto* photo = nullptr;
    if (CreateInstance(&photo) != 0 || photo == nullptr) {
        ADD_FAILURE() << "CreateInstance gave no instance (is another one alive?)";
        return Picture();
    }
    // Slot 1 gets a small frame of its own; slot 0 takes the frame.
    int w[2] = {width, 16}, h[2] = {height, 16}, s[2] = {stride, 16}, c[2] = {scanline, 16};
    // Keeps the stride and scanline pair of slot 1 different from that of slot 0 when the frame
    // itself is 16 by 16.
    if (stride == 16 && scanline == 16) {
        s[1] = c[1] = 18;
        w[1] = h[1] = 18;
    }
    int ow[2] = {width, w[1]}, oh[2] = {height, h[1]};
    Picture out(width, height);
    int ids[2] = {filterId, filterId};
    FrameInfo info{};
    info.nStride = stride;
    info.nScanline = scanline;
    info.bMirror = mirror ? 1 : 0;
    int result = photo->Init(nullptr, w, h, s, c, ow, oh, nullptr, nullptr, selector);
    EXPECT_EQ(0, result) << "IPhoto::Init";
    if (result == 0) {
        result = photo->Update(0, ids, w, h, s, c, ow, oh);
        EXPECT_EQ(0, result) << "IPhoto::Update mode 0 to filter " << filterId;
    }
    if (result == 0) {
        result = photo->ProcessImage(filterId, planes, out.rgba.data(), &info);
        EXPECT_EQ(0, result) << "IPhoto::ProcessImage with filter " << filterId;
    }
    // Reached after a failed step as well, so the instance does not stay alive and block the next
    // CreateInstance.
    photo->Free();
    DestroyInstance(photo);
    return result == 0 ? out : Picture();
}

}  // namespace

Picture RenderThroughPhoto(int filterId, const YuvFrame& frame, bool mirror) {
    void* planes[3] = {frame.planes[0], frame.planes[1], frame.planes[2]};
    // Selector 2 stands for planar and 3 for semi-planar input; the RGBA path below passes 1.
    const int selector = frame.format == kFormatPlanar ? 2 : 3;
    return RunPhoto(filterId, selector, frame.width, frame.height, frame.stride, frame.scanline, planes, mirror);
}

Picture RenderRgbaThroughPhoto(int filterId, const Picture& picture, bool mirror) {
    // The interface takes writable plane pointers, so it gets a copy and the caller's picture
    // cannot change. The copy has to live until RunPhoto returns. Stride is passed in pixels here,
    // not bytes.
    std::vector<uint8_t> copy(picture.rgba);
    void* planes[3] = {copy.data(), nullptr, nullptr};
    return RunPhoto(filterId, 1, picture.width, picture.height, picture.width, picture.height, planes, mirror);
}

// The temporary frame lives until the full call expression ends, so its plane pointers stay valid
// during the render. For any other format the picture goes in as RGBA, and stride and scanline are
// ignored.
Picture RenderPictureThroughPhoto(int filterId, const Picture& picture, int format, int stride, int scanline) {
    if (format == kFormatSemiPlanar) {
        return RenderThroughPhoto(filterId, ToSemiPlanar(picture, stride, scanline));
    }
    if (format == kFormatPlanar) {
        return RenderThroughPhoto(filterId, ToPlanar(picture, stride, scanline));
    }
    return RenderRgbaThroughPhoto(filterId, picture);
}

const Picture& RenderedTestFrame(int filterId, int width, int height, bool mirror) {
    static std::map<std::tuple<int, int, int, bool>, Picture> pictures;
    const auto key = std::make_tuple(filterId, width, height, mirror);
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        // An empty picture from a failed render is kept as well, so later calls with the same key
        // return it without rendering or reporting the failure again.
        it = pictures.emplace(key, RenderThroughPhoto(filterId, SemiPlanarTestFrame(width, height), mirror)).first;
    }
    return it->second;
}

::testing::AssertionResult RenderTheSamePicture(int filterId, int otherId, int width, int height) {
    // Both references stay valid although the second call may insert into the map, since inserting
    // does not move existing nodes.
    const Picture& a = RenderedTestFrame(filterId, width, height);
    const Picture& b = RenderedTestFrame(otherId, width, height);
    // Must precede the comparison, because two empty pictures would otherwise count as the same.
    if (IsEmpty(a) || IsEmpty(b)) {
        return ::testing::AssertionFailure() << "id " << (IsEmpty(a) ? filterId : otherId) << " rendered nothing";
    }
    // Compares alpha too, while the level figure in the message covers only the colours.
    if (a.rgba != b.rgba) {
        return ::testing::AssertionFailure() << "ids " << filterId << " and " << otherId << " differ by up to "
                                             << MaxRgbDifference(a, b) << " levels";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RenderDistinctPictures(const std::vector<int>& filterIds, int width, int height,
                                                  int tolerance, int moreThan) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The result turns into a failure only once, at the first pair that is too alike. Later pairs
    // append to the same message, so one run reports them all. Three ids make three pairs, yet
    // each id is rendered once thanks to the cache.
    bool alike = false;
    for (size_t i = 0; i < filterIds.size(); ++i) {
        for (size_t j = i + 1; j < filterIds.size(); ++j) {
            const Picture& a = RenderedTestFrame(filterIds[i], width, height);
            const Picture& b = RenderedTestFrame(filterIds[j], width, height);
            if (IsEmpty(a) || IsEmpty(b)) {
                return ::testing::AssertionFailure()
                       << "id " << (IsEmpty(a) ? filterIds[i] : filterIds[j]) << " rendered nothing";
            }
            const int different = CountDifferentPixels(a, b, tolerance);
            if (different <= moreThan) {
                if (!alike) {
                    result = ::testing::AssertionFailure();
                    alike = true;
                }
                result << "ids " << filterIds[i] << " and " << filterIds[j] << " differ in " << different
                       << " pixels only; ";
            }
        }
    }
    return result;
}

RgbaRenderer::RgbaRenderer(int width, int height) {
    const RenderConfig config = MakeRenderConfig(kFormatRGBA, width, height);
    m_bReady = render.Init(&config) == 0;
}

RgbaRenderer::~RgbaRenderer() {
    // Release is only due after a successful Init. A destructor cannot return an error, so a
    // failing Release becomes a test failure.
    if (m_bReady) {
        EXPECT_EQ(0, render.Release());
    }
}

Picture RenderRgbaOnOwnRenderer(const std::function<IFilter*(GLESBase*)>& create, const Picture& picture,
                                const std::function<void(IFilter&)>& inspect) {
    RgbaRenderer renderer(picture.width, picture.height);
    if (!renderer.Ready()) {
        ADD_FAILURE() << "RGBA renderer Init failed";
        return Picture();
    }
    // Declared after the renderer and therefore destroyed before it, so the filter never outlives
    // the renderer it was given. inspect sees the filter before its Init, which RenderFilterRgba
    // calls.
    std::unique_ptr<IFilter> filter(create(&renderer.render));
    if (filter == nullptr) {
        ADD_FAILURE() << "no filter made";
        return Picture();
    }
    if (inspect) {
        inspect(*filter);
    }
    return RenderFilterRgba(*filter, renderer.render, picture);
}

RenderConfig MakeRenderConfig(int format, int width, int height, int stride, int scanline,
                              uint8_t createBuffers) {
    RenderConfig config{};
    config.nInputFormat = format;
    // A stride or scanline of 0 or less means no padding. Only the source carries padding; the
    // luma texture has the picture's size, and the RGBA surfaces use 4 * width bytes per row, 256
    // for a width of 64.
    config.stSrcY = {stride > 0 ? stride : width, scanline > 0 ? scanline : height, 1, stride > 0 ? stride : width};
    config.stTexY = {width, height, 1, width};
    config.stTarget = {width, height, 4, 4 * width};
    config.stReadBack = {width, height, 4, 4 * width};
    config.stOutput = {width, height, 4, 4 * width};
    config.bCreateBuffers = createBuffers;
    return config;
}

// Finds objects by asking GL about each name from 1 up to kLiveObjectNames - 1, so higher names go
// unseen. GL reports a generated name only once it has been bound. The thread has no current
// context afterwards, whatever was current before.
LiveGlObjects LiveObjectsOf(OffScreenRender& render) {
    LiveGlObjects live;
    const EGLBoolean current = eglMakeCurrent(render.m_pDisplay, render.m_pSurface, render.m_pSurface,
                                              render.m_pContext);
    EXPECT_EQ(EGL_TRUE, current) << "the renderer's context cannot be made current";
    if (current != EGL_TRUE) {
        return live;
    }
    for (GLuint name = 1; name < kLiveObjectNames; ++name) {
        if (glIsBuffer(name) == GL_TRUE) {
            live.buffers.push_back(name);
        }
        if (glIsTexture(name) == GL_TRUE) {
            live.textures.push_back(name);
        }
        if (glIsFramebuffer(name) == GL_TRUE) {
            live.framebuffers.push_back(name);
        }
    }
    eglMakeCurrent(render.m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return live;
}

// ------------------------------------------------------ resource root

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "olpo-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer and
    // not the string's constant text. On failure the result is an empty string.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made != nullptr ? std::string(made) : std::string();
}

std::string BuiltPackRoot() { return OLPO_RESOURCE_ROOT; }

// Both forms of path lead to the same file: "/system/res/filter/a.png" and "filter/a.png" each
// become the pack root followed by "/filter/a.png".
std::string PackFilePath(const std::string& devicePath) {
    const std::string prefix = "/system/res";
    const bool onDevice = devicePath.compare(0, prefix.size(), prefix) == 0;
    return BuiltPackRoot() + (onDevice ? devicePath.substr(prefix.size()) : "/" + devicePath);
}

Picture ReadPngPicture(const std::string& path) {
    ImageBuffer image{};
    if (readPNG(path.c_str(), &image) != 0) {
        return Picture();
    }
    Picture picture;
    // Only rows of four bytes per pixel without padding can be taken over in one block; any other
    // layout gives an empty picture.
    if (image.pPixels != nullptr && image.nStride == image.nWidth * 4) {
        picture = Picture(image.nWidth, image.nHeight);
        const auto* pixels = static_cast<const uint8_t*>(image.pPixels);
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(image.nStride) * image.nHeight);
    }
    // The pixels belong to this function after a successful read, and are freed whether or not
    // they were copied.
    delete[] static_cast<uint8_t*>(image.pPixels);
    return picture;
}

Picture ReadPackPicture(const std::string& devicePath) { return ReadPngPicture(PackFilePath(devicePath)); }

ScopedResourceRoot::ScopedResourceRoot() : m_root(MakeTempDir()) {
    std::error_code error;
    std::filesystem::create_directories(m_root + "/filter", error);
    SetResourceRoot(m_root.c_str());
}

ScopedResourceRoot::~ScopedResourceRoot() {
    // The root is cleared before the directory goes, so it does not point at a deleted path. The
    // error_code overload keeps remove_all from throwing filesystem errors out of the destructor.
    SetResourceRoot(nullptr);
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

// Creates missing parent directories and replaces an earlier copy, so a test can call it
// repeatedly. A missing source gives false, not an exception.
bool ScopedResourceRoot::CopyFromPack(const std::string& relativePath) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::path(m_root) / relativePath;
    std::filesystem::create_directories(target.parent_path(), error);
    return std::filesystem::copy_file(std::filesystem::path(BuiltPackRoot()) / relativePath, target,
                                      std::filesystem::copy_options::overwrite_existing, error);
}

// --------------------------------------------------- recording renderer

namespace {

const GLuint kFakeOutputTexture = 1;
// Texture names fall into separate ranges, so a test can read from the number where a texture came
// from: 1 is the output, 100 upwards are uploaded images and 200 upwards are temporary textures.
const GLuint kFakePoolBase = 100;

}  // namespace

RecordingRenderer::RecordingRenderer() = default;

// Leaves the same state as Init but records no call and ignores scripted results, so a test can
// begin with an empty call list.
void RecordingRenderer::Configure(int format, int width, int height) {
    StoreConfig(MakeRenderConfig(format, width, height));
    m_fMirror = 0.0f;
    m_fFactor = 1.0f;
    m_nOutputTexture = kFakeOutputTexture;
}

// Scripts the return value of one operation by name; a second call for the same name replaces the
// first. Names never set give 0, the success value.
void RecordingRenderer::SetResult(const std::string& op, int result) {
    for (auto& entry : m_results) {
        if (entry.first == op) {
            entry.second = result;
            return;
        }
    }
    m_results.emplace_back(op, result);
}

int RecordingRenderer::Result(const std::string& op) const {
    for (const auto& entry : m_results) {
        if (entry.first == op) {
            return entry.second;
        }
    }
    return 0;
}

std::vector<std::string> RecordingRenderer::Ops() const {
    std::vector<std::string> ops;
    for (const Call& call : calls) {
        ops.push_back(call.op);
    }
    return ops;
}

int RecordingRenderer::CountOps(const std::string& op) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

int RecordingRenderer::InitEGL() {
    calls.push_back({"InitEGL"});
    return Result("InitEGL");
}

int RecordingRenderer::FreeEGL() {
    calls.push_back({"FreeEGL"});
    return Result("FreeEGL");
}

// Copies nothing and returns 0 whatever SetResult was told, as does CopyPlaneOut.
int RecordingRenderer::CopyPlaneIn(const void*, int, int, int, int, void*, int, int, int, int) {
    calls.push_back({"CopyPlaneIn"});
    return 0;
}

int RecordingRenderer::CopyPlaneOut(const void*, int, int, int, int, void*, int, int, int, int) {
    calls.push_back({"CopyPlaneOut"});
    return 0;
}

int RecordingRenderer::Init(const RenderConfig* config) {
    calls.push_back({"Init"});
    // The state is stored even if the scripted result is a failure. config is dereferenced and
    // must not be null.
    StoreConfig(*config);
    m_fMirror = 0.0f;
    m_fFactor = 1.0f;
    m_nOutputTexture = kFakeOutputTexture;
    return Result("Init");
}

int RecordingRenderer::InitBuffer() {
    calls.push_back({"InitBuffer"});
    return Result("InitBuffer");
}

int RecordingRenderer::CreateProgram(int count, const char** fragmentSources) {
    Call call{"CreateProgram"};
    call.count = count;
    calls.push_back(call);
    const int result = Result("CreateProgram");
    // The call is already recorded at this point, but a scripted failure leaves the earlier
    // programs and texts untouched.
    if (result != 0) {
        return result;
    }
    programTexts.clear();
    for (int i = 0; i < count; ++i) {
        programTexts.emplace_back(fragmentSources[i] != nullptr ? fragmentSources[i] : "");
    }
    m_nProgramCount = count;
    m_vecPrograms.assign(static_cast<size_t>(count), ProgramRecord());
    return 0;
}

int RecordingRenderer::CreateTempTex(int count) {
    Call call{"CreateTempTex"};
    call.count = count;
    calls.push_back(call);
    for (int i = 0; i < count; ++i) {
        // Names continue from the current count: a call for two and then one for a single texture
        // give 200, 201 and 202.
        m_vecTempTextures.push_back(static_cast<GLuint>(200 + m_vecTempTextures.size()));
    }
    return Result("CreateTempTex");
}

int RecordingRenderer::SetProgramParams(std::vector<ProgramRecord>* list) {
    Call call{"SetProgramParams"};
    call.count = list != nullptr ? static_cast<int>(list->size()) : -1;
    calls.push_back(call);
    if (list == nullptr) {
        return 3;
    }
    // Keeps the caller's list as passed, before texture names are filled into the renderer's own
    // records below.
    passes = *list;
    GLuint pool = 0;
    for (size_t i = 0; i < m_vecPrograms.size() && i < list->size(); ++i) {
        m_vecPrograms[i].stPosition = (*list)[i].stPosition;
        m_vecPrograms[i].stTexCoord = (*list)[i].stTexCoord;
        m_vecPrograms[i].vecBindings = (*list)[i].vecBindings;
        for (BindingRecord& b : m_vecPrograms[i].vecBindings) {
            if (b.nKind == BindingKind::Image) {
                const bool hasPixels = !b.vecValues.empty() && b.vecValues[0] != nullptr;
                // Images with pixels take the next pool name, counted across all programs; those
                // without stand for the output texture. Three image bindings without, with and
                // with pixels get 1, 100 and 101.
                b.nTexture = hasPixels ? kFakePoolBase + pool++ : m_nOutputTexture;
            }
        }
    }
    if (pool > 0) {
        m_nImageTextureCount = static_cast<int32_t>(pool);
    }
    return Result("SetProgramParams");
}

GLuint* RecordingRenderer::GetBindingSlot(int program, int binding) {
    Call call{"GetBindingSlot"};
    call.program = program;
    call.binding = binding;
    calls.push_back(call);
    if (program < 0 || static_cast<size_t>(program) >= m_vecPrograms.size()) {
        return nullptr;
    }
    auto& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    if (binding < 0 || static_cast<size_t>(binding) >= bindings.size()) {
        return nullptr;
    }
    // Points into the stored bindings, so it is valid only until CreateProgram, SetProgramParams
    // or DestroyProgram replaces or clears them.
    return &bindings[static_cast<size_t>(binding)].nTexture;
}

int RecordingRenderer::SetValue(int program, int binding, int kind, int element, const void* source) {
    Call call{"SetValue"};
    call.program = program;
    call.binding = binding;
    calls.push_back(call);
    if (program < 0 || static_cast<size_t>(program) >= m_vecPrograms.size() || source == nullptr) {
        return -1;
    }
    auto& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
    if (binding < 0 || static_cast<size_t>(binding) >= bindings.size()) {
        return -1;
    }
    auto& values = bindings[static_cast<size_t>(binding)].vecValues;
    if (element < 0 || static_cast<size_t>(element) >= values.size() || values[element] == nullptr) {
        return -1;
    }
    // Writes through the pointer the filter supplied in its binding, so the filter's own storage
    // changes. An array always takes 16 bytes, four floats, so both sides must be that large.
    // Other kinds write nothing and still return 0.
    if (kind == BindingKind::FloatArray) {
        std::memcpy(values[element], source, 16);
    } else if (kind == BindingKind::Int || kind == BindingKind::Float) {
        std::memcpy(values[element], source, 4);
    }
    return 0;
}

int RecordingRenderer::SetMirror(const FrameInfo* info) {
    calls.push_back({"SetMirror"});
    m_fMirror = (info != nullptr && info->bMirror != 0) ? 1.0f : 0.0f;
    return 0;
}

int RecordingRenderer::Render(int program, const void* source, void* destination, int sourceKind, int target,
                              GLuint** textureList) {
    Call call{"Render"};
    call.program = program;
    call.source = source;
    call.destination = destination;
    call.sourceKind = sourceKind;
    call.target = target;
    if (textureList != nullptr && program >= 0 && static_cast<size_t>(program) < m_vecPrograms.size()) {
        // Only the entries of Image bindings after position 0 are read.
        const auto& bindings = m_vecPrograms[static_cast<size_t>(program)].vecBindings;
        for (size_t k = 1; k < bindings.size(); ++k) {
            // The list leaves out binding 0, the source, so binding k reads entry k - 1. Null
            // placeholders keep the positions aligned: for Image, Float, Image the record is null
            // followed by textureList[1].
            call.textures.push_back(bindings[k].nKind == BindingKind::Image ? textureList[k - 1] : nullptr);
        }
    }
    calls.push_back(call);
    return Result("Render");
}

int RecordingRenderer::DestroyProgram() {
    calls.push_back({"DestroyProgram"});
    // programTexts and passes are kept, so a test can still examine them after the filter has
    // released its programs.
    m_vecPrograms.clear();
    return Result("DestroyProgram");
}

int RecordingRenderer::DestroyTempTex(int count) {
    Call call{"DestroyTempTex"};
    call.count = count;
    calls.push_back(call);
    // Drops all temporary textures whatever count says, and the next CreateTempTex starts at 200
    // again.
    m_vecTempTextures.clear();
    return Result("DestroyTempTex");
}

int RecordingRenderer::FreeBuffer() {
    calls.push_back({"FreeBuffer"});
    return Result("FreeBuffer");
}

// Records only itself and calls no other teardown step, so any FreeBuffer or DestroyProgram in the
// list came from outside.
int RecordingRenderer::Release() {
    calls.push_back({"Release"});
    return Result("Release");
}

Picture RenderFilterRgba(IFilter& filter, GLESBase& render, const Picture& picture) {
    return RenderFilterRgbaFrames(filter, render, {picture}).front();
}

std::vector<Picture> RenderFilterRgbaFrames(IFilter& filter, GLESBase& renderer, const std::vector<Picture>& frames) {
    std::vector<Picture> out;
    FilterSetup setup{};
    // Init, SetupPasses and Release happen once around all frames, so state the filter keeps
    // carries over from one frame to the next. The expectations do not stop the run, and a failed
    // step is still followed by the others.
    EXPECT_EQ(0, filter.Init());
    EXPECT_EQ(0, filter.SetupPasses(&setup));
    FrameInfo info{};
    for (const Picture& picture : frames) {
        out.push_back(ProcessRgbaFrame(filter, renderer, picture, &info));
    }
    EXPECT_EQ(0, filter.Release());
    return out;
}

Picture ProcessRgbaFrame(IFilter& filter, GLESBase& renderer, const Picture& picture, const FrameInfo* info) {
    Picture out(picture.width, picture.height);
    std::vector<uint8_t> frame(picture.rgba);
    void* planes[3] = {frame.data(), nullptr, nullptr};
    FrameInfo plain{};
    // The mirror state is set before Process on every frame, so nothing remains from an earlier
    // one. A null info means a zeroed FrameInfo here, while the filter itself still receives the
    // null.
    renderer.SetMirror(info != nullptr ? info : &plain);
    // The input carries the array of plane pointers, whereas the output carries the pixel address
    // itself along with its stride in bytes.
    ImageBuffer input{planes, picture.width, picture.height, 0, {0, 0}};
    ImageBuffer output{out.rgba.data(), picture.width, picture.height, 4 * picture.width, {0, 0}};
    EXPECT_EQ(0, filter.Process(&input, &output, info));
    return out;
}
