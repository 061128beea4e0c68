/*
 * Checks that ResourcePath swaps a leading /system/res, matched as a whole folder name, for the
 * root given to SetResourceRoot, and returns other paths as they are.
 */
#include <gtest/gtest.h>

#include "filter/ResourcePath.h"

namespace {

struct PathCase {
    const char* devicePath;
    const char* expected;  // with the root "/pack"
};

TEST(ResourcePath, MapsTheDeviceRootOntoTheConfiguredRoot) {
    SetResourceRoot("/pack");
    const PathCase cases[] = {
        {"/system/res/f7.png", "/pack/f7.png"},
        {"/system/res/filter/f12", "/pack/filter/f12"},
        {"/system/res", "/pack"},
        {"/system/resources/f1.png", "/system/resources/f1.png"},  // another folder
        {"/tmp/map.png", "/tmp/map.png"},
        {"relative/f1.png", "relative/f1.png"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(c.expected, ResourcePath(c.devicePath)) << c.devicePath;
    }
    // A null root brings back OLPO_RESOURCE_ROOT, so this must follow the table, which needs
    // "/pack".
    SetResourceRoot(nullptr);
    EXPECT_EQ(std::string(OLPO_RESOURCE_ROOT) + "/filter/f12", ResourcePath("/system/res/filter/f12"));
    EXPECT_EQ("", ResourcePath(nullptr));
}

}  // namespace
