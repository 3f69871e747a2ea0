/*
 * Checks the message texts from the parser up to the language switch. The fixture builds a
 * throw-away program folder with a small German and a small English file, so that load, text and
 * textOr can be tried on known content, including files that are missing or malformed. Further
 * tests load the shipped files, switch the runtime language for pick, and give parseResource text
 * directly. The loaded texts are shared by the whole process, so tests that load them also release
 * them.
 */
#include "platform/lang/texts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/lang/resource_file.h"
#include "platform/xbase/settings.h"

namespace lang {
namespace {

namespace fs = std::filesystem;

// Stands in neither fixture file, so a lookup of it has to miss.
constexpr int kMissing = 99999;
constexpr int kEmpty = 8;  // held empty by the fixture's German file

// A program folder of its own with a lang/ subfolder holding both resource files.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string and not a literal;
    // afterwards `pattern` holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "velmar_lang_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directory(folder_ / "lang");
    // "\\n" puts a backslash and an 'n' into the file, which the parser turns into a line break;
    // "\n" ends the line. "8=" is a valid line with an empty text.
    write("VELMARGE.txt", "# German\n1385=Con&test Auswertung\n7=Zeile eins\\nZeile zwei\n8=\n");
    // The English file has CR LF line ends, so the exact comparisons also show that the CR is
    // dropped.
    write("VELMARUK.txt", "1385=Con&test Evaluation\r\n7=Line one\\nLine two\r\n");
  }
  void TearDown() override {
    // The table outlives the fixture; without this the next test would start with these texts, and
    // TextOrFallsBackOnMissingAndEmptyText expects none at its start.
    unload();
    fs::remove_all(folder_);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / "lang" / name, std::ios::binary) << content;
  }
  // The library name the system passes for its DEF_LANGUAGE setting.
  std::string library(int defLanguage) const {
    // Only 1 selects German; 0 and 2 both lead to the English name. No such DLL exists in the
    // folder, since only the name is used.
    return (folder_ / (defLanguage == 1 ? "VELMARGE.DLL" : "VELMARUK.DLL")).string();
  }

  fs::path folder_;
};

TEST_F(TextsTest, LanguageSettingPicksTheFile) {
  struct Case {
    int defLanguage;
    const char* text;
  } cases[] = {{1, "Con&test Auswertung"}, {0, "Con&test Evaluation"}, {2, "Con&test Evaluation"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(load(library(c.defLanguage))) << c.defLanguage;
    EXPECT_EQ(text(1385), c.text) << c.defLanguage;
  }
  // The last case left the English file loaded, so this reads its text, with the escape decoded
  // and no CR at the end.
  EXPECT_EQ(text(7), "Line one\nLine two");
}

TEST_F(TextsTest, LibraryNameMatchesInAnyCase) {
  EXPECT_EQ(resourcePathFor("/p/velmarge.dll"), "/p/lang/VELMARGE.txt");
  EXPECT_EQ(resourcePathFor("/p/VelmarUk.Dll"), "/p/lang/VELMARUK.txt");
  EXPECT_EQ(resourcePathFor("/p/VELMARGE.CHM"), "");
  EXPECT_EQ(resourcePathFor("/p/XVELMARGE.DLL"), "");
  // The lower-case name still opens the upper-case file, because the path is built from the fixed
  // spelling and not from the one passed in. This matters where file names are case-sensitive.
  ASSERT_TRUE(load((folder_ / "velmarge.dll").string()));
  EXPECT_EQ(text(1385), "Con&test Auswertung");
}

TEST_F(TextsTest, MissingNumberOrFileGivesEmptyText) {
  ASSERT_TRUE(load(library(1)));
  EXPECT_EQ(text(kMissing), "");

  // German texts are loaded at this point, so the empty answers below show that a failed load does
  // not keep the old language.
  fs::remove(folder_ / "lang" / "VELMARUK.txt");
  EXPECT_FALSE(load(library(0)));
  for (int n : {1385, 7, kEmpty, kMissing}) EXPECT_EQ(text(n), "") << n;

  // A failed load still releases what an earlier one held.
  ASSERT_TRUE(load(library(1)));
  // This load fails at the name, before a file is looked for, and must release the texts all the
  // same.
  EXPECT_FALSE(load((folder_ / "OTHER.DLL").string()));
  EXPECT_EQ(text(1385), "");
}

TEST_F(TextsTest, TextOrFallsBackOnMissingAndEmptyText) {
  EXPECT_EQ(textOr(1385, "X"), "X");  // nothing loaded
  ASSERT_TRUE(load(library(1)));
  EXPECT_EQ(textOr(1385, "X"), "Con&test Auswertung");
  EXPECT_EQ(textOr(kMissing, "X"), "X");
  // text() gives "" for a number held empty just as for a missing one; textOr() treats both as
  // absent.
  EXPECT_EQ(text(kEmpty), "");
  EXPECT_EQ(textOr(kEmpty, "X"), "X");
}

TEST_F(TextsTest, MalformedFileLoadsNothing) {
  // The first line is valid alone, yet the repeated number refuses the whole file, so number 1
  // must read as empty too.
  write("VELMARGE.txt", "1=eins\n1=noch einmal\n");
  EXPECT_FALSE(load(library(1)));
  EXPECT_EQ(text(1), "");
}

TEST_F(TextsTest, UnloadReleasesTexts) {
  ASSERT_TRUE(load(library(0)));
  unload();
  EXPECT_EQ(text(1385), "");
}

// The shipped files, loaded from the source tree's resources folder as the program folder.
TEST(ShippedTexts, SwitchingLanguageReloadsWithoutRestart) {
  const std::string folder = std::string(VELMAR_SOURCE_DIR) + "/resources/";
  ASSERT_TRUE(load(folder + "VELMARGE.DLL"));
  EXPECT_EQ(text(1385), "Con&test-Auswertung");
  // There is no unload() between the two loads, so the second one has to replace the German texts
  // itself.
  ASSERT_TRUE(load(folder + "VELMARUK.DLL"));
  EXPECT_EQ(text(1385), "Con&test Evaluation");
  // The $1$ to $3$ marks come back as they stand; text() fills in no values.
  EXPECT_EQ(text(1816), "Duplicate QSO: $1$ was already worked at $2$ with report $3$.");
  unload();
}

TEST(Pick, FollowsTheRuntimeLanguage) {
  {
    // The inner block ends this guard's life before the English one is created, so the two never
    // overlap.
    xbase::LanguageGuard german(xbase::Language::kGerman);
    EXPECT_EQ(pick("Ja", "Yes"), "Ja");
  }
  xbase::LanguageGuard english(xbase::Language::kEnglish);
  EXPECT_EQ(pick("Ja", "Yes"), "Yes");
}

TEST(ParseResource, ReadsTextsAsWritten) {
  // One input covers the byte order mark, a blank line, an indented comment, blanks at both ends
  // of a text, both escapes, a second '=' and a last line without a line feed.
  ParseResult r = parseResource(
      "\xEF\xBB\xBF# comment\n\n   # indented comment\n"
      "1465=DXCC = \r\n"
      "2336= wrong frequencies found\n"
      "5=a\\\\b\\nc=d\n"
      "6=Grün");  // no final line break
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  // Only the four numbered lines count; the comments and the blank line leave no entry.
  EXPECT_EQ(r.texts.size(), 4u);
  EXPECT_EQ(r.texts[1465], "DXCC = ");
  EXPECT_EQ(r.texts[2336], " wrong frequencies found");
  EXPECT_EQ(r.texts[5], "a\\b\nc=d");
  EXPECT_EQ(r.texts[6], "Grün");
}

TEST(ParseResource, ReportsTheFaultyLine) {
  struct Case {
    const char* content;
    int line;
  } cases[] = {
      {"1=a\n# x\n1=b\n", 3},        // repeated number
      {"1=a\nno equals sign\n", 2},  // malformed lines ...
      {"=text\n", 1},
      {"12x=text\n", 1},
      {" 12=text\n", 1},
      {"-1=text\n", 1},
      {"1234567890=text\n", 1},
      {"1=a\\tb\n", 1},    // unknown escape
      {"1=a\\\n", 1},      // trailing backslash
      {"1=Gr\xFCn\n", 1},  // not UTF-8
  };
  for (const Case& c : cases) {
    ParseResult r = parseResource(c.content);
    EXPECT_FALSE(r.ok) << c.content;
    EXPECT_EQ(r.errorLine, c.line) << c.content;
    EXPECT_FALSE(r.error.empty()) << c.content;
    // In the first two cases a valid line comes before the fault, and its text must not survive.
    EXPECT_TRUE(r.texts.empty()) << c.content;
  }
}

TEST(ParseResource, UnreadableFileFailsWithLineZero) {
  ParseResult r = parseResourceFile("/nonexistent/velmar/lang/VELMARGE.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorLine, 0);
}

}  // namespace
}  // namespace lang
