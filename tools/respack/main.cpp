// respack PACK_ROOT: writes the resource pack (what the device holds under
// /system/res) into PACK_ROOT.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "PngWrite.h"
#include "ResourceGenerators.h"

namespace {
std::vector<std::pair<const char*, ResourceGenerator>>& Generators() {
    static std::vector<std::pair<const char*, ResourceGenerator>> generators;
    return generators;
}
}  // namespace

RegisterGenerator::RegisterGenerator(const char* name, ResourceGenerator generator) {
    Generators().emplace_back(name, generator);
}

bool WriteMapImage(const std::string& path, const looks::MapImage& image) {
    return !image.rgba.empty() && WritePngRGBA(path, image.width, image.height, image.rgba.data(), image.width * 4);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: respack PACK_ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    if (!MakeDirectories(root) || !MakeDirectories(root + "/filter")) {
        std::fprintf(stderr, "respack: cannot create %s\n", root.c_str());
        return 1;
    }
    for (const auto& entry : Generators()) {
        if (!entry.second(root)) {
            std::fprintf(stderr, "respack: the %s generator failed\n", entry.first);
            return 1;
        }
    }
    return 0;
}
