/*
 * Builds PNG files in memory, byte by byte, as input for a decoder. Chunk data is wrapped with its
 * length, type and checksum, and the chunks are joined behind the PNG signature; pixel rows are
 * compressed with zlib first. The seed list covers the regular pixel layouts and adds files that
 * are cut short, contradict their header or claim more data than they hold. Seeds stay in memory
 * until WriteBytes stores one on disk.
 */
#include "PngFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

// PNG stores its integers with the highest byte first, whatever the host's order: 7 becomes 0, 0,
// 0, 7.
void PutU32(PngBytes* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value >> 24));
    out->push_back(static_cast<uint8_t>(value >> 16));
    out->push_back(static_cast<uint8_t>(value >> 8));
    out->push_back(static_cast<uint8_t>(value));
}

int Channels(int colorType) {
    switch (colorType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette
        case 4: return 2;  // grey + alpha
        default: return 4; // RGBA
    }
}

PngBytes Deflate(const PngBytes& raw) {
    // compressBound gives the worst-case size, so the buffer is large enough for any input.
    // compress2 then overwrites size with the length really used, which the resize below trims to;
    // a failure yields an empty vector.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    PngBytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return {};
    }
    packed.resize(size);
    return packed;
}

// The bytes of a literal, embedded NULs included, without the final one.
template <size_t N>
PngBytes Text(const char (&text)[N]) {
    // N comes from the array type and counts the final NUL, so a literal with a NUL inside keeps
    // its full length where strlen would stop early.
    return PngBytes(text, text + N - 1);
}

}  // namespace

PngBytes PngChunk(const char type[4], const PngBytes& data) {
    PngBytes chunk;
    // The length counts the data alone, without the type or the checksum.
    PutU32(&chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    // The checksum covers type and data but not the length, so it starts after the first four
    // bytes.
    crc = crc32(crc, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    PutU32(&chunk, static_cast<uint32_t>(crc));
    return chunk;
}

PngBytes PngHeaderData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace) {
    PngBytes data;
    PutU32(&data, width);
    PutU32(&data, height);
    data.push_back(static_cast<uint8_t>(bitDepth));
    data.push_back(static_cast<uint8_t>(colorType));
    data.push_back(0);  // deflate
    data.push_back(0);  // adaptive filtering
    data.push_back(static_cast<uint8_t>(interlace));
    return data;
}

// Neither the order of the chunks nor a closing IEND is checked, which lets callers put together
// incomplete files.
PngBytes PngFile(const std::vector<PngBytes>& chunks) {
    PngBytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngBytes& chunk : chunks) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

PngBytes MakePatternPng(uint32_t width, uint32_t height, int bitDepth, int colorType) {
    const size_t bitsPerPixel = static_cast<size_t>(Channels(colorType)) * static_cast<size_t>(bitDepth);
    // Rows are rounded up to whole bytes: 7 pixels of 1 bit take 1 byte, and 7 pixels of 16-bit
    // RGB take 42. The filter byte in front of each row comes on top.
    const size_t rowBytes = (width * bitsPerPixel + 7) / 8;
    PngBytes raw;
    raw.reserve((rowBytes + 1) * height);
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(static_cast<uint8_t>(y % 5));  // every filter type in turn
        for (size_t i = 0; i < rowBytes; ++i) {
            // These are the row bytes as filtered, so after the decoder undoes the filter the
            // pixels differ from this pattern in rows with a filter type other than 0. The cast
            // wraps the sum at 256.
            raw.push_back(static_cast<uint8_t>(i * 37u + y * 11u + (i >> 3)));
        }
    }
    std::vector<PngBytes> chunks = {PngChunk("IHDR", PngHeaderData(width, height, bitDepth, colorType))};
    if (colorType == 3) {
        PngBytes palette;
        // One entry for every index the depth can express, so no pixel points past the palette.
        // Depth 1 gives two entries, with red 0 and 255; green and blue wrap at 256 for the larger
        // indices.
        const int entries = 1 << bitDepth;
        for (int i = 0; i < entries; ++i) {
            palette.push_back(static_cast<uint8_t>(i * 255 / (entries > 1 ? entries - 1 : 1)));
            palette.push_back(static_cast<uint8_t>(255 - i * 3));
            palette.push_back(static_cast<uint8_t>(i * 7));
        }
        chunks.push_back(PngChunk("PLTE", palette));
        // Entries beyond these two count as opaque. PNG wants the palette before the transparency
        // chunk, and both before the image data.
        chunks.push_back(PngChunk("tRNS", PngBytes{0, 128}));
    }
    chunks.push_back(PngChunk("IDAT", Deflate(raw)));
    chunks.push_back(PngChunk("IEND", {}));
    return PngFile(chunks);
}

PngBytes MakeHugeHeaderPng(uint32_t width, uint32_t height) {
    // 64 zero bytes stand against whatever size the header claims; 1000000 x 1000000 pixels of
    // 8-bit RGBA would need about 4 TB.
    const PngBytes someData = Deflate(PngBytes(64, 0));
    return PngFile({PngChunk("IHDR", PngHeaderData(width, height, 8, 6)), PngChunk("IDAT", someData),
                    PngChunk("IEND", {})});
}

PngBytes MakeOversizedChunkPng(const char type[4], uint32_t claimedLength) {
    PngBytes file = PngFile({PngChunk("IHDR", PngHeaderData(16, 16, 8, 6))});
    // The chunk is written by hand because PngChunk would store the true length. The file ends
    // inside its data, with no checksum and no IEND.
    PutU32(&file, claimedLength);
    file.insert(file.end(), type, type + 4);
    const PngBytes start = Text("Comment\0a few bytes of what was claimed to be much longer");
    file.insert(file.end(), start.begin(), start.end());
    return file;
}

std::vector<PngSeed> MakePngSeeds() {
    std::vector<PngSeed> seeds;
    const struct {
        int colorType;
        int bitDepth;
    } layouts[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                   {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (const auto& layout : layouts) {
        seeds.push_back({"type" + std::to_string(layout.colorType) + "_depth" + std::to_string(layout.bitDepth),
                         MakePatternPng(7, 5, layout.bitDepth, layout.colorType)});
    }

    // An interlaced header over rows laid out without interlacing: the
    // decoder walks its pass code, then meets too little or too much data.
    PngBytes interlaced = MakePatternPng(9, 9, 8, 6);
    const PngBytes header = PngChunk("IHDR", PngHeaderData(9, 9, 8, 6, 1));
    // Overwriting in place works because both header chunks have the same length; the 8 skips the
    // signature.
    std::copy(header.begin(), header.end(), interlaced.begin() + 8);
    seeds.push_back({"interlaced", interlaced});

    // Ancillary chunks before the image data.
    {
        PngBytes withText = MakePatternPng(4, 4, 8, 2);
        const PngBytes text = PngChunk("tEXt", Text("Title\0seed"));
        const PngBytes gamma = PngChunk("gAMA", PngBytes{0, 0, 0xB1, 0x8F});
        // 8 bytes of signature, then the header chunk: 4 of length, 4 of type, 13 of data and 4 of
        // checksum.
        const size_t afterHeader = 8 + 25;
        withText.insert(withText.begin() + static_cast<std::ptrdiff_t>(afterHeader), text.begin(), text.end());
        // Inserted at the same offset as the text, so the gamma chunk ends up in front of it.
        withText.insert(withText.begin() + static_cast<std::ptrdiff_t>(afterHeader), gamma.begin(), gamma.end());
        seeds.push_back({"text_and_gamma", withText});
    }

    // Damaged and hostile files.
    PngBytes cut = MakePatternPng(16, 16, 8, 6);
    cut.resize(cut.size() / 2);
    seeds.push_back({"cut", cut});
    seeds.push_back({"huge_header", MakeHugeHeaderPng(1000000, 1000000)});
    // The claimed length stays below PNG's limit of 2^31 - 1, so the number alone does not make
    // the chunk invalid.
    seeds.push_back({"oversized_text", MakeOversizedChunkPng("tEXt", 0x7FFFFFF0u)});
    // The lower-case first letter marks the chunk as ancillary, so a decoder that does not know it
    // may skip it.
    seeds.push_back({"oversized_unknown", MakeOversizedChunkPng("abCd", 0x40000000u)});
    return seeds;
}

bool WriteBytes(const std::string& path, const PngBytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so the file is closed even after a short write; it can
    // also report errors from data still buffered.
    return std::fclose(file) == 0 && written;
}
