/*
 * Supplies the plain CPU behaviour that filters fall back on, plus helpers for filling and
 * managing raw pixel blocks. SetupPasses collects image records, while Process copies input to
 * output without using them or the renderer. AllocImage and FreeImage work as a pair on malloc
 * memory, so a block obtained another way, such as the new[] block from readPNG, must not be
 * handed to either.
 */
#include "filter/BaseFilter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

BaseFilter::BaseFilter(GLESBase* renderer) : m_vecImages(), m_pRender(renderer) {}

BaseFilter::~BaseFilter() = default;

int BaseFilter::Init() { return 0; }

int BaseFilter::Release() { return 0; }

int BaseFilter::SetupPasses(const FilterSetup* setup) {
    if (setup == nullptr) {
        return 0;
    }
    try {
        for (const ImageBuffer& image : setup->vecImages) {
            // Records are appended, so a second call with the same setup stores them twice. If
            // growth fails midway, those already added stay in the list.
            m_vecImages.push_back(image);
        }
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

int BaseFilter::Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* /*info*/) {
    if (input == nullptr || output == nullptr || input->pPixels == nullptr ||
        output->pPixels == nullptr) {
        return -1;
    }
    const uint32_t rows = std::min(static_cast<uint32_t>(input->nHeight), static_cast<uint32_t>(output->nHeight));
    const uint32_t width = std::min(static_cast<uint32_t>(input->nWidth), static_cast<uint32_t>(output->nWidth));
    const auto* source = static_cast<const uint8_t*>(input->pPixels);
    auto* destination = static_cast<uint8_t*>(output->pPixels);
    // With equal strides the rows are copied as one block, padding included: stride 2560 and 480
    // rows give 1,228,800 bytes. The smaller width plays no part here.
    if (input->nStride == output->nStride) {
        std::memcpy(destination, source, static_cast<size_t>(input->nStride) * rows);
        return 0;
    }
    // Strides differ, so the two pointers advance separately and row padding in the output stays
    // untouched. At width 100, 400 bytes are copied per row even if the strides are 400 and 512.
    for (uint32_t y = 0; y < rows; ++y) {
        std::memcpy(destination, source, static_cast<size_t>(width) * 4);
        source += input->nStride;
        destination += output->nStride;
    }
    return 0;
}

int PackRGBA(uint8_t* destination, int destinationStride, int width, int height,
             const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    if (width < 1 || height < 1) {
        return 0;
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = destination + static_cast<ptrdiff_t>(y) * destinationStride;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            row[4 * x + 0] = red[i];
            row[4 * x + 1] = green[i];
            row[4 * x + 2] = blue[i];
            row[4 * x + 3] = 255;
        }
    }
    return 0;
}

int PackARGBInts(uint8_t* destination, int destinationStride, int width, int height,
                 const int32_t* table) {
    if (width < 1 || height < 1) {
        return 0;
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = destination + static_cast<ptrdiff_t>(y) * destinationStride;
        const int32_t* quads = table + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const int32_t* q = quads + 4 * x;
            // Entries must lie in 0..255, since nothing is masked and a larger value would spill
            // into the next channel. A=255, R=16, G=32, B=48 packs to 0xFF302010, which a
            // little-endian CPU stores as 10 20 30 FF.
            const uint32_t packed = static_cast<uint32_t>(q[1]) | (static_cast<uint32_t>(q[2]) << 8) |
                                    (static_cast<uint32_t>(q[3]) << 16) | (static_cast<uint32_t>(q[0]) << 24);
            std::memcpy(row + 4 * x, &packed, 4);
        }
    }
    return 0;
}

int AllocImage(const ImageBuffer* spec, ImageBuffer* image) {
    if (spec == nullptr || image == nullptr) {
        return -1;
    }
    // A block of identical geometry is reused with its old contents, so callers can repeat this
    // call per frame without reallocating.
    if (image->pPixels != nullptr && image->nWidth == spec->nWidth &&
        image->nHeight == spec->nHeight && image->nStride == spec->nStride) {
        return 0;
    }
    std::free(image->pPixels);
    image->pPixels = nullptr;
    if (spec->nHeight > 0 && spec->nStride > 0) {
        // The new block is uninitialised. A result of 0 does not promise pixels: pPixels is null
        // after a failed malloc or a non-positive height or stride.
        image->pPixels = std::malloc(static_cast<size_t>(spec->nHeight) * static_cast<size_t>(spec->nStride));
    }
    image->nWidth = spec->nWidth;
    image->nHeight = spec->nHeight;
    image->nStride = spec->nStride;
    return 0;
}

int FreeImage(ImageBuffer* image) {
    if (image == nullptr) {
        return -1;
    }
    std::free(image->pPixels);
    // Clearing the record makes a second FreeImage harmless and lets AllocImage start afresh.
    std::memset(image, 0, sizeof(*image));
    return 0;
}
