// The entry window's QSL matrix button: one matrix window at a time, at its saved place, reading
// its references from the entry window's fields.
#include <algorithm>

#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/pages/qsl_matrix_link.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"
#include "shell/window_placement.h"

namespace qso {

namespace {

using xbase::Value;

// With no stored place the matrix opens where the entry window covers the least of it (beside
// it where the shell's canvas has room, else in a corner of the canvas): the focus goes back to
// the entry window, whose document comes to the front and would otherwise hide the matrix.
void placeBesideEntry(gui::Window& shell, const gui::Window& entry, gui::Window& matrix) {
  if (!entry.isChild() || !matrix.isChild()) return;
  const gui::Size area = shell.canvasArea().size();
  const gui::Rect e = entry.frameRect(), m = matrix.frameRect();
  auto covered = [&](gui::Point p) {
    const int w = std::min(p.x + m.width, e.left + e.width) - std::max(p.x, e.left);
    const int h = std::min(p.y + m.height, e.top + e.height) - std::max(p.y, e.top);
    return w > 0 && h > 0 ? long(w) * h : 0L;
  };
  const int right = std::max(0, area.width - m.width), bottom = std::max(0, area.height - m.height);
  const gui::Point candidates[] = {
      {std::min(e.left + e.width, right), std::clamp(e.top, 0, bottom)},
      {std::clamp(e.left, 0, right), std::min(e.top + e.height, bottom)},
      {right, 0},
      {right, bottom},
      {0, bottom},
      {0, 0}};
  gui::Point best = {m.left, m.top};
  for (const gui::Point& p : candidates)
    if (covered(p) < covered(best)) best = p;
  const gui::Rect inner = matrix.rect();
  matrix.setRect(
      {inner.left + best.x - m.left, inner.top + best.y - m.top, inner.width, inner.height});
}

}  // namespace

void CALLINPUT::QSO_MATRIX_PB_CLICK() {
  gui::Window* field = GETCUREDITFIELD();
  // The button is off while a matrix window is open; a call by name meanwhile opens no second.
  if (lists.oQslMatrix.objectAs<gui::Window>()) return;
  if (QSO_MATRIX_PB) QSO_MATRIX_PB->enable(false);
  gui::Window* place = owner() ? owner() : this;
  QslMatrixLink* made = qslMatrixMaker()(place);
  if (!made) {
    if (QSO_MATRIX_PB) QSO_MATRIX_PB->enable(true);
    return;
  }
  gui::Window* matrix = &made->window();
  lists.oQslMatrix = Value::checked(*matrix);
  made->takeFields({QSO_DXCC_VAR, QSO_WAE_VAR, QSO_STAT_WAZ_VAR, entryField(kFieldDok),
                    entryField(kFieldLocator), QSO_WPX_VAR, entryField(kFieldIota)});
  const QsoDataPage* page = dataPage();
  made->PUTCALL(page ? page->GET_O_CALL() : std::string());
  made->SETBUTTON();
  if (settings::definitions().DEF_SDXC) made->DXCCPB();
  if (place != this && shell::storedPlacement("QslMatrix").empty())
    placeBesideEntry(*place, *this, *matrix);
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
