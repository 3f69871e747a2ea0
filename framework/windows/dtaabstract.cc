/*
 * Runs a form whose controls are matched to server fields by name. A new record passes through
 * three states: CLEARCONTROLS parks the server past the last record, the detached controls hold
 * the typed values, and ADDRECORD or CANCELRECORD ends the cycle and attaches them again. fieldOf
 * decides for each step which controls take part. Modes, refresh, help and the pop-up menu work
 * beside this cycle on their own members, and show hands the field descriptions to the controls
 * first.
 */
#include "framework/windows/dtaabstract.h"

#include <string>

#include "framework/window_helpers.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/hyperlabel.h"
#include "platform/table/fieldspec.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

// The notification that makes every control read its field of the current record again.
constexpr int kNotifyRecordChange = 10;

// The order of the arguments matters: an own path "LOG" matches the other path "LOG2", but an own
// path "LOG2" does not match "LOG".
bool samePath(const table::DbServer* mine, const table::DbServer& other) {
  if (!mine) return false;
  // Non-exact comparison: the other path counts as equal when it begins with this one.
  const std::string own = mine->fullPath();
  return other.fullPath().compare(0, own.size(), own) == 0;
}

// In form view the controls are updated only after the server has read its record again; in the
// other view the browser is asked by name and may lack the method.
void refreshView(gui::DataWindow& form) {
  if (form.currentView() == gui::DataWindow::View::kForm) {
    // The server reads its record again without telling its forms.
    if (form.server() && form.server()->refresh()) form.update();
  } else if (gui::Window* browser = form.browser()) {
    xbase::sendIfPresent(*browser, xbase::Symbol("REFRESH"));
  }
}

bool sameName(const xbase::Value& fieldName, xbase::Symbol controlName) {
  // Unnamed controls must not match a field entry whose name is empty too.
  if (controlName.empty()) return false;
  if (fieldName.isSymbol()) return fieldName.asSymbol() == controlName;
  return fieldName.isString() && xbase::Symbol(fieldName.asString()) == controlName;
}

}  // namespace

DTAABSTRACT::DTAABSTRACT(gui::Window* owner, const gui::LayoutSpec* layout, table::DbServer* server)
    : gui::DataWindow(owner, layout, server) {}

xbase::Symbol DTAABSTRACT::className() const {
  static const xbase::Symbol name("DTAABSTRACT");
  return name;
}

// Gives 0 without a server or a control name, so callers need just the one test for a position
// above 0.
int DTAABSTRACT::fieldOf(const gui::Window& control) const {
  table::DbServer* s = server();
  if (!s || control.nameSymbol().empty()) return 0;
  return s->fieldPos(control.nameSymbol().name());
}

void DTAABSTRACT::switchControls() {
  xbase::sendIfPresent(*this, xbase::Symbol("SWITCHCONTROLS"));
}

void DTAABSTRACT::CLEARCONTROLS() {
  table::DbServer* s = server();
  if (!s) return;
  // Read before the moves below, since CANCELRECORD returns to this number.
  rememberedRecord_ = s->recNo();
  s->goBottom();
  s->skip(1);
}

void DTAABSTRACT::UNLINKCONTROLS() {
  for (gui::Window* c : controls())
    if (fieldOf(*c) > 0) gui::unlinkControl(*c);
}

void DTAABSTRACT::LINKCONTROLS() {
  table::DbServer* s = server();
  if (!s) return;
  for (gui::Window* c : controls())
    if (int field = fieldOf(*c); field > 0) gui::linkControl(*c, *s, field);
}

// Writes to whatever record the server stands on, so the caller must have positioned it; ADDRECORD
// does so by appending first.
void DTAABSTRACT::SAVECONTROLS() {
  table::DbServer* s = server();
  if (!s) return;
  for (gui::Window* c : controls())
    if (fieldOf(*c) > 0) s->fieldPut(xbase::Value(c->nameSymbol().name()), gui::controlValue(*c));
}

bool DTAABSTRACT::ADDRECORD() {
  table::DbServer* s = server();
  // Writing after a refused append would overwrite whatever record the server stands on.
  if (!s || !s->append()) return false;
  // From here the append has succeeded. The values are saved before the controls are attached, so
  // the record already holds them when linking starts.
  newRecord_ = false;
  SAVECONTROLS();
  LINKCONTROLS();
  switchControls();
  return true;
}

void DTAABSTRACT::CANCELRECORD() {
  newRecord_ = false;
  // Attached before the server moves, so the controls are linked again when it reaches the
  // remembered record.
  LINKCONTROLS();
  if (table::DbServer* s = server()) s->goTo(rememberedRecord_);
  switchControls();
}

void DTAABSTRACT::SETREADONLY() {
  readOnly_ = true;
  // Taken before the loop, because disabling controls can move the focus; it is put back only if
  // the control is still alive and accepts input.
  gui::Window* current = currentControl();
  for (gui::Window* c : controls()) {
    if (auto* edit = dynamic_cast<gui::Edit*>(c)) {
      edit->setReadOnly(true);
    } else {
      c->disable();
    }
  }
  if (current && current->alive() && current->acceptsInput()) current->setFocus();
}

void DTAABSTRACT::SETREADWRITE() {
  readOnly_ = false;
  std::vector<gui::Window*> all = controls();
  for (gui::Window* c : all) {
    if (auto* edit = dynamic_cast<gui::Edit*>(c)) {
      edit->setReadOnly(false);
    } else {
      c->enable();
    }
  }
  // Only the first control is tried; when it does not accept input the focus is left alone.
  if (!all.empty() && all.front()->acceptsInput()) all.front()->setFocus();
}

void DTAABSTRACT::SETMODAL(bool on) {
  // The level is the set of windows with the same owner, or the top-level windows when there is
  // none. It contains this window too, which is why enable() follows the loop.
  const std::vector<gui::Window*> level =
      owner() ? owner()->ownedWindows() : gui::topLevelWindows();
  for (gui::Window* w : level) w->enable(!on);
  enable();
  modalUsed_ = true;
}

void DTAABSTRACT::close() {
  // Siblings are released before the base class closes the window, while owner() can still be
  // asked for the level.
  if (modalUsed_) SETMODAL(false);
  gui::DataWindow::close();
}

// Does nothing when the other window is not a data window or has no server. Each sub-form is
// compared through its own server, so one can refresh although this form shows a different table.
void DTAABSTRACT::REFRESH(gui::Window* other) {
  auto* form = dynamic_cast<gui::DataWindow*>(other);
  table::DbServer* theirs = form ? form->server() : nullptr;
  if (!theirs) return;
  if (samePath(server(), *theirs)) refreshView(*this);
  for (gui::DataWindow* sub : subForms())
    if (samePath(sub->server(), *theirs)) refreshView(*sub);
}

bool DTAABSTRACT::HELPREQUEST(const std::string& eventContext) {
  if (!eventContext.empty() || !hyperLabel() || hyperLabel()->helpContext().empty()) return false;
  ShellServices* shell = shellServicesOf(GETSHELL(this));
  if (!shell) return false;
  shell->showHelp(hyperLabel()->helpContext());
  return true;
}

bool DTAABSTRACT::ENDWINDOW() {
  // The window may end while it closes; its flag is read afterwards.
  std::shared_ptr<gui::Window> keep = weak_from_this().lock();
  gui::sendMessage(*this, gui::WM_CLOSE);
  return valid_;
}

bool DTAABSTRACT::helpRequest(const gui::HelpRequestEvent& e) {
  const bool taken = gui::DataWindow::helpRequest(e);
  // HELPREQUEST stands first so that it runs even when the base class has taken the request;
  // swapped operands would skip it.
  return HELPREQUEST(e.helpContext) || taken;
}

void DTAABSTRACT::SHOWPOPUP() {
  if (!popupMenu_) return;
  const gui::MenuItem* popup = popupMenu_->at(nullptr, popupMenuNo_);
  // The number may point at no item or at a plain command; neither can be opened as a menu.
  if (!popup || !popup->isPopup()) return;
  trackPopupMenu(popupMenu_, popup, gui::cursorPos());
}

void DTAABSTRACT::mouseButtonDown(const gui::MouseEvent& e) {
  gui::DataWindow::mouseButtonDown(e);
  if (e.rightButton() && popupMenu_) SHOWPOPUP();
}

void DTAABSTRACT::show(int command) {
  // Runs on each show, before the base class makes the window visible.
  applyFieldDescriptions();
  gui::DataWindow::show(command);
}

void DTAABSTRACT::applyFieldDescriptions() {
  table::DbServer* s = server();
  if (!s) return;
  const xbase::Array specs = s->fieldSpecs();
  if (specs.size() == 0) return;
  for (gui::Window* c : controls()) {
    table::FieldSpecification* spec = nullptr;
    // Array positions count from 1, and the first entry with the control's name ends the search.
    for (std::size_t i = 1; i <= specs.size() && !spec; ++i) {
      const xbase::Value& pair = specs.at(i);
      if (sameName(pair.at(1), c->nameSymbol()))
        spec = pair.at(2).objectAs<table::FieldSpecification>();
    }
    if (!spec) continue;
    gui::applyFieldSpec(*c, *spec);
    const table::Label& fieldLabel = spec->label();
    const auto& own = c->hyperLabel();
    // The control's own texts win, each judged separately: with an own description but no help
    // context, it keeps the description and takes the field's context. Name and caption of the new
    // label come from the field in either case.
    std::string description = own ? own->description() : std::string();
    if (description.empty()) description = fieldLabel.description;
    std::string context = own ? own->helpContext() : std::string();
    if (context.empty()) context = fieldLabel.helpContext;
    if (description.empty() && context.empty()) continue;
    c->setHyperLabel(std::make_shared<gui::HyperLabel>(fieldLabel.name, fieldLabel.caption,
                                                       description, context));
  }
  // Sent once after the loop, when the specifications are in place, so the controls read their
  // values again under them.
  notify(kNotifyRecordChange);
}

}  // namespace framework
