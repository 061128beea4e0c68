// olpo-thumbs: renders a picture through the camera filters of
// libolpoCameraFilterThumbnail and writes one PNG per filter id plus a
// labelled contact sheet.
#include <cstdio>
#include <cstdlib>

#include "Thumbs.h"

int main(int argc, char** argv) {
    // The library reports progress for every call on stderr; keep only its
    // errors unless the caller chose a level.
    setenv("OLPO_LOG_LEVEL", "6", 0);
    return ThumbsMain(argc, argv, stdout, stderr);
}
