// Entries a country record's fields cannot take as typed, in the grid and on the form: a number
// too wide or no number, a date that is none. Each gives a clear message and the record keeps
// what it held; what the fields can take is stored as a ham means it.
#include <filesystem>
#include <string>

#include "browse/colour_classes.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "data/reference_layouts.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "shell/winshell.h"

namespace reference {
namespace {

using xbase::Date;
using xbase::Symbol;
using xbase::Value;

const Date kUntil = Date::fromYmd(1990, 10, 2);

// What a field of the record holds, as text: DTOS for dates, the number, or the text trimmed.
std::string stored(table::DbServer& s, const char* field) {
  const Value v = s.fieldGet(Value(field));
  if (v.isString()) return xbase::TRIM(v.asString());
  return v.isDate() ? xbase::DTOS(v.asDate()) : xbase::ALLTRIM(xbase::STR(v.asNumber(), 10, 0));
}

struct Entry {
  const char* field;
  const char* typed;
  const char* stored;  // what the field holds afterwards
  bool refused;
};

// The DL record holds LAND "Germany", ADIF_NBR 230, DEL_CTRY 0 and BIS_DATUM 02.10.1990 before
// each entry.
const Entry kGridEntries[] = {
    {"REF_LA", "DL1ZZX7", "DL", true},  // seven characters in a field of six
    {"REF_LA", "DA", "DA", false},
    {"LAND", "Bundesrepublik Deutschland, alte Länder", "Germany", true},  // 39 of 38
    {"LAND", "Bundesrepublik Deutschland, Westzonen", "Bundesrepublik Deutschland, Westzonen",
     false},
    {"ADIF_NBR", "123456", "230", true},            // six digits in a field of five
    {"ADIF_NBR", "23O", "230", true},               // a letter O for a zero
    {"ADIF_NBR", "281", "281", false},              //
    {"DEL_CTRY", "12", "0", true},                  // two digits in a field of one
    {"DEL_CTRY", "1", "1", false},                  //
    {"BIS_DATUM", "31.02.1990", "19901002", true},  // no such day
    {"BIS_DATUM", "29.02.1991", "19901002", true},  // not a leap year
    {"BIS_DATUM", "29.02.1992", "19920229", false},
    {"BIS_DATUM", "3.10.90", "19901003", false},
    {"BIS_DATUM", "  .  .    ", "        ", false},  // blank: the record has no end
};

class EntryCheckTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
    savedFormat_ = xbase::settings().dateFormat;
    xbase::settings().dateFormat = "DD.MM.YYYY";
    folder.write("velbrows.ini",
                 "[BrowserPREFIX]\nSpalten=5\nSpalte1=Prefix,REF_LA,54\nSpalte2=ADIF,ADIF_NBR,60\n"
                 "Spalte3=D,DEL_CTRY,20\nSpalte4=Bis,BIS_DATUM,80\nSpalte5=Land,LAND,200\n"
                 "Freeze=0\n");
  }
  void TearDown() override {
    xbase::settings().dateFormat = savedFormat_;
    BrowseTest::TearDown();
  }
  void makeCountries() {
    const std::string path = folder / "lan.dbf";
    std::filesystem::remove(path);
    std::filesystem::remove(folder / "LAN.CDX");
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::laDefinition())));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    ASSERT_TRUE(area.append());
    area.fieldPut("REF_LA", Value("DL"));
    area.fieldPut("LAND", Value("Germany"));
    area.fieldPut("ADIF_NBR", Value(230));
    area.fieldPut("DEL_CTRY", Value(0));
    area.fieldPut("BIS_DATUM", Value(kUntil));
    ASSERT_EQ(table::createOrders(area, folder / "LAN.CDX", data::orderSpecs(data::lanLayout())),
              table::CreateResult::kOk);
  }
  RefEditor& open() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PREFIX_UPDATE")));
    auto* w = dynamic_cast<RefEditor*>(shell->GETCHILD(Symbol("PREFIXUPDATE")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // The record of lan.dbf after the editor closed.
  std::string storedInFile(const char* field) {
    data::LA la;
    la.goTop();
    return stored(la, field);
  }
  void expectRefusal() { driver.expectMessageBox(gui::test::BoxMatch{"VELMAR", {}}, gui::IDOK); }
  // The last box names the refused text and the field that keeps its value.
  void expectRefusalSaid(const std::string& typed, const char* field) {
    ASSERT_FALSE(driver.messageBoxes().empty());
    const std::string& text = driver.messageBoxes().back().text();
    EXPECT_NE(text.find(xbase::ALLTRIM(typed)), std::string::npos) << text;
    EXPECT_NE(text.find(field), std::string::npos) << text;
  }

 private:
  std::string savedFormat_;
};

TEST_F(EntryCheckTest, AGridCellTakesWhatItsFieldHoldsAndRefusesTheRestWithAMessage) {
  os::testing::ZoneGuard zone("America/St_Johns");
  for (const Entry& c : kGridEntries) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    makeCountries();
    RefEditor& w = open();
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(c.field)))));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(c.typed);
    if (c.refused) expectRefusal();
    EXPECT_EQ(g.commitEdit(), !c.refused);
    EXPECT_TRUE(driver.expectationsMet());
    if (c.refused) {
      expectRefusalSaid(c.typed, c.field);
      ASSERT_TRUE(g.editing());  // the typed text stays to be put right
      EXPECT_EQ(g.editor()->text(), c.typed);
      g.cancelEdit();
    }
    EXPECT_EQ(stored(*w.server(), c.field), c.stored);
    ASSERT_TRUE(driver.close(w));
    EXPECT_EQ(storedInFile(c.field), c.stored);
  }
}

TEST_F(EntryCheckTest, AFormDateThatIsNoneIsRefusedWhenLeftAndAtTheClose) {
  os::testing::ZoneGuard zone("Europe/Berlin");
  const struct {
    const char* typed;  // into the "99.99.9999" mask
    const char* stored;
    bool refused;
  } cases[] = {{"31021990", "19901002", true},
               {"00001990", "19901002", true},
               {"03101990", "19901003", false},
               {"01011900", "19000101", false}};
  for (bool atClose : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (atClose ? " at the close" : " then Tab"));
      makeCountries();
      RefEditor& w = open();
      ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
      auto* until = dynamic_cast<gui::Edit*>(w.formPage()->control("BIS_DATUM"));
      ASSERT_NE(until, nullptr);
      until->setFocus();
      until->setSelection({0, 10});
      driver.typeKeys(c.typed);
      const std::string typed = until->currentText();
      if (c.refused) expectRefusal();
      if (!atClose) {
        driver.pressKey(gui::VK_TAB);
        EXPECT_TRUE(driver.expectationsMet());
        EXPECT_EQ(stored(*w.server(), "BIS_DATUM"), c.stored);
        if (c.refused) {
          EXPECT_EQ(until->currentText(), "02.10.1990");  // the record's date again
        }
      }
      ASSERT_TRUE(driver.close(w));
      EXPECT_TRUE(driver.expectationsMet());
      if (c.refused) expectRefusalSaid(typed, "BIS_DATUM");
      EXPECT_EQ(storedInFile("BIS_DATUM"), c.stored);
    }
}

// A key typed into a grid cell goes in as the form would store it, so the look-ups find it.
TEST_F(EntryCheckTest, AGridCellTakesItsFieldsPictureAndTheLookUpFindsWhatWasTyped) {
  const struct {
    const char* event;
    const char* className;
    const char* field;
    const char* typed;
    const char* stored;
  } cases[] = {
      {"_ZEIGER_UPDATE", "ZEIGERUPDATE", "PREFIX", "y2", "Y2"},
      {"_ZEIGER_UPDATE", "ZEIGERUPDATE", "REF_LA", "da", "DA"},
      {"_SYNONYM_UPDATE", "SYNONYMUPDATE", "ERSATZ", "dl", "DL"},
      {"_DIGLISTE_UPDATE", "DIGLISTEUPDATE", "CALL_AKT", "dl1zzx", "DL1ZZX"},
      {"_DIGLISTE_UPDATE", "DIGLISTEUPDATE", "VORNAME", "Jörg", "Jörg"},  // no picture
      {"_IOTA_UPDATE", "IOTAUPDATE", "DXCC", "Dl/x", "Dl/x"},             // any character
      {"_PREFIX_UPDATE", "PREFIXUPDATE", "ADIF_NBR", "x2-3", "23"},       // digits only
  };
  {
    // The one table the program folder does not ship.
    ASSERT_TRUE(
        table::createTable(folder / "iota.dbf", table::structureOf(data::iotaDefinition())));
    table::WorkArea area;
    area.use(folder / "iota.dbf", "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(area, folder / "iota.cdx", {table::OrderSpec("iota", "IOTA")}),
              table::CreateResult::kOk);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.field + " <- " + c.typed);
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    auto* w = dynamic_cast<RefEditor*>(shell->GETCHILD(Symbol(c.className)));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->server(), nullptr);
    ASSERT_TRUE(w->server()->used());
    driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
    w->PUSH_NEW();
    ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB1")));
    framework::BRWBBROWSER& g = *w->gridPage()->browser();
    g.goToRecord(w->server()->recNo());
    const grid::Column* column = g.findColumn(Symbol(c.field));
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*column)));
    g.setFocus();
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setSelection(0, g.editor()->length());
    driver.typeKeys(c.typed);
    ASSERT_TRUE(g.commitEdit());
    const Value v = w->server()->fieldGet(Value(c.field));
    EXPECT_EQ(
        v.isNumber() ? xbase::ALLTRIM(xbase::STR(v.asNumber(), 10, 0)) : xbase::TRIM(v.asString()),
        c.stored);
    ASSERT_TRUE(driver.close(*w));
  }
  // The pointer typed in the grid leads a callsign of that prefix to its country.
  data::SYNONYM synonym;
  data::LAZ laz;
  ASSERT_NE(radio::SRCH_DXC("Y21ZZX", synonym, laz), 0);
  EXPECT_EQ(xbase::TRIM(laz.fieldGet(Value("PREFIX")).asString()), "Y2");
}

}  // namespace
}  // namespace reference
