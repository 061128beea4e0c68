// The filter interface and the records that filters, the engine, the image
// loader and the packers share.
#ifndef OLPO_FILTER_IFILTER_H
#define OLPO_FILTER_IFILTER_H

#include <cstdint>
#include <vector>

#include "IPhoto.h"

class GLESBase;

// An image: pixels, size and bytes per row.  A record owns nothing by itself:
// whoever allocated the pixels frees them.
struct ImageBuffer {
    void* pPixels;
    int32_t nWidth;
    int32_t nHeight;
    int32_t nStride;
    int32_t nReserved[2];
};

// The per-slot filter parameters kept by the engine.
struct FilterParams {
    int32_t nWord0;
    int32_t nStride;
    int32_t nScanline;
    int32_t nStride2;
    int32_t nFormatSelector;
    int32_t nReserved[7];
    uint8_t bFlag0;
    uint8_t bFlag1;
    int32_t nLast;
};

// What a new filter's SetupPasses receives: the slot's parameters and a list
// of extra images (the engine always passes it empty).
struct FilterSetup {
    FilterParams stParams;
    std::vector<ImageBuffer> vecImages;
};

class IFilter {
public:
    virtual ~IFilter() {}
    virtual int Init() = 0;
    virtual int SetupPasses(const FilterSetup* setup) = 0;
    virtual int Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) = 0;
    virtual int Release() = 0;
};

// The filter factory: a new filter for the id, NoneFilter for ids without a
// class.  May throw std::bad_alloc; the engine catches it.
IFilter* CreateFilter(int filterId, GLESBase* renderer);

#endif  // OLPO_FILTER_IFILTER_H
