// PNG files built chunk by chunk, for the loader's tests and the fuzzing
// seeds: well-formed files of every colour type and depth, and hostile ones
// (a header that claims a huge picture, a chunk that claims gigabytes).
// Needs only zlib, so the seed generator can use it without the test
// framework.
#ifndef OLPO_TESTS_PNG_FIXTURES_H
#define OLPO_TESTS_PNG_FIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

using PngBytes = std::vector<uint8_t>;

// One chunk: length, type, data, CRC.
PngBytes PngChunk(const char type[4], const PngBytes& data);
// The IHDR data of a picture.
PngBytes PngHeaderData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace = 0);
// The signature followed by the chunks.
PngBytes PngFile(const std::vector<PngBytes>& chunks);

// A complete, valid non-interlaced file of width x height pixels whose
// samples are a deterministic pattern.  colorType / bitDepth: any valid PNG
// pairing (palette files get a palette of 2^depth entries and a short tRNS).
PngBytes MakePatternPng(uint32_t width, uint32_t height, int bitDepth, int colorType);

// A small file whose IHDR claims width x height 8-bit RGBA pixels, followed by
// a few bytes of image data and IEND: a decoder that trusts the header
// allocates width x height x 4 bytes before it finds the data missing.
PngBytes MakeHugeHeaderPng(uint32_t width, uint32_t height);

// A valid 16 x 16 header, then a chunk of the given type whose length field
// claims `claimedLength` bytes while only a few follow (the file ends there).
PngBytes MakeOversizedChunkPng(const char type[4], uint32_t claimedLength);

// Named seeds for fuzzing the loader: valid files of every colour type and
// depth, an interlaced one, files with text chunks, damaged and hostile ones.
struct PngSeed {
    std::string name;
    PngBytes bytes;
};
std::vector<PngSeed> MakePngSeeds();

// Writes bytes to path; false on failure.
bool WriteBytes(const std::string& path, const PngBytes& bytes);

#endif  // OLPO_TESTS_PNG_FIXTURES_H
