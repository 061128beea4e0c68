// The map images of the texture-map look filters: <root>/f0.png ... f8.png.
#include <string>

#include "MapDrawings.h"
#include "PngWrite.h"
#include "ResourceGenerators.h"

namespace {

bool GenerateMapImages(const std::string& packRoot) {
    for (int n = 0; n <= 8; ++n) {
        const looks::MapImage image = looks::DrawMap(n);
        const std::string path = packRoot + "/f" + std::to_string(n) + ".png";
        if (image.rgba.empty() || !WritePngRGBA(path, image.width, image.height, image.rgba.data(), image.width * 4)) {
            return false;
        }
    }
    return true;
}

const RegisterGenerator kMaps("maplook maps", &GenerateMapImages);

}  // namespace
