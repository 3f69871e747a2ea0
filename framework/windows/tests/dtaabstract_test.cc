/*
 * Tests the behaviour shared by data windows on a form over a two-record table: entering a new
 * record, read-only and modal states, refreshing, help, closing and the pop-up menu. NEWRECORD
 * detaches the fields and shows blanks, and the table stays untouched until ADDRECORD appends or
 * CANCELRECORD goes back. Input goes through the driver to the real controls, and results are read
 * from the form, the server and the shell that records its calls.
 */
#include "framework/windows/dtaabstract.h"

#include <gtest/gtest.h>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;

class NewRecordTest : public FormTest {};

TEST_F(NewRecordTest, ConfirmAppendsExactlyOneRecordWithTheTypedValues) {
  auto form = openForm();
  // The starting record differs from the one the fixture leaves current, so a wrong return
  // position would show.
  server_->goTo(2);
  gui::Edit& scratch = form->edit("SCRATCH");
  scratch.setText("mine");
  form->NEWRECORD();
  EXPECT_TRUE(form->inNewRecord());
  EXPECT_TRUE(server_->eof());  // the empty record after the last
  // Ten blanks, the full width of the CALLSIGN field.
  EXPECT_EQ(form->edit("CALLSIGN").textValue(), "          ");
  EXPECT_EQ(server_->lastRec(), 2u);

  form->edit("CALLSIGN").setFocus();
  // The field's picture of ten exclamation marks turns the typed letters into capitals, hence
  // OK2QA below.
  driver_.typeKeys("ok2qa");
  gui::Edit& rst = form->edit("RST");
  rst.setFocus();  // leaving a detached field writes nothing
  // The whole text is selected so that 55 replaces what stands there instead of being added to it.
  rst.setSelection({0, rst.textLength()});
  driver_.typeKeys("55");
  EXPECT_EQ(server_->lastRec(), 2u);

  ASSERT_TRUE(form->ADDRECORD());
  EXPECT_FALSE(form->inNewRecord());
  EXPECT_EQ(server_->lastRec(), 3u);
  EXPECT_EQ(server_->recNo(), 3u);
  // Character fields are padded to their width: five letters and five blanks make ten.
  EXPECT_EQ(server_->fieldGet(Value("CALLSIGN")), Value("OK2QA     "));
  EXPECT_EQ(server_->fieldGet(Value("RST")), Value(55));
  // Attached to the new record again; the control that is no field kept its value throughout.
  EXPECT_EQ(form->edit("CALLSIGN").linkedField(), 1);
  EXPECT_EQ(scratch.currentText(), "mine");
  // Field numbers count from 1, as CALLSIGN shows above, so 0 means that the control is linked to
  // no field.
  EXPECT_EQ(scratch.linkedField(), 0);
}

TEST_F(NewRecordTest, CancelAppendsNothingAndReturnsToTheRecordShownBefore) {
  auto form = openForm();
  server_->goTo(2);
  form->NEWRECORD();
  form->edit("CALLSIGN").setFocus();
  driver_.typeKeys("xx1xx");
  form->CANCELRECORD();
  EXPECT_FALSE(form->inNewRecord());
  EXPECT_EQ(server_->lastRec(), 2u);
  EXPECT_EQ(server_->recNo(), 2u);
  // The typed xx1xx is gone from the control too, as it is filled again from record 2.
  EXPECT_EQ(form->edit("CALLSIGN").textValue(), "G4XYZ     ");
  EXPECT_EQ(server_->fieldGet(Value("CALLSIGN")), Value("G4XYZ     "));
}

TEST_F(NewRecordTest, RefusedAppendWritesNothingAndKeepsTheTypedValues) {
  auto form = openForm();
  form->NEWRECORD();
  form->edit("CALLSIGN").setFocus();
  driver_.typeKeys("ok2qa");
  server_->close();  // the table went away while the user typed
  EXPECT_FALSE(form->ADDRECORD());
  EXPECT_TRUE(form->inNewRecord());
  // The typed text must survive a refused append, so that the entry is not lost and the form stays
  // in its new record.
  EXPECT_EQ(form->edit("CALLSIGN").currentText(), "OK2QA     ");
  // A second server on the same path reads what the table holds, since the first one is closed.
  // Two records mean that nothing was appended.
  LogServer again(path_);
  EXPECT_EQ(again.lastRec(), 2u);
}

TEST_F(FormTest, ReadOnlyLocksEditsDisablesTheRestAndKeepsTheFocus) {
  auto form = openForm();
  gui::Edit& rst = form->edit("RST");
  rst.setFocus();
  form->SETREADONLY();
  EXPECT_TRUE(form->readOnly());
  for (gui::Window* c : form->controls()) {
    // Edits are locked but stay enabled, which lets the focus remain in RST. The other controls,
    // such as the button and the caption, are disabled.
    if (auto* e = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_TRUE(e->readOnly()) << c->nameSymbol().name();
      EXPECT_TRUE(e->isEnabled());
    } else {
      EXPECT_FALSE(c->isEnabled()) << c->nameSymbol().name();
    }
  }
  EXPECT_TRUE(rst.hasFocus());
  driver_.typeKeys("1");
  EXPECT_EQ(rst.value(), Value(59));  // the first record, unchanged

  form->SETREADWRITE();
  EXPECT_FALSE(form->readOnly());
  EXPECT_FALSE(rst.readOnly());
  EXPECT_TRUE(form->layout().control(100)->isEnabled());
  // The focus was in RST, yet going back to read-write moves it to control 100, the button that
  // comes first in the layout.
  EXPECT_TRUE(form->layout().control(100)->hasFocus());  // the first control
}

TEST_F(FormTest, ModalDisablesTheSiblingsAndCloseEnablesThemAgain) {
  auto a = openForm();
  auto b = openForm();
  auto c = openForm();
  // The three forms are siblings under the shell, so a and c are disabled while b stays usable.
  b->SETMODAL(true);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(c->isEnabled());
  EXPECT_TRUE(b->isEnabled());
  driver_.post(*b, gui::WM_CLOSE);
  driver_.drain();
  // Closing b has to undo its modal state, or a and c would stay disabled with no window left to
  // release them.
  EXPECT_FALSE(b->alive());
  EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(c->isEnabled());

  // Off without having been on still enables every sibling.
  a->disable();
  c->SETMODAL(false);
  EXPECT_TRUE(a->isEnabled());
}

TEST_F(FormTest, RefreshTouchesOnlyFormsOnTheSameTable) {
  auto form = openForm();
  auto other = openForm();
  // Another process changed the record behind the form's back.
  {
    table::WorkArea area;
    // Opened shared, since the fixture's server holds the same table open. The record is locked
    // before the write and committed after it, and the block ends the work area before any form
    // refreshes.
    area.use(path_, "OTHER", table::OpenOptions{.shared = true});
    ASSERT_TRUE(area.used());
    area.goTo(1);
    area.rlock(1);
    area.fieldPut("CALLSIGN", Value("W1AW"));
    area.commit();
  }
  os::testing::ScratchFolder elsewhere;
  const std::string otherPath = elsewhere / "log.dbf";
  // The foreign table has the same structure and file name and differs only in its folder, so
  // forms cannot be matched by the file name alone.
  ASSERT_TRUE(table::createTable(otherPath, table::structureOf(kLog)));
  LogServer foreign(otherPath);
  auto foreignForm = gui::create<LogForm>(shell_.get(), &kLogFormLayout, &foreign);
  form->REFRESH(foreignForm.get());
  // The old call sign is still shown although record 1 already holds W1AW, because the other
  // form's table is a different one.
  EXPECT_EQ(form->edit("CALLSIGN").textValue(), "DL1ABC    ");
  form->REFRESH(other.get());
  EXPECT_EQ(form->edit("CALLSIGN").textValue(), "W1AW      ");
  // Null is accepted as well; the call merely has to return.
  form->REFRESH(nullptr);
}

TEST_F(FormTest, FieldDescriptionsReachTheControlsBeforeShowing) {
  auto form = gui::create<LogForm>(shell_.get(), &kLogFormLayout, server_.get());
  // The control's own label is set before show(), because showing the form merges in the field's
  // description. The caption x gives way to Remarks, the description Own words is kept, and the
  // empty help context is filled.
  form->edit("NOTE").setHyperLabel(
      std::make_shared<gui::HyperLabel>(Symbol("NOTE"), "x", "Own words", ""));
  form->show(gui::SW_SHOWNORMAL);
  const auto& note = form->edit("NOTE").hyperLabel();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->caption(), "Remarks");
  EXPECT_EQ(note->description(), "Own words");
  // The context is the server's label and the field's name joined by an underscore: Log_vo and
  // NOTE give Log_vo_NOTE.
  EXPECT_EQ(note->helpContext(), "Log_vo_NOTE");
  EXPECT_FALSE(form->edit("SCRATCH").hyperLabel());
}

TEST_F(FormTest, HelpShowsTheWindowsOwnContextOnlyWhenTheRequestHasNone) {
  auto form = openForm();
  EXPECT_FALSE(form->HELPREQUEST(""));  // no context of its own
  form->setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol("LOG"), "Log", "", "LogHelp"));
  // A request that brings its own context is not answered by the form, so the shell's list below
  // holds just the one entry from the next call.
  EXPECT_FALSE(form->HELPREQUEST("FieldHelp"));
  EXPECT_TRUE(form->HELPREQUEST(""));
  EXPECT_EQ(shell_->helped, std::vector<std::string>{"LogHelp"});
}

TEST_F(FormTest, F1InAFieldWithoutHelpShowsTheFormsContextAndOneWithHelpLeavesItToTheShell) {
  auto form = openForm();
  form->setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol("LOG"), "Log", "", "LogHelp"));
  form->edit("SCRATCH").setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F1));
  EXPECT_EQ(shell_->helped, std::vector<std::string>{"LogHelp"});
  form->edit("NOTE").setFocus();  // its context came from the server's field
  ASSERT_TRUE(driver_.pressKey(gui::VK_F1));
  // The list is unchanged: the key was handled, but the form added no second LogHelp for a field
  // that has its own context.
  EXPECT_EQ(shell_->helped, std::vector<std::string>{"LogHelp"});
}

TEST_F(FormTest, EndWindowClosesThroughQueryCloseAndReturnsTheValidFlag) {
  auto form = openForm();
  form->setValid(false);
  // ENDWINDOW is sent by name and its result read as a logical, the way windows call it. An
  // invalid form answers false and stays open and visible.
  EXPECT_FALSE(xbase::send(*form, Symbol("ENDWINDOW")).asLogic());
  EXPECT_TRUE(form->alive());
  EXPECT_TRUE(form->isVisible());
  form->setValid(true);
  EXPECT_TRUE(xbase::send(*form, Symbol("ENDWINDOW")).asLogic());
  EXPECT_FALSE(form->alive());
}

// A form of the system with a command of the pop-up menu as its method.
class MarkForm : public LogForm {
 public:
  using LogForm::LogForm;
  Symbol className() const override {
    static const Symbol name("TESTMARKFORM");
    return name;
  }
  void MARKQSO() { ++marks; }
  int marks = 0;
};

TEST_F(FormTest, RightClickShowsThePopupSubMenuAndItsCommandReachesTheMethod) {
  // The method is registered by name because a menu command carries just its symbol, and that
  // symbol is looked up among the form's methods.
  xbase::defineClass<MarkForm>("TESTMARKFORM")
      .inherits("DTAWINDOW")
      .method("MARKQSO", &MarkForm::MARKQSO);
  auto form = gui::create<MarkForm>(shell_.get(), &kLogFormLayout, server_.get());
  form->show(gui::SW_SHOWNORMAL);
  // No pop-up menu: a right click shows nothing (an unexpected menu would fail the test).
  driver_.click(*form, {5, 5}, true);

  auto menu = std::make_shared<gui::Menu>();
  gui::MenuItem& first = menu->addPopup(nullptr, 10, Symbol("FIRST"), gui::Caption{0, "First"});
  menu->addItem(&first, 11, Symbol("UNUSED"), gui::Caption{0, "Unused"});
  gui::MenuItem& second = menu->addPopup(nullptr, 20, Symbol("SECOND"), gui::Caption{0, "Second"});
  menu->addItem(&second, 21, Symbol("MARKQSO"), gui::Caption{0, "Mark"});
  menu->addItem(&second, 22, Symbol("NOSUCHMETHOD"), gui::Caption{0, "Nothing"});
  form->setPopupMenu(menu);
  // Number 1 picks Second, the pop-up holding MARKQSO, so the numbers count from 0 and First would
  // be 0.
  form->setPopupMenuNo(1);
  driver_.expectContextMenu({.event = Symbol("MARKQSO"), .path = {}});
  driver_.click(*form, {5, 5}, true);
  // Pending messages are run before the count is read, so a command that was posted has reached
  // the form.
  driver_.drain();
  EXPECT_EQ(form->marks, 1);
  // A command nothing takes is dropped without a message.
  driver_.expectContextMenu({.event = Symbol("NOSUCHMETHOD"), .path = {}});
  driver_.click(*form, {5, 5}, true);
  driver_.drain();
  EXPECT_TRUE(driver_.messageBoxes().empty());
}

}  // namespace
}  // namespace framework::testing
