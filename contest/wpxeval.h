// WPXEVAL: the WPX live score window. It counts the active log of the contest period when it opens
// and on Refresh, and after each saved QSO adds the records appended since (WPXPUNKTE, which the
// QSO entry window calls by name); an update and a Refresh give the same figures. The QSO points
// are reckoned from the own DXCC and continent of the configuration. GUI thread only.
#pragma once

#include "contest/layouts/band_score_vo.h"
#include "contest/live_band_window.h"

namespace contest {

class WPXEVAL : public LiveBandWindow<WPXEVAL_VO, WpxScore> {
 public:
  WPXEVAL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
          xbase::Value extra = {});
  xbase::Symbol className() const override;

  void WPXDISPLAY() { display(); }
  // Adds the records appended since the last count, then shows the figures.
  void WPXPUNKTE() { update(); }
  // Counts the log from its first record and shows the figures; the counters are expected at 0.
  void WPXPUNKTEINIT() { countAll(); }
  void WPXREFRESH() { refresh(WpxScore(ownStation())); }
  void RESETPOINTS() { reset(WpxScore(ownStation())); }

  // Closes the log server, leaves the shell's registry and enables "_WPXCONTEST" again.
  bool queryClose() override { return leave("_WPXCONTEST"); }

 protected:
  WpxScore freshScore() const override { return WpxScore(ownStation()); }

 private:
  static WpxStation ownStation();
};

}  // namespace contest
