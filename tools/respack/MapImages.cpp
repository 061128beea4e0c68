// The map images of the texture-map look filters: <root>/f0.png ... f8.png.
#include <string>

#include "MapDrawings.h"
#include "ResourceGenerators.h"

namespace {

bool GenerateMapImages(const std::string& packRoot) {
    for (int n = 0; n <= 8; ++n) {
        if (!WriteMapImage(packRoot + "/f" + std::to_string(n) + ".png", looks::DrawMap(n))) {
            return false;
        }
    }
    return true;
}

const RegisterGenerator kMaps("maplook maps", &GenerateMapImages);

}  // namespace
