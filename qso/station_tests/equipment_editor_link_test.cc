// A transceiver edited in its editor's grid while the entry window is open: the entry window's
// list follows at once, and the next automatic choice takes the changed range and its power.
#include <gtest/gtest.h>

#include "data/station_convert.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/edit_control.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "station/editors/equipment_editor.h"
#include "station/station_classes.h"

namespace qso::testing {
namespace {

// Checks that a cell stored in the equipment editor reaches an entry window that is already open.
// SetUp fills TX.DBF with two transceivers before any window exists; the test opens the entry
// window, changes the HF row through the editor's grid, and calls CALC_PWR on the page to see
// which transceiver and power it picks. The page is never reopened or reloaded by the test, so a
// stale list would show.
class EquipmentEditorLinkTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    ASSERT_TRUE(data::createMissingEquipmentTables());
    table::WorkArea area;
    area.use(scratch_ / "TX.DBF", "", table::OpenOptions{false, false});
    for (const auto& [id, low, high, power] :
         {std::tuple{"HF", "1.8", "30", "100"}, std::tuple{"VHF", "144", "146", "50"}}) {
      ASSERT_TRUE(area.append());
      area.fieldPut("ID", Value(id));
      area.fieldPut("LOW_QRG", Value(low));
      area.fieldPut("HIGH_QRG", Value(high));
      area.fieldPut("POWER", Value(power));
    }
  }
  // Goes through the grid's own editing steps on the current row, since it is the commit that
  // stores the cell. A failed ASSERT ends only this helper, not the calling test.
  static void storeCell(framework::BRWBBROWSER& g, const char* field, const char* text) {
    g.setFocus();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(field)))));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(text);
    ASSERT_TRUE(g.commitEdit());
  }
};

TEST_F(EquipmentEditorLinkTest, AStoredCellReachesTheNextAutomaticChoice) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_STN = true;
  d.DEF_TX_ANT_SEL = true;
  d.DEF_SELRIG = false;
  CALLINPUT& entry = open();
  auto* page = dynamic_cast<TABQSOIN*>(entry.tabPage(1));
  ASSERT_TRUE(page);
  // Both rows are loaded before the editor opens, so the later results can come only from the
  // update.
  ASSERT_EQ(page->refs.TX_LIST.size(), 2u);

  Value made = xbase::createInstance(Symbol("RIG_TX_UPDATE"), {shell->value()});
  auto* editor = made.objectAs<station::editors::EquipmentEditor>();
  ASSERT_TRUE(editor);
  editor->show(gui::SW_SHOWNORMAL);
  framework::BRWBBROWSER& g = *editor->gridPage()->browser();
  g.goTop();  // HF
  storeCell(g, "HIGH_QRG", "14.35");
  storeCell(g, "POWER", "750");

  // 14.35 is exactly the new upper limit, so the limit itself belongs to the range. The old range
  // held it too; the power of 750 instead of 100 proves the new row is used.
  page->QSO_QRG_VAR->setTextValue("14.35");
  page->CALC_PWR();
  EXPECT_EQ(page->QSO_TX_VAR->currentText(), "HF  ");
  EXPECT_EQ(page->QSO_PWR_VAR->currentText(), "750 ");
  // 21.2 lay within the old 1.8 to 30 but is above 14.35, and VHF starts at 144, so neither range
  // covers it.
  page->QSO_QRG_VAR->setTextValue("21.2");
  page->CALC_PWR();
  EXPECT_NE(page->QSO_TX_VAR->currentText(), "HF  ");  // the range ends at 14.35 now
  editor->queryClose();
  editor->destroy();
}

}  // namespace
}  // namespace qso::testing
