// Reads map and lookup images.
//
// The file is decoded with libpng's expand transform.  An 8-bit RGBA result
// is handed over as libpng decoded it; any other result (grey, grey + alpha,
// RGB, 16-bit samples) is turned into 8-bit RGBA here, so every image the
// filters upload holds width x height pixels of 4 bytes.
#include "filter/PngLoader.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The version the reader is created for (any 1.6 release reads with it).
const char kPngVersion[] = "1.6.25";
const size_t kJumpBufferSize = 256;

// Limits that keep a hostile or mistaken file from making the reader reserve
// memory it never fills.  Every map and lookup image is at most 512 pixels on
// a side; 4096 still holds a whole 256-level lookup cube.  Without limits
// libpng accepts a million pixels on a side and buffers a text chunk of any
// claimed length.
const png_uint_32 kMaxSide = 4096;
const png_uint_32 kMaxChunkCache = 64;              // ancillary chunks kept
const png_alloc_size_t kMaxChunkBytes = 1u << 20;   // any one chunk buffered whole

// Sets the reader up to refuse, before allocating, what the limits forbid.
void LimitReader(png_structp png) {
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png, kMaxChunkCache);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    // A chunk longer than the limit is an error, not a warning to read on
    // past ("chunk data is too large" is one of libpng's benign errors).
    png_set_benign_errors(png, 0);
    // The pixels are all that is used: text, colour-space, time and other
    // ancillary chunks (all but tRNS) are skipped unread instead of being
    // buffered and parsed.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// What png_read_png decoded, enough to build the RGBA pixels.
struct DecodedImage {
    png_bytepp rows;
    uint32_t width;
    uint32_t height;
    size_t rowBytes;
    int colorType;
    int bitDepth;
};

// One 8-bit sample from a decoded sample of 8 or 16 bits (16-bit samples are
// big-endian; the high byte is kept).
inline uint8_t Sample(const uint8_t* row, size_t index, int bitDepth) {
    return bitDepth == 16 ? row[index * 2] : row[index];
}

// Builds the 8-bit RGBA pixel block from the decoded rows.  Returns null when
// the layout is not one the expand transform produces, when the block would
// not fit its record, or when it cannot be allocated.  Holds no libpng call,
// so nothing here can jump back into the reader.
uint8_t* BuildPixels(const DecodedImage& image, int32_t* strideOut) {
    const int depth = image.bitDepth;
    if (image.rows == nullptr || (depth != 8 && depth != 16)) {
        return nullptr;
    }
    int channels = 0;
    switch (image.colorType) {
        case PNG_COLOR_TYPE_GRAY: channels = 1; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
        case PNG_COLOR_TYPE_RGB: channels = 3; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
        default: return nullptr;
    }
    const bool asDecoded = image.colorType == PNG_COLOR_TYPE_RGB_ALPHA && depth == 8;

    // The record holds the row size and the sizes as ints.
    const uint64_t width = image.width;
    const uint64_t height = image.height;
    const uint64_t stride = asDecoded ? static_cast<uint64_t>(image.rowBytes) : width * 4u;
    if (width == 0 || height == 0 || width > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
        height > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) || stride < width * 4u ||
        stride > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return nullptr;
    }
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
    if (height > limit / stride) {
        return nullptr;
    }
    const size_t total = static_cast<size_t>(stride * height);
    const size_t rowStride = static_cast<size_t>(stride);

    uint8_t* pixels = nullptr;
    try {
        pixels = new uint8_t[total];
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* src = image.rows[y];
        uint8_t* dst = pixels + static_cast<size_t>(y) * rowStride;
        if (asDecoded) {
            std::memcpy(dst, src, rowStride);
            continue;
        }
        for (uint32_t x = 0; x < image.width; ++x) {
            const size_t first = static_cast<size_t>(x) * static_cast<size_t>(channels);
            uint8_t r, g, b, a = 255;
            if (channels <= 2) {
                r = g = b = Sample(src, first, depth);
                if (channels == 2) {
                    a = Sample(src, first + 1, depth);
                }
            } else {
                r = Sample(src, first, depth);
                g = Sample(src, first + 1, depth);
                b = Sample(src, first + 2, depth);
                if (channels == 4) {
                    a = Sample(src, first + 3, depth);
                }
            }
            dst[x * 4u + 0] = r;
            dst[x * 4u + 1] = g;
            dst[x * 4u + 2] = b;
            dst[x * 4u + 3] = a;
        }
    }
    *strideOut = static_cast<int32_t>(stride);
    return pixels;
}

}  // namespace

int readPNG(const char* path, ImageBuffer* out) {
    if (path == nullptr || out == nullptr) {
        return 1;
    }
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return 1;
    }
    png_structp png = png_create_read_struct(kPngVersion, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        std::fclose(file);
        return 2;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return 3;
    }
    // Nothing with a destructor lives in this frame: a libpng error jumps
    // back to the setjmp below.
    jmp_buf* jump = png_set_longjmp_fn(png, longjmp, kJumpBufferSize);
    if (jump == nullptr) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return 4;
    }
    if (setjmp(*jump) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return 4;
    }
    LimitReader(png);
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_EXPAND, nullptr);

    DecodedImage image;
    image.rows = png_get_rows(png, info);
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    image.rowBytes = png_get_rowbytes(png, info);
    image.colorType = png_get_color_type(png, info);
    image.bitDepth = png_get_bit_depth(png, info);

    int32_t stride = 0;
    uint8_t* pixels = BuildPixels(image, &stride);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (pixels == nullptr) {
        return 4;
    }
    out->pPixels = pixels;
    out->nWidth = static_cast<int32_t>(image.width);
    out->nHeight = static_cast<int32_t>(image.height);
    out->nStride = stride;
    return 0;
}
