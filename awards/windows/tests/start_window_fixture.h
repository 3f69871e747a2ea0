// The award start windows opened from the shell's menu over the result-window fixture's program
// folder and log.
#pragma once

#include <memory>
#include <string>

#include "awards/windows/award_start.h"
#include "awards/windows/tests/result_window_fixture.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "shell/winshell.h"

namespace awards::testing {

class StartWindowTest : public ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    shell_ = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell_->show(gui::SW_SHOWNORMAL);
  }

  // Opens the start window of `className` through its shell command.
  AWARDSTART& openStart(const char* className) {
    const StartAward* a = startAward(className);
    EXPECT_NE(a, nullptr);
    EXPECT_TRUE(driver_->chooseMenuItem(*shell_, xbase::Symbol(a->menuCommand)));
    auto* w = dynamic_cast<AWARDSTART*>(driver_->find(xbase::Symbol(className)));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  bool shellCommandEnabled(const AWARDSTART& w) const { return shellCommandEnabled(w.award()); }
  // The same once the window has gone.
  bool shellCommandEnabled(const StartAward& award) const {
    return framework::MENUISENABLED(shell_->menu().get(), xbase::Symbol(award.menuCommand));
  }

  static gui::ListBox& list(const AWARDSTART& w, const char* name) {
    return *dynamic_cast<gui::ListBox*>(w.control(name));
  }
  static gui::Button& button(const AWARDSTART& w, const char* name) {
    return *dynamic_cast<gui::Button*>(w.control(name));
  }
  static gui::Edit& field(const AWARDSTART& w, const char* name) {
    return *dynamic_cast<gui::Edit*>(w.control(name));
  }
  // Selects item `item` (from 1) of a list and raises its selection event, as a user's choice.
  void pick(AWARDSTART& w, const char* name, int item) {
    gui::ListBox& l = list(w, name);
    ASSERT_TRUE(l.selectItem(item - 1));
    w.listBoxSelect(l);
  }
  // Band and mode items, the run kind and the power; then "&Start".
  gui::Window* start(AWARDSTART& w, int band, int mode, const char* kind = "New",
                     const char* power = "") {
    pick(w, "DIPLBANDLB", band);
    if (mode > 0) pick(w, "DIPLMODELB", mode);
    dynamic_cast<gui::RadioButtonGroup*>(w.control("DIPLRBGROUP"))->setValue(xbase::Value(kind));
    field(w, "DIPLMAXPOWERSLE").setText(power);
    EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
    button(w, "DIPLSTARTPB").click();
    return resultWindow();
  }
  // The open result window of any award; null when none.
  gui::Window* resultWindow() const {
    for (const AwardMember& m : awardMembers())
      if (gui::Window* r = driver_->find(xbase::Symbol(m.className))) return r;
    return nullptr;
  }

  std::shared_ptr<shell::WINSHELL> shell_;
};

}  // namespace awards::testing
