// The map images of the modern and freshness looks: <root>/vignette3.png and
// <root>/f9.png.
#include <string>

#include "BeautyDrawings.h"
#include "PngWrite.h"
#include "ResourceGenerators.h"

namespace {

bool WriteMap(const std::string& path, const looks::MapImage& image) {
    return !image.rgba.empty() && WritePngRGBA(path, image.width, image.height, image.rgba.data(), image.width * 4);
}

bool GenerateBeautyMaps(const std::string& packRoot) {
    return WriteMap(packRoot + "/vignette3.png", looks::DrawModernVignette()) &&
           WriteMap(packRoot + "/f9.png", looks::DrawFreshnessWash());
}

const RegisterGenerator kBeautyMaps("beauty look maps", &GenerateBeautyMaps);

}  // namespace
