// The summaries and list dialogs opened from the shell's menu over the summary test folder: the
// shipped program folder under the fixture's tables, English texts, a fixed clock and log dates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "awards/summaries/summary_classes.h"
#include "awards/summaries/tests/summary_fixture.h"
#include "awards/windows/award_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/os/folders.h"
#include "platform/xbase/settings.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace awards::summaries::testing {

struct LayoutRow {
  int id;
  const char* name;
  const char* className;
  std::string caption;  // "-": not checked
  gui::Rect dlu;
};

// The layout of `d` has `count` controls, and the rows' controls stand as the rows say.
template <typename W>
void checkLayout(const W& d, const std::vector<LayoutRow>& rows, std::size_t count) {
  EXPECT_EQ(d.layout().entries().size(), count);
  for (const LayoutRow& r : rows) {
    SCOPED_TRACE(r.name);
    gui::Window* c = d.control(r.name);
    ASSERT_NE(c, nullptr);
    const gui::Layout::Entry* e = d.layout().entry(*c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, r.id);
    EXPECT_EQ(e->className, xbase::Symbol(r.className));
    if (r.caption != "-") {
      EXPECT_EQ(c->caption(), r.caption);
    }
    EXPECT_EQ(e->design, gui::dluToPixels(r.dlu));
  }
}

class SummaryWindowTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    ASSERT_EQ(shell::fillProgramFolder(scratch_.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    shell::registerProgramClasses();
    registerAwardWindowClasses();
    registerSummaryClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    settings::definitions().DEF_CALL = "DL1ABC";
    data::setQsoDates(xbase::Date::fromYmd(2020, 1, 1), xbase::Date::fromYmd(2021, 6, 30));
    driver_->clock().set({.year = 2026, .month = 12, .day = 18, .hour = 10});
    shell_ = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell_->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    gui::destroyAllWindows();
    data::setQsoDates({}, {});
    settings::definitions().DEF_LANGUAGE = 0;
    settings::definitions().DEF_CALL.clear();
    SummaryTest::TearDown();
  }

  // Chooses the menu command `event`, which opens the modal `className`; runs `action` in it and
  // closes it.
  template <typename W>
  void open(const char* event, const char* className, const std::function<void(W&)>& action) {
    driver_->expectDialog(xbase::Symbol(className), [&](gui::DialogWindow& d) {
      auto* w = dynamic_cast<W*>(&d);
      ASSERT_NE(w, nullptr);
      action(*w);
      d.close();
    });
    ASSERT_TRUE(driver_->chooseMenuItem(*shell_, xbase::Symbol(event)));
    EXPECT_TRUE(driver_->expectationsMet());
  }

  template <typename W>
  static void click(W& d, const char* name) {
    d.buttonClick(*d.control(name));
  }
  template <typename W>
  static void setChecked(W& d, const char* name, bool on) {
    static_cast<gui::Button*>(d.control(name))
        ->setCheckState(on ? gui::BST_CHECKED : gui::BST_UNCHECKED);
    d.buttonClick(*d.control(name));
  }
  template <typename W>
  static std::string text(W& d, const char* name) {
    return d.control(name)->caption();
  }
  // Clicks band items as a user does: each click toggles and notifies the dialog.
  template <typename W>
  static void toggleBand(W& d, int item) {
    auto* list = static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"));
    list->setCaretIndex(item);
    list->isSelected(item) ? list->deselectItem(item) : list->selectItem(item);
    d.listBoxSelect(*list);
  }

  xbase::DateFormatGuard dates_{"DD.MM.YYYY"};
  std::shared_ptr<shell::WINSHELL> shell_;
};

}  // namespace awards::summaries::testing
