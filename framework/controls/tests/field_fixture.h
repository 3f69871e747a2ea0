// What the custom-control tests share: the classes registered, the shipped pictures as the
// program's, the test driver (today is Monday, 1 January 2024), and a modeless dialog with
// three tab stops to put fields in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/control_classes.h"
#include "framework/tests/program_folder_guard.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/settings.h"

namespace framework::testing {

// A modeless dialog that notes the commands its controls give it.
class FieldDialog : public gui::DialogWindow {
 public:
  FieldDialog() : gui::DialogWindow(nullptr, false) {}
  void command(int id, int /*code*/, gui::Handle /*control*/) override { commands.push_back(id); }
  std::vector<int> commands;
};

class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    registerControlClasses();
    dialog_ = gui::create<FieldDialog>();
    dialog_->setRect({100, 100, 400, 200});
    dialog_->show(gui::SW_SHOWNORMAL);
    before_ = plainField(1);
    after_ = plainField(3);
    auto ok = gui::create<gui::PushButton>(dialog_.get(), gui::IDOK, "OK", gui::BS_DEFPUSHBUTTON);
    ok->setRect({300, 150, 60, 20});
    ok->show(gui::SW_SHOWNORMAL);
  }

  // A field of class T made as the layouts make them, placed in the middle row.
  template <typename T>
  std::shared_ptr<T> field(gui::Rect at = {20, 40, 120, 21}) {
    auto f = gui::create<T>(dialog_.get(), 2);
    f->setRect(at);
    f->setTabStop(true);
    f->placeAfter(*before_);
    f->show(gui::SW_SHOWNORMAL);
    return f;
  }

  std::shared_ptr<gui::SingleLineEdit> plainField(int row) {
    auto f = gui::create<gui::SingleLineEdit>(dialog_.get(), 10 + row);
    f->setRect({20, row * 40 - 30, 120, 21});
    f->setTabStop(true);
    f->show(gui::SW_SHOWNORMAL);
    return f;
  }

  ProgramFolderGuard shipped_{std::string(VELMAR_SOURCE_DIR) + "/resources/"};
  xbase::DateFormatGuard dateFormat_{"DD.MM.YYYY"};
  gui::test::Driver driver_;
  std::shared_ptr<FieldDialog> dialog_;
  std::shared_ptr<gui::SingleLineEdit> before_;
  std::shared_ptr<gui::SingleLineEdit> after_;
};

}  // namespace framework::testing
