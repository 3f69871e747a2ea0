// Data binding of controls to the fields of a table server.
//
// A control is linked (LINKDF) to a field by position; it then shows that field of the server's
// current record through its VALUE (by name, so any control class with a VALUE takes part), and
// its value is written back into the field when it changed. A form's binding (FormBinding)
// links every control whose name symbol is a field of the server, follows the server's
// notifications and refreshes the controls:
//   1 field changed         the controls of the field the description names
//   3, 4, 5, 7, 10          every control (a move, an append, the data set read again)
//   2, 6, -1 and others     nothing
// Typed values are never lost by a refresh the form starts itself: the form writes them first.
// GUI thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui/window.h"
#include "platform/table/dbserver.h"
#include "platform/table/fieldspec.h"
#include "platform/xbase/value.h"

namespace gui {

// --- One control and its field ---
// The field's specification applied to a control: an edit takes the type, width and decimals
// (its own text limit stays in force) and the picture when there is one.
void applyFieldSpec(Window& control, const table::FieldSpecification& spec);
// LINKDF: links `control` to field `field` (1-based) of `server`, applies the field's
// specification and, when the control has no hyperlabel, the field's, and shows the field's
// value. False, and no change, when the server is not open or has no such field.
bool linkControl(Window& control, table::DbServer& server, int field);
// __UNLINK: the control keeps its value and no longer follows a server.
void unlinkControl(Window& control);
// The server a control is linked to; null when none (or it is gone).
table::DbServer* linkedServerOf(const Window& control);
// The control's VALUE by name; NIL for a control without one.
xbase::Value controlValue(Window& control);
// Writes VALUE by name; false for a control without one.
bool setControlValue(Window& control, const xbase::Value& value);
// Shows the linked field of the server's current record (the empty record at end of file).
void readControl(Window& control);
// Whether the control's value differs from what it showed: an edit's VALUECHANGED, else its
// value against the field's.
bool controlChanged(Window& control);
// Writes a changed linked control's value into its field; true when written.
bool writeControl(Window& control);

// --- A form: the controls lying in one window, and its server ---
class FormBinding {
 public:
  // `container`: the window the form's controls lie in.
  explicit FormBinding(Window& container) : container_(container.handle()) {}
  ~FormBinding();
  FormBinding(const FormBinding&) = delete;
  FormBinding& operator=(const FormBinding&) = delete;

  // SERVER: null when none or it is gone.
  table::DbServer* server() const;
  // USE: ends the previous use, links every control whose name the server knows as a field,
  // follows the server's notifications and shows the current record. False, with no server,
  // when the server is not open.
  bool use(table::DbServer& server);
  // __UNLINK: unlinks every control and stops following the server; the values stay.
  void unlink();
  // CONTROLS: the container's child windows in z-order (creation order unless moved).
  std::vector<Window*> controls() const;
  // Shows the current record in every linked control.
  void readAll();
  // Writes every changed linked control; the number written.
  int writeChanged();
  // A notification from the server (see the top of this file); then `after` runs with it.
  void notify(int code, const xbase::Value& description);
  std::function<void(int code, const xbase::Value& description)> after;

 private:
  Handle container_;
  xbase::ObjectRef server_;  // checked
  int clientId_ = 0;
};

}  // namespace gui
