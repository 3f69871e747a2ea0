// List files built to make a reader go back over what it read, each about 20 MB: the DIG member
// list and the QSL-manager list are read in one pass. Nothing is asserted about the time; a
// reader that is quadratic in any of them does not finish.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lists/dig_list_source.h"
#include "lists/korrin_source.h"
#include "platform/os/testing/hostile_text.h"

namespace lists {
namespace {

using os::testing::repeatedTo;

const std::string kDigHeader =
    "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n";

TEST(HostileListSources, DigListsAreReadInOnePass) {
  struct Case {
    const char* what;
    std::string text;
    DigSource::Outcome outcome;
    std::size_t members;
  };
  const Case cases[] = {
      {"one line of quotes, no line end", kDigHeader + repeatedTo("\""), DigSource::Outcome::kRead,
       0},
      {"quotes, NULL and \\N by the million", kDigHeader + repeatedTo("NU\"LL\\N"),
       DigSource::Outcome::kRead, 0},
      {"a header of separators", "\"LFDNR\"" + repeatedTo(";"), DigSource::Outcome::kWrongFormat,
       0},
      {"a header whose columns come last",
       "\"LFDNR\"" + repeatedTo(";xxxxxxx") + ";DIG_NR;CALL;VORNAME;DOK;SIL\r\n1" + repeatedTo(";"),
       DigSource::Outcome::kRead, 1},
      // A row of separators alone is an empty row, no member.
      {"a member line of separators", kDigHeader + repeatedTo(";"), DigSource::Outcome::kRead, 0},
      {"one huge field", kDigHeader + "1;" + repeatedTo("x") + ";DL1AA;Jo;X;D01;\r\n",
       DigSource::Outcome::kRead, 1},
      {"many tiny lines", kDigHeader + repeatedTo("\r\n;\n"), DigSource::Outcome::kRead, 0},
      {"commas without a header", repeatedTo(","), DigSource::Outcome::kRead, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DigSource s = parseDigSource(c.text);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.members.size(), c.members);
  }
}

TEST(HostileListSources, QslManagerListsAreReadInOnePass) {
  const std::string first = "KH6ABCDEFGHI QSL VIA W1ABC\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::size_t entries;
  };
  const Case cases[] = {
      {"one line without an end", repeatedTo("abcdefghijkl "), 1},
      {"one huge line after a good one", first + repeatedTo("x"), 2},
      {"many empty lines", first + repeatedTo("\r\n"), 1},
      {"CR alone, which ends no line", first + repeatedTo("\r"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KorrinSource s = parseKorrinSource(c.text);
    EXPECT_EQ(s.outcome, KorrinSource::Outcome::kRead);
    EXPECT_EQ(s.entries.size(), c.entries);
  }
}

}  // namespace
}  // namespace lists
