// The map images of the modern and freshness looks: <root>/vignette3.png and
// <root>/f9.png.
#include <string>

#include "BeautyDrawings.h"
#include "ResourceGenerators.h"

namespace {

bool GenerateBeautyMaps(const std::string& packRoot) {
    return WriteMapImage(packRoot + "/vignette3.png", looks::DrawModernVignette()) &&
           WriteMapImage(packRoot + "/f9.png", looks::DrawFreshnessWash());
}

const RegisterGenerator kBeautyMaps("beauty look maps", &GenerateBeautyMaps);

}  // namespace
