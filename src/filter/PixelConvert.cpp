// Frame layout converters and the raw frame dump.
//
// A packed pixel holds, in memory order, Y, the first chroma value, the
// second chroma value and alpha.  The converters walk the frame in 2 x 2
// blocks (one chroma pair per block); with an odd width or height the last
// column or row, which has no pair, is left alone.
#include "filter/PixelConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Luma row length of the planar and the semi-planar output layouts: the
// width rounded up to a multiple of 16.
inline size_t LumaStride(int width) {
    return (static_cast<size_t>(width) + 15u) & ~static_cast<size_t>(15u);
}

// Chroma row length of the planar layout: half the width, rounded up.
inline size_t ChromaStride(int width) {
    return (static_cast<size_t>(width) + 1u) / 2u;
}

inline void StorePixel(uint32_t* at, uint8_t y, uint8_t first, uint8_t second) {
    const uint8_t bytes[4] = {y, first, second, 255};
    std::memcpy(at, bytes, sizeof(bytes));
}

inline void LoadPixel(const uint32_t* at, uint8_t bytes[4]) {
    std::memcpy(bytes, at, 4);
}

// Row r of a pixel array whose rows are strideBytes apart.
inline uint32_t* PixelRow(uint32_t* base, int strideBytes, ptrdiff_t r) {
    return base + r * static_cast<ptrdiff_t>(strideBytes / 4);
}
inline const uint32_t* PixelRow(const uint32_t* base, int strideBytes, ptrdiff_t r) {
    return base + r * static_cast<ptrdiff_t>(strideBytes / 4);
}

// Writes the four pixels of input block (a, b), rotated: the blocks move as
// in a quarter turn clockwise, inside a block the input row gives the output
// row and the input column is mirrored.  lumaTop / lumaBottom point at the
// block's two luma pairs.
inline void StoreRotatedBlock(uint32_t* out, ptrdiff_t rowLength, int a, int b, const uint8_t* lumaTop,
                              const uint8_t* lumaBottom, uint8_t first, uint8_t second) {
    uint32_t* top = out + static_cast<ptrdiff_t>(2 * b) * rowLength;
    uint32_t* bottom = top + rowLength;
    const ptrdiff_t column = rowLength - 1 - 2 * static_cast<ptrdiff_t>(a);
    StorePixel(top + column, lumaTop[0], first, second);
    StorePixel(top + column - 1, lumaTop[1], first, second);
    StorePixel(bottom + column, lumaBottom[0], first, second);
    StorePixel(bottom + column - 1, lumaBottom[1], first, second);
}

// The rotated picture needs output rows of at least height pixels; a
// shorter row would put pixels before the start of the row.
inline bool RotationFits(int height, int outStride) {
    return outStride / 4 >= (height / 2) * 2;
}

// Splits the 2 x 2 block b of a pair of packed rows: its four luma bytes go
// to the two luma rows, and the averages of its byte-1 and byte-2 values are
// returned (sums shifted right by 2).
inline void SplitBlock(const uint32_t* top, const uint32_t* bottom, int b, uint8_t* lumaTop,
                       uint8_t* lumaBottom, uint8_t* firstAverage, uint8_t* secondAverage) {
    uint8_t p[4][4];
    LoadPixel(top + 2 * b, p[0]);
    LoadPixel(top + 2 * b + 1, p[1]);
    LoadPixel(bottom + 2 * b, p[2]);
    LoadPixel(bottom + 2 * b + 1, p[3]);
    lumaTop[2 * b] = p[0][0];
    lumaTop[2 * b + 1] = p[1][0];
    lumaBottom[2 * b] = p[2][0];
    lumaBottom[2 * b + 1] = p[3][0];
    *firstAverage = static_cast<uint8_t>((p[0][1] + p[1][1] + p[2][1] + p[3][1]) >> 2);
    *secondAverage = static_cast<uint8_t>((p[0][2] + p[1][2] + p[2][2] + p[3][2]) >> 2);
}

}  // namespace

int RotateSemiPlanarToPacked(int mode, const uint8_t* frame, int width, int height, uint32_t* out,
                             int outStride) {
    if (frame == nullptr || out == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1 || !RotationFits(height, outStride)) {
        return 0;
    }
    const size_t stride = static_cast<size_t>(width);
    const uint8_t* chroma = frame + stride * static_cast<size_t>(height);
    const ptrdiff_t rowLength = outStride / 4;
    for (int a = 0; a < height / 2; ++a) {
        const uint8_t* lumaTop = frame + static_cast<size_t>(2 * a) * stride;
        const uint8_t* lumaBottom = lumaTop + stride;
        const uint8_t* pairs = chroma + static_cast<size_t>(a) * stride;
        for (int b = 0; b < width / 2; ++b) {
            const uint8_t c0 = pairs[2 * b];
            const uint8_t c1 = pairs[2 * b + 1];
            const uint8_t first = mode == 1 ? c0 : c1;
            const uint8_t second = mode == 1 ? c1 : c0;
            StoreRotatedBlock(out, rowLength, a, b, lumaTop + 2 * b, lumaBottom + 2 * b, first, second);
        }
    }
    return 0;
}

int PackedToSemiPlanar(const uint32_t* in, int width, int height, int inStride, uint8_t* planes[2],
                       int mode) {
    if (in == nullptr || planes == nullptr || planes[0] == nullptr || planes[1] == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1) {
        return 0;
    }
    const size_t stride = LumaStride(width);
    for (int a = 0; a < height / 2; ++a) {
        const uint32_t* top = PixelRow(in, inStride, 2 * a);
        const uint32_t* bottom = PixelRow(in, inStride, 2 * a + 1);
        uint8_t* lumaTop = planes[0] + static_cast<size_t>(2 * a) * stride;
        uint8_t* lumaBottom = lumaTop + stride;
        uint8_t* pairs = planes[1] + static_cast<size_t>(a) * stride;
        for (int b = 0; b < width / 2; ++b) {
            uint8_t first = 0;
            uint8_t second = 0;
            SplitBlock(top, bottom, b, lumaTop, lumaBottom, &first, &second);
            pairs[2 * b] = mode == 1 ? first : second;
            pairs[2 * b + 1] = mode == 1 ? second : first;
        }
    }
    return 0;
}

int RotatePlanarToPacked(int /*ignored*/, const uint8_t* frame, int width, int height, uint32_t* out,
                         int outStride) {
    if (frame == nullptr || out == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1 || !RotationFits(height, outStride)) {
        return 0;
    }
    const size_t stride = LumaStride(width);
    const size_t chromaStride = ChromaStride(width);
    const size_t lumaSize = stride * static_cast<size_t>(height);
    const uint8_t* firstPlane = frame + lumaSize;
    const uint8_t* secondPlane = firstPlane + lumaSize / 4;
    const ptrdiff_t rowLength = outStride / 4;
    for (int a = 0; a < height / 2; ++a) {
        const uint8_t* lumaTop = frame + static_cast<size_t>(2 * a) * stride;
        const uint8_t* lumaBottom = lumaTop + stride;
        const uint8_t* firstRow = firstPlane + static_cast<size_t>(a) * chromaStride;
        const uint8_t* secondRow = secondPlane + static_cast<size_t>(a) * chromaStride;
        for (int b = 0; b < width / 2; ++b) {
            StoreRotatedBlock(out, rowLength, a, b, lumaTop + 2 * b, lumaBottom + 2 * b, secondRow[b],
                              firstRow[b]);
        }
    }
    return 0;
}

int PackedToPlanar(const uint32_t* in, int width, int height, int inStride, uint8_t* planes[3]) {
    if (in == nullptr || planes == nullptr || planes[0] == nullptr || planes[1] == nullptr ||
        planes[2] == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1) {
        return 0;
    }
    const size_t stride = LumaStride(width);
    const size_t chromaStride = ChromaStride(width);
    for (int a = 0; a < height / 2; ++a) {
        const uint32_t* top = PixelRow(in, inStride, 2 * a);
        const uint32_t* bottom = PixelRow(in, inStride, 2 * a + 1);
        uint8_t* lumaTop = planes[0] + static_cast<size_t>(2 * a) * stride;
        uint8_t* lumaBottom = lumaTop + stride;
        uint8_t* secondAverages = planes[1] + static_cast<size_t>(a) * chromaStride;
        uint8_t* firstAverages = planes[2] + static_cast<size_t>(a) * chromaStride;
        for (int b = 0; b < width / 2; ++b) {
            SplitBlock(top, bottom, b, lumaTop, lumaBottom, &firstAverages[b], &secondAverages[b]);
        }
    }
    return 0;
}

int UnpackYUYV(int /*ignored*/, const uint8_t* in, int width, int height, uint32_t* out, int outStride) {
    if (in == nullptr || out == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1) {
        return 0;
    }
    const size_t inRow = static_cast<size_t>(width) * 2u;
    for (int r = 0; r < height; ++r) {
        const uint8_t* src = in + static_cast<size_t>(r) * inRow;
        uint32_t* dst = PixelRow(out, outStride, r);
        for (int b = 0; b < width / 2; ++b) {
            const uint8_t* group = src + 4 * b;
            StorePixel(dst + 2 * b, group[0], group[1], group[3]);
            StorePixel(dst + 2 * b + 1, group[2], group[1], group[3]);
        }
    }
    return 0;
}

int PackYUYV(const uint32_t* in, int width, int height, int inStride, uint8_t* out) {
    if (in == nullptr || out == nullptr) {
        return 1;
    }
    if (width < 1 || height < 1) {
        return 0;
    }
    const size_t outRow = static_cast<size_t>(width) * 2u;
    for (int r = 0; r < height; ++r) {
        const uint32_t* src = PixelRow(in, inStride, r);
        uint8_t* dst = out + static_cast<size_t>(r) * outRow;
        for (int b = 0; b < width / 2; ++b) {
            uint8_t p0[4];
            uint8_t p1[4];
            LoadPixel(src + 2 * b, p0);
            LoadPixel(src + 2 * b + 1, p1);
            uint8_t* group = dst + 4 * b;
            group[0] = p0[0];
            group[1] = static_cast<uint8_t>((p0[1] + p1[1]) >> 1);
            group[2] = p1[0];
            group[3] = static_cast<uint8_t>((p0[2] + p1[2]) >> 1);
        }
    }
    return 0;
}

// ------------------------------------------------------------ frame dump

namespace {

const int kDumpSlots = 10;
const size_t kDumpNameSize = 128;
const int kDumpArguments = 3;  // width, height, counter
int g_dumpCounters[kDumpSlots] = {0};

// True when format takes only int arguments, at most three of them: every
// conversion is d, i, u, x, X or o (flags, digit width and precision, at most
// the h / hh modifiers, which keep the int argument) or "%%".
bool IsIntegerNameFormat(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        bool alternate = false;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            alternate = alternate || *p == '#';
            ++p;
        }
        while (*p >= '0' && *p <= '9') {
            ++p;
        }
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') {
                ++p;
            }
        }
        if (*p == 'h') {
            ++p;
            if (*p == 'h') {
                ++p;
            }
        }
        switch (*p) {
            case 'd':
            case 'i':
            case 'u':
                if (alternate) {
                    return false;  // '#' is defined only for o, x and X
                }
                break;
            case 'x':
            case 'X':
            case 'o':
                break;
            default:
                return false;  // another conversion, '*', '$', a long modifier or the end
        }
        if (++conversions > kDumpArguments) {
            return false;
        }
    }
    return true;
}

}  // namespace

int DumpYuvFrame(int /*ignored*/, const void* frame, const char* nameFormat, int width, int height,
                 int limit, int slot) {
    if (slot < 0 || slot >= kDumpSlots || frame == nullptr || nameFormat == nullptr || width < 1 ||
        height < 1 || !IsIntegerNameFormat(nameFormat)) {
        return 0;
    }
    int& counter = g_dumpCounters[slot];
    if (counter >= limit) {
        counter = 0;
        return 0;
    }
    char name[kDumpNameSize];
    // The format was checked above: integer conversions only, at most three.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    const int length = std::snprintf(name, sizeof(name), nameFormat, width, height, counter);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    if (length < 0 || static_cast<size_t>(length) >= sizeof(name)) {
        return 0;  // the name does not fit
    }
    FILE* file = std::fopen(name, "ab+");
    if (file != nullptr) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3u / 2u;
        std::fwrite(frame, 1, bytes, file);
        std::fclose(file);
    }
    ++counter;
    return 0;
}
