// The four station link layouts made by name: size, caption, controls in creation order with
// their ids, tab stops by kind, and the values of the radio buttons. Headless, without language
// texts, so the built-in texts show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/config_classes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;
using xbase::Value;

// The expected answers are held as Value because their types differ: the rotor group answers
// numbers such as 3.0, the data and stop bit groups text such as "7".
struct LinkGroupValues {
  const char* group;
  std::vector<std::pair<const char*, Value>> buttons;
};

// One layout's expected state. An empty groups list means that no radio values are checked for it,
// while size, caption, ids and tab stops still are.
struct LayoutCase {
  const char* className;
  gui::Size dlu;
  const char* caption;
  int lastId;  // ids run from 100 to here in creation order
  std::vector<LinkGroupValues> groups;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<LayoutCase>& cases() {
  static const std::vector<LayoutCase> all = {
      {"K_CAT_VO",
       {312, 324},
       "C.A.T. Configuration",
       155,
       {{"DATABITSGRP", {{"SEVENBITSRB", Value("7")}, {"EIGHTBITSRB", Value("8")}}},
        {"STOPBITSGRP", {{"STOP1BITRB", Value("0")}, {"STOP2BITRB", Value("2")}}}}},
      {"K_CAT_XLT_VO", {159, 171}, "Übernahme", 121, {}},
      {"K_ROTOR_VO",
       {307, 228},
       "Rotor Control",
       126,
       {{"ROTORRBG",
         {{"ROTOR0RB", Value(0.0)},
          {"ROTOR1RB", Value(1.0)},
          {"ROTOR2RB", Value(2.0)},
          {"ROTOR3RB", Value(3.0)},
          {"ROTOR4RB", Value(4.0)},
          {"ROTOR5RB", Value(5.0)}}},
        {"DATABITSGRP", {{"SEVENBITSRB", Value("7")}, {"EIGHTBITSRB", Value("8")}}},
        {"STOPBITSGRP", {{"STOP1BITRB", Value("0")}, {"STOP2BITRB", Value("2")}}}}},
      {"K_MIXW_VO", {266, 222}, "MixW Interface", 121, {}},
  };
  return all;
}

TEST(StationLinkLayouts, EachLayoutAsDesigned) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  // Lists, edits, check boxes and radio buttons take the tab; labels, frames and buttons not.
  const std::set<std::string> tabbed = {"COMBOBOX", "SLEBACKGROUND", "CHECKBOX", "RADIOBUTTON"};
  for (const LayoutCase& c : cases()) {
    SCOPED_TRACE(c.className);
    // Creation goes by class name and depends on the two registrations made before the loop. All
    // the dialogs share the one owner window.
    const Value made = xbase::createInstance(Symbol(c.className), {Value::checked(*owner)});
    auto* dialog = made.isObject() ? dynamic_cast<gui::DataDialog*>(made.asObject()) : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    // The expected size is in dialog units and is converted to pixels before it is compared with
    // the layout's own size.
    EXPECT_EQ(dialog->layout().designSize(), gui::dluToPixels(c.dlu));
    EXPECT_EQ(dialog->caption(), c.caption);
    const auto& entries = dialog->layout().entries();
    // Ids start at 100, so the count is lastId - 99: 155 gives 56 entries, with ids 100 to 155. A
    // control added to a layout raises its lastId by one.
    ASSERT_EQ(int(entries.size()), c.lastId - 99);
    for (int n = 0; n < int(entries.size()); ++n) {
      EXPECT_EQ(entries[n].id, 100 + n) << "creation order";
      gui::Window* control = dialog->layout().control(entries[n].id);
      ASSERT_NE(control, nullptr);
      const std::string kind(control->className().name());
      // The check works both ways: a kind in the set must be a tab stop, and one outside it must
      // not be. A layout using a further kind that takes the tab needs that kind added to the set.
      EXPECT_EQ(control->isTabStop(), tabbed.count(kind) > 0) << control->nameSymbol().name();
    }
    for (const LinkGroupValues& g : c.groups) {
      auto* group = dynamic_cast<gui::RadioButtonGroup*>(dialog->layout().control(Symbol(g.group)));
      ASSERT_NE(group, nullptr) << g.group;
      for (const auto& [name, value] : g.buttons) {
        auto* button = dynamic_cast<gui::RadioButton*>(dialog->layout().control(Symbol(name)));
        ASSERT_NE(button, nullptr) << name;
        button->press();
        // The group is asked after each press, so its value has to follow the latest button. For
        // ROTORRBG the answers run from 0.0 to 5.0.
        EXPECT_EQ(group->value(), value) << name;
      }
    }
    dialog->destroy();
  }
}

}  // namespace
}  // namespace config
