// The lookup images of the lookup-table looks: "<pack>/filter/fNN", one per
// grade, and "<pack>/filter/identity", which gives every colour back (for
// tests and for checking a device's lookup pass; no filter reads it).
#include <string>
#include <vector>

#include "LutGrades.h"
#include "LutLayout.h"
#include "PngWrite.h"
#include "ResourceGenerators.h"

namespace {

bool WriteLookup(const std::string& packRoot, const std::string& file, const std::vector<uint8_t>& image) {
    return WritePngRGBA(packRoot + "/filter/" + file, looks::kLutImageSize, looks::kLutImageSize,
                        image.data(), looks::kLutStride);
}

bool GenerateLookupImages(const std::string& packRoot) {
    if (!MakeDirectories(packRoot + "/filter")) {
        return false;
    }
    for (const looks::LutLook& look : looks::LutLooks()) {
        const looks::GradeParams params = look.params;
        const auto image = looks::BuildLookupImage(
            [&params](const looks::Rgb& c) { return looks::ApplyGrade(params, c); });
        if (!WriteLookup(packRoot, look.file, image)) {
            return false;
        }
    }
    return WriteLookup(packRoot, looks::kIdentityLutFile,
                       looks::BuildLookupImage([](const looks::Rgb& c) { return c; }));
}

const RegisterGenerator kLookupImages("lookup images", &GenerateLookupImages);

}  // namespace
