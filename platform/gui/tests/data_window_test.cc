/*
 * Runs data-bound forms and a data-bound dialog against a real two-record table in a scratch
 * folder and checks both directions of the binding: what a server shows in the controls and what
 * the controls write back. The fixture builds the table, leaves the server on record 1 and shows
 * an owner window; forms opened in a test share that one server, so a move made through one of
 * them shifts the record for the others too. Input comes as simulated keys and clicks or as direct
 * calls, and results are read from the controls, the server or the file.
 */
#include "platform/gui/data_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;
using xbase::Value;

// The order fixes the field numbers, counted from 1: NOTE is field 4, which the tests compare with
// linkedField() and pass to LINKDF. Widths matter as well, since character values come back padded
// with blanks: "G4XYZ" reads as ten characters.
constexpr table::FieldRow kLogRows[] = {{"CALLSIGN", 'C', 10, 0, "!!!!!!!!!!"},
                                        {"RST", 'N', 3},
                                        {"QSL", 'L', 1},
                                        {"NOTE", 'C', 20, 0, "", "Remarks"}};
// The label returns as the front part of the help context for a field without its own hyperlabel,
// as in "Log_vo_CALLSIGN".
const table::ServerDefinition kLog{
    .className = "TESTLOG_VO", .label = "Log_vo", .fileName = "log.dbf", .fields = kLogRows};

class LogServer : public table::DbServer {
 public:
  // Opens the file during construction, so the table has to be created first; the fixture then
  // checks used() to learn whether opening worked.
  explicit LogServer(const std::string& path) : table::DbServer(kLog) { init(path); }
};

// Binding goes by name: CALLSIGN, RST, QSL and NOTE match fields of the table, while LBLCALL,
// SCRATCH and PSHSAVE match none. The button's name is also that of the form method its click
// runs. A new entry changes the count of seven that the CONTROLS test expects.
constexpr ControlSpec kLogForm[] = {
    {.className = "FIXEDTEXT",
     .name = "LBLCALL",
     .id = 100,
     .dlu = {4, 4, 40, 8},
     .caption = "Call"},
    {.className = "SINGLELINEEDIT",
     .name = "CALLSIGN",
     .id = 101,
     .dlu = {48, 4, 60, 12},
     .style = WS_TABSTOP,
     .ownerAlignment = 0x0480},
    {.className = "SINGLELINEEDIT",
     .name = "RST",
     .id = 102,
     .dlu = {48, 20, 30, 12},
     .style = WS_TABSTOP},
    {.className = "CHECKBOX",
     .name = "QSL",
     .id = 103,
     .dlu = {48, 36, 40, 10},
     .caption = "QSL",
     .style = WS_TABSTOP},
    {.className = "SINGLELINEEDIT",
     .name = "NOTE",
     .id = 104,
     .dlu = {48, 50, 100, 12},
     .style = WS_TABSTOP,
     .description = "What else",
     .helpContext = "NoteHelp"},
    {.className = "SINGLELINEEDIT",
     .name = "SCRATCH",
     .id = 105,
     .dlu = {48, 66, 60, 12},
     .style = WS_TABSTOP},
    {.className = "PUSHBUTTON",
     .name = "PSHSAVE",
     .id = 106,
     .dlu = {48, 82, 40, 14},
     .caption = "Save",
     .style = WS_TABSTOP,
     .ownerAlignment = 0x5080},
};
// Forms take this by address, so it sits at namespace scope, where it outlives them.
constexpr LayoutSpec kLogFormLayout{
    .name = "LogForm_vo", .dlu = {200, 100}, .caption = "Log", .controls = kLogForm};

// A form of the system: saving is its button's method, called by name.
class LogForm : public DataWindow {
 public:
  using DataWindow::DataWindow;
  // Has to agree with the name the fixture registers, or calls by name could not be matched to
  // PSHSAVE.
  Symbol className() const override {
    static const Symbol name("TESTLOGFORM");
    return name;
  }
  // Counts before committing and ignores what commit() returns, so `saves` proves that the click
  // arrived, not that data was written; tests look into the table for that.
  void PSHSAVE() {
    ++saves;
    commit();
  }
  int saves = 0;
};

class DataWindowTest : public ::testing::Test {
 protected:
  DataWindowTest() {
    xbase::defineClass<LogForm>("TESTLOGFORM")
        .inherits("DATAWINDOW")
        .method("PSHSAVE", &LogForm::PSHSAVE);
    path_ = dir_ / "log.dbf";
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(table::createTable(path_, table::structureOf(kLog)));
    server_ = std::make_shared<LogServer>(path_);
    EXPECT_TRUE(server_->used());
    addRecord("DL1ABC", 59, true, "first");
    addRecord("G4XYZ", 57, false, "second");
    // Appending left the server on record 2; forms opened by the tests are expected to start on
    // DL1ABC.
    server_->goTop();
    shell_ = create<Window>(nullptr);
    shell_->setRect({0, 0, 800, 600});
    shell_->show(SW_SHOWNORMAL);
  }

  // The appended record becomes the current one, so the four puts fill it and leave the earlier
  // record alone.
  void addRecord(const char* call, int rst, bool qsl, const char* note) {
    server_->append();
    server_->fieldPut(Value("CALLSIGN"), Value(call));
    server_->fieldPut(Value("RST"), Value(rst));
    server_->fieldPut(Value("QSL"), Value(qsl));
    server_->fieldPut(Value("NOTE"), Value(note));
  }

  // A second call makes another form on the same server. The form does not own that server:
  // resetting `server_` ends it even while the form lives.
  std::shared_ptr<LogForm> openForm() {
    auto form = create<LogForm>(shell_.get(), &kLogFormLayout, server_.get());
    form->show(SW_SHOWNORMAL);
    return form;
  }

  // The name has to be in the layout. A control of another class makes the reference cast throw
  // std::bad_cast, which fails the test.
  Edit& edit(DataWindow& form, const char* name) {
    return dynamic_cast<Edit&>(*form.layout().control(Symbol(name)));
  }

  // The field as another work area reads it from the file once the server has closed it.
  Value fileValue(std::uint32_t recno, const char* field) {
    // The server stays closed afterwards, so this belongs at the end of a test. Reading through a
    // second area shows what reached the file, not what the server still holds in memory.
    server_->close();
    table::WorkArea area;
    area.use(path_, "CHECK", table::OpenOptions{.shared = true, .readOnly = true});
    area.goTo(recno);
    return area.fieldGet(field);
  }

  // Members are destroyed in reverse order: the window and the server go before the scratch folder
  // that holds the open file, and the driver goes last.
  test::Driver driver_;
  os::testing::ScratchFolder dir_;
  std::string path_;
  std::shared_ptr<LogServer> server_;
  std::shared_ptr<Window> shell_;
};

TEST_F(DataWindowTest, TypedValueOfABoundFieldIsSavedIntoTheTable) {
  auto form = openForm();
  Edit& call = edit(*form, "CALLSIGN");
  EXPECT_EQ(call.textValue(), "DL1ABC    ");
  call.setFocus();
  // Five characters replace the whole of "DL1ABC": the expected text has five blanks after OK2QA
  // and no leftover from the old value.
  driver_.typeKeys("ok2qa");  // the field's picture upper-cases
  EXPECT_EQ(call.currentText(), "OK2QA     ");
  // The click becomes a command with the button's id, the form calls PSHSAVE by name, and commit()
  // writes the record.
  driver_.click(*form->layout().control(106), {5, 5});
  EXPECT_EQ(form->saves, 1);
  EXPECT_EQ(fileValue(1, "CALLSIGN"), Value("OK2QA     "));
}

TEST_F(DataWindowTest, ControlsTakeFieldSpecsAndHyperlabelsFromTheServer) {
  auto form = openForm();
  Edit& call = edit(*form, "CALLSIGN");
  EXPECT_EQ(call.fieldType(), 'C');
  EXPECT_EQ(call.fieldWidth(), 10);
  EXPECT_EQ(call.picture(), "!!!!!!!!!!");
  // Fatal, since the next lines dereference the hyperlabel.
  ASSERT_TRUE(call.hyperLabel());
  EXPECT_EQ(call.hyperLabel()->caption(), "Callsign");
  EXPECT_EQ(call.hyperLabel()->helpContext(), "Log_vo_CALLSIGN");
  EXPECT_EQ(edit(*form, "RST").fieldType(), 'N');
  EXPECT_EQ(edit(*form, "RST").value(), Value(59));
  // The layout's own hyperlabel stays.
  EXPECT_EQ(edit(*form, "NOTE").hyperLabel()->description(), "What else");
  // A control that is no field is not linked.
  EXPECT_EQ(edit(*form, "SCRATCH").linkedField(), 0);
  // Numbers count from 1, which leaves 0 free to mean "not linked".
  EXPECT_EQ(edit(*form, "NOTE").linkedField(), 4);
  auto& qsl = dynamic_cast<CheckBox&>(*form->layout().control(Symbol("QSL")));
  EXPECT_TRUE(qsl.checked());
}

TEST_F(DataWindowTest, ServerNotificationsRefreshTheControls) {
  auto form = openForm();
  Edit& call = edit(*form, "CALLSIGN");
  Edit& scratch = edit(*form, "SCRATCH");
  scratch.setText("mine");
  // Moving the server directly, not through the form, shows that the form follows the server's own
  // notification. SCRATCH is bound to no field and keeps its text.
  server_->skip(1);
  EXPECT_EQ(call.textValue(), "G4XYZ     ");
  EXPECT_EQ(scratch.currentText(), "mine");
  // Unsaved text serves as a marker here: had a notification made the control read again, it would
  // be replaced by G4XYZ.
  call.setText("changed");
  server_->notify(2);
  server_->notify(6);
  server_->notify(-1);
  EXPECT_EQ(call.currentText(), "CHANGED   ");  // codes that change nothing shown
  // Code 10 does make the controls read the record again, and the unsaved text is dropped.
  server_->notify(10);
  EXPECT_EQ(call.textValue(), "G4XYZ     ");
  // Field changed: only that field's controls read again.
  call.setText("x");
  edit(*form, "NOTE").setText("y");
  // Code 1 carries the field's name. NOTE returns to "second" with 14 blanks up to its width of
  // 20, while the marker in CALLSIGN survives.
  server_->notify(1, Value(Symbol("NOTE")));
  EXPECT_EQ(call.currentText(), "X         ");
  EXPECT_EQ(edit(*form, "NOTE").textValue(), "second              ");
  // The empty end-of-file record shows blanks.
  server_->goBottom();
  // One step past the last record; the blanks still fill the field's width of ten.
  server_->skip(1);
  EXPECT_EQ(call.textValue(), "          ");
}

TEST_F(DataWindowTest, MovingWritesTypedValuesFirstAndFocusLossWritesThem) {
  auto form = openForm();
  Edit& call = edit(*form, "CALLSIGN");
  call.setFocus();
  driver_.typeKeys("dk0aa");
  // The typed value has to be written before the move. In the other order DK0AA would land in
  // record 2, which the check of the server's field below rules out; going back to the top then
  // finds it in record 1.
  EXPECT_TRUE(form->skipNext());
  EXPECT_EQ(call.textValue(), "G4XYZ     ");
  EXPECT_EQ(server_->fieldGet(Value("CALLSIGN")), Value("G4XYZ     "));
  form->goTop();
  EXPECT_EQ(call.textValue(), "DK0AA     ");
  // Leaving the field by Tab writes it.
  edit(*form, "RST").setFocus();
  // Coming back from RST is a new entry into the field, so the typed text again replaces the whole
  // value.
  call.setFocus();
  driver_.typeKeys("ea1b");
  driver_.pressKey(VK_TAB);
  EXPECT_EQ(server_->fieldGet(Value("CALLSIGN")), Value("EA1B      "));
  EXPECT_EQ(form->currentControl(), form->layout().control(102));
}

TEST_F(DataWindowTest, UnlinkKeepsValuesAndStopsFollowing) {
  auto form = openForm();
  Edit& call = edit(*form, "CALLSIGN");
  // The controls keep what they last showed, but from here neither a move of the server nor
  // commit() passes between them and the table.
  form->unlink();
  EXPECT_EQ(form->server(), nullptr);
  EXPECT_EQ(call.linkedField(), 0);
  server_->skip(1);
  EXPECT_EQ(call.textValue(), "DL1ABC    ");
  call.setText("new");
  form->commit();
  EXPECT_EQ(server_->fieldGet(Value("CALLSIGN")), Value("G4XYZ     "));
  // Linking again reads the record the server stands on now, record 2, and overwrites the unsaved
  // "new".
  EXPECT_TRUE(form->use(*server_));
  EXPECT_EQ(call.textValue(), "G4XYZ     ");
  // A server that is gone leaves the form without one.
  server_.reset();
  // The form notices the server's end by itself; commit() then reports false instead of reaching
  // for it.
  EXPECT_EQ(form->server(), nullptr);
  EXPECT_FALSE(form->commit());
}

TEST_F(DataWindowTest, SurfaceDispatchCanBeReplaced) {
  auto form = openForm();
  std::vector<std::uint32_t> seen;
  form->surface().setDispatch(
      [&](FormSurface&, const Message& m, const FormSurface::BaseDispatch& base) {
        // wParam holds the control's id in its low word and the notification code in its high
        // word; a click has code 0, so the value is plain 106. Other commands may come before it,
        // hence the check of the last entry.
        if (m.msg == WM_COMMAND) seen.push_back(std::uint32_t(m.wParam));
        return base(m);
      });
  driver_.click(*form->layout().control(106), {5, 5});
  EXPECT_EQ(form->saves, 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 106u);
  // A replacement that swallows commands keeps them from the form.
  form->surface().setDispatch(
      [](FormSurface&, const Message& m, const FormSurface::BaseDispatch& base) -> std::int64_t {
        // Returning without calling base() ends the message here, so `saves` stays at 1.
        return m.msg == WM_COMMAND ? 0 : base(m);
      });
  driver_.click(*form->layout().control(106), {5, 5});
  EXPECT_EQ(form->saves, 1);
  // The class's replacement serves every surface, made before or after, and lies under a
  // surface's own.
  form->surface().setDispatch(nullptr);
  int classSeen = 0, ownSeen = 0;
  FormSurface::setClassDispatch(
      [&](FormSurface&, const Message& m, const FormSurface::BaseDispatch& base) {
        if (m.msg == WM_COMMAND && m.wParam == 106) ++classSeen;
        return base(m);
      });
  // The first form was made before the class's replacement and this one after it. The click on the
  // first raises `classSeen` to 1; the click on the second runs its own replacement and then,
  // through base(), the class's, giving 2 and 1.
  auto second = openForm();
  second->surface().setDispatch(
      [&](FormSurface&, const Message& m, const FormSurface::BaseDispatch& base) {
        if (m.msg == WM_COMMAND && m.wParam == 106) ++ownSeen;
        return base(m);
      });
  driver_.click(*form->layout().control(106), {5, 5});
  driver_.click(*second->layout().control(106), {5, 5});
  EXPECT_EQ(form->saves, 2);
  EXPECT_EQ(second->saves, 1);
  EXPECT_EQ(classSeen, 2);
  EXPECT_EQ(ownSeen, 1);
  // The replacement is shared by the class and refers to locals of this test, so it has to be
  // removed before they go out of scope.
  FormSurface::setClassDispatch(nullptr);
}

TEST_F(DataWindowTest, BrowseViewNeedsABrowserAndGetsTheNotifications) {
  auto form = openForm();
  EXPECT_FALSE(form->viewAs(DataWindow::View::kBrowse));
  int made = 0;
  DataWindow::setBrowserFactory([&](DataWindow&, Window& frame) {
    ++made;
    // The shared pointer made here is a temporary; the returned raw pointer relies on `frame`, the
    // owner, to keep the window alive.
    return create<Window>(&frame).get();
  });
  EXPECT_TRUE(form->viewAs(DataWindow::View::kBrowse));
  EXPECT_EQ(xbase::get(*form, Symbol("CURRENTVIEW")), Value(Symbol("BROWSEVIEW")));
  EXPECT_FALSE(form->surface().isVisible());
  EXPECT_TRUE(form->browser()->isVisible());
  EXPECT_TRUE(form->viewAs(DataWindow::View::kForm));
  EXPECT_TRUE(form->viewAs(DataWindow::View::kBrowse));
  // Going to the form view and back reuses the first browser, so the factory ran once.
  EXPECT_EQ(made, 1);
  // The factory is static and captures `made`; left in place, it would refer to a dead local in
  // later tests.
  DataWindow::setBrowserFactory(nullptr);
}

TEST_F(DataWindowTest, ResizingFollowsTheOwnerAlignmentCodes) {
  auto form = openForm();
  const Size design = form->layout().designSize();
  EXPECT_EQ(form->size(), design);
  EXPECT_EQ(form->minSize(), design);
  const Rect before = form->layout().control(101)->rect();
  form->setSize({design.width + 50, design.height + 30});
  EXPECT_EQ(form->surface().size(), (Size{design.width + 50, design.height + 30}));
  // The edit's alignment code makes it take up the full 50 of extra width.
  EXPECT_EQ(form->layout().control(101)->rect().width, before.width + 50);
  // A control the window makes itself joins by OWNERALIGNMENT.
  auto extra = create<PushButton>(&form->surface(), 300, "More");
  extra->setRect({10, 100, 40, 20});
  // Alignment is measured from the size the surface has at this moment, already 30 above the
  // design height. The later growth to 40 therefore moves the button by 10, from 100 to 110.
  xbase::set(*extra, Symbol("OWNERALIGNMENT"), Value(0x1080));
  form->setSize({design.width + 50, design.height + 40});
  EXPECT_EQ(extra->rect(), (Rect{10, 110, 40, 20}));
  auto loose = create<Window>(nullptr);
  // A window without an owner has no surface to be aligned to, and the call reports that with
  // false.
  EXPECT_FALSE(setOwnerAlignment(*loose, 0x1080));
}

TEST_F(DataWindowTest, FormsInsideAFormAreItsSubForms) {
  auto form = openForm();
  // Made with no layout on the form's surface; being created there is enough to enter it in the
  // form's list.
  auto page = create<DataWindow>(&form->surface(), nullptr, server_.get());
  ASSERT_EQ(form->subForms().size(), 1u);
  EXPECT_EQ(form->subForms()[0], page.get());
  EXPECT_EQ(page->server(), server_.get());
}

TEST_F(DataWindowTest, ByNameTheFormAndItsControlsOfferTheirMembers) {
  auto form = openForm();
  Value controls = xbase::get(*form, Symbol("CONTROLS"));
  EXPECT_EQ(controls.asArray().size(), 7u);
  Window& scratch = *form->layout().control(Symbol("SCRATCH"));
  // Links SCRATCH to field 4, NOTE, although their names differ; it then shows "first" padded to
  // 20 characters.
  EXPECT_EQ(xbase::send(scratch, Symbol("LINKDF"), {Value::checked(*server_), Value(4)}),
            Value(true));
  EXPECT_EQ(dynamic_cast<Edit&>(scratch).textValue(), "first               ");
  xbase::send(scratch, Symbol("__UNLINK"));
  EXPECT_EQ(scratch.linkedField(), 0);
  EXPECT_EQ(xbase::send(*form, Symbol("SKIPNEXT")), Value(true));
  EXPECT_EQ(edit(*form, "CALLSIGN").textValue(), "G4XYZ     ");

  // Made by class name from a registered layout.
  registerLayout(kLogFormLayout);
  // The arguments are owner, layout name, control id and server. The layout is found although the
  // name's case differs, and the form opens on record 2, where SKIPNEXT left the server.
  Value made = xbase::createInstance(
      Symbol("DATAWINDOW"),
      {shell_->value(), Value(Symbol("logform_VO")), Value(7), Value::checked(*server_)});
  auto* other = made.objectAs<DataWindow>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->controlId(), 7);
  EXPECT_EQ(other->caption(), "Log");
  EXPECT_EQ(dynamic_cast<Edit&>(*other->layout().control(101)).textValue(), "G4XYZ     ");
}

TEST_F(DataWindowTest, DataDialogBindsItsControlsAndReturnsOnClose) {
  auto dialog = create<DataDialog>(shell_.get(), &kLogFormLayout, server_.get());
  // Set up before the dialog is shown, because show() does not return until the modal dialog
  // closes; the steps run from inside its loop.
  driver_.expectDialog(Symbol("DATADIALOG"), [&](DialogWindow& d) {
    auto& call = dynamic_cast<Edit&>(*driver_.findChild(d, Symbol("CALLSIGN")));
    EXPECT_EQ(call.textValue(), "DL1ABC    ");
    call.setFocus();
    driver_.typeKeys("w1aw");
    driver_.pressKey(VK_TAB);
    driver_.pressKey(VK_ESCAPE);
  });
  driver_.run([&] { dialog->show(SW_SHOWNORMAL); });
  EXPECT_EQ(dialog->result(), IDCANCEL);
  // Tab had already written the value as the focus left the field, and cancelling does not take it
  // back.
  EXPECT_EQ(fileValue(1, "CALLSIGN"), Value("W1AW      "));
}

}  // namespace
}  // namespace gui
