// Frame layout converters and the raw frame dump.
#include "filter/PixelConvert.h"

int RotateSemiPlanarToPacked(int, const uint8_t*, int, int, uint32_t*, int) { return 0; }
int PackedToSemiPlanar(const uint32_t*, int, int, int, uint8_t*[2], int) { return 0; }
int RotatePlanarToPacked(int, const uint8_t*, int, int, uint32_t*, int) { return 0; }
int PackedToPlanar(const uint32_t*, int, int, int, uint8_t*[3]) { return 0; }
int UnpackYUYV(int, const uint8_t*, int, int, uint32_t*, int) { return 0; }
int PackYUYV(const uint32_t*, int, int, int, uint8_t*) { return 0; }
int DumpYuvFrame(int, const void*, const char*, int, int, int, int) { return 0; }
