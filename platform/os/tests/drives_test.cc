/*
 * Checks the map from drive letters to folders, the probe that tells whether a drive is ready, and
 * the free-space query. The first test uses a DriveMap by itself; the others resolve letters
 * through the map the fixture installs, which a DriveMapGuard replaces for a scope.
 */
#include "platform/os/drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/paths.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

TEST(DriveMap, DefaultsAndLongestFolderWins) {
  DriveMap map;
  EXPECT_EQ(map.folder('a'), "/media/a");
  EXPECT_TRUE(map.removable('B'));
  EXPECT_FALSE(map.removable('C'));
  // A letter without a folder of its own gives the root, while a character that is no letter gives
  // an empty string.
  EXPECT_EQ(map.folder('Q'), "/");
  EXPECT_EQ(map.folder('1'), "");
  EXPECT_EQ(map.letterOf("/home/x"), 'C');
  map.set('D', "/srv/data/");
  map.set('E', "/srv/data/logs");
  EXPECT_EQ(map.folder('D'), "/srv/data");
  EXPECT_EQ(map.letterOf("/srv/data/x"), 'D');
  EXPECT_EQ(map.letterOf("/srv/data/logs/x"), 'E');
  // A folder matches at whole path components, so /srv/datax is not below /srv/data and falls to
  // C.
  EXPECT_EQ(map.letterOf("/srv/datax"), 'C');
  EXPECT_EQ(map.letterOf("/media/b"), 'B');
}

using Drives = testing::FileFixture;

TEST_F(Drives, ProbeOfAReadyDriveLeavesNothingBehind) {
  EXPECT_EQ(probeDrive("D:"), 0);
  EXPECT_EQ(probeDrive("d:\\"), 0);
  EXPECT_TRUE(std::filesystem::is_empty(at("d")));
}

TEST_F(Drives, ProbeOfMissingMediaAndFolders) {
  EXPECT_EQ(probeDrive("A:"), 21);  // removable, its folder absent: no medium
  std::filesystem::create_directory(at("floppy"));
  EXPECT_EQ(probeDrive("A:"), 0);
  EXPECT_EQ(probeDrive("D:\\missing\\"), 3);
  DriveMap map;
  // X is not marked removable, so its absent folder is a missing path, 3, and not a missing
  // medium, 21, as for A:.
  map.set('X', at("gone"));
  DriveMapGuard guard(map);
  EXPECT_EQ(probeDrive("X:"), 3);
}

TEST_F(Drives, ProbeOfAReadOnlyFolder) {
  std::filesystem::create_directory(at("ro"));
  std::filesystem::permissions(at("ro"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  testing::DeniedAsRoot denied;
  EXPECT_EQ(probeDrive(at("ro")), 5);
}

TEST_F(Drives, FreeSpaceFromTheFilesystemOrTheTestSource) {
  auto real = freeSpace("D:\\");
  ASSERT_TRUE(real);
  EXPECT_GT(*real, 0u);
  EXPECT_FALSE(freeSpace("D:\\missing\\"));
  std::string asked;
  {
    FreeSpaceGuard full([&](const std::string& native) {
      asked = native;
      return std::optional<std::uint64_t>(0);
    });
    // The guard's function answers instead of the filesystem, so A: reports 0 bytes although its
    // folder was not created.
    EXPECT_EQ(freeSpace("A:"), 0u);
  }
  EXPECT_EQ(asked, at("floppy"));
}

}  // namespace
}  // namespace os
