// BaseFilter and BaseCurveFilter, the bases of every filter class.
#ifndef OLPO_FILTER_BASEFILTER_H
#define OLPO_FILTER_BASEFILTER_H

#include <cstdint>
#include <vector>

#include "filter/IFilter.h"

class GLESBase;

class BaseFilter : public virtual IFilter {
public:
    explicit BaseFilter(GLESBase* renderer);
    ~BaseFilter() override;

    int Init() override;                               // 0
    int SetupPasses(const FilterSetup* setup) override;  // appends setup's images; 1 on allocation failure
    int Process(const ImageBuffer* input, ImageBuffer* output, const FrameInfo* info) override;  // CPU copy
    int Release() override;                            // 0

    std::vector<ImageBuffer> m_vecImages;  // records only; pixels not owned
    GLESBase* m_pRender;                   // the engine's renderer, not owned
};

// Image packers.
// Writes (red[i], green[i], blue[i], 255) per pixel; planes are tight.
int PackRGBA(uint8_t* destination, int destinationStride, int width, int height,
             const uint8_t* red, const uint8_t* green, const uint8_t* blue);
// Table of four int32 per pixel in the order A, R, G, B -> bytes R, G, B, A.
int PackARGBInts(uint8_t* destination, int destinationStride, int width, int height,
                 const int32_t* table);

// Two image routines on {pixels, width, height, stride} records.
int AllocImage(const ImageBuffer* spec, ImageBuffer* image);
int FreeImage(ImageBuffer* image);

#endif  // OLPO_FILTER_BASEFILTER_H
