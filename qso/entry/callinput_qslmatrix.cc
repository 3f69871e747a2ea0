// The entry window's QSL matrix button: one matrix window at a time, at its saved place, reading
// its references from the entry window's fields.
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"
#include "shell/window_placement.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

Value checkedOrNil(gui::Window* w) {
  return w ? Value::checked(*w) : Value();
}

}  // namespace

void CALLINPUT::QSO_MATRIX_PB_CLICK() {
  gui::Window* field = GETCUREDITFIELD();
  // The button is off while a matrix window is open; a call by name meanwhile opens no second.
  if (lists.oQslMatrix.objectAs<gui::Window>()) return;
  if (QSO_MATRIX_PB) QSO_MATRIX_PB->enable(false);
  gui::Window* place = owner() ? owner() : this;
  const Value made = xbase::createInstance(Symbol("QSLMATRIX"), {Value::checked(*place)});
  auto* matrix = made.objectAs<gui::Window>();
  if (!matrix) {
    if (QSO_MATRIX_PB) QSO_MATRIX_PB->enable(true);
    return;
  }
  lists.oQslMatrix = Value::checked(*matrix);
  const std::pair<const char*, gui::Window*> fields[] = {{"PUTDXCC", QSO_DXCC_VAR},
                                                         {"PUTWAE", QSO_WAE_VAR},
                                                         {"PUTWAZ", QSO_STAT_WAZ_VAR},
                                                         {"PUTDOK", entryField(kFieldDok)},
                                                         {"PUTLOC", entryField(kFieldLocator)},
                                                         {"PUTWPX", QSO_WPX_VAR},
                                                         {"PUTIOTA", entryField(kFieldIota)}};
  for (const auto& [operation, control] : fields)
    xbase::sendIfPresent(*matrix, Symbol(operation), {checkedOrNil(control)});
  const QsoDataPage* page = dataPage();
  xbase::sendIfPresent(*matrix, Symbol("PUTCALL"),
                       {Value(page ? page->GET_O_CALL() : std::string())});
  xbase::sendIfPresent(*matrix, Symbol("SETBUTTON"));
  if (settings::definitions().DEF_SDXC) xbase::sendIfPresent(*matrix, Symbol("DXCCPB"));
  shell::applyStoredPlacement(*place, *matrix, "QslMatrix");
  setFocus();
  if (field && field->alive()) field->setFocus();
}

void CALLINPUT::DELQSLMATRIX() {
  lists.oQslMatrix = Value();
  if (QSO_MATRIX_PB) QSO_MATRIX_PB->enable(true);
}

void defineQslMatrixMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("QSO_MATRIX_PB", &C::QSO_MATRIX_PB_CLICK).method("DELQSLMATRIX", &C::DELQSLMATRIX);
}

}  // namespace qso
