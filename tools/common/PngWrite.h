// PNG writing for the build tools, the command-line program and the tests.
#ifndef OLPO_TOOLS_PNG_WRITE_H
#define OLPO_TOOLS_PNG_WRITE_H

#include <cstdint>
#include <string>

// Writes an image of any PNG colour type and bit depth.  rows holds height
// rows of stride bytes each, laid out as libpng expects for the type and depth
// (16-bit samples big-endian).  Returns false on any failure.
bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const uint8_t* rows, int stride);

// 8-bit RGBA, the layout every map and lookup image has.
bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* rgba, int stride);

// Creates a folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

#endif  // OLPO_TOOLS_PNG_WRITE_H
