/*
 * Tests the DIG list import at two levels: the parser on text in memory, and the dialog that reads
 * a file and writes DIG_LIST.DBF. The parser test compares outcome, members and skipped lines case
 * by case. The dialog tests share a fixture whose scratch table starts with the single row OLD1,
 * so a refused file can be told from an import by whether that row is still there. They write a
 * list file, drive the dialog through import() and then read the table back with calls(). One test
 * goes on to build the side indexes and looks the member up as the callbook does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/ref_lists.h"
#include "data/side_index.h"
#include "lists/creatediglist.h"
#include "lists/dig_list_source.h"
#include "lists/lists_classes.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace lists {
namespace {

using gui::test::BoxMatch;

// Each case is parsed from memory. With a header, columns are found by name and separated by
// semicolons; without one, the line needs twelve comma fields, of which the third is the number,
// the fourth the callsign, the sixth the first name, the eighth the DOK and the twelfth the SIL
// value.
TEST(DigListSource, TheTwoFormsAndTheCleanUp) {
  struct Case {
    const char* name;
    const char* text;
    DigSource::Outcome outcome;
    std::vector<DigMember> members;
    // Cases that give no count expect 0. Empty rows are not counted, and a line with too few
    // fields is.
    int skipped = 0;
  };
  // Removal of NULL repeats until none is left: JONUNULLLLAS loses the inner NULL and becomes
  // JONULLAS, which loses the next and becomes JOAS. Quotes go first, so "N"ULL ends up empty as
  // well.
  const Case cases[] = {
      {"header, any case and column order",
       "\"lfdnr\";\"SIL\";\"dok\";\"Name\";\"VORNAME\";\"CALL\";\"DIG_NR\"\r\n"
       "\"1\";\"\";\"A01\";\"Meier\";\"Hans\";\"DL1ABC\";\"1234\"\r\n"
       "\"2\";\"SK\";\"B36\";\"Schulz\";\"Eva\";\"DK2XY\";\"5678\"\r\n",
       DigSource::Outcome::kRead,
       {{"1234", "DL1ABC", "Hans", "A01", ""}, {"5678", "DK2XY", "Eva", "B36", "SK"}}},
      {"header with commas",
       "\"LFDNR\",\"DIG_NR\",\"CALL\",\"VORNAME\",\"NAME\",\"DOK\",\"SIL\"\r\n",
       DigSource::Outcome::kWrongFormat,
       {}},
      {"header without a column",
       "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"DOK\"\r\n",
       DigSource::Outcome::kWrongFormat,
       {}},
      {"eleven comma fields", "1,2,3,4,5,6,7,8,9,10,11\r\n", DigSource::Outcome::kWrongFormat, {}},
      {"twelve comma fields, the first line a member",
       "1,x,777,DL9ZZ,N,Otto,M,C12,a,b,c,SK\r\n2,x,778,DL8YY,N,Ute,M,C13,a,b,c,\r\n",
       DigSource::Outcome::kRead,
       {{"777", "DL9ZZ", "Otto", "C12", "SK"}, {"778", "DL8YY", "Ute", "C13", ""}}},
      {"NULL and \\N removed, also inside a value",
       "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
       "1;12;DL1AA;JONULLAS;X;NULL;\\N\r\n",
       DigSource::Outcome::kRead,
       {{"12", "DL1AA", "JOAS", "", ""}}},
      {"a NULL that a removal brings together goes too",
       "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
       "1;12;DL1AA;JONUNULLLLAS;X;\"N\"ULL;\\\\NN\r\n",
       DigSource::Outcome::kRead,
       {{"12", "DL1AA", "JOAS", "", ""}}},
      {"blanks around the separators and a callsign in small letters",
       "\"LFDNR\" ; \"DIG_NR\" ; \"CALL\" ; \"VORNAME\" ; \"NAME\" ; \"DOK\" ; \"SIL\"\r\n"
       "1 ; 00123 ; dl1abc ; Hans ; Meier ; A01 ; \r\n",
       DigSource::Outcome::kRead,
       {{"00123", "DL1ABC", "Hans", "A01", ""}}},
      {"comma form with blanks, empty rows as spreadsheets save them, a last line without its "
       "line end",
       "1, x, 777, dk9zz/p ,N, Otto ,M, C12 ,a,b,c, SK\r\n   \r\n,,,,,,,,,,,\r\n"
       "2,x,778,DL8YY,N,Ute,M,C13,a,b,c,\r\n, ,\r\n3,x,779,DL7XX,N,Ina,M,C14,a,b,c,",
       DigSource::Outcome::kRead,
       {{"777", "DK9ZZ/P", "Otto", "C12", "SK"},
        {"778", "DL8YY", "Ute", "C13", ""},
        {"779", "DL7XX", "Ina", "C14", ""}}},
      {"a short line and an empty one are passed over",
       "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
       "1;12;DL1AA\r\n\r\n2;13;DL2BB;Jo;X;D01;\r\n",
       DigSource::Outcome::kRead,
       {{"13", "DL2BB", "Jo", "D01", ""}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DigSource s = parseDigSource(c.text);
    EXPECT_EQ(s.outcome, c.outcome);
    // Stops here when the counts differ, because the loop below indexes both vectors by the size
    // of the expected one.
    ASSERT_EQ(s.members.size(), c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      EXPECT_EQ(s.members[i].number, c.members[i].number);
      EXPECT_EQ(s.members[i].call, c.members[i].call);
      EXPECT_EQ(s.members[i].firstName, c.members[i].firstName);
      EXPECT_EQ(s.members[i].dok, c.members[i].dok);
      EXPECT_EQ(s.members[i].silentKey, c.members[i].silentKey);
    }
    EXPECT_EQ(s.skippedLines, c.skipped);
  }
  EXPECT_EQ(readDigSource("/no/such/file.csv").outcome, DigSource::Outcome::kUnreadable);
}

// Gives each test a scratch program folder with a DIG_LIST.DBF of one old row, and a driver that
// answers the dialogs and message boxes.
class DigListImportTest : public ::testing::Test {
 protected:
  DigListImportTest() {
    os::setProgramFolder(folder.str());
    registerListsClasses();
    // The table is made from the program's own definition, so the import meets the structure it
    // expects.
    table::createTable(folder / "dig_list.dbf", table::structureOf(data::digListDefinition()));
    addRow("1", "OLD1");
  }
  // The program folder is a setting of the whole process; it is cleared so that later tests do not
  // point at a deleted scratch folder.
  ~DigListImportTest() override { os::setProgramFolder(""); }

  void addRow(const char* number, const char* call) {
    table::WorkArea w;
    w.use(folder / "dig_list.dbf", "", {false, false});
    w.append();
    w.fieldPut("DIGNR", xbase::Value(number));
    w.fieldPut("CALL_AKT", xbase::Value(call));
    // Closed at once, because the import cannot get the table while it is held elsewhere.
    w.close();
  }
  // Returns one field of each row, trimmed, in the order the rows are stored. It opens the table
  // anew, so it sees what the import left on disk.
  std::vector<std::string> calls(const char* field = "CALL_AKT") {
    std::vector<std::string> out;
    table::WorkArea w;
    w.use(folder / "dig_list.dbf", "", {true, true});
    for (w.goTop(); !w.eof(); w.skip()) out.push_back(xbase::ALLTRIM(w.fieldGet(field).asString()));
    w.close();
    return out;
  }
  // The dialog with `path` in its field, Start pressed.
  // True when the dialog ended by itself (an import ran or its table could not be had).
  bool import(const std::string& path, std::optional<BoxMatch> box = std::nullopt) {
    bool ended = false;
    // The handler is registered before the dialog is shown, since it acts from inside the run: it
    // fills in the path, presses Start and notes whether the dialog closed itself.
    driver.expectDialog(xbase::Symbol("CREATEDIGLISTE"), [&](gui::DialogWindow& d) {
      auto& dialog = static_cast<CREATEDIGLISTE&>(d);
      dialog.control("FILENAMESLE")->setCaption(path);
      dialog.buttonClick(*dialog.control("STARTPB"));
      // A dialog that closed itself may already be gone, so alive() is asked before ended().
      ended = !dialog.alive() || dialog.ended();
      // After a refusal the dialog stays open for another try; it is ended by hand so that the run
      // can return.
      if (!ended) dialog.endDialog(0);
    });
    // The message box appears while Start is being handled, so it too must be announced before the
    // run begins.
    if (box) driver.expectMessageBox(*box);
    auto d = gui::create<CREATEDIGLISTE>(nullptr);
    driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
    return ended;
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(DigListImportTest, AnImportReplacesTheRowsAndAWrongFileLeavesThemAlone) {
  folder.write("good.csv",
               "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
               "1;1234;DL1ABC;Hans;Meier;A01;\r\n2;5678;DK2XY;Eva;Schulz;B36;SK\r\n");
  folder.write("comma.csv",
               "\"LFDNR\",\"DIG_NR\",\"CALL\",\"VORNAME\",\"NAME\",\"DOK\",\"SIL\"\r\n");

  // The comma header is refused with a message and the dialog stays open, hence false; OLD1 must
  // survive.
  EXPECT_FALSE(import(folder / "comma.csv", BoxMatch{"", "Wrong Input File Format"}));
  EXPECT_EQ(calls(), std::vector<std::string>{"OLD1"});

  // A path naming no file does nothing at all.
  EXPECT_FALSE(import(folder / "absent.csv"));
  // A path of blanks counts as naming no file, so no message box is announced for it.
  EXPECT_FALSE(import("   "));

  // Blanks around the path are cut off before the file is opened.
  EXPECT_TRUE(import("  " + (folder / "good.csv") + "  "));
  EXPECT_EQ(calls(), (std::vector<std::string>{"DL1ABC", "DK2XY"}));
  // A second import of the same file must give two rows again, not four: the rows are replaced,
  // not appended.
  EXPECT_TRUE(import(folder / "good.csv"));
  EXPECT_EQ(calls(), (std::vector<std::string>{"DL1ABC", "DK2XY"}));
}

TEST_F(DigListImportTest, ATableHeldElsewhereIsSaidAndKept) {
  folder.write("good.csv", "1,x,777,DL9ZZ,N,Otto,M,C12,a,b,c,SK\r\n");
  table::WorkArea holder;
  // Holds the table open for the whole import, so the dialog cannot get it.
  holder.use(folder / "dig_list.dbf", "HOLD", {false, false});
  // True although nothing was imported: the dialog also ends by itself when its table cannot be
  // had.
  EXPECT_TRUE(import(folder / "good.csv", BoxMatch{"", "Cannot open DIG_LIST.DBF"}));
  // Released first, because calls() has to open the same table.
  holder.close();
  EXPECT_EQ(calls(), std::vector<std::string>{"OLD1"});
}

TEST_F(DigListImportTest, LinesWithTooFewFieldsAreCountedInAMessage) {
  folder.write("short.csv",
               "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
               "1;12;DL1AA\r\n2;13;DL2BB;Jo;X;D01;\r\n");
  // The line "1;12;DL1AA" has three fields where the header names seven; it is passed over and
  // counted, and the import goes on with DL2BB.
  EXPECT_TRUE(import(folder / "short.csv", BoxMatch{"", "1 lines with too few fields"}));
  EXPECT_EQ(calls(), std::vector<std::string>{"DL2BB"});
}

// A file that yields no member, cut after its header or with every line short of fields (data
// written with commas under a semicolon header), is refused and the old list kept.
TEST_F(DigListImportTest, AFileWithoutAMemberLeavesTheListAlone) {
  const std::string header = "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"";
  struct Case {
    const char* what;
    std::string text;
    const char* said;
  };
  // In the last case the header sets the semicolon as separator, so each comma line is one single
  // field and both count as short. The row ";;;;;;" is empty rather than short, so its message
  // gives no count.
  const Case cases[] = {
      {"header only", header + "\r\n", "The file holds no member; DIG_LIST.DBF was left"},
      {"header and empty rows", header + "\r\n\r\n;;;;;;\r\n", "The file holds no member;"},
      {"every line short", header + "\r\n1,12,DL1AA,Jo,X,D01,\r\n2,13,DL2BB,Ed,Y,D02,\r\n",
       "The file holds no member (2 lines with too few fields)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("empty.csv", c.text);
    // False, since the dialog stays open after this refusal and another file can be chosen.
    EXPECT_FALSE(import(folder / "empty.csv", BoxMatch{"", c.said}));
    EXPECT_EQ(calls(), std::vector<std::string>{"OLD1"});
  }
  // Each round announced a dialog and a message box; this checks that none of them failed to
  // appear.
  EXPECT_TRUE(driver.expectationsMet());
}

// A list written with blanks around its separators and its callsigns in small letters: the
// callbook look-up finds the member after the import.
TEST_F(DigListImportTest, MembersOfAListWithBlanksAndSmallLettersAreFound) {
  folder.write("spaced.csv",
               "\"LFDNR\"; \"DIG_NR\"; \"CALL\"; \"VORNAME\"; \"NAME\"; \"DOK\"; \"SIL\"\n"
               "1; 0815; dl1abc; Hans; Meier; A01; \n");
  ASSERT_TRUE(import(folder / "spaced.csv"));
  // The look-up goes through the side indexes, so they must be built after the import and before
  // findDigMember. The folder is passed with a closing slash.
  data::buildSideIndexes({.programFolder = folder.str() + "/"});
  const std::optional<data::DigMember> member = data::findDigMember("DL1ABC");
  ASSERT_TRUE(member);
  // The number is text, so its leading zero stays.
  EXPECT_EQ(member->number, "0815");
  EXPECT_EQ(member->firstName, "Hans");
  EXPECT_EQ(member->dok, "A01");
}

// Files as spreadsheets and other programs save them: a byte-order mark before the first line,
// lines ended by LF alone, names in UTF-8 or in Windows-1252.
TEST_F(DigListImportTest, FilesAsOtherProgramsSaveThemAreReadWhole) {
  const std::string header = "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"";
  struct Case {
    const char* what;
    std::string text;
  };
  // The letter ü is the two bytes C3 BC in UTF-8 and the single byte FC in Windows-1252; both must
  // give the same name. In the last case the literal is split after the mark, because the digit 1
  // that follows would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"mark, CR LF", "\xEF\xBB\xBF" + header + "\r\n1;4711;DL1ZZX;J\xC3\xBCrgen;X;A01;\r\n"},
      {"mark, LF", "\xEF\xBB\xBF" + header + "\n1;4711;DL1ZZX;J\xC3\xBCrgen;X;A01;\n"},
      {"Windows-1252", header + "\r\n1;4711;DL1ZZX;J\xFCrgen;X;A01;\r\n"},
      {"mark, comma form",
       "\xEF\xBB\xBF"
       "1,x,4711,DL1ZZX,N,J\xC3\xBCrgen,M,A01,a,b,c,\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("list.csv", c.text);
    ASSERT_TRUE(import(folder / "list.csv"));
    EXPECT_EQ(calls(), std::vector<std::string>{"DL1ZZX"});
    // A mark left in front of the first line would spoil the recognition of the header or the
    // first field, so number and name are compared too.
    EXPECT_EQ(calls("DIGNR"), std::vector<std::string>{"4711"});
    EXPECT_EQ(calls("VORNAME"), std::vector<std::string>{"Jürgen"});
  }
}

// The table holds Windows-1252: a name it cannot hold is written with "?" and said, and no member
// is lost for it.
TEST_F(DigListImportTest, CharactersTheTableCannotHoldAreSaid) {
  folder.write("names.csv",
               "1,x,4711,SP9ZZX,N,\xC5\x81ukasz,M,A01,a,b,c,\r\n"
               "2,x,4712,DL1ZZX,N,J\xC3\xBCrgen,M,A02,a,b,c,\r\n"
               "3,x,4713,UA3ZZV,N,\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD,M,A03,a,b,c,\r\n");
  // The message counts members, not characters: one letter of the first name and four of the third
  // cannot be stored, which makes 2 members. The ü of the second exists in Windows-1252 and does
  // not count.
  EXPECT_TRUE(import(folder / "names.csv",
                     BoxMatch{"",
                              "3 members imported; 2 members hold characters the list cannot "
                              "store (written as \"?\")."}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"SP9ZZX", "DL1ZZX", "UA3ZZV"}));
  EXPECT_EQ(calls("VORNAME"), (std::vector<std::string>{"?ukasz", "Jürgen", "????"}));

  // Together with lines passed over, both are said in one message.
  folder.write("both.csv", "1,x,4711,SP9ZZX,N,\xC5\x81ukasz,M,A01,a,b,c,\r\n1,x,4712\r\n");
  // The second line has three of twelve fields and is passed over, so one member is imported, and
  // that same member is the one with the Ł.
  EXPECT_TRUE(import(folder / "both.csv",
                     BoxMatch{"",
                              "1 members imported; 1 lines with too few fields were passed "
                              "over; 1 members hold characters"}));
}

}  // namespace
}  // namespace lists
