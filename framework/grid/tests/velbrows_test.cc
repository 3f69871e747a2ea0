// The shipped template: every grid section the windows read, each entry a field or block the
// reader accepts, and every colour three integers.
#include <gtest/gtest.h>

#include <string>

#include "framework/grid/column_layout.h"
#include "framework/tokens.h"
#include "platform/ini/profile_snapshot.h"

namespace framework {
namespace {

// The list is kept by hand: a section missing here goes unchecked, so a window that reads a new
// section needs its name added.
const char* const kGridSections[] = {"BrowserLogfile",
                                     "BrowserDOK",
                                     "BrowserDXCC",
                                     "BrowserDXCC5",
                                     "BrowserDXCC9",
                                     "BrowserIOTADipl",
                                     "BrowserIOTA9Dipl",
                                     "BrowserWAZ",
                                     "BrowserWAZ5",
                                     "BrowserWAS",
                                     "BrowserWAS5",
                                     "BrowserWAE",
                                     "BrowserWAC",
                                     "BrowserWAC5",
                                     "BrowserDLD",
                                     "BrowserLastQso",
                                     "BrowserPrevQso",
                                     "BrowserVelQslMgr",
                                     "BrowserPostponeQso",
                                     "BrowserPREFIX",
                                     "BrowserSPREFIX",
                                     "BrowserZEIGER",
                                     "BrowserSYNONYM",
                                     "BrowserERSATZ",
                                     "BrowserIota",
                                     "BrowserDIGLISTE",
                                     "BrowserSearchEdit",
                                     "BrowserRIG",
                                     "BrowserRIG_TX",
                                     "BrowserRIG_ANT",
                                     "BrowserQslEingangStatus",
                                     "BrowserQslSelectAll",
                                     "BrowserPktPWC",
                                     "BrowserQsoNotiz",
                                     "BrowserMgdUpdate",
                                     "BrowserQslImage",
                                     "BrowserSpecialCallsign"};

// Goes through the sections with the same parseColumnEntry that the program uses, so an entry the
// reader would silently repair or refuse shows up here, named by section and number.
TEST(VelbrowsTemplate, HoldsAReadableSectionForEveryGrid) {
  // Read from the source tree, so the test needs no installed program folder.
  ini::Snapshot t = ini::Snapshot::read(std::string(VELMAR_SOURCE_DIR) + "/resources/velbrows.ini");
  for (const char* section : kGridSections) {
    // A missing count becomes 0 and fails the next check; a count that is not a number makes stoi
    // throw, which also fails the test.
    int count = std::stoi(t.value(section, "Spalten").value_or("0"));
    EXPECT_GT(count, 0) << section;
    for (int i = 1; i <= count; ++i) {
      // Entries are numbered from 1 without gaps. A missing one gives an empty text and fails the
      // count of three parts: caption, field and width. Inside a block, ";" has to stand for ",".
      std::string text = t.value(section, "Spalte" + std::to_string(i)).value_or("");
      EXPECT_EQ(tokenCount(text), 3) << section << " " << i;
      ColumnEntry e = parseColumnEntry(text);
      EXPECT_FALSE(e.caption.empty()) << section << " " << i;
      EXPECT_TRUE(e.field.isSymbol() || e.field.isCodeBlock()) << section << " " << i;
      // The reader turns a missing, zero or unreadable width into 1, so only a value above 1 shows
      // that the entry really states one.
      EXPECT_GT(*e.width, 1) << section << " " << i;
    }
    // Only the key's presence is checked, not its value.
    EXPECT_TRUE(t.value(section, "Freeze")) << section;
    for (std::string_view key : kColorKeys)
      EXPECT_TRUE(xbase::parseColorLiteral(t.value(section, key).value_or(""))) << section << key;
  }
  // A user's BrowserRIG section without this marker is rebuilt from the template, and the marker
  // reaches the layout file from here.
  EXPECT_FALSE(t.value("BrowserRIG", "Velmar332").value_or("").empty());
  // Log grids are the ones with the paper-QSL colours.
  EXPECT_GE(std::stoi(*t.value("BrowserLogfile", "Spalten")), 38);
}

}  // namespace
}  // namespace framework
