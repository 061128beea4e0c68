// RGBA pictures for olpo-thumbs: reading PNG and JPEG files, scaling, and the
// built-in test picture.
#ifndef OLPO_THUMBS_PICTURE_H
#define OLPO_THUMBS_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // tight rows, R, G, B, A

    RgbaImage() = default;
    RgbaImage(int w, int h, uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a PNG or JPEG file (told apart by their signatures, not by the file
// name) into 8-bit RGBA.  Pictures without alpha get alpha 255.  On failure
// returns false with a message in *error.
bool LoadPicture(const std::string& path, RgbaImage* image, std::string* error);

// Scales to exactly width x height (the aspect ratio is not kept): each target
// pixel averages the source area it covers, so both enlarging and reducing
// stay smooth.
RgbaImage ScalePicture(const RgbaImage& source, int width, int height);

// The built-in test picture, drawn at the size asked for: colour bars, a
// smooth and a stepped grey ramp, skin-tone patches and a face-like oval with
// a soft shadow, over a hue gradient.  Alpha 255 everywhere.
RgbaImage DrawTestPicture(int width, int height);

// Writes 8-bit RGBA PNG; false on failure.
bool SavePicture(const std::string& path, const RgbaImage& image);

#endif  // OLPO_THUMBS_PICTURE_H
