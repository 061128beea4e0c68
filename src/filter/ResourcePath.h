// Filters name their map and lookup files by their device paths under
// "/system/res".  The root that stands for "/system/res" is a build setting
// (OLPO_RESOURCE_ROOT): "/system/res" itself on Android, the resource pack the
// build generates on the host.
#ifndef OLPO_FILTER_RESOURCE_PATH_H
#define OLPO_FILTER_RESOURCE_PATH_H

#include <string>

// "/system/res/filter/f12" -> "<root>/filter/f12".  Paths outside
// "/system/res" are returned unchanged.
std::string ResourcePath(const char* devicePath);

// Replaces the root for this process (tests point it at a folder of their
// own); null restores the build setting.
void SetResourceRoot(const char* root);
const char* ResourceRoot();

#endif  // OLPO_FILTER_RESOURCE_PATH_H
