/*
 * Writes pixel rows to PNG files through libpng and creates folder chains, reporting failure only
 * as false. WritePngRGBA is the 8-bit RGBA form of WritePng. Neither creates the target folder, so
 * MakeDirectories has to run first when it is missing.
 */
#include "PngWrite.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

// Stride counts bytes from row to row. A failure after the file is opened can leave an incomplete
// file behind.
bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const uint8_t* rows, int stride) {
    if (width < 1 || height < 1 || rows == nullptr) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    std::vector<png_bytep> pointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        pointers[static_cast<size_t>(y)] = const_cast<png_bytep>(rows + static_cast<size_t>(y) * stride);
    }
    // libpng reports errors by jumping back here, so the row pointers are built beforehand.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
    return WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, 8, rgba, stride);
}

bool MakeDirectories(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        // "a/b" makes "a", then "a/b"; starting at 1 keeps a leading slash from giving an empty
        // prefix.
        if (i == path.size() || path[i] == '/') {
            const std::string prefix = path.substr(0, i);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    struct stat status {};
    // EEXIST also occurs for a plain file, hence the final check.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
