// Public interface of libolpoCameraFilterThumbnail.so.
//
// A camera application creates the one photo instance with CreateInstance,
// configures its two output slots with IPhoto::Init, hands frames to
// IPhoto::ProcessImage with a filter id (0 to 107) and receives RGBA 8888
// pictures.  IPhoto::Free releases every GPU object; DestroyInstance deletes
// the instance.
#ifndef OLPO_IPHOTO_H
#define OLPO_IPHOTO_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define OLPO_EXPORT
#else
#define OLPO_EXPORT __attribute__((visibility("default")))
#endif

// Per-frame record handed to IPhoto::ProcessImage.  Words 0 and 1 select the
// output slot; byte 44 asks for a left-right mirrored picture.  Byte 45 is a
// flag read by one filter only.  No other byte is read.
struct FrameInfo {
    int32_t nStride;        // row stride of the frame, as configured for the slot
    int32_t nScanline;      // scanline count of the frame, as configured for the slot
    uint8_t reserved[36];
    uint8_t bMirror;        // byte 44: non-zero mirrors the picture left to right
    uint8_t bFlag;          // byte 45
    uint8_t pad[2];
};

#ifdef __cplusplus
static_assert(offsetof(FrameInfo, bMirror) == 44, "mirror flag lives at byte 44");
static_assert(offsetof(FrameInfo, bFlag) == 45, "frame flag lives at byte 45");
#endif

// The photo instance.  Every operation returns 0 on success and a positive
// code naming the failing step otherwise.
class IPhoto {
public:
    virtual ~IPhoto() {}

    // Sets up both output slots.  Each int* points to two values: [0] for
    // slot 0, [1] for slot 1.  formatSelector: 1 = RGBA, 2 = planar 4:2:0
    // (Y, V, U planes), 3 = semi-planar 4:2:0, 4 = RGBA; anything else =
    // semi-planar.  unused0, unused7 and unused8 are not read.
    virtual int Init(void* unused0, int* width, int* height, int* stride, int* scanline,
                     int* outWidth, int* outHeight, void* unused7, void* unused8,
                     int formatSelector) = 0;

    // mode 0: switch both slots to filterId[0] / filterId[1].
    // mode 1 or 2: resize both slots and recreate their filters.
    virtual int Update(int mode, int* filterId, int* width, int* height, int* stride,
                       int* scanline, int* outWidth, int* outHeight) = 0;

    // Renders one frame.  frame points to three plane pointers:
    // [0] luma (or the RGBA picture), [1] V plane (planar input),
    // [2] U plane (planar) or interleaved UV plane (semi-planar).
    // YUV planes: luma rows of stride bytes, chroma rows of stride bytes
    // (semi-planar) or stride / 2 bytes (planar).  RGBA input: stride and
    // scanline count pixels, so a row holds 4 x stride bytes.
    // outBuffer receives outWidth x outHeight RGBA pixels of the slot whose
    // stride and scanline equal info->nStride and info->nScanline.
    virtual int ProcessImage(int filterId, void* frame, void* outBuffer,
                             const FrameInfo* info) = 0;

    // Releases every engine, filter and GPU object.  Always 0.
    virtual int Free() = 0;
};

extern "C" {
// Creates the photo instance and writes it through out.  While an instance
// exists it returns 0 and writes nothing.
OLPO_EXPORT int CreateInstance(IPhoto** out);
// Destroys the instance if it is the live one; always clears the live
// instance.  Returns 0.
OLPO_EXPORT int DestroyInstance(IPhoto* instance);
}

#endif  // OLPO_IPHOTO_H
