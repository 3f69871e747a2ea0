// Profile files built to make a reader go back over what it read, each about 20 MB, read from
// disk both ways: the per-call reads and the snapshot. Nothing is asserted about the time; a
// reader that is quadratic in any of them does not finish.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ini/profile.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/ini/tests/temp_folder.h"
#include "platform/os/testing/hostile_text.h"

namespace ini {
namespace {

class HostileProfileTest : public TempFolderTest {};

TEST_F(HostileProfileTest, HostileFilesAreReadInOnePass) {
  constexpr std::size_t kSize = os::testing::kHostileSize;
  using os::testing::repeatedTo;
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> value;  // of key "k" in section "s"
  };
  const Case cases[] = {
      {"no line end", "[s]\r\nk=" + repeatedTo("x"), std::string(kSize, 'x')},
      {"a header never closed", "[" + repeatedTo("["), std::nullopt},
      {"equals signs only", "[s]\r\n" + repeatedTo("="), std::nullopt},
      {"blanks before the key", "[s]\r\n" + repeatedTo(" ") + "k=v", "v"},
      {"many tiny lines, the key last", "[s]\r\n" + repeatedTo("\r\n") + "k=v", "v"},
      {"many sections of one name, the first counts", repeatedTo("[s]\n") + "k=v", std::nullopt},
      {"many keys, the first counts", "[s]\r\n" + repeatedTo("k=v\n"), "v"},
      {"quotes by the million", "[s]\r\nk=" + repeatedTo("\""), std::string(kSize - 2, '"')},
  };
  const std::string file = path("hostile.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.bytes);
    EXPECT_EQ(readValue(file, "s", "k"), c.value);
    EXPECT_LE(readKeys(file, "s").size(), 1u);
    EXPECT_LE(readSections(file).size(), 1u);
    const Snapshot snapshot = Snapshot::read(file);
    EXPECT_EQ(snapshot.value("s", "k"), c.value);
    EXPECT_LE(snapshot.keys("s").size(), 1u);
  }
}

}  // namespace
}  // namespace ini
