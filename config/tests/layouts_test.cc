// What the configuration dialogs' rows do not show by themselves: that each is modal, which
// controls take the tab, and how Enter moves the focus. Headless.
#include <gtest/gtest.h>

#include "config/config_classes.h"
#include "config/k_allg_vo.h"
#include "config/k_copy_prev_qso_vo.h"
#include "config/k_vorbes_vo.h"
#include "config/k_vorein_vo.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;

// Every dialog of the configuration made by name stops its owner until it is closed.
TEST(ConfigLayouts, TheDialogsAreModal) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  for (const char* name : {"KONFIGURATION_VO",   "K_NEWCFGNAME_VO", "K_ALLG_VO",
                           "K_ALLG_LIST_VO",     "K_VORBES_VO",     "K_VORBES_LIST_VO",
                           "K_VOREIN_VO",        "K_FIELDS_VO",     "K_COPY_PREV_QSO_VO",
                           "K_FIELDCOLOR_VO",    "K_SHELLBG_VO",    "K_CONTEST_VO",
                           "K_QSL_CRITERIA_VO",  "K_VARIOUS_VO",    "K_BROWSEREDITMODE_VO",
                           "K_EUROPALOC_VO",     "K_PACKET_VO",     "K_PACKETTCPIP_VO",
                           "K_PACKET_DXSPOT_VO", "K_BANDPLAN_VO"}) {
    const xbase::Value made = xbase::createInstance(Symbol(name), {xbase::Value::checked(*owner)});
    auto* dialog = made.objectAs<gui::DialogWindow>();
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_TRUE(dialog->isModal()) << name;
    dialog->destroy();
  }
}

// The daylight box and the three buttons are left out of the Tab order; fields, the error-tone
// box and the radio buttons are in it.
TEST(ConfigLayouts, TheGeneralSettingsTabOrder) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto dialog = gui::create<K_ALLG_VO>(nullptr);
  for (int id : {107, 151, 152, 153}) EXPECT_FALSE(dialog->layout().control(id)->isTabStop()) << id;
  for (int id : {102, 111, 123, 125, 127, 129, 145, 147, 150})
    EXPECT_TRUE(dialog->layout().control(id)->isTabStop()) << id;
  EXPECT_EQ(dialog->formKeys(), gui::Window::FormKeys::kEnter);
  dialog->destroy();
}

// Only the value edits of the field defaults are tab stops; the field order visits its controls
// in the table's order; both dialogs with boxes move on with Enter.
TEST(ConfigLayouts, TabStopsAndFormKeysOfTheEntryDefaults) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto defaults = gui::create<K_VORBES_VO>(nullptr);
  for (int id = 100; id <= 148; ++id)
    EXPECT_EQ(defaults->layout().control(id)->isTabStop(), id >= 118 && id <= 133) << id;
  EXPECT_EQ(defaults->formKeys(), gui::Window::FormKeys::kEnter);
  auto search = gui::create<K_VOREIN_VO>(nullptr);
  for (int id : {102, 125, 127, 129, 131}) EXPECT_TRUE(search->layout().control(id)->isTabStop());
  for (int id : {100, 126, 132}) EXPECT_FALSE(search->layout().control(id)->isTabStop()) << id;
  EXPECT_EQ(search->formKeys(), gui::Window::FormKeys::kEnter);
  auto copy = gui::create<K_COPY_PREV_QSO_VO>(nullptr);
  EXPECT_FALSE(copy->layout().control(135)->isTabStop());
  EXPECT_TRUE(copy->layout().control(130)->isTabStop());
  EXPECT_EQ(copy->formKeys(), gui::Window::FormKeys::kEnter);
  for (gui::Window* w :
       {static_cast<gui::Window*>(defaults.get()), static_cast<gui::Window*>(search.get()),
        static_cast<gui::Window*>(copy.get())})
    w->destroy();
}

}  // namespace
}  // namespace config
