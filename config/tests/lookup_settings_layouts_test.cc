// The callbook and QSL-manager settings dialogs: modal, and the values their radio groups answer
// for each button. Headless.
#include <gtest/gtest.h>

#include <vector>

#include "config/config_classes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;

struct LookupGroupValues {
  const char* group;
  std::vector<std::pair<const char*, const char*>> buttons;  // (button, value)
};

// Each button is pressed in the listed order and the value is then read from its group, not from
// the button. A failed ASSERT leaves only this helper, so the checks left for that dialog are
// skipped.
void checkLookupGroups(const char* className, const std::vector<LookupGroupValues>& groups) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  // The class is looked up by its name at run time, so both registrations above have to come
  // first. The owner window goes in as the single constructor argument.
  const xbase::Value made =
      xbase::createInstance(Symbol(className), {xbase::Value::checked(*owner)});
  auto* dialog = made.isObject() ? dynamic_cast<gui::DataDialog*>(made.asObject()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  for (const LookupGroupValues& g : groups) {
    // The cast also yields null when the name belongs to another kind of control, so the assertion
    // covers both a missing and a mistyped group.
    auto* group = dynamic_cast<gui::RadioButtonGroup*>(dialog->layout().control(Symbol(g.group)));
    ASSERT_NE(group, nullptr) << g.group;
    for (auto [button, value] : g.buttons) {
      static_cast<gui::RadioButton*>(dialog->layout().control(Symbol(button)))->press();
      // The comparison is with text, even for digits: after K_MGRKORRIN_INST is pressed,
      // K_QSL_DB_GB has to answer "2" and not the number 2.
      EXPECT_EQ(group->value(), xbase::Value(value)) << button;
    }
  }
  dialog->destroy();
}

TEST(LookupSettingsLayouts, TheCallbookSettings) {
  checkLookupGroups(
      "K_CALLBOOK",
      {{"K_CD_FLD",
        {{"K_CD_FLD_ALL_PB", "k_cd_fld_all_pb"}, {"K_CD_FLD_SEL_PB", "k_cd_fld_sel_pb"}}},
       {"K_CD_UN",
        {{"K_CD_UN_AUTO_PB", "k_cd_un_auto_pb"}, {"K_CD_UN_MANU_PB", "k_cd_un_manu_pb"}}}});
}

TEST(LookupSettingsLayouts, TheQslManagerSettings) {
  checkLookupGroups(
      "K_QSLMGR",
      {{"K_QSL_DB_GB",
        {{"K_MGRNONE_INST", "0"}, {"K_MGRTESSEL_INST", "1"}, {"K_MGRKORRIN_INST", "2"}}},
       {"K_QSL_UN",
        {{"K_QSL_UN_AUTO_PB", "k_qsl_un_auto_pb"}, {"K_QSL_UN_MANU_PB", "k_qsl_un_manu_pb"}}},
       {"K_QSL_DB", {{"K_QSL_DB_PB", "k_qsl_db_pb"}, {"K_QSL_DB_CD_PB", "k_qsl_db_cd_pb"}}}});
}

}  // namespace
}  // namespace config
