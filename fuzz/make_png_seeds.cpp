// Writes the fuzzing seeds (the test support's PNG fixtures) into a folder.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "PngFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    // The result is not checked, so a folder that already exists is no obstacle. mkdir makes only
    // the last path component; with a missing parent, the first seed's write fails and ends the
    // run with 1.
    mkdir(folder.c_str(), 0755);
    int written = 0;
    for (const PngSeed& seed : MakePngSeeds()) {
        if (!WriteBytes(folder + "/" + seed.name + ".png", seed.bytes)) {
            std::fprintf(stderr, "cannot write %s/%s.png\n", folder.c_str(), seed.name.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
