#include "platform/ini/profile_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/ini/profile.h"
#include "platform/ini/tests/temp_folder.h"

namespace ini {
namespace {

namespace fs = std::filesystem;

class ProfileCacheTest : public TempFolderTest {
 protected:
  // Dates the file back, so that its reading is kept (a file changed within the last clock
  // tick is read again at every call).
  static void age(const std::string& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

// A kept reading must give way to every kind of change: this layer's atomic writes, another
// writer's in place (even of the same size with the old times put back), a replacement by rename
// and a removal.
TEST_F(ProfileCacheTest, AKeptReadingGivesWayToEveryChange) {
  std::string file = path("standard.cfg");
  writeBytes(file, "[s]\r\nk=1\r\n");
  age(file);
  EXPECT_EQ(readValue(file, "s", "k"), "1");
  EXPECT_EQ(readValue(file, "S", "K"), "1");  // kept

  // In place, same size, same modification time: only the change time tells.
  auto kept = fs::last_write_time(file);
  writeBytes(file, "[s]\r\nk=2\r\n");
  fs::last_write_time(file, kept);
  EXPECT_EQ(readValue(file, "s", "k"), "2");

  ASSERT_FALSE(writeValue(file, "s", "k", "3"));
  EXPECT_EQ(readValue(file, "s", "k"), "3");
  age(file);
  EXPECT_EQ(readKeys(file, "s"), std::vector<std::string>{"k"});

  std::string other = path("other.cfg");
  writeBytes(other, "[s]\r\nk=4\r\n[t]\r\n");
  age(other);
  fs::rename(other, file);
  EXPECT_EQ(readValue(file, "s", "k"), "4");
  EXPECT_EQ(readSections(file), (std::vector<std::string>{"s", "t"}));

  fs::remove(file);
  EXPECT_EQ(readValue(file, "s", "k"), std::nullopt);
  EXPECT_TRUE(readSections(file).empty());
}

// A file just written by someone else is read again at each call: a second write in the same
// clock tick would leave its times as they were.
TEST_F(ProfileCacheTest, AFreshlyWrittenFileIsReadAgain) {
  std::string file = path("fresh.cfg");
  for (char digit : std::string("123456789")) {
    writeBytes(file, std::string("[s]\r\nk=") + digit + "\r\n");
    EXPECT_EQ(readValue(file, "s", "k"), std::string(1, digit));
  }
}

}  // namespace
}  // namespace ini
