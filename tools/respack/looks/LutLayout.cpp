/*
 * Bakes a colour function into a tiled lookup image and reads such an image back on the CPU.
 * BuildLookupImage visits each level triple, and LutCell decides where its colour lands.
 * ApplyLookupImage repeats that tile arithmetic through SampleTile, so a change to the layout has
 * to be made in both places.
 */
#include "LutLayout.h"

#include <cmath>

namespace looks {

// For example, r = 5, g = 3, b = 10 falls in tile column 2 of tile row 1, at x = 133, y = 67.
void LutCell(int r, int g, int b, int* x, int* y) {
    *x = (b % kLutTilesPerRow) * kLutTileSize + r;
    *y = (b / kLutTilesPerRow) * kLutTileSize + g;
}

std::vector<uint8_t> BuildLookupImage(const std::function<Rgb(const Rgb&)>& grade) {
    std::vector<uint8_t> image(static_cast<size_t>(kLutStride) * kLutImageSize, 0);
    // Dividing by 63 rather than 64 lets the last level stand for full intensity.
    const float step = 1.0f / static_cast<float>(kLutLevels - 1);
    for (int b = 0; b < kLutLevels; ++b) {
        for (int g = 0; g < kLutLevels; ++g) {
            for (int r = 0; r < kLutLevels; ++r) {
                const Rgb out = ClampRgb(grade({r * step, g * step, b * step}));
                int x = 0;
                int y = 0;
                LutCell(r, g, b, &x, &y);
                uint8_t* cell = &image[static_cast<size_t>(y) * kLutStride + static_cast<size_t>(x) * 4];
                cell[0] = ToByte(out.r);
                cell[1] = ToByte(out.g);
                cell[2] = ToByte(out.b);
                cell[3] = 255;
            }
        }
    }
    return image;
}

namespace {

// Bilinear sample inside one tile; fx, fy are cell coordinates (0..63).
void SampleTile(const uint8_t* image, int stride, int tile, float fx, float fy, float out[3]) {
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    // Stops at the tile's edge, since the next texel belongs to a different blue level.
    const int x1 = x0 + 1 < kLutTileSize ? x0 + 1 : x0;
    const int y1 = y0 + 1 < kLutTileSize ? y0 + 1 : y0;
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const int ox = (tile % kLutTilesPerRow) * kLutTileSize;
    const int oy = (tile / kLutTilesPerRow) * kLutTileSize;
    auto at = [&](int x, int y, int c) {
        return static_cast<float>(image[static_cast<size_t>(oy + y) * stride + static_cast<size_t>(ox + x) * 4 + c]);
    };
    for (int c = 0; c < 3; ++c) {
        const float top = Mix(at(x0, y0, c), at(x1, y0, c), tx);
        const float bottom = Mix(at(x0, y1, c), at(x1, y1, c), tx);
        out[c] = Mix(top, bottom, ty);
    }
}

}  // namespace

bool ApplyLookupImage(const uint8_t* image, int width, int height, int stride, const uint8_t in[3],
                      float out[3]) {
    // Wider strides are accepted for padded rows; on failure out is left untouched.
    if (image == nullptr || width != kLutImageSize || height != kLutImageSize || stride < kLutStride) {
        return false;
    }
    // A blue byte of 128 becomes 31.62, so tiles 31 and 32 are blended with t = 0.62.
    const float scale = static_cast<float>(kLutLevels - 1) / 255.0f;
    const float fr = in[0] * scale;
    const float fg = in[1] * scale;
    const float fb = in[2] * scale;
    const int tile0 = static_cast<int>(std::floor(fb));
    // The last blue level has no tile after it and blends with itself.
    const int tile1 = tile0 + 1 < kLutLevels ? tile0 + 1 : tile0;
    float first[3];
    float second[3];
    SampleTile(image, stride, tile0, fr, fg, first);
    SampleTile(image, stride, tile1, fr, fg, second);
    const float t = fb - static_cast<float>(tile0);
    for (int c = 0; c < 3; ++c) {
        out[c] = Mix(first[c], second[c], t);
    }
    return true;
}

}  // namespace looks
