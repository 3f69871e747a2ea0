// The country table editor opened from the shell's menu on a small country table: the search,
// New and Delete with their questions, the page commands, and the rebuild of the table at close.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "browse/colour_classes.h"
#include "browse/search_box.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_servers.h"
#include "data/reference_layouts.h"
#include "platform/grid/grid.h"
#include "platform/gui/edit.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"
#include "reference/country_rebuild.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "reference/tests/key_value_table.h"
#include "shell/winshell.h"

namespace reference {
namespace {

using xbase::Symbol;
using xbase::Value;

struct Country {
  const char* ref;
  const char* wpr;
  const char* land;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CountryEditorTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
  }
  void makeCountries(std::initializer_list<Country> rows) {
    const std::string path = folder / "lan.dbf";
    std::filesystem::remove(path);
    std::filesystem::remove(folder / "LAN.CDX");
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::laDefinition())));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const auto& [ref, wpr, land] : rows) {
      ASSERT_TRUE(area.append());
      area.fieldPut("REF_LA", Value(ref));
      area.fieldPut("WPR", Value(wpr));
      area.fieldPut("LAND", Value(land));
    }
    ASSERT_EQ(table::createOrders(area, folder / "LAN.CDX", data::orderSpecs(data::lanLayout())),
              table::CreateResult::kOk);
  }
  RefEditor& openFromMenu() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PREFIX_UPDATE")));
    auto* w = dynamic_cast<RefEditor*>(shell->GETCHILD(Symbol("PREFIXUPDATE")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  static std::string current(RefEditor& w) {
    return xbase::TRIM(w.server()->fieldGet(Value("REF_LA")).asString()) + "/" +
           xbase::TRIM(w.server()->fieldGet(Value("WPR")).asString());
  }
  // REF_LA/WPR of every record of lan.dbf in record order.
  std::vector<std::string> fileOrder() {
    table::WorkArea area;
    area.use(folder / "lan.dbf", "", table::OpenOptions{true, true});
    std::vector<std::string> rows;
    for (area.goTop(); !area.eof(); area.skip())
      rows.push_back(xbase::TRIM(area.fieldGet("REF_LA").asString()) + "/" +
                     area.fieldGet("WPR").asString());
    return rows;
  }
  void expectQuestion(int text, int answer) {
    driver.expectMessageBox(gui::test::BoxMatch{lang::text(2241), lang::text(text)}, answer);
  }
};

TEST_F(CountryEditorTest, TheSearchFindsTheFirstReferenceBeginningWithTheTypedText) {
  makeCountries({{"OE", "", "Austria"}, {"DL", "", "Germany"}, {"DM", "", "GDR"}});
  RefEditor& w = openFromMenu();
  EXPECT_EQ(w.caption(), lang::text(1275));
  EXPECT_EQ(w.tabControl()->selectedIndex(), 0);
  w.DATENSATZSUCHE();
  driver.typeKeys("dl");
  EXPECT_EQ(w.searchBox()->currentText(), "DL");
  EXPECT_EQ(current(w), "DL/");
  EXPECT_EQ(statusMessage(), ".");
  driver.typeKeys("x");
  EXPECT_EQ(current(w), "DL/");
  EXPECT_EQ(statusMessage(), lang::text(1895));
  ASSERT_TRUE(driver.close(w));
}

TEST_F(CountryEditorTest, NewAndDeleteAskFirstAndTheDeletionIsPackedAtClose) {
  makeCountries({{"DL", "", "Germany"}, {"OE", "", "Austria"}});
  RefEditor& w = openFromMenu();
  expectQuestion(1898, gui::IDNO);
  w.PUSH_NEW();
  EXPECT_EQ(w.server()->lastRec(), 2u);
  EXPECT_EQ(w.tabControl()->selectedIndex(), 0);

  expectQuestion(1898, gui::IDYES);
  w.PUSH_NEW();
  EXPECT_EQ(w.server()->lastRec(), 3u);
  EXPECT_EQ(w.tabControl()->selectedIndex(), 1);
  EXPECT_TRUE(w.formPage()->control("REF_LA")->hasFocus());
  EXPECT_EQ(current(w), "/");

  ASSERT_TRUE(w.server()->seek(Value("OE"), false));
  expectQuestion(1897, gui::IDNO);
  w.PUSH_DELETE();
  EXPECT_FALSE(w.packNeeded());
  expectQuestion(1897, gui::IDYES);
  w.PUSH_DELETE();
  EXPECT_TRUE(w.packNeeded());
  EXPECT_FALSE(w.server()->seek(Value("OE"), false));  // hidden at once
  EXPECT_TRUE(table::deletedVisible());
  ASSERT_TRUE(driver.close(w));
  EXPECT_TRUE(driver.expectationsMet());
  // Packed, then sorted: the blank new record first.
  EXPECT_EQ(fileOrder(), (std::vector<std::string>{"/    ", "DL/    "}));
}

// After a delete the grid shows the next record in the deleted one's place (the last one at the
// end); the form and the next edit act on that record, not on the hidden one.
TEST_F(CountryEditorTest, AfterADeleteTheFormAndTheNextEditActOnTheRecordTheGridShows) {
  const struct {
    const char* deleted;
    const char* shown;  // "" : none left
  } cases[] = {{"F", "OE"}, {"DL", "F"}, {"OE", "F"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    makeCountries({{"DL", "", "Germany"}, {"F", "", "France"}, {"OE", "", "Austria"}});
    RefEditor& w = openFromMenu();
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    ASSERT_TRUE(w.server()->seek(Value(c.deleted), false));
    g.goToRecord(w.server()->recNo());
    expectQuestion(1897, gui::IDYES);
    w.PUSH_DELETE();
    EXPECT_EQ(current(w), std::string(c.shown) + "/");
    EXPECT_EQ(g.currentRecord(), grid::RowId(w.server()->recNo()));
    ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
    auto* land = dynamic_cast<gui::Edit*>(w.formPage()->control("LAND"));
    ASSERT_NE(land, nullptr);
    land->setFocus();
    land->setSelection({0, 38});
    driver.typeKeys("Edited after the delete");
    ASSERT_TRUE(driver.close(w));
    data::LA la;
    ASSERT_TRUE(la.seek(Value(c.shown), false));
    EXPECT_EQ(xbase::TRIM(la.fieldGet(Value("LAND")).asString()), "Edited after the delete");
    EXPECT_FALSE(la.seek(Value(c.deleted), false));
  }
  // The last record deleted leaves nothing to show and nothing to edit.
  makeCountries({{"DL", "", "Germany"}});
  RefEditor& w = openFromMenu();
  expectQuestion(1897, gui::IDYES);
  w.PUSH_DELETE();
  EXPECT_TRUE(w.server()->eof());
  ASSERT_TRUE(driver.close(w));
  EXPECT_TRUE(fileOrder().empty());
}

TEST_F(CountryEditorTest, AReferenceTypedIntoTheNewRecordIsStored) {
  makeCountries({{"DL", "", "Germany"}});
  RefEditor& w = openFromMenu();
  expectQuestion(1898, gui::IDYES);
  w.PUSH_NEW();
  driver.typeKeys("zz9");
  driver.pressKey(gui::VK_TAB);
  EXPECT_TRUE(w.formPage()->control("WAE")->hasFocus());
  ASSERT_TRUE(driver.close(w));
  EXPECT_EQ(fileOrder(), (std::vector<std::string>{"DL/    ", "ZZ9/    "}));
}

TEST_F(CountryEditorTest, PageCommandsSwitchBetweenTheTwoPages) {
  makeCountries({{"DL", "", "Germany"}});
  RefEditor& w = openFromMenu();
  ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
  EXPECT_EQ(w.tabControl()->selectedIndex(), 1);
  w.menuCommand(gui::MenuCommandEvent{.name = Symbol("TAB3")});  // there is no third page
  EXPECT_EQ(w.tabControl()->selectedIndex(), 1);
  ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB1")));
  EXPECT_EQ(w.tabControl()->selectedIndex(), 0);
  ASSERT_TRUE(driver.close(w));
}

// F11, F12, the toolbar's arrows and Alt+N move the table while the form's edit or the grid's
// cell still holds the typed text.
TEST_F(CountryEditorTest, TheRecordNavigationWritesWhatWasTypedIntoItsRecord) {
  const struct {
    const char* command;
    const char* from;  // the record typed on
    const char* to;    // where the command goes
  } moves[] = {{"SKIPNEXT", "DL", "OE"}, {"GOBOTTOM", "DL", "OE"}, {"SKIPPREVIOUS", "OE", "DL"},
               {"GOTOP", "OE", "DL"},    {"GOTOP", "DL", "DL"},    {"PUSH_NEW", "DL", ""}};
  for (const bool onForm : {true, false})
    for (const auto& m : moves) {
      SCOPED_TRACE(std::string(m.command) + " from " + m.from +
                   (onForm ? " on the form" : " in the grid"));
      makeCountries({{"DL", "", "Germany"}, {"OE", "", "Austria"}});
      RefEditor& w = openFromMenu();
      ASSERT_TRUE(w.server()->seek(Value(m.from), false));
      const std::string typed = "Typed for " + std::string(m.from);
      if (onForm) {
        ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
        auto* land = dynamic_cast<gui::Edit*>(w.formPage()->control("LAND"));
        ASSERT_NE(land, nullptr);
        land->setFocus();
        land->setSelection({0, 38});
        driver.typeKeys(typed);
      } else {
        framework::BRWBBROWSER& g = *w.gridPage()->browser();
        g.setFocus();
        g.goToRecord(w.server()->recNo());
        ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("LAND")))));
        ASSERT_TRUE(g.beginEdit());
        g.editor()->setSelection(0, g.editor()->length());
        driver.typeKeys(typed);
      }
      if (m.command == std::string("PUSH_NEW")) expectQuestion(1898, gui::IDYES);
      ASSERT_TRUE(driver.chooseMenuItem(w, Symbol(m.command)));
      EXPECT_EQ(current(w), std::string(m.to) + "/");
      ASSERT_TRUE(driver.close(w));
      data::LA la;
      ASSERT_TRUE(la.seek(Value(m.from), false));
      EXPECT_EQ(xbase::TRIM(la.fieldGet(Value("LAND")).asString()), typed);
    }
}

TEST_F(CountryEditorTest, TheFormStoresUpperCaseAndDigitsOnly) {
  makeCountries({{"DL", "", "Germany"}});
  RefEditor& w = openFromMenu();
  ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
  auto* wpr = dynamic_cast<gui::Edit*>(w.formPage()->control("WPR"));
  auto* firstWae = dynamic_cast<gui::Edit*>(w.formPage()->control("FIRST_WAE"));
  ASSERT_TRUE(wpr && firstWae);
  wpr->setFocus();
  driver.typeKeys("k");
  firstWae->setFocus();
  firstWae->setSelection({0, 9});
  driver.typeKeys("x7");
  w.formPage()->commit();
  EXPECT_EQ(w.server()->fieldGet(Value("WPR")).asString(), "K   ");
  EXPECT_EQ(w.server()->fieldGet(Value("FIRST_WAE")).asNumber(), 7);
  ASSERT_TRUE(driver.close(w));
}

TEST_F(CountryEditorTest, ClosingRebuildsTheTableInReferenceAndCodeOrder) {
  makeCountries({{"OE", "", "Austria"},
                 {"DL", "", "Germany"},
                 {"DL", "K", "Heligoland"},
                 {"DA", "", "Germany"}});
  RefEditor& w = openFromMenu();
  ASSERT_TRUE(driver.close(w));  // no change
  EXPECT_EQ(fileOrder(), (std::vector<std::string>{"DA/    ", "DL/K   ", "DL/    ", "OE/    "}));
  for (const char* left : {"__la.dbf", "_la_.dbf", "_la_w.dbf", "__la.cdx"})
    EXPECT_FALSE(std::filesystem::exists(folder / left)) << left;
  // The index is the one a fresh build gives, and it finds the coded record first.
  const std::string rebuilt = readFile(folder / "LAN.CDX");
  {
    table::WorkArea area;
    area.use(folder / "lan.dbf", "", table::OpenOptions{false, false});
    std::filesystem::remove(folder / "LAN.CDX");
    ASSERT_EQ(table::createOrders(area, folder / "LAN.CDX", data::orderSpecs(data::lanLayout())),
              table::CreateResult::kOk);
  }
  EXPECT_EQ(readFile(folder / "LAN.CDX"), rebuilt);
  data::LA la;
  ASSERT_TRUE(la.seek(Value("DL"), false));
  EXPECT_EQ(la.fieldGet(Value("LAND")).asString().substr(0, 10), "Heligoland");
}

TEST_F(CountryEditorTest, ATableHeldElsewhereIsLeftAsItWas) {
  makeCountries({{"OE", "", "Austria"}, {"DL", "", "Germany"}});
  const std::string before = readFile(folder / "lan.dbf");
  {
    table::WorkArea other;
    other.use(folder / "lan.dbf", "", table::OpenOptions{true, true});
    EXPECT_EQ(rebuildCountryTable(folder.str()), RebuildResult::kBusy);
  }
  EXPECT_EQ(readFile(folder / "lan.dbf"), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "__la.dbf"));
  EXPECT_EQ(rebuildCountryTable(folder.str()), RebuildResult::kDone);
  EXPECT_EQ(fileOrder(), (std::vector<std::string>{"DL/    ", "OE/    "}));
}

TEST_F(CountryEditorTest, AFailedRebuildLeavesTheTableAndItsIndexAsTheyWereAndSaysSo) {
  makeCountries({{"OE", "", "Austria"}, {"DL", "", "Germany"}});
  const std::string table = readFile(folder / "lan.dbf");
  const std::string index = readFile(folder / "LAN.CDX");
  // The sorted copy cannot be written where a folder stands in its way.
  std::filesystem::create_directory(folder / "_la_.dbf");
  std::filesystem::create_directory(std::filesystem::path(folder / "_la_.dbf") / "in-the-way");
  RefEditor& w = openFromMenu();
  driver.expectMessageBox(gui::test::BoxMatch{"VELMAR", {}}, gui::IDOK);
  ASSERT_TRUE(driver.close(w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(readFile(folder / "lan.dbf"), table);
  EXPECT_EQ(readFile(folder / "LAN.CDX"), index);
  for (const char* left : {"__la.dbf", "_la_w.dbf", "__la.cdx"})
    EXPECT_FALSE(std::filesystem::exists(folder / left)) << left;
}

// The callsign analysis (prefix pointer, then the country record valid on the QSO's date) gives
// the same countries before and after the rebuild that closing the editor runs.
TEST_F(CountryEditorTest, TheCallsignAnalysisAnswersAlikeAfterTheRebuild) {
  makeCountries({{"OE", "", "Austria"},
                 {"DL", "K", "West Germany"},
                 {"DL", "", "Germany"},
                 {"DA", "", "Germany old"}});
  {
    table::WorkArea area;
    area.use(folder / "lan.dbf", "", table::OpenOptions{false, false});
    area.goTo(2);  // the coded record holds until the day before reunification
    area.fieldPut("BIS_DATUM", Value(xbase::Date::fromYmd(1990, 10, 2)));
  }
  auto makeTable = [&](const data::ReferenceLayout& layout, const char* file,
                       std::initializer_list<std::pair<const char*, const char*>> rows,
                       const char* keyField, const char* valueField) {
    testing::writeKeyValueTable(folder, layout, file, rows, keyField, valueField);
  };
  makeTable(data::lazLayout(), "laz.dbf", {{"DL", "DL"}, {"OE", "OE"}, {"Y2", "DL"}}, "PREFIX",
            "REF_LA");
  makeTable(data::synonymLayout(), "synonym.dbf", {{"DC", "DL"}}, "SYNONYME", "ERSATZ");

  struct Query {
    const char* call;
    xbase::Date date;
  };
  const Query queries[] = {{"DL1ABC", xbase::Date::fromYmd(1985, 5, 1)},
                           {"DL1ABC", xbase::Date::fromYmd(2005, 5, 1)},
                           {"DC2XY", xbase::Date::fromYmd(1985, 5, 1)},
                           {"OE3AA", xbase::Date::fromYmd(2005, 5, 1)},
                           {"F5AA", xbase::Date::fromYmd(2005, 5, 1)}};
  auto analyse = [&] {
    std::vector<std::string> countries;
    data::SYNONYM synonym;
    data::LAZ laz;
    data::LA la;
    for (const Query& q : queries) {
      std::string country = "-";
      if (radio::SRCH_DXC(q.call, synonym, laz) != 0 &&
          la.seek(laz.fieldGet(Value("REF_LA")), false) && radio::COUNTRY_ON_DATE(la, q.date))
        country = xbase::TRIM(la.fieldGet(Value("LAND")).asString());
      countries.push_back(country);
    }
    return countries;
  };
  const std::vector<std::string> before = analyse();
  EXPECT_EQ(before,
            (std::vector<std::string>{"West Germany", "Germany", "West Germany", "Austria", "-"}));
  RefEditor& w = openFromMenu();
  ASSERT_TRUE(driver.close(w));
  EXPECT_EQ(fileOrder(), (std::vector<std::string>{"DA/    ", "DL/K   ", "DL/    ", "OE/    "}));
  EXPECT_EQ(analyse(), before);
}

}  // namespace
}  // namespace reference
