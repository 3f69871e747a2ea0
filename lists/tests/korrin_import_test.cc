/*
 * Tests the import of the Korrin QSL-manager list, from parsing its fixed columns to finding a
 * manager by callsign. The parser is checked on text in memory. The dialog tests write a list
 * file, run it through import(), build the side indexes and then ask for the managers of a
 * callsign. The indexes have to be rebuilt after each import before a look-up, because the import
 * leaves none behind. Refused files, a list in use and names that are no plain file must leave the
 * old list as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/korrin_mgr.h"
#include "data/side_index.h"
#include "lists/createkorrin.h"
#include "lists/dig_list_source.h"
#include "lists/korrin_source.h"
#include "lists/lists_classes.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace lists {
namespace {

using gui::test::BoxMatch;

// Fills up with blanks to the column width; a longer text would be cut to it.
std::string pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// A line is 13 columns of callsign and 100 of text, both padded with blanks. The first line
// decides on the format: column 13 must be there and hold a blank, so a tab or a shorter line
// refuses the file. Later lines may be shorter, as "DL1A" shows.
TEST(KorrinSource, FirstLineCheckAndFixedColumns) {
  struct Case {
    const char* name;
    std::string text;
    KorrinSource::Outcome outcome;
    std::vector<KorrinEntry> entries;
  };
  // 13 characters and 87 dots make exactly 100, so DROPPED begins in column 114, the first that no
  // longer belongs to the entry.
  const std::string info113 = "QSL VIA W1ABC" + std::string(87, '.') + "DROPPED";
  const Case cases[] = {
      {"column 13 blank, short line padded",
       "KH6ABCDEFGHI QSL VIA W1ABC\r\nDL1A",
       KorrinSource::Outcome::kRead,
       {{"KH6ABCDEFGHI ", pad("QSL VIA W1ABC", 100)}, {pad("DL1A", 13), pad("", 100)}}},
      {"a callsign in small letters, the text as written",
       "kh6abc/p     qsl via w1abc\r\n",
       KorrinSource::Outcome::kRead,
       {{"KH6ABC/P     ", pad("qsl via w1abc", 100)}}},
      {"a tab in column 13",
       "KH6ABCDEFGHI\tQSL VIA W1ABC\r\n",
       KorrinSource::Outcome::kWrongFormat,
       {}},
      {"first line shorter than 13",
       "DL1A\r\nKH6ABCDEFGHI x\r\n",
       KorrinSource::Outcome::kWrongFormat,
       {}},
      {"empty file", "", KorrinSource::Outcome::kWrongFormat, {}},
      {"text past column 113 dropped, empty lines passed over",
       "3D2AA        " + info113 + "\n\n",
       KorrinSource::Outcome::kRead,
       {{"3D2AA        ", info113.substr(0, 100)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KorrinSource s = parseKorrinSource(c.text);
    EXPECT_EQ(s.outcome, c.outcome);
    // Stops the case when the counts differ, since the loop below indexes both vectors.
    ASSERT_EQ(s.entries.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(s.entries[i].callsign, c.entries[i].callsign);
      EXPECT_EQ(s.entries[i].infoText, c.entries[i].infoText);
    }
  }
  EXPECT_EQ(readKorrinSource("/no/such/file.txt").outcome, KorrinSource::Outcome::kUnreadable);
}

// Scratch program folder without a list: the first import of a test creates the table. The driver
// answers the dialog and its messages.
class KorrinImportTest : public ::testing::Test {
 protected:
  KorrinImportTest() {
    os::setProgramFolder(folder.str());
    registerListsClasses();
    data::registerKorrinClass();
  }
  ~KorrinImportTest() override { os::setProgramFolder(""); }

  // The dialog with `path` in its field, Start pressed; true when it ended by itself.
  bool import(const std::string& path, std::optional<BoxMatch> box = std::nullopt) {
    bool ended = false;
    // Registered before the run, because the dialog is handled while it is being shown. If it is
    // still open after Start, the handler ends it so that the run can return.
    driver.expectDialog(xbase::Symbol("CREATEKORRIN"), [&](gui::DialogWindow& d) {
      auto& dialog = static_cast<CREATEKORRIN&>(d);
      dialog.control("FILENAMESLE")->setCaption(path);
      dialog.buttonClick(*dialog.control("STARTPB"));
      ended = !dialog.alive() || dialog.ended();
      if (!ended) dialog.endDialog(0);
    });
    if (box) driver.expectMessageBox(*box);
    auto d = gui::create<CREATEKORRIN>(nullptr);
    driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
    return ended;
  }
  // What the shell's index pass does after an import.
  void buildIndexes() {
    // Run through the driver like the dialogs. The folder is passed with a closing slash.
    data::SideIndexOptions o;
    o.programFolder = folder.str() + "/";
    driver.run([&] { data::buildSideIndexes(o); });
  }
  std::vector<std::string> managers(const char* call) {
    // One string for each entry found, the manager and the first address line joined by "|".
    // Nothing before the bar means that no manager's callsign was recognised in the text.
    std::vector<std::string> out;
    for (const data::TesselManager& m : data::korrinManagers(call))
      out.push_back(m.manager + "|" + xbase::TRIM(m.address[0]));
    return out;
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(KorrinImportTest, AnImportReplacesTheListAndAWrongFileLeavesItAlone) {
  folder.write("old.txt", "OLD1         QSL VIA K1OLD \r\n");
  folder.write("new.txt",
               "3D2AB        QSL VIA W1ABC and more\r\n"
               "3D2A         QSL VIA HOME        PO BOX 1\r\n"
               "3D2AB        line two\r\n"
               "3D2AB        line three\r\n"
               "3d2xy        QSL VIA W2XY \r\n");
  folder.write("tab.txt", "3D2AB       \tQSL VIA W1ABC \r\n");

  EXPECT_TRUE(import(folder / "old.txt"));
  // The import leaves no index behind; the index pass that follows has to make it, which is
  // checked again after the second import.
  EXPECT_FALSE(os::fileExists(folder / "VXKORRIN.CDX"));
  buildIndexes();
  EXPECT_EQ(managers("OLD1"), std::vector<std::string>{"K1OLD|QSL VIA K1OLD"});

  // The tab stands in column 13 of the first line, so the file is refused and the dialog stays
  // open.
  EXPECT_FALSE(import(folder / "tab.txt", BoxMatch{"", "Wrong File Format"}));
  EXPECT_FALSE(import(folder / "absent.txt"));
  EXPECT_FALSE(import("   "));
  EXPECT_EQ(managers("OLD1").size(), 1u);

  EXPECT_TRUE(import("  " + (folder / "new.txt") + " "));
  buildIndexes();
  EXPECT_TRUE(os::fileExists(folder / "VXKORRIN.CDX"));
  EXPECT_TRUE(managers("OLD1").empty());
  // A callsign may have several lines, which come back in file order. An address line is 20
  // characters wide, so "QSL VIA W1ABC and more" is cut after "and mo".
  EXPECT_EQ(managers("3D2AB"),
            (std::vector<std::string>{"W1ABC|QSL VIA W1ABC and mo", "|line two", "|line three"}));
  // HOME is not taken for a manager. The look-up matches the whole callsign, so 3D2A does not
  // bring the lines of 3D2AB.
  EXPECT_EQ(managers("3D2A"), std::vector<std::string>{"|QSL VIA HOME"});
  EXPECT_EQ(managers("3d2xy"), std::vector<std::string>{"W2XY|QSL VIA W2XY"});
  // The new table must not be left under its working name once it has taken the old one's place.
  EXPECT_FALSE(os::fileExists(folder / "VXKORRIN_NEW.DBF"));
}

// Lists as editors save them: a byte-order mark, LF alone, accented address lines in UTF-8 or
// Windows-1252. Columns count characters, so the five address lines stay in place.
TEST_F(KorrinImportTest, ListsAsEditorsSaveThemKeepTheirColumns) {
  // Builds the same two-line list with a chosen mark, line end and spelling of ü and ß. After the
  // 13 columns of callsign, the second line holds five address lines of 20 characters; the 40
  // blanks are the third and fourth.
  auto lines = [](const std::string& mark, const std::string& end, const std::string& u,
                  const std::string& ss) {
    return mark + "KH6ZZX       QSL VIA W9ZZQ       " + end + "DL1ZZX       B" + u + "rgerstra" +
           ss + "e 1      D-41061 M" + u + "nchen     " + std::string(40, ' ') +
           "NRW, Deutschland  DE" + end;
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"mark, UTF-8, CR LF", lines("\xEF\xBB\xBF", "\r\n", "\xC3\xBC", "\xC3\x9F")},
      {"UTF-8, LF", lines("", "\n", "\xC3\xBC", "\xC3\x9F")},
      {"Windows-1252", lines("", "\r\n", "\xFC", "\xDF")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("list.txt", c.text);
    ASSERT_TRUE(import(folder / "list.txt"));
    buildIndexes();
    // This is the first line of the file, so a byte-order mark left in place would shift its
    // columns and spoil the callsign.
    EXPECT_EQ(managers("KH6ZZX"), std::vector<std::string>{"W9ZZQ|QSL VIA W9ZZQ"});
    const std::vector<data::TesselManager> found = data::korrinManagers("DL1ZZX");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(xbase::TRIM(found[0].address[0]), "Bürgerstraße 1");
    EXPECT_EQ(xbase::TRIM(found[0].address[1]), "D-41061 München");
    EXPECT_EQ(xbase::TRIM(found[0].address[2]), "");
    // Compared untrimmed: the fifth line fills its 20 characters exactly. If bytes were counted,
    // the three two-byte letters in UTF-8 would push it out of place.
    EXPECT_EQ(found[0].address[4], "NRW, Deutschland  DE");
  }
}

// The table holds Windows-1252: an entry it cannot hold exactly is written with "?" and said.
TEST_F(KorrinImportTest, CharactersTheTableCannotHoldAreSaid) {
  // The literal is split before "dzka" because d is a hex digit and would be read as part of the
  // escape in front of it.
  folder.write("list.txt",
               "SP9ZZX       QSL VIA SP9ZZW      ul. \xC5\x81\xC3\xB3"
               "dzka 1\r\n"
               "DL1ZZX       QSL VIA DL2ZZX      M\xC3\xBCnchen\r\n");
  EXPECT_TRUE(import(folder / "list.txt",
                     BoxMatch{"",
                              "1 entries hold characters the list cannot store (written as "
                              "\"?\")."}));
  buildIndexes();
  EXPECT_EQ(managers("SP9ZZX"), std::vector<std::string>{"SP9ZZW|QSL VIA SP9ZZW"});
  const std::vector<data::TesselManager> found = data::korrinManagers("SP9ZZX");
  ASSERT_EQ(found.size(), 1u);
  // Ł is not in Windows-1252 and becomes "?", while ó is and stays. One character takes the place
  // of one, so the columns behind it do not move.
  EXPECT_EQ(xbase::TRIM(found[0].address[1]), "ul. ?ódzka 1");
  EXPECT_EQ(managers("DL1ZZX"), std::vector<std::string>{"DL2ZZX|QSL VIA DL2ZZX"});
}

// Both list readers refuse a name that is no plain file, say why, and never wait on a FIFO;
// the dialog shows the refusal and leaves the list alone.
TEST_F(KorrinImportTest, ANameThatIsNoPlainFileIsRefusedAndSaid) {
  struct Case {
    const char* kind;
    std::function<void(const std::string&)> make;
    const char* said;
  };
  // Each case makes a different kind of thing under the same name and gives the piece of the
  // refusal that tells what was found.
  const Case cases[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "is a folder, not a file."},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a plain file"},
      {"link to a device",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a plain file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string path = folder / "list.txt";
    // Clears what the round before left, be it folder, FIFO or link; for a link it removes the
    // link itself, not its target.
    std::filesystem::remove_all(path);
    c.make(path);
    const KorrinSource korrin = readKorrinSource(path);
    EXPECT_EQ(korrin.outcome, KorrinSource::Outcome::kUnreadable);
    // rfind with position 0 finds the text at the very start or not at all, so the refusal must
    // begin with the path.
    EXPECT_EQ(korrin.refusal.rfind(path + " ", 0), 0u) << korrin.refusal;
    EXPECT_NE(korrin.refusal.find(c.said), std::string::npos) << korrin.refusal;
    const DigSource dig = readDigSource(path);
    EXPECT_EQ(dig.outcome, DigSource::Outcome::kUnreadable);
    // Both readers must give the same wording for the same path.
    EXPECT_EQ(dig.refusal, korrin.refusal);
  }
  // A missing file has no refusal text, which sets it apart from a refused one; the dialog
  // accordingly says nothing about it.
  EXPECT_TRUE(readKorrinSource(folder / "absent.txt").refusal.empty());
  // Relies on the last round, which left the link to the device under list.txt.
  EXPECT_FALSE(import(folder / "list.txt", BoxMatch{"", "list.txt is not a plain file"}));
}

TEST_F(KorrinImportTest, AListHeldByAReaderIsSaidAndKept) {
  folder.write("old.txt", "OLD1         QSL VIA K1OLD \r\n");
  folder.write("new.txt", "NEW1         QSL VIA K1NEW \r\n");
  ASSERT_TRUE(import(folder / "old.txt"));
  buildIndexes();
  {
    // The reader keeps the list open until the end of this block, so the import meets a table in
    // use. The block closes before the look-ups below.
    data::KORRIN_MGR reader;
    EXPECT_FALSE(import(folder / "new.txt", BoxMatch{"", "in use"}));
  }
  EXPECT_EQ(managers("OLD1").size(), 1u);
  EXPECT_TRUE(managers("NEW1").empty());
  // The failed import must also clear away the new table it was building.
  EXPECT_FALSE(os::fileExists(folder / "VXKORRIN_NEW.DBF"));
}

}  // namespace
}  // namespace lists
