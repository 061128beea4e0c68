// Reads map and lookup images.
#ifndef OLPO_FILTER_PNG_LOADER_H
#define OLPO_FILTER_PNG_LOADER_H

#include "filter/IFilter.h"

// Decodes the PNG file at path into out as 8-bit RGBA (4 bytes per pixel,
// pixels from new[], owned by the caller).  0 on success; 1 the file cannot
// be opened, 2 / 3 the reader cannot be set up, 4 a decoding error (or an
// image too large to hold, more than 4096 pixels on a side, or a chunk
// other than the image data claiming more than 1 MiB).  On failure out is
// left untouched.
int readPNG(const char* path, ImageBuffer* out);

#endif  // OLPO_FILTER_PNG_LOADER_H
