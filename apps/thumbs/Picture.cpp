/*
 * Reads, scales, draws and saves RGBA pictures. LoadPicture looks at the first bytes of a file and
 * passes the path to LoadPng or LoadJpeg, which open it afresh and replace the caller's image only
 * after a complete decode. ScalePicture resamples in two passes with weights from ResampleTaps,
 * and DrawTestPicture computes a picture from fractions of the width and height, so it works at
 * different sizes. Both go through ToByte to get back from floats to bytes.
 */
#include "Picture.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PngWrite.h"

namespace {

// ------------------------------------------------------------------ PNG

bool LoadPng(const std::string& path, RgbaImage* image, std::string* error) {
    png_image png;
    // libpng's simplified interface expects a zeroed structure with the version set before the
    // first call.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = "cannot read PNG \"" + path + "\": " + png.message;
        png_image_free(&png);
        return false;
    }
    if (png.width < 1 || png.height < 1 || png.width > 32768 || png.height > 32768) {
        *error = "PNG \"" + path + "\" is too large (at most 32768 x 32768 pixels)";
        png_image_free(&png);
        return false;
    }
    // Asking for this format makes libpng convert palette, grey and 16-bit files to four 8-bit
    // channels, which matches the buffer allocated below. The row stride of 0 in the read call
    // means tightly packed rows.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage result(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, result.pixels.data(), 0, nullptr)) {
        *error = "cannot decode PNG \"" + path + "\": " + png.message;
        png_image_free(&png);
        return false;
    }
    png_image_free(&png);
    *image = std::move(result);
    return true;
}

// ----------------------------------------------------------------- JPEG

struct JpegErrorManager {
    // Must stay the first member: libjpeg only knows a pointer to this part, and JpegErrorExit
    // casts it back to the whole structure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. libjpeg does not expect this
// function to return, so it stores the message first and then jumps back to the setjmp in
// LoadJpeg.
void JpegErrorExit(j_common_ptr info) {
    JpegErrorManager* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Swallows warnings and trace output, so a JPEG with damage that libjpeg can work around still
// loads, without any message.
void JpegQuiet(j_common_ptr, int) {}

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};

bool LoadJpeg(const std::string& path, RgbaImage* image, std::string* error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = "cannot open \"" + path + "\"";
        return false;
    }
    // Everything that must survive the long jump lives outside the frame
    // that setjmp saves.
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    std::vector<uint8_t> row;
    RgbaImage result;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.emit_message = JpegQuiet;
    // The direct call returns 0 and decoding goes on below. A fatal libjpeg error arrives here a
    // second time with 1, the text already in errors.message. The jump target has to be set before
    // the first libjpeg call that can fail. Memory held by libjpeg is released by the destroy
    // call, the file by its unique_ptr.
    if (setjmp(errors.jump)) {
        *error = "cannot decode JPEG \"" + path + "\": " + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    if (info.image_width > 32768 || info.image_height > 32768) {
        *error = "JPEG \"" + path + "\" is too large (at most 32768 x 32768 pixels)";
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg has no conversion from these two to RGB, so they are turned away before
    // decompression starts.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        *error = "JPEG \"" + path + "\" holds CMYK colour, which olpo-thumbs does not read";
        jpeg_destroy_decompress(&info);
        return false;
    }
    // YCbCr and greyscale files are converted by libjpeg itself, hence three bytes per pixel in
    // row.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    result = RgbaImage(width, height);
    row.resize(static_cast<size_t>(width) * 3);
    while (info.output_scanline < info.output_height) {
        // Has to be read before jpeg_read_scanlines, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = result.At(x, y);
            pixel[0] = row[static_cast<size_t>(x) * 3];
            pixel[1] = row[static_cast<size_t>(x) * 3 + 1];
            pixel[2] = row[static_cast<size_t>(x) * 3 + 2];
            pixel[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    *image = std::move(result);
    return true;
}

// -------------------------------------------------------------- scaling

struct Tap {
    int index;
    float weight;
};

// Weights that make output sample i (of outSize) from the input samples (of
// inSize): the covered area when reducing, linear interpolation between
// sample centres when enlarging.
std::vector<std::vector<Tap>> ResampleTaps(int inSize, int outSize) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(outSize));
    const double scale = static_cast<double>(inSize) / outSize;
    for (int i = 0; i < outSize; ++i) {
        std::vector<Tap>& list = taps[static_cast<size_t>(i)];
        // Reducing 5 samples to 2 gives scale 2.5. Output 0 covers 0 to 2.5, so samples 0 and 1
        // weigh 1 / 2.5 = 0.4 each and sample 2, half covered, weighs 0.2. The weights add up to
        // 1, which preserves brightness.
        if (outSize <= inSize) {
            const double begin = i * scale;
            const double end = (i + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < end && s < inSize; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 0.0) {
                    list.push_back({s, static_cast<float>(covered / scale)});
                }
            }
        } else {
            // The halves align sample centres. Enlarging 2 samples to 4 puts output 1 at 1.5 * 0.5
            // - 0.5 = 0.25, so it takes 0.75 of sample 0 and 0.25 of sample 1. Output 0 would fall
            // at -0.25 and is clamped to 0, which repeats the edge sample.
            double centre = (i + 0.5) * scale - 0.5;
            centre = std::max(0.0, std::min(centre, static_cast<double>(inSize - 1)));
            const int s0 = static_cast<int>(std::floor(centre));
            const int s1 = std::min(s0 + 1, inSize - 1);
            const float t = static_cast<float>(centre - s0);
            list.push_back({s0, 1.0f - t});
            if (s1 != s0) {
                list.push_back({s1, t});
            }
        }
    }
    return taps;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(255.0f, value))));
}

// -------------------------------------------------------- test picture

struct Rgb {
    float r, g, b;
};

// Hue counts in full turns and must not be negative, since fmod keeps the sign. The turn is cut
// into six sectors, f being the position within one: hue 0.5 gives h = 3, sector 3 and f = 0, so q
// equals value and the result is a cyan with red at p.
Rgb Hsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const int sector = static_cast<int>(h);
    const float f = h - sector;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

}  // namespace

bool LoadPicture(const std::string& path, RgbaImage* image, std::string* error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    uint8_t signature[8] = {0};
    const size_t got = std::fread(signature, 1, sizeof(signature), file.get());
    // Closed here because the loaders open the path again themselves. The type is decided by the
    // signature alone, so a wrong file extension does no harm.
    file.reset();
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (got == 8 && std::memcmp(signature, kPng, 8) == 0) {
        return LoadPng(path, image, error);
    }
    if (got >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) {
        return LoadJpeg(path, image, error);
    }
    *error = "\"" + path + "\" is neither a PNG nor a JPEG file";
    return false;
}

RgbaImage ScalePicture(const RgbaImage& source, int width, int height) {
    // ResampleTaps divides by the output size and clamps to inSize - 1, so both sizes must be at
    // least 1 from here on.
    if (source.Empty() || width < 1 || height < 1) {
        return RgbaImage();
    }
    if (source.width == width && source.height == height) {
        return source;
    }
    const std::vector<std::vector<Tap>> across = ResampleTaps(source.width, width);
    const std::vector<std::vector<Tap>> down = ResampleTaps(source.height, height);
    // Rows first (source height x target width), then columns.
    std::vector<float> rows(static_cast<size_t>(source.height) * width * 4, 0.0f);
    // Splitting the work costs one set of taps per axis for each pixel instead of their product.
    // The intermediate rows stay in floats so that rounding happens just once, at the end.
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            float* out = &rows[(static_cast<size_t>(y) * width + x) * 4];
            for (const Tap& tap : across[static_cast<size_t>(x)]) {
                const uint8_t* in = source.At(tap.index, y);
                for (int c = 0; c < 4; ++c) {
                    out[c] += tap.weight * in[c];
                }
            }
        }
    }
    RgbaImage result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (const Tap& tap : down[static_cast<size_t>(y)]) {
                const float* in = &rows[(static_cast<size_t>(tap.index) * width + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += tap.weight * in[c];
                }
            }
            uint8_t* out = result.At(x, y);
            for (int c = 0; c < 4; ++c) {
                out[c] = ToByte(sum[c]);
            }
        }
    }
    return result;
}

RgbaImage DrawTestPicture(int width, int height) {
    RgbaImage image(width, height, 255);
    if (image.Empty()) {
        return image;
    }
    static const Rgb kBars[8] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0},
                                 {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    // Light to dark skin tones.
    static const Rgb kSkin[6] = {{255 / 255.f, 224 / 255.f, 196 / 255.f}, {241 / 255.f, 194 / 255.f, 167 / 255.f},
                                 {224 / 255.f, 172 / 255.f, 138 / 255.f}, {198 / 255.f, 134 / 255.f, 103 / 255.f},
                                 {161 / 255.f, 102 / 255.f, 75 / 255.f},  {110 / 255.f, 68 / 255.f, 50 / 255.f}};
    const Rgb face = {232 / 255.f, 180 / 255.f, 150 / 255.f};
    for (int y = 0; y < height; ++y) {
        // u and v are pixel centres as fractions of the picture. At 320 x 240 the bars take rows 0
        // to 59, the grey ramp 60 to 83, the grey steps 84 to 107, and the patches and hue field
        // the rest.
        const float v = (y + 0.5f) / height;
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            Rgb colour;
            if (v < 0.25f) {
                // min keeps the index inside the table should u round up to 1; the grey steps and
                // patch rows are limited in the same way.
                colour = kBars[std::min(7, static_cast<int>(u * 8.0f))];
            } else if (v < 0.35f) {
                colour = {u, u, u};
            } else if (v < 0.45f) {
                const float step = std::min(10, static_cast<int>(u * 11.0f)) / 10.0f;
                colour = {step, step, step};
            } else if (u >= 0.62f) {
                // Two columns of three skin patches.
                const int column = u < 0.81f ? 0 : 1;
                const int row = std::min(2, static_cast<int>((v - 0.45f) / 0.55f * 3.0f));
                colour = kSkin[row * 2 + column];
            } else {
                // Hue across, darker downwards, with a face-like oval on it.
                const float depth = (v - 0.45f) / 0.55f;
                // Hue stops at 0.85 of a turn, before it would come round to red again.
                colour = Hsv(u / 0.62f * 0.85f, 0.55f, 0.95f - 0.5f * depth);
                // fx and fy run from -1 to 1 across the oval, whose centre is u = 0.31, v = 0.725.
                // At 320 x 240 its half axes are about 38 and 53 pixels.
                const float fx = (u - 0.31f) / 0.12f;
                const float fy = (v - 0.725f) / 0.22f;
                const float r2 = fx * fx + fy * fy;
                if (r2 < 1.0f) {
                    // Soft shading towards the edge of the oval.
                    const float shade = 1.0f - 0.25f * r2 - 0.1f * fx;
                    // The fx term makes the left side lighter: shade is 1 in the middle, 0.85 near
                    // the left edge and 0.65 near the right.
                    colour = {face.r * shade, face.g * shade, face.b * shade};
                    // fabs folds the oval at its middle, so this single ellipse test draws both
                    // eyes, at fx = -0.4 and 0.4. Eyes and mouth come after the shading because
                    // they overwrite it.
                    const float ex = std::fabs(fx) - 0.4f;
                    const float ey = fy + 0.25f;
                    if (ex * ex / 0.02f + ey * ey / 0.006f < 1.0f) {
                        colour = {0.18f, 0.12f, 0.10f};  // eyes
                    }
                    const float my = fy - 0.45f;
                    if (fx * fx / 0.12f + my * my / 0.004f < 1.0f) {
                        colour = {0.72f, 0.30f, 0.32f};  // mouth
                    }
                }
            }
            uint8_t* pixel = image.At(x, y);
            pixel[0] = ToByte(colour.r * 255.0f);
            pixel[1] = ToByte(colour.g * 255.0f);
            pixel[2] = ToByte(colour.b * 255.0f);
            pixel[3] = 255;
        }
    }
    return image;
}

bool SavePicture(const std::string& path, const RgbaImage& image) {
    // An empty image counts as a failure and no file is written.
    if (image.Empty()) {
        return false;
    }
    return WritePngRGBA(path, image.width, image.height, image.pixels.data(), image.width * 4);
}
