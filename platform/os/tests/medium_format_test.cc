/*
 * Checks how a drive letter leads to the block device that gets formatted. Mount-table text goes
 * into deviceMountedAt either as an argument or through a MountTableGuard. The last test adds a
 * DriveMapGuard and a recording formatter, so formatDriveMedium runs through its lookups without
 * touching a real disk.
 */
#include "platform/os/medium_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/os/drives.h"
#include "platform/os/testing/scratch_folder.h"

namespace os {
namespace {

// Laid out like Linux mountinfo: the fifth field is the mount point, and the file system type and
// source follow the lone dash. A blank in a path is written \040. /media/a appears twice, and the
// second entry names the first one's id, 40, as its parent, so sdd1 lies on top of sdb1.
constexpr const char* kMounts =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "40 22 8:17 / /media/a rw,nosuid shared:20 - vfat /dev/sdb1 rw,uid=1000\n"
    "41 22 8:33 / /media/my\\040stick rw - vfat /dev/sdc1 rw\n"
    "42 22 0:50 / /media/b rw - tmpfs tmpfs rw\n"
    "43 40 8:49 / /media/a rw - vfat /dev/sdd1 rw\n";

TEST(MountTable, FindsTheDeviceMountedExactlyAtTheFolder) {
  EXPECT_EQ(deviceMountedAt(kMounts, "/media/a/"), "/dev/sdd1");  // mounted over: the last wins
  EXPECT_EQ(deviceMountedAt(kMounts, "/media/my stick"), "/dev/sdc1");
  EXPECT_EQ(deviceMountedAt(kMounts, "/media/b"), "");  // not a device
  EXPECT_EQ(deviceMountedAt(kMounts, "/media"), "");    // a folder on the root disk
  EXPECT_EQ(deviceMountedAt(kMounts, "/"), "");         // never the root
  EXPECT_EQ(deviceMountedAt(kMounts, "/media/a/x"), "");
}

TEST(MountTable, ADriveFolderLinkedToTheMountPointFindsItsDevice) {
  testing::ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "FIELD DAY");
  std::filesystem::create_directory_symlink(scratch / "FIELD DAY", scratch / "a");
  // The table names the real folder while the first lookup starts from the link, so it matches
  // only once the link is resolved.
  MountTableGuard mounts("40 22 8:17 / " + scratch.str() +
                         "/FIELD\\040DAY rw - vfat /dev/sdb1 rw\n");
  EXPECT_EQ(deviceMountedAt(scratch / "a"), "/dev/sdb1");
  EXPECT_EQ(deviceMountedAt(scratch / "FIELD DAY"), "/dev/sdb1");
}

// Reports success for whatever it is given, so any other result in the test comes from
// formatDriveMedium itself.
struct Recorder : MediumFormatter {
  std::vector<std::pair<std::string, bool>> calls;
  FormatResult format(const std::string& device, bool quick) override {
    calls.emplace_back(device, quick);
    return FormatResult::kDone;
  }
};

TEST(FormatDriveMedium, OnlyTheMediumOfARemovableDriveReachesTheFormatter) {
  DriveMap map;
  map.set('A', "/media/a", true);
  map.set('B', "/media/b", true);
  // D shares A's folder but lacks the removable flag, so its refusal below cannot be due to a
  // missing device.
  map.set('D', "/media/a");
  DriveMapGuard drives(map);
  MountTableGuard mounts(kMounts);
  // Must run before the guard below installs a formatter; drive and device are fine here, and just
  // the service is lacking.
  EXPECT_EQ(formatDriveMedium('a', true), FormatResult::kNoService);
  auto recorder = std::make_shared<Recorder>();
  MediumFormatterGuard guard(recorder);
  EXPECT_EQ(formatDriveMedium('a', false), FormatResult::kDone);
  EXPECT_EQ(formatDriveMedium('B', true), FormatResult::kNoDevice);
  EXPECT_EQ(formatDriveMedium('D', true), FormatResult::kFixedDisk);
  EXPECT_EQ(formatDriveMedium('C', true), FormatResult::kFixedDisk);
  // One entry for four calls after the guard: the refused drives never got as far as the
  // formatter.
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0], (std::pair<std::string, bool>{"/dev/sdd1", false}));
}

}  // namespace
}  // namespace os
