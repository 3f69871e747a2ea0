#include "awards/dld/dok_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "awards/tests/award_fixture.h"
#include "data/ref_lists.h"
#include "platform/os/testing/hostile_text.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

TEST(DokList, LinesOfAPlainList) {
  const DokParse parsed = parseDokList(
      "\n"
      "# a comment\n"
      "a01;Aachen\r\n"
      "  B02 ; Bonn ; dl ; d05 \n"
      "W01;Wien;OE\n"
      "A01;Aachen-Land\n"
      "ABCDEFGHIJKLM;too long\n"
      "K\xF6ln;K\xF6ln 1252\n");
  EXPECT_EQ(parsed.lines, (std::vector<DokLine>{{"A01", "Aachen-Land", "DL", ""},
                                                {"B02", "Bonn", "DL", "D05"},
                                                {"W01", "Wien", "OE", ""},
                                                {"K\u00D6LN", "K\u00F6ln 1252", "DL", ""}}));
  EXPECT_EQ(parsed.refused, 1);
  // UTF-8 stays as it is.
  EXPECT_EQ(parseDokList("Z01;K\u00F6ln\n").lines.front().name, "K\u00F6ln");
}

class DokImportTest : public testing::AwardTest {};

// Lists built to make the reader go back over what it read, each about 20 MB. Nothing is
// asserted about the time; a reader that is quadratic in any of them does not finish.
TEST(DokList, HostileListsAreReadInOnePass) {
  using os::testing::repeatedTo;
  struct Case {
    const char* what;
    std::string text;
    std::size_t lines;
    int refused;
  };
  const Case cases[] = {
      {"one line without an end", repeatedTo("x"), 0, 1},
      {"separators only", "A01" + repeatedTo(";"), 1, 0},
      {"one huge name", "A01;" + repeatedTo("x") + "\n", 1, 0},
      {"blanks around a DOK", repeatedTo(" ") + "A01" + repeatedTo(" "), 1, 0},
      {"many tiny lines", repeatedTo("\r\n#\n;\n"), 0, 0},
      {"the same DOK over and over", repeatedTo("A01;x\n"), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DokParse parsed = parseDokList(c.text);
    EXPECT_EQ(parsed.lines.size(), c.lines);
    EXPECT_EQ(parsed.refused, c.refused);
  }
}

TEST_F(DokImportTest, NewDoksAreAppendedAndKnownOnesRenamed) {
  ASSERT_TRUE(data::ensureDokTable());
  {
    table::WorkArea t;
    t.use(scratch_ / "dok.dbf", "", {.shared = false});
    t.append();
    t.fieldPut("DOK", "A01");
    t.fieldPut("DOK_NAME", "old");
    t.fieldPut("DXCC", "DL");
    t.append();
    t.fieldPut("DOK", "X99");
    t.fieldPut("DXCC", "DL");
  }
  std::ofstream(scratch_ / "doks.txt") << "A01;Aachen\nB02;Bonn\n";
  std::string error;
  const auto done = importDokList(scratch_ / "doks.txt", &error);
  ASSERT_TRUE(done) << error;
  EXPECT_EQ(done->added, 1);
  EXPECT_EQ(done->renamed, 1);
  const auto doks = rows("dok.dbf");
  ASSERT_EQ(doks.size(), 3u);  // X99 stays
  EXPECT_EQ(doks.at("A01").at("DOK_NAME"), "Aachen");
  EXPECT_EQ(doks.at("B02").at("DXCC"), "DL");

  EXPECT_FALSE(importDokList(scratch_ / "missing.txt", &error));
  EXPECT_EQ(error, scratch_ / "missing.txt");
  // A folder or a FIFO is refused and said; the FIFO is not waited on.
  std::filesystem::create_directory(scratch_ / "folder.txt");
  ASSERT_EQ(::mkfifo((scratch_ / "fifo.txt").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* said;
  };
  for (const Case& c :
       {Case{"folder.txt", "is a folder, not a file."}, Case{"fifo.txt", "is not a plain file"}}) {
    EXPECT_FALSE(importDokList(scratch_ / c.name, &error)) << c.name;
    EXPECT_EQ(error.rfind((scratch_ / c.name) + " " + c.said, 0), 0u) << error;
  }
  EXPECT_EQ(rows("dok.dbf").size(), 3u);
}

// A DOK struck off in the table (marked deleted, not yet packed) and published again is added
// anew, so the look-ups that pass over deleted records find it.
TEST_F(DokImportTest, ADokStruckOffAndPublishedAgainIsFoundAfterTheImport) {
  ASSERT_TRUE(data::ensureDokTable());
  {
    table::WorkArea t;
    t.use(scratch_ / "dok.dbf", "", {.shared = false});
    t.append();
    t.fieldPut("DOK", "B02");
    t.fieldPut("DOK_NAME", "Bonn alt");
    t.fieldPut("DXCC", "DL");
    t.deleteRecord();
  }
  std::ofstream(scratch_ / "doks.txt") << "B02;Bonn\n";
  std::string error;
  const auto done = importDokList(scratch_ / "doks.txt", &error);
  ASSERT_TRUE(done) << error;
  EXPECT_EQ(done->added, 1);
  EXPECT_EQ(done->renamed, 0);
  data::DOK doks;
  ASSERT_TRUE(doks.seek(xbase::Value(xbase::PADR("B02", 12) + xbase::PADR("DL", 5))));
  EXPECT_EQ(xbase::TRIM(doks.get("DOK_NAME").asString()), "Bonn");
}

}  // namespace
}  // namespace awards
