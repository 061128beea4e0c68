// Reads map and lookup images.
#include "filter/PngLoader.h"

int readPNG(const char* path, ImageBuffer* out) {
    (void)path;
    (void)out;
    return 1;
}
