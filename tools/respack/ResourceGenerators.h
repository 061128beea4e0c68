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

using ResourceGenerator = bool (*)(const std::string& packRoot);

struct RegisterGenerator {
    RegisterGenerator(const char* name, ResourceGenerator generator);
};

#endif  // OLPO_TOOLS_RESOURCE_GENERATORS_H
