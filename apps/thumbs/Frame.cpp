/*
 * Converts an RGBA picture into the buffers of a camera frame and hands out pointers to them.
 * MakeCameraFrame fills the vectors that the chosen layout needs, and Planes and FormatSelector
 * later read that same layout, so it must not be changed once the frame is built.
 */
#include "Frame.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes before the cast because pure red gives V = 0.5 * 255 + 128 = 255.5, which would
// round to 256 and wrap to 0.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(255.0f, value))));
}

int RoundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace

void RgbToYuv(float r, float g, float b, float* y, float* u, float* v) {
    *y = 0.299f * r + 0.587f * g + 0.114f * b;
    *u = -0.168736f * r - 0.331264f * g + 0.5f * b + 128.0f;
    *v = 0.5f * r - 0.418688f * g - 0.081312f * b + 128.0f;
}

// Results are not clamped: y = 0, u = 128, v = 255 gives a green of about -90.7, so callers must
// limit the range before storing bytes.
void YuvToRgb(float y, float u, float v, float* r, float* g, float* b) {
    *r = y + 1.402f * (v - 128.0f);
    *g = y - 0.344136f * (u - 128.0f) - 0.714136f * (v - 128.0f);
    *b = y + 1.772f * (u - 128.0f);
}

int CameraFrame::FormatSelector() const {
    switch (layout) {
        case FrameLayout::kRgba: return 1;
        case FrameLayout::kPlanar: return 2;
        case FrameLayout::kSemiPlanar: break;
    }
    return 3;
}

// The pointers lead into this frame's own vectors, so the frame must outlive their use and the
// vectors must not be resized meanwhile. Slots without a plane are null.
void** CameraFrame::Planes() {
    m_planes[0] = y.data();
    m_planes[1] = layout == FrameLayout::kPlanar ? v.data() : nullptr;
    m_planes[2] = layout == FrameLayout::kPlanar ? u.data() : layout == FrameLayout::kSemiPlanar ? uv.data() : nullptr;
    return m_planes;
}

CameraFrame MakeCameraFrame(const RgbaImage& picture, FrameLayout layout) {
    CameraFrame frame;
    frame.layout = layout;
    frame.width = picture.width;
    frame.height = picture.height;
    if (layout == FrameLayout::kRgba) {
        frame.stride = picture.width;
        frame.scanline = picture.height;
        frame.y = picture.pixels;
        return frame;
    }
    const int w = picture.width;
    const int h = picture.height;
    frame.stride = RoundUp(w, 16);
    frame.scanline = RoundUp(h, 16);
    // A 100 x 50 picture gets stride 112 and scanline 64, so 7168 luma bytes and 32 chroma rows.
    // Multiples of 16 keep both halvings exact.
    const size_t stride = static_cast<size_t>(frame.stride);
    const size_t chromaRows = static_cast<size_t>(frame.scanline / 2);
    frame.y.assign(stride * frame.scanline, 0);
    if (layout == FrameLayout::kSemiPlanar) {
        frame.uv.assign(stride * chromaRows, 0);
    } else {
        frame.u.assign(stride / 2 * chromaRows, 0);
        frame.v.assign(stride / 2 * chromaRows, 0);
    }
    for (int by = 0; by < h; by += 2) {
        for (int bx = 0; bx < w; bx += 2) {
            float uSum = 0.0f;
            float vSum = 0.0f;
            int count = 0;
            for (int dy = 0; dy < 2 && by + dy < h; ++dy) {
                for (int dx = 0; dx < 2 && bx + dx < w; ++dx) {
                    const uint8_t* pixel = picture.At(bx + dx, by + dy);
                    float yy, uu, vv;
                    RgbToYuv(pixel[0], pixel[1], pixel[2], &yy, &uu, &vv);
                    frame.y[static_cast<size_t>(by + dy) * stride + static_cast<size_t>(bx + dx)] = ToByte(yy);
                    uSum += uu;
                    vSum += vv;
                    ++count;
                }
            }
            // Chroma is averaged as floats and rounded once. Dividing by count instead of 4 keeps
            // the mean right for blocks cut off by an odd width or height.
            const uint8_t uByte = ToByte(uSum / count);
            const uint8_t vByte = ToByte(vSum / count);
            const size_t row = static_cast<size_t>(by / 2);
            const size_t column = static_cast<size_t>(bx / 2);
            if (layout == FrameLayout::kSemiPlanar) {
                frame.uv[row * stride + column * 2] = uByte;
                frame.uv[row * stride + column * 2 + 1] = vByte;
            } else {
                frame.u[row * (stride / 2) + column] = uByte;
                frame.v[row * (stride / 2) + column] = vByte;
            }
        }
    }
    return frame;
}
