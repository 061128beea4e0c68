// Camera frames as olpo-thumbs hands them to the library: the RGBA picture
// turned into 4:2:0 planes (full-range BT.601) or kept as RGBA.
#ifndef OLPO_THUMBS_FRAME_H
#define OLPO_THUMBS_FRAME_H

#include <cstdint>
#include <vector>

#include "Options.h"
#include "Picture.h"

struct CameraFrame {
    FrameLayout layout = FrameLayout::kSemiPlanar;
    int width = 0;
    int height = 0;
    // Row stride and scanline count as the library reads them: bytes for the
    // 4:2:0 layouts, pixels for RGBA.
    int stride = 0;
    int scanline = 0;
    std::vector<uint8_t> y;   // luma rows of stride bytes (or the RGBA picture)
    std::vector<uint8_t> uv;  // semi-planar: scanline / 2 rows of stride bytes, U, V pairs
    std::vector<uint8_t> u;   // planar: scanline / 2 rows of stride / 2 bytes
    std::vector<uint8_t> v;

    // The plane pointer array IPhoto::ProcessImage takes: [0] Y (or the RGBA
    // picture), [1] V plane, [2] U plane (planar) or UV plane (semi-planar).
    // Refreshed at every call, so copies of the frame hand out their own planes.
    void** Planes();

    // The IPhoto::Init format selector for this layout.
    int FormatSelector() const;

private:
    void* m_planes[3] = {nullptr, nullptr, nullptr};
};

// Builds the frame.  4:2:0 layouts get a row stride of the width rounded up
// to 16 bytes and a scanline count of the height rounded up to 16, as camera
// buffers have; padding bytes hold 0.  Each 2 x 2 block's chroma is the mean
// of its four pixels' chroma.
CameraFrame MakeCameraFrame(const RgbaImage& picture, FrameLayout layout);

// Full-range BT.601 (the JPEG matrix), as the library's conversion pass uses.
void RgbToYuv(float r, float g, float b, float* y, float* u, float* v);
void YuvToRgb(float y, float u, float v, float* r, float* g, float* b);

#endif  // OLPO_THUMBS_FRAME_H
