// Profile files built to make a reader go back over what it read, each about 20 MB, read from
// disk both ways: the per-call reads and the snapshot. Nothing is asserted about the time; a
// reader that is quadratic in any of them does not finish.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ini/profile.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/ini/tests/temp_folder.h"

namespace ini {
namespace {

class HostileProfileTest : public TempFolderTest {};

TEST_F(HostileProfileTest, HostileFilesAreReadInOnePass) {
  constexpr std::size_t kSize = 20u << 20;
  const auto repeated = [](std::string_view unit) {
    std::string s;
    s.reserve(kSize + unit.size());
    while (s.size() < kSize) s += unit;
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> value;  // of key "k" in section "s"
  };
  const Case cases[] = {
      {"no line end", "[s]\r\nk=" + repeated("x"), std::string(kSize, 'x')},
      {"a header never closed", "[" + repeated("["), std::nullopt},
      {"equals signs only", "[s]\r\n" + repeated("="), std::nullopt},
      {"blanks before the key", "[s]\r\n" + repeated(" ") + "k=v", "v"},
      {"many tiny lines, the key last", "[s]\r\n" + repeated("\r\n") + "k=v", "v"},
      {"many sections of one name, the first counts", repeated("[s]\n") + "k=v", std::nullopt},
      {"many keys, the first counts", "[s]\r\n" + repeated("k=v\n"), "v"},
      {"quotes by the million", "[s]\r\nk=" + repeated("\""), std::string(kSize - 2, '"')},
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
