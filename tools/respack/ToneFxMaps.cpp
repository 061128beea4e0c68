// The vignette maps of the fleeting-time and lomo looks:
// <root>/vignette1.png and <root>/vignette2.png.
#include <string>

#include "PngWrite.h"
#include "ResourceGenerators.h"
#include "ToneFxDrawings.h"

namespace {

bool WriteMap(const std::string& path, const looks::MapImage& image) {
    return !image.rgba.empty() && WritePngRGBA(path, image.width, image.height, image.rgba.data(), image.width * 4);
}

bool GenerateToneFxMaps(const std::string& packRoot) {
    return WriteMap(packRoot + "/vignette1.png", looks::DrawGlowVignette()) &&
           WriteMap(packRoot + "/vignette2.png", looks::DrawLomoVignette());
}

const RegisterGenerator kToneFxMaps("tone effect vignettes", &GenerateToneFxMaps);

}  // namespace
