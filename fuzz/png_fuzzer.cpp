// Feeds each input to readPNG as a file and checks what a successful read
// hands over.  The input lives in an anonymous memory file, reached through
// its /proc path, so nothing touches the disk.
//
// Only the loader is instrumented for coverage (libpng is the system's), so a
// mutated chunk would mostly stop at its checksum: every whole chunk gets its
// CRC recomputed before the read, and the decoder goes on into the data.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filter/PngLoader.h"

namespace {

int InputFile() {
    static const int fd = memfd_create("png_fuzzer_input", 0);
    return fd;
}

uint32_t BigEndian(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// Recomputes the CRC of every chunk that lies wholly inside the file.
void FixChecksums(std::vector<uint8_t>* file) {
    size_t at = 8;  // after the signature
    while (at + 12 <= file->size()) {
        const uint32_t length = BigEndian(file->data() + at);
        if (length > file->size() - at - 12) {
            break;
        }
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), file->data() + at + 4, static_cast<uInt>(length + 4));
        uint8_t* out = file->data() + at + 8 + length;
        out[0] = static_cast<uint8_t>(crc >> 24);
        out[1] = static_cast<uint8_t>(crc >> 16);
        out[2] = static_cast<uint8_t>(crc >> 8);
        out[3] = static_cast<uint8_t>(crc);
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = InputFile();
    if (fd < 0 || ftruncate(fd, 0) != 0) {
        std::abort();
    }
    std::vector<uint8_t> file(data, data + size);
    FixChecksums(&file);
    if (size > 0 && pwrite(fd, file.data(), size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    ImageBuffer record{};
    const int result = readPNG(path.c_str(), &record);
    if (result == 0) {
        // A read hands over width x height pixels of 4 bytes, within the
        // loader's size limit; every byte of them is readable.
        if (record.pPixels == nullptr || record.nWidth <= 0 || record.nHeight <= 0 || record.nWidth > 4096 ||
            record.nHeight > 4096 || record.nStride != 4 * record.nWidth) {
            std::abort();
        }
        const auto* pixels = static_cast<const uint8_t*>(record.pPixels);
        const size_t total = static_cast<size_t>(record.nStride) * static_cast<size_t>(record.nHeight);
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < total; ++i) {
            sum = static_cast<uint8_t>(sum + pixels[i]);
        }
        delete[] pixels;
    } else if (result != 4 || record.pPixels != nullptr || record.nWidth != 0) {
        // The file always opens, so any failure is a decoding failure, and a
        // failed read leaves the record alone.
        std::abort();
    }
    return 0;
}
