// The lookup images of the lookup-table looks: "<pack>/filter/fNN", one per
// grade, and "<pack>/filter/identity", which gives every colour back (for
// tests and for checking a device's lookup pass; no filter reads it).  Then
// the grades of the looks with a pass more ("<pack>/T1",
// "<pack>/filter/f14-0", "f15", "f20", "f21") and the lightly elegant glow
// layer "<pack>/filter/f14-1".
#include <string>
#include <vector>

#include "LutGrades.h"
#include "LutLayout.h"
#include "LutVariantDrawings.h"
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

bool GenerateLookupVariantImages(const std::string& packRoot) {
    if (!MakeDirectories(packRoot + "/filter")) {
        return false;
    }
    for (const looks::LutVariantLook& look : looks::LutVariantLooks()) {
        const looks::GradeParams params = look.params;
        const auto image = looks::BuildLookupImage(
            [&params](const looks::Rgb& c) { return looks::ApplyGrade(params, c); });
        if (!WritePngRGBA(packRoot + "/" + look.path, looks::kLutImageSize, looks::kLutImageSize, image.data(),
                          looks::kLutStride)) {
            return false;
        }
    }
    return WriteMapImage(packRoot + "/filter/f14-1", looks::DrawGlowLayer());
}

const RegisterGenerator kLookupImages("lookup images", &GenerateLookupImages);
const RegisterGenerator kLookupVariantImages("lookup variant images", &GenerateLookupVariantImages);

}  // namespace
