// CREATEBBROWSERINI and GETBROWSERCOLOR on layout files and templates in a scratch folder.
#include "framework/grid/column_layout.h"

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "framework/grid/tests/layout_fixture.h"
#include "framework/inifile.h"
#include "platform/xbase/functions.h"

namespace framework {
namespace {

using testing::LayoutTest;
using xbase::Rgb;
using xbase::Symbol;
using xbase::Value;

// The colours name FreezeColorVG alone, so a test on this text sees both a colour read from the
// section and the built-in values that stand in for the missing keys.
const char* const kTemplate =
    "[BrowserDOK]\r\n"
    "Spalten=3\r\n"
    "Spalte1=Dok,DOK,60\r\n"
    "Spalte2=Name,NAME,120\r\n"
    "Spalte3=Bez,{|s| s:dok + '-' + s:name},80\r\n"
    "Freeze=1\r\n"
    "FreezeColorVG={ 10; 20; 30 }\r\n";

// The fixture puts only keep.txt into VelCfg, so test.bro does not exist before the call. The
// result is compared byte for byte, line ends included, because read() opens the file in binary
// mode.
TEST_F(LayoutTest, AMissingLayoutFileStartsAsACopyOfTheTemplate) {
  writeTemplate(kTemplate);
  ColumnList list = CREATEBBROWSERINI(kLayout, "BrowserDOK");
  EXPECT_EQ(read("VelCfg/test.bro"), kTemplate);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].caption, "Dok");
  EXPECT_EQ(list[0].field, Value(Symbol("DOK")));
  EXPECT_EQ(list[1].width, 120);
  ASSERT_TRUE(list[2].field.isCodeBlock());
  // Every entry carries the section's twelve colours.
  for (const ColumnEntry& e : list) {
    ASSERT_EQ(e.colors.size(), 12u);
    EXPECT_EQ(e.colors[kFreezeText], (Rgb{10, 20, 30}));
    // The section has no NormalColorBG, so white comes from the built-in set.
    EXPECT_EQ(e.colors[kNormalBack], (Rgb{255, 255, 255}));
  }
  // Freeze=1 ends up as a number in the global that belongs to the section; the returned list does
  // not carry it.
  EXPECT_EQ(GETGLOBAL(Symbol("DEF_DOKEDIT_SPLIT")), Value(1));
}

// The layout holds twelve entries U1 to U12 on fields G1 to G12, the template fourteen, T1 to T14
// on F1 to F14. Entries 1 to 12 must stay the user's, 13 and 14 must come from the template, and
// the stored count must go from 12 to 14, or the two added entries would never be read.
TEST_F(LayoutTest, MissingKeysComeFromTheTemplateAndTheCountAlwaysFollowsIt) {
  std::string templ = "[BrowserLogfile]\nSpalten=14\nFreeze=2\n";
  std::string layout = "[BrowserLogfile]\nSpalten=12\n";
  for (int i = 1; i <= 14; ++i) {
    templ += "Spalte" + std::to_string(i) + "=T" + std::to_string(i) + ",F" + std::to_string(i) +
             ",10\n";
    if (i <= 12)
      layout += "Spalte" + std::to_string(i) + "=U" + std::to_string(i) + ",G" + std::to_string(i) +
                ",20\n";
  }
  writeTemplate(templ + "[Other]\nx=1\n");
  writeLayout(layout + "Freeze=\n[Mine]\nkept=yes\n");
  ColumnList list = CREATEBBROWSERINI(kLayout, "BrowserLogfile");
  ASSERT_EQ(list.size(), 14u);
  EXPECT_EQ(list[0].caption, "U1");
  EXPECT_EQ(list[11].field, Value(Symbol("G12")));
  EXPECT_EQ(list[12].caption, "T13");
  EXPECT_EQ(list[13].width, 10);
  INIFILE file(kLayout);
  EXPECT_EQ(file.getString("BrowserLogfile", "Spalten"), "14");
  // An empty value counts as missing; other sections are left alone.
  EXPECT_EQ(file.getString("BrowserLogfile", "Freeze"), "2");
  EXPECT_EQ(GETGLOBAL(Symbol("DEF_LOGEDIT_SPLIT")), Value(2));
  EXPECT_EQ(file.getString("Mine", "kept"), "yes");
  // Only the requested section is filled up; the template's other sections are not copied into the
  // layout file.
  EXPECT_EQ(file.getString("Other", "x"), "");
}

// A width that is missing, unreadable or below 1 becomes 1, and one beyond 32767 becomes 32767, so
// 99999999999 neither wraps nor fails. Blanks around the three parts are dropped.
TEST_F(LayoutTest, ColumnEntriesReadTheirWidthAndFieldTokens) {
  struct Case {
    const char* entry;
    int width;
  };
  for (Case c : {Case{"A, NR, 0", 1}, Case{"A,NR,-4", 1}, Case{"A,NR,", 1}, Case{"A,NR,abc", 1},
                 Case{"A,NR,2", 2}, Case{" A , NR , 75 ", 75}, Case{"A,NR", 1},
                 Case{"A,NR,32767", 32767}, Case{"A,NR,99999999999", 32767}}) {
    ColumnEntry e = parseColumnEntry(c.entry);
    EXPECT_EQ(e.width, c.width) << c.entry;
    EXPECT_EQ(e.caption, "A") << c.entry;
    EXPECT_EQ(e.field, Value(Symbol("NR"))) << c.entry;
  }
  // ";" stands for "," inside a block only; anything else is a field name as written.
  ColumnEntry block = parseColumnEntry("Sum,{|s| IIF(s == 1; 'one'; 'other')},50");
  ASSERT_TRUE(block.field.isCodeBlock());
  // With ";" read as "," the block calls IIF with three arguments, and for s = 1 it gives the
  // second of them.
  EXPECT_EQ((*block.field.asCodeBlock())(Value(1)), Value("one"));
  EXPECT_EQ(parseColumnEntry("X,A;B,5").field, Value(Symbol("A;B")));
}

TEST_F(LayoutTest, ABlockOutsideTheRestrictedSetNeverRuns) {
  // Static, so the registered lambda can count without a capture and the counter outlives the test
  // body.
  static int calls = 0;
  xbase::registerFunction(xbase::FunctionDef{Symbol("GRID_TEST_ACTS"),
                                             0,
                                             0,
                                             [](std::span<const Value>) {
                                               ++calls;
                                               return Value(1);
                                             },
                                             {}});
  ColumnEntry e = parseColumnEntry("X,{|s| GRID_TEST_ACTS()},10");
  // The refused block leaves the field NIL while the entry itself is still returned; the block
  // with the syntax error on the next line ends the same way.
  EXPECT_TRUE(e.field.isNil());
  EXPECT_TRUE(parseColumnEntry("X,{|s| s +},10").field.isNil());
  EXPECT_EQ(calls, 0);
}

// The template carries the key Velmar332 and the layout does not, so the whole section is
// replaced. Even Spalte2, the same column in both, loses its width of 99 for the template's 60.
// The rebuild brings the marker along, which is why the width written afterwards survives the
// second call.
TEST_F(LayoutTest, TheRigSectionIsRebuiltOnceWhenItLacksTheMarker) {
  writeTemplate("[BrowserRIG]\nVelmar332=1\nSpalten=2\nSpalte1=Rig,RIG,50\nSpalte2=Call,CALL,60\n");
  writeLayout("[BrowserRIG]\nSpalten=2\nSpalte1=Old,OLD,5\nSpalte2=Call,CALL,99\n");
  ColumnList list = CREATEBBROWSERINI(kLayout, "BrowserRIG");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].caption, "Rig");
  EXPECT_EQ(list[1].width, 60);
  // With the marker in place the user's entries stay.
  INIFILE(kLayout).writeString("BrowserRIG", "Spalte2", "Call,CALL,99");
  EXPECT_EQ(CREATEBBROWSERINI(kLayout, "BrowserRIG")[1].width, 99);
}

TEST_F(LayoutTest, FrozenCountsReachOnlyTheGlobalsOfTheirSections) {
  writeTemplate(
      "[BrowserWAE]\nSpalten=1\nSpalte1=A,WAE,10\n"
      "[BrowserQslImage]\nSpalten=1\nSpalte1=A,CALL,10\nFreeze=3\n"
      "[BrowserPktPWC]\nSpalten=1\nSpalte1=A,CALL,10\nFreeze=x\n");
  // The old value 7 shows that a section without a Freeze key writes 0 into its global instead of
  // leaving it as it was.
  ADDGLOBAL(Symbol("DEF_WAEAWARD_SPLIT"), Value(7));
  CREATEBBROWSERINI(kLayout, "BrowserWAE");
  EXPECT_EQ(GETGLOBAL(Symbol("DEF_WAEAWARD_SPLIT")), Value(0));
  // The section name is matched without regard to case, and the unreadable Freeze=x counts as 0.
  CREATEBBROWSERINI(kLayout, "browserpktpwc");
  EXPECT_EQ(GETGLOBAL(Symbol("DEF_PKTPWC_SPLIT")), Value(0));
  AXITGLOBAL();
  CREATEBBROWSERINI(kLayout, "BrowserQslImage");
  // This section has a frozen count but no global for it, which frozenColumnGlobal reports with an
  // empty symbol.
  EXPECT_EQ(frozenColumnGlobal("BrowserQslImage"), Symbol());
  EXPECT_EQ(frozenColumnGlobal("BROWSERDIG"), Symbol("DEF_DIGEDIT_SPLIT"));
}

// Neither file knows the section. CREATEBBROWSER requires a list that is not empty, so a caller
// has to test for this result first.
TEST_F(LayoutTest, AMissingTemplateSectionGivesAnEmptyList) {
  writeTemplate("[BrowserDOK]\nSpalten=1\nSpalte1=A,DOK,10\n");
  EXPECT_TRUE(CREATEBBROWSERINI(kLayout, "BrowserNone").empty());
}

TEST_F(LayoutTest, ColoursFallBackAlongTheirChain) {
  struct Case {
    std::string section;
    GridColor color;
    Rgb expected;
  };
  writeLayout(
      "[A]\nCursorColorBG={200;200;255}\nCursorColorVG={ 10; 20; 30 }\n"
      "SelCellColorVG={  1;  2;  3 }\nFreezeColorBG={9,8,7}\n"
      "[B]\nCursorColorBG={ 300; 0; 0 }\nFreezeColorVG={ 1+1; 2; 3 }\nNormalColorVG={1;2}\n");
  INIFILE file(kLayout);
  GridColors a = GETBROWSERCOLOR(file, "A");
  GridColors b = GETBROWSERCOLOR(file, "B");
  // Section A has no key for the selected cell's background, so the cursor's background is taken.
  EXPECT_EQ(a[kSelCellBack], (Rgb{200, 200, 255}));
  EXPECT_EQ(a[kSelCellText], (Rgb{1, 2, 3}));
  // The received-QSL background falls back to the frozen one, here written with commas instead of
  // semicolons.
  EXPECT_EQ(a[kGotQslBack], (Rgb{9, 8, 7}));
  EXPECT_EQ(a[kNoQslText], (Rgb{1, 1, 1}));
  // A value that is not three whole numbers is as good as missing: nothing is evaluated; a
  // number above 255 is taken as 255.
  EXPECT_EQ(b[kCursorBack], (Rgb{255, 0, 0}));
  // The fallback passes on the limited value: 300 has already become 255 in the cursor colour.
  EXPECT_EQ(b[kSelCellBack], (Rgb{255, 0, 0}));
  EXPECT_EQ(b[kFreezeText], (Rgb{1, 1, 1}));
  EXPECT_EQ(b[kNormalText], (Rgb{1, 1, 1}));
}

}  // namespace
}  // namespace framework
