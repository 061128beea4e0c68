// The map images of the texture-map look filters, drawn by code.  Each map is
// 8-bit RGBA with alpha 255.  What each one holds, and how the looks read it:
//
//   f0  centre light map (256 x 256, grey): a soft-light amount, 0.5 being
//       neutral; brighter than 0.5 in the middle, darker towards the rim.
//   f1  soft-light map (256 x 256): x = a channel value, y = a soft-light
//       amount (from a light map); the pixel is the channel after soft light.
//       Row y = 0.5 (texel row 127.5) leaves every value as it is; blue
//       reacts less than red and green, so a glow warms and a falloff cools.
//   f2  wide light map (256 x 256, grey): a wider, oval soft-light amount,
//       a little lighter towards the top.
//   f3  burn layer (256 x 256): amber in the middle to rust at the rim, laid
//       over the picture with the overlay blend.
//   f4  burn amount map (256 x 256, grey): 0 in the middle, rising to the rim.
//   f5  burn map (256 x 256): x = a channel value, y = a burn amount (from
//       f4); row 0 is the identity, higher rows darken with a brown cast.
//   f6  warm gradient map (256 x 1): luma to a warm faded colour, deep brown
//       through tan to cream.
//   f7  vignette map (256 x 256, grey): 1 in the middle falling to about
//       0.3 in the corners; a multiplier.
//   f8  pastel haze (256 x 256): pink at the top to pale blue at the bottom,
//       lighter in the middle; screened over the picture.
#ifndef OLPO_LOOKS_MAP_DRAWINGS_H
#define OLPO_LOOKS_MAP_DRAWINGS_H

#include <cstdint>
#include <string>
#include <vector>

#include "LookMath.h"

namespace looks {

struct MapImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // tight rows, 4 bytes per pixel

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A width x height map: calls shade(u, v, x, y) for the centre of every
// pixel (u, v in 0..1; x, y the pixel) and stores the colour it returns,
// alpha 255.
template <typename Shade>
MapImage DrawMapImage(int width, int height, Shade shade) {
    MapImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = shade((x + 0.5f) / width, (y + 0.5f) / height, x, y);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
    }
    return image;
}

// Distance of (u, v) from the map's centre, 1 at the corners.
float CornerRadius(float u, float v);

// Soft light of a channel value a with an amount b (both 0..1); b = 0.5
// leaves a unchanged.
float SoftLight(float a, float b);

MapImage DrawCentreLightMap();  // f0
MapImage DrawSoftLightMap();    // f1
MapImage DrawWideLightMap();    // f2
MapImage DrawBurnLayer();       // f3
MapImage DrawBurnAmountMap();   // f4
MapImage DrawBurnMap();         // f5
MapImage DrawWarmGradientMap(); // f6
MapImage DrawVignetteMap();     // f7
MapImage DrawPastelHaze();      // f8

// Map n (0..8) by its file number; an empty image for any other n.
MapImage DrawMap(int n);

}  // namespace looks

#endif  // OLPO_LOOKS_MAP_DRAWINGS_H
