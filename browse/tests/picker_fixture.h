// The pickers under test: a program folder of their own, the program's classes, the test driver,
// and a caller window that records what a picker hands back by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/browse_dialog_classes.h"
#include "browse/picker_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace browse::testing {

// Records "METHOD arg, arg" for every call a picker makes; has an edit to take the focus.
class PickerCaller : public gui::Window {
 public:
  explicit PickerCaller(gui::Window* owner) : gui::Window(owner) {}
  xbase::Symbol className() const override {
    static const xbase::Symbol name("PICKERCALLER");
    return name;
  }
  void record(const std::string& method, std::span<const xbase::Value> args) {
    std::string line = method;
    for (std::size_t i = 0; i < args.size(); ++i) {
      line += i ? ", " : " ";
      if (args[i].isString())
        line += args[i].asString();
      else if (args[i].isLogic())
        line += args[i].asLogic() ? "TRUE" : "FALSE";
    }
    calls.push_back(line);
  }
  std::vector<std::string> calls;
};

inline void registerPickerCaller() {
  xbase::ClassDef<PickerCaller> def("PICKERCALLER");
  def.inherits("WINDOW");
  for (const char* name : {"PUTRIG", "PUTTX", "PUTANT", "CLEARRIG", "CLEARTX", "CLEARANT",
                           "PUTIOTA", "CLEARIOTA", "PUTUSSTATE", "PUTUSCOUNTY", "CLEARUSCOUNTY"})
    def.method(name, [n = std::string(name)](PickerCaller& c, std::span<const xbase::Value> args) {
      c.record(n, args);
    });
}

class PickerTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    shell::registerProgramClasses();
    registerBrowseDialogClasses();
    registerPickerCaller();
    shellWindow = gui::create<gui::Window>(nullptr);
    shellWindow->setRect({0, 0, 800, 600});
    shellWindow->show(gui::SW_SHOWNORMAL);
    caller = gui::create<PickerCaller>(shellWindow.get());
  }
  void TearDown() override {
    caller.reset();
    shellWindow.reset();
    gui::destroyAllWindows();
    os::setWorkingFolder(previousWorking_);
    ConfigTest::TearDown();
  }

  // A table of the program folder with `rows` of {field, text} pairs.
  void writeTable(const std::string& file, const table::ServerDefinition& definition,
                  const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    const std::string path = scratch_.str() + "/" + file;
    ASSERT_TRUE(table::createTable(path, table::structureOf(definition)));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const auto& row : rows) {
      ASSERT_TRUE(area.append());
      for (const auto& [field, value] : row) area.fieldPut(field, xbase::Value(value));
    }
  }
  // The column of the grid's rows as shown, top to bottom, without trailing blanks.
  static std::vector<std::string> shown(const PICKERWINDOW& picker, int column = 0) {
    std::vector<std::string> texts;
    for (const grid::Row& row : picker.grid()->rows())
      texts.push_back(xbase::TRIM(row.cells.at(std::size_t(column)).text));
    return texts;
  }

  gui::test::Driver driver;
  std::shared_ptr<gui::Window> shellWindow;
  std::shared_ptr<PickerCaller> caller;

 private:
  std::string previousWorking_;
};

}  // namespace browse::testing
