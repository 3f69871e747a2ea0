#include "contest/ukweval.h"

#include "contest/live_window.h"
#include "platform/gui/buttons.h"

namespace contest {

UKWEVAL::UKWEVAL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : UKWEVAL_VO(owner, id, server, std::move(extra)) {
  UKWPUNKTE();
}

xbase::Symbol UKWEVAL::className() const {
  static const xbase::Symbol name("UKWEVAL");
  return name;
}

void UKWEVAL::UKWPUNKTE() {
  log_.readNew(
      *this, LivePeriod::configured(), [this](const LiveQso& q) { score_.add(q); },
      [this] { score_ = UkwScore(); });
  display();
}

void UKWEVAL::UKWREFRESH() {
  withButtonDisabled(refreshButton, [this] {
    score_ = UkwScore();
    log_.restart();
    UKWPUNKTE();
  });
}

void UKWEVAL::display() {
  for (std::size_t b = 0; b < rows.size(); ++b) {
    const UkwBandScore& s = score_.bands()[b];
    showFigure(rows[b].qsos, s.qsos);
    showFigure(rows[b].max, s.max);
    showFigure(rows[b].average, s.average());
    showFigure(rows[b].squares, s.squares);
    showFigure(rows[b].sum, s.sum);
  }
}

bool UKWEVAL::queryClose() {
  log_.close();
  leaveShell(*this, "_UKWCONTEST");
  return true;
}

}  // namespace contest
