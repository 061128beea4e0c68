// Converters between 4:2:0 / 4:2:2 frame layouts and packed 32-bit YUV
// pixels (bytes: Y, first chroma, second chroma, alpha), and a raw frame dump.
// Each returns 1 for a null pointer argument and 0 otherwise; a width or
// height below 1 writes nothing.
#ifndef OLPO_FILTER_PIXEL_CONVERT_H
#define OLPO_FILTER_PIXEL_CONVERT_H

#include <cstdint>

int RotateSemiPlanarToPacked(int mode, const uint8_t* frame, int width, int height, uint32_t* out,
                             int outStride);
int PackedToSemiPlanar(const uint32_t* in, int width, int height, int inStride, uint8_t* planes[2],
                       int mode);
int RotatePlanarToPacked(int ignored, const uint8_t* frame, int width, int height, uint32_t* out,
                         int outStride);
int PackedToPlanar(const uint32_t* in, int width, int height, int inStride, uint8_t* planes[3]);
int UnpackYUYV(int ignored, const uint8_t* in, int width, int height, uint32_t* out, int outStride);
int PackYUYV(const uint32_t* in, int width, int height, int inStride, uint8_t* out);

// Appends one 4:2:0 frame (width x height x 3 / 2 bytes) to the file named by
// nameFormat with (width, height, counter), up to limit frames per slot
// (0..9).  Returns 0.
int DumpYuvFrame(int ignored, const void* frame, const char* nameFormat, int width, int height,
                 int limit, int slot);

#endif  // OLPO_FILTER_PIXEL_CONVERT_H
