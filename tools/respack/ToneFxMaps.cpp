// The vignette maps of the fleeting-time and lomo looks:
// <root>/vignette1.png and <root>/vignette2.png.
#include <string>

#include "ResourceGenerators.h"
#include "ToneFxDrawings.h"

namespace {

bool GenerateToneFxMaps(const std::string& packRoot) {
    return WriteMapImage(packRoot + "/vignette1.png", looks::DrawGlowVignette()) &&
           WriteMapImage(packRoot + "/vignette2.png", looks::DrawLomoVignette());
}

const RegisterGenerator kToneFxMaps("tone effect vignettes", &GenerateToneFxMaps);

}  // namespace
