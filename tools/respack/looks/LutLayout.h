// The layout of a colour lookup image and the lookup itself on the CPU.
//
// A lookup image is 512 x 512 RGBA, 8 x 8 tiles of 64 x 64 texels.  The cell
// for the levels (r, g, b), each 0..63, lies in tile b (tile row b / 8, tile
// column b % 8, counted from the image's first row) at column r and row g of
// the tile, and holds the colour that (r, g, b) / 63 turns into.  The lookup
// pass samples it with linear filtering between cell centres inside a tile
// and blends the two tiles next to blue x 63.
#ifndef OLPO_LOOKS_LUT_LAYOUT_H
#define OLPO_LOOKS_LUT_LAYOUT_H

#include <cstdint>
#include <functional>
#include <vector>

#include "LookMath.h"

namespace looks {

constexpr int kLutImageSize = 512;  // width and height in pixels
constexpr int kLutTileSize = 64;    // cells per tile side
constexpr int kLutTilesPerRow = 8;
constexpr int kLutLevels = 64;      // levels per channel
constexpr int kLutStride = kLutImageSize * 4;

// Pixel position of the cell for the levels (r, g, b), each 0..63.
void LutCell(int r, int g, int b, int* x, int* y);

// The lookup image of a grade: every cell holds grade((r, g, b) / 63).
// 512 x 512 RGBA, tight rows, alpha 255.
std::vector<uint8_t> BuildLookupImage(const std::function<Rgb(const Rgb&)>& grade);

// Applies a 512 x 512 lookup image (rows of `stride` bytes) to one colour of
// bytes the way the lookup pass does: linear between cell centres, the two
// blue tiles blended.  Writes 0..255 values (not rounded).  False when the
// image is not of the lookup layout's size.
bool ApplyLookupImage(const uint8_t* image, int width, int height, int stride, const uint8_t in[3],
                      float out[3]);

}  // namespace looks

#endif  // OLPO_LOOKS_LUT_LAYOUT_H
