/*
 * Keeps two score windows in step with the log: readNew passes records to score_.add, and the
 * figures are then written to the cells. The read position in log_ and the counters in score_
 * belong together, so a full count has to reset both. The same names do different work in the two
 * classes: DIGPUNKTE reads on in DIGEVAL but counts anew in DIGEVALVHF, and DIGREFRESH is the
 * reverse.
 */
#include "contest/digeval.h"

#include "contest/live_window.h"
#include "platform/gui/buttons.h"

namespace contest {

DIGEVAL::DIGEVAL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : DIGEVAL_VO(owner, id, server, std::move(extra)) {
  RESETPOINTS();
  DIGPUNKTEINIT();
}

xbase::Symbol DIGEVAL::className() const {
  static const xbase::Symbol name("DIGEVAL");
  return name;
}

void DIGEVAL::DIGDISPLAY() {
  for (std::size_t b = 0; b < score_.bands().size(); ++b) {
    showFigure(FDQ[b], score_.bands()[b].qsos);
    showFigure(FDP[b], score_.bands()[b].points);
    showFigure(FDD[b], score_.bands()[b].multipliers);
  }
  const ScoreTotals totals = score_.totals();
  showFigure(FDQSUM, totals.qsos);
  showFigure(FDPSUM, totals.points);
  showFigure(FDDSUM, totals.multipliers);
  showFigure(DIGTOTAL, score_.digs());
  showFigure(FDDTOTAL, totals.claimed);
}

void DIGEVAL::DIGPUNKTE() {
  log_.readNew(
      *this, LivePeriod::configured(), [this](const LiveQso& q) { score_.add(q); },
      [this] { score_ = DigShortwaveScore(); });
  DIGDISPLAY();
}

void DIGEVAL::DIGPUNKTEINIT() {
  // Only the read position goes back here. Counters not cleared by RESETPOINTS beforehand would
  // take the same records a second time.
  log_.restart();
  DIGPUNKTE();
}

void DIGEVAL::DIGREFRESH() {
  withButtonDisabled(refreshButton, [this] {
    RESETPOINTS();
    DIGPUNKTEINIT();
  });
}

void DIGEVAL::RESETPOINTS() {
  score_ = DigShortwaveScore();
  log_.restart();
}

bool DIGEVAL::queryClose() {
  log_.close();
  leaveShell(*this, "_DIGCONTEST");
  return true;
}

DIGEVALVHF::DIGEVALVHF(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : DIGEVALVHF_VO(owner, id, server, std::move(extra)) {
  DIGPUNKTE();
}

xbase::Symbol DIGEVALVHF::className() const {
  static const xbase::Symbol name("DIGEVALVHF");
  return name;
}

void DIGEVALVHF::DIGPUNKTE() {
  score_ = DigVhfScore();
  log_.restart();
  update();
}

void DIGEVALVHF::DIGREFRESH() {
  withButtonDisabled(refreshButton, [this] { update(); });
}

void DIGEVALVHF::buttonClick(gui::Window& button) {
  // Refresh is handled here and not passed to the base class, because DIGREFRESH in this class
  // only reads on and would leave a record already counted as it was.
  if (&button == refreshButton)
    withButtonDisabled(refreshButton, [this] { DIGPUNKTE(); });
  else
    DIGEVALVHF_VO::buttonClick(button);
}

void DIGEVALVHF::update() {
  log_.readNew(
      *this, LivePeriod::configured(), [this](const LiveQso& q) { score_.add(q); },
      [this] { score_ = DigVhfScore(); });
  struct Cells {
    gui::FixedText *qsos, *max, *average, *points, *squares, *digs, *total;
  };
  // The index b joins these rows to score_.bands(), so both must keep the same order and a further
  // band would need a further row.
  const Cells rows[] = {
      {SUMQ2, MAXDIST2, AVGDIST2, SUMPKT2, SUMSQR2, SUMDIG2, TOTALSUM2},
      {SUMQ70, MAXDIST70, AVGDIST70, SUMPKT70, SUMSQR70, SUMDIG70, TOTALSUM70},
  };
  for (std::size_t b = 0; b < score_.bands().size(); ++b) {
    const DigVhfBand& band = score_.bands()[b];
    showFigure(rows[b].qsos, band.qsos);
    showFigure(rows[b].max, band.max);
    showFigure(rows[b].average, band.average());
    showFigure(rows[b].points, band.points);
    showFigure(rows[b].squares, band.squares);
    showFigure(rows[b].digs, band.digs);
    showFigure(rows[b].total, band.total());
  }
}

bool DIGEVALVHF::queryClose() {
  log_.close();
  leaveShell(*this, "_DIGCONTESTVHF");
  return true;
}

}  // namespace contest
