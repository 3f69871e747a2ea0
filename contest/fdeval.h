// FDEVAL: the field-day live score window. It counts the active log of the contest period when it
// opens and on Refresh, and after each saved QSO adds the records appended since (FDPUNKTE, which
// the QSO entry window calls by name); an update and a Refresh give the same figures. It reads
// the log through its own read-only server and writes nothing. GUI thread only.
#pragma once

#include "contest/layouts/band_score_vo.h"
#include "contest/live_band_window.h"

namespace contest {

class FDEVAL : public LiveBandWindow<FDEVAL_VO, FieldDayScore> {
 public:
  FDEVAL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
         xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Writes the counters into the cells and works out the totals.
  void FDDISPLAY() { display(); }
  // Adds the records appended since the last count, then shows the figures.
  void FDPUNKTE() { update(); }
  // Counts the log from its first record and shows the figures; the counters are expected at 0.
  void FDPUNKTEINIT() { countAll(); }
  void FDREFRESH() { refresh(FieldDayScore()); }
  void RESETPOINTS() { reset(FieldDayScore()); }

  // Closes the log server, leaves the shell's registry and enables "_FDCONTEST" again.
  bool queryClose() override { return leave("_FDCONTEST"); }

 protected:
  FieldDayScore freshScore() const override { return {}; }
};

}  // namespace contest
