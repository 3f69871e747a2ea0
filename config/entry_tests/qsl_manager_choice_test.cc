// The QSL-manager list chosen in its settings dialog while the QSO entry window is open: the next
// look-up of a callsign asks the list saved last. Headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_classes.h"
#include "config/k_qslmgr.h"
#include "data/korrin_mgr.h"
#include "data/ref_tessel.h"
#include "data/side_index.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/entry_form.h"

namespace config {
namespace {

using xbase::Symbol;
using xbase::Value;

class QslManagerChoiceTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerConfigClasses();
    tessel_ = scratch_.str() + "/tessel/";
    std::filesystem::create_directories(tessel_ + "data");
    // The same callsign in both lists, with another manager in each.
    fill(tessel_ + "data/mgr.dbf", data::tesselMgrDefinition(), {"VP8LP", "W3HNK"});
    fill(tessel_ + "data/dir.dbf", data::tesselAdrDefinition(), {"W3HNK", "Joe"});
    fill(scratch_ / "VXKORRIN.DBF", data::korrinDefinition(), {"VP8LP", "QSL VIA G3NOB"});
    data::SideIndexOptions options;
    options.programFolder = scratch_.str() + "/";
    options.tesselInstalled = true;
    options.qslManagerPath = tessel_;
    data::buildSideIndexes(options);
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CDCALL = d.DEF_TESSEL_INST = d.DEF_KORRIN_INST = false;
  }
  // A table with one record whose first two fields hold `values`.
  void fill(const std::string& path, const table::ServerDefinition& definition,
            std::vector<const char*> values) {
    const std::vector<table::FieldSpec> fields = table::structureOf(definition);
    ASSERT_TRUE(table::createTable(path, fields));
    table::WorkArea t;
    t.use(path, "", table::OpenOptions{false, false});
    ASSERT_TRUE(t.append());
    for (std::size_t n = 0; n < values.size(); ++n) t.fieldPut(fields[n].name, Value(values[n]));
  }
  // Saves the list `choice` with `folder` from the shell's menu, copying automatically.
  void choose(const char* choice, const std::string& folder) {
    driver_.expectDialog(Symbol("K_QSLMGR"), [&](gui::DialogWindow& w) {
      auto& d = static_cast<K_QSLMGR&>(w);
      for (const char* button : {choice, "K_QSL_DB_PB", "K_QSL_UN_AUTO_PB"}) {
        static_cast<gui::RadioButton*>(d.control(button))->press();
        d.buttonClick(*d.control(button));
      }
      static_cast<gui::Edit*>(d.control("K_MGR_PATH_VAR"))->setTextValue(folder);
      d.buttonClick(*d.control("K_QSLMGR_SAVE"));
      EXPECT_TRUE(d.ended());
    });
    ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_K_QSLMGR")));
    EXPECT_TRUE(driver_.expectationsMet());
    driver_.drain();
  }
  std::string managerAfterLookUp() {
    window->PUTQSLMGR("");
    window->SRCH_TESSEL("VP8LP");
    return xbase::TRIM(window->entryText(qso::kFieldQslMgr));
  }

  std::string tessel_;
};

TEST_F(QslManagerChoiceTest, TheNextLookUpAsksTheListSavedLast) {
  open();
  choose("K_MGRKORRIN_INST", "");
  EXPECT_EQ(managerAfterLookUp(), "G3NOB");
  choose("K_MGRTESSEL_INST", xbase::UPPER(tessel_));  // the edit shows folders upper-cased
  EXPECT_EQ(managerAfterLookUp(), "W3HNK");
  // An empty folder is a list not set up: nothing is found.
  choose("K_MGRTESSEL_INST", "");
  EXPECT_EQ(managerAfterLookUp(), "");
}

}  // namespace
}  // namespace config
