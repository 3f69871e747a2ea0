// The maps table's memo file: a picture is copied out of it, and what is no plain file in its
// place is not read (a FIFO would hold the caller for ever).
#include "data/ref_maps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/os/testing/scratch_folder.h"

namespace data {
namespace {

namespace fs = std::filesystem;

TEST(RefMaps, APictureIsCopiedOutAndAFolderOrFifoAsTheMemoIsRefused) {
  os::testing::ScratchFolder folder;
  const std::string dir = folder.str() + "/";
  std::string error;
  ASSERT_TRUE(writeMaps(dir, {{"WORLD", "World", 0, 360, -90, 90, "picture bytes"}}, &error))
      << error;
  const std::vector<MapRecord> maps = readMaps(dir);
  ASSERT_EQ(maps.size(), 1u);
  const fs::path target = folder.path() / "out.bmp";
  ASSERT_TRUE(exportMapPicture(maps[0].picture, target.string(), dir));
  EXPECT_EQ(folder.read("out.bmp"), "picture bytes");

  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    fs::remove_all(folder.path() / "velmaps.fpt");
    fs::remove(target);
    if (fifo) {
      ASSERT_EQ(::mkfifo((folder.path() / "velmaps.fpt").c_str(), 0600), 0);
    } else {
      fs::create_directory(folder.path() / "velmaps.fpt");
    }
    EXPECT_FALSE(exportMapPicture(maps[0].picture, target.string(), dir));
    EXPECT_FALSE(fs::exists(target));
  }
}

}  // namespace
}  // namespace data
