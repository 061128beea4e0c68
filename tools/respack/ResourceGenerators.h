// The resource pack generator: every map and lookup image the filters read
// from "/system/res" is drawn by code here.  Each family of filters adds a
// source file that registers its generator:
//
//   static const RegisterGenerator kMaps("maplook maps", &GenerateMapImages);
//
// A generator writes its files below the pack root it is given and returns
// false on any failure.
#ifndef OLPO_TOOLS_RESOURCE_GENERATORS_H
#define OLPO_TOOLS_RESOURCE_GENERATORS_H

#include <string>

#include "MapDrawings.h"

using ResourceGenerator = bool (*)(const std::string& packRoot);

struct RegisterGenerator {
    RegisterGenerator(const char* name, ResourceGenerator generator);
};

// Writes a drawn map as an RGBA PNG file; false for an empty image or a
// failed write.
bool WriteMapImage(const std::string& path, const looks::MapImage& image);

#endif  // OLPO_TOOLS_RESOURCE_GENERATORS_H
