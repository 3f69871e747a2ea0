// What the pointer and country editors change reaches the look-ups of a window that holds its
// servers open all the while (as the QSO entry window does): the next callsign resolves by the
// new pointer and the changed country record, a deleted one no longer counts.
#include <filesystem>

#include "browse/colour_classes.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_servers.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "reference/tests/key_value_table.h"
#include "shell/winshell.h"

namespace reference {
namespace {

using xbase::Symbol;
using xbase::Value;

// Builds small pointer, synonym and country tables, keeps its own servers open on them, and edits
// the same files through the reference editors. Each change is made in an editor window and then
// looked for through the test's own servers, which are never reopened. The tables must be written
// before those servers open, because writing one removes the old file and its index.
class OpenLookupsTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
  }
  void makeTable(const data::ReferenceLayout& layout,
                 std::initializer_list<std::pair<const char*, const char*>> rows,
                 const char* keyField, const char* valueField) {
    testing::writeKeyValueTable(folder, layout, std::string(layout.definition.fileName), rows,
                                keyField, valueField);
  }
  RefEditor& open(const char* event, const char* className) {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol(event)));
    auto* w = dynamic_cast<RefEditor*>(shell->GETCHILD(Symbol(className)));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Enters text through the form page, as keystrokes, so the field's own input handling applies.
  // The editor's server must already stand on the record to be changed.
  void type(RefEditor& w, const char* field, const char* text) {
    ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
    auto* edit = dynamic_cast<gui::Edit*>(w.formPage()->control(field));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Selecting from the start lets the typed text replace the old value instead of being inserted
    // into it.
    edit->setSelection({0, 40});
    driver.typeKeys(text);
  }
};

TEST_F(OpenLookupsTest, EditsReachTheLookUpsOfAWindowHoldingTheTablesOpen) {
  makeTable(data::lazLayout(), {{"DL", "DL"}, {"OE", "OE"}}, "PREFIX", "REF_LA");
  makeTable(data::synonymLayout(), {{"DC", "DL"}}, "SYNONYME", "ERSATZ");
  makeTable(data::lanLayout(), {{"DL", "Germany"}, {"OE", "Austria"}}, "REF_LA", "LAND");
  data::SYNONYM synonym;
  data::LAZ laz;
  data::LA la;
  // The relation makes la follow laz, so country() below reads LAND without a seek of its own.
  ASSERT_TRUE(data::relateCountries(laz, la));
  auto country = [&](const char* call) {
    // A pointer may be found while its country record is not, so both cases give "-".
    if (radio::SRCH_DXC(call, synonym, laz) == 0 || la.eof()) return std::string("-");
    return xbase::TRIM(la.fieldGet(Value("LAND")).asString());
  };
  ASSERT_EQ(country("Y21ZZX"), "-");
  ASSERT_EQ(country("OE1ZZX"), "Austria");

  RefEditor& pointers = open("_ZEIGER_UPDATE", "ZEIGERUPDATE");
  // The answer is queued first because the question comes up inside PUSH_NEW.
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  pointers.PUSH_NEW();
  type(pointers, "PREFIX", "y2");
  type(pointers, "REF_LA", "dl");
  ASSERT_TRUE(driver.chooseMenuItem(pointers, Symbol("TAB1")));
  EXPECT_EQ(country("Y21ZZX"), "Germany");
  // PUSH_DELETE works on the current record, so the editor's server is moved to OE first.
  ASSERT_TRUE(pointers.server()->seek(Value("OE"), false));
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  pointers.PUSH_DELETE();
  EXPECT_EQ(country("OE1ZZX"), "-");
  // The pack waits: this window holds the table.
  driver.expectMessageBox(gui::test::BoxMatch{"VELMAR", {}}, gui::IDOK);
  ASSERT_TRUE(driver.close(pointers));
  EXPECT_EQ(country("OE1ZZX"), "-");

  RefEditor& countries = open("_PREFIX_UPDATE", "PREFIXUPDATE");
  ASSERT_TRUE(countries.server()->seek(Value("DL"), false));
  type(countries, "LAND", "Deutschland \xC3\x96st");
  ASSERT_TRUE(driver.chooseMenuItem(countries, Symbol("TAB1")));
  // DC leads by the synonym to DL, whose pointer leads to the country record just renamed.
  EXPECT_EQ(country("DC1ZZX"), "Deutschland \xC3\x96st");
  ASSERT_TRUE(driver.close(countries));
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace reference
