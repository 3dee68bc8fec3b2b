/*
 * Checks how drive-letter paths map to folders under KELVANE_BASE, which points at a temporary
 * folder during the test.
 */
#include "platform/DriveMap.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(DriveMap, DriveLettersBecomeLowerCaseFoldersOfTheBase) {
    testing_support::TempDir base;
    ::setenv("KELVANE_BASE", base.path().c_str(), 1);
    const std::string b = base.path().string();
    struct Case {
        const char* path;
        std::string mapped;
    };
    // Only a letter and colon at the very start count as a drive: the colon inside "/home/a:b"
    // survives. Relative paths just get their backslashes turned.
    const Case cases[] = {
        {"c:\\3D_BT&MIL.txt", b + "/c/3D_BT&MIL.txt"},
        {"D:\\3D_SimBMD.txt", b + "/d/3D_SimBMD.txt"},
        {"C:\\results\\ntd.out", b + "/c/results/ntd.out"},
        {"c:/result.txt", b + "/c/result.txt"},
        {"vf.txt", "vf.txt"},
        {"data\\ch3\\a.txt", "data/ch3/a.txt"},
        {"/home/a:b/x.txt", "/home/a:b/x.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MapDrivePath(c.path), c.mapped) << c.path;
    // Mapping alone must not touch the disk, so this has to run before the call with true, which
    // creates the parent folder.
    EXPECT_FALSE(std::filesystem::exists(b + "/c"));
    EXPECT_EQ(platform::MapDrivePath("c:\\result.txt", true), b + "/c/result.txt");
    EXPECT_TRUE(std::filesystem::is_directory(b + "/c"));
    ::unsetenv("KELVANE_BASE");
}

} // namespace
