// What the form-window tests share: the window classes registered, a shell, and a small log
// table in a scratch folder with a form over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/controls/control_classes.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tests/test_shell.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"

namespace framework::testing {

// Each row gives name, type, width, decimals, picture and caption. The tests rely on the order and
// the widths: CALLSIGN is field 1 and its values are padded to 10 characters.
inline constexpr table::FieldRow kLogRows[] = {
    {"CALLSIGN", 'C', 10, 0, "!!!!!!!!!!"}, {"RST", 'N', 3}, {"NOTE", 'C', 20, 0, "", "Remarks"}};
// The label Log_vo is the first part of the help contexts that the fields give to their controls,
// such as Log_vo_NOTE.
inline const table::ServerDefinition kLog{
    .className = "TESTLOG_VO", .label = "Log_vo", .fileName = "log.dbf", .fields = kLogRows};

class LogServer : public table::DbServer {
 public:
  // The base class takes the table's definition; init() then opens the table at the given path,
  // which must already exist.
  explicit LogServer(const std::string& path) : table::DbServer(kLog) { init(path); }
};

// The log form: a button first, two field edits, one edit that is no field, a tab control.
constexpr gui::ControlSpec kLogForm[] = {
    {.className = "PUSHBUTTON",
     .name = "PSHOK",
     .id = 100,
     .dlu = {150, 4, 40, 14},
     .caption = "OK",
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLCALL",
     .id = 101,
     .dlu = {4, 6, 40, 8},
     .caption = "Call"},
    {.className = "SLEBACKGROUND",
     .name = "CALLSIGN",
     .id = 102,
     .dlu = {48, 4, 60, 12},
     .style = gui::WS_TABSTOP},
    {.className = "SLEBACKGROUND",
     .name = "RST",
     .id = 103,
     .dlu = {48, 20, 30, 12},
     .style = gui::WS_TABSTOP},
    {.className = "SLEBACKGROUND",
     .name = "SCRATCH",
     .id = 104,
     .dlu = {48, 36, 60, 12},
     .style = gui::WS_TABSTOP},
    {.className = "SLEBACKGROUND",
     .name = "NOTE",
     .id = 105,
     .dlu = {48, 52, 100, 12},
     .style = gui::WS_TABSTOP},
};
constexpr gui::LayoutSpec kLogFormLayout{
    .name = "LogForm_vo", .dlu = {200, 80}, .caption = "Log", .controls = kLogForm};

class LogForm : public DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  // The name must be that of an edit in the layout. A control of another class, such as PSHOK,
  // ends in std::bad_cast because the cast is to a reference.
  gui::Edit& edit(const char* name) const {
    return dynamic_cast<gui::Edit&>(*layout().control(xbase::Symbol(name)));
  }
};

class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    // The classes come first because the layout names its controls by class.
    registerWindowClasses();
    registerControlClasses();
    registerDialogClasses();
    path_ = dir_ / "log.dbf";
    // EXPECT is used because an ASSERT would need to return, which Google Test does not allow in a
    // constructor.
    EXPECT_TRUE(table::createTable(path_, table::structureOf(kLog)));
    server_ = std::make_shared<LogServer>(path_);
    addRecord("DL1ABC", 59);
    addRecord("G4XYZ", 57);
    // Appending leaves the server on record 2. Going to the top makes each form open on record 1,
    // DL1ABC with 59.
    server_->goTop();
    shell_ = gui::create<TestShell>(nullptr);
    shell_->setRect({0, 0, 900, 700});
    shell_->show(gui::SW_SHOWNORMAL);
  }

  void addRecord(const char* call, int rst) {
    // The append comes first, since fieldPut() writes to the current record and would otherwise
    // overwrite the one before.
    server_->append();
    server_->fieldPut(xbase::Value("CALLSIGN"), xbase::Value(call));
    server_->fieldPut(xbase::Value("RST"), xbase::Value(rst));
  }

  // Without an owner the form becomes a child of the shell and registers there.
  std::shared_ptr<LogForm> openForm(gui::Window* owner = nullptr) {
    auto form = gui::create<LogForm>(owner ? owner : shell_.get(), &kLogFormLayout, server_.get());
    form->show(gui::SW_SHOWNORMAL);
    return form;
  }

  // Members are destroyed in reverse order: the shell goes before the server, and both before the
  // scratch folder and the driver.
  gui::test::Driver driver_;
  os::testing::ScratchFolder dir_;
  std::string path_;
  std::shared_ptr<LogServer> server_;
  std::shared_ptr<TestShell> shell_;
};

}  // namespace framework::testing
