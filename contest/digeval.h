// DIGEVAL and DIGEVALVHF: the DIG QSO party score windows, short wave and VHF. Each counts the
// QSOs of the contest period in the active log when it opens, through its own read-only server;
// the QSO entry window calls DIGPUNKTE (short wave) or DIGREFRESH (VHF) by name after each saved
// QSO, which adds the records appended since, with the figures a full count would give. The
// Refresh button counts again from the first record. GUI thread only.
#pragma once

#include "contest/layouts/digeval_vo.h"
#include "contest/live_log.h"
#include "contest/live_scores.h"

namespace contest {

class DIGEVAL : public DIGEVAL_VO {
 public:
  DIGEVAL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
          xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Writes the counters, their sums and the score into the cells.
  void DIGDISPLAY();
  // Adds the records appended since the last count, then shows the figures.
  void DIGPUNKTE();
  // Counts the log from its first record and shows the figures; the counters are expected at 0.
  void DIGPUNKTEINIT();
  // Counts again from zero, the button disabled meanwhile.
  void DIGREFRESH();
  void RESETPOINTS();

  const DigShortwaveScore& score() const { return score_; }

  // Closes the log server, leaves the shell's registry and enables "_DIGCONTEST" again.
  bool queryClose() override;

 private:
  LiveLog log_;
  DigShortwaveScore score_;
};

class DIGEVALVHF : public DIGEVALVHF_VO {
 public:
  DIGEVALVHF(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Counts the log from its first record and shows the figures.
  void DIGPUNKTE();
  // Adds the records appended since the last count, the button disabled meanwhile.
  void DIGREFRESH();
  // The Refresh button counts from the first record (DIGPUNKTE), so that a QSO edited since is
  // seen too.
  void buttonClick(gui::Window& button) override;

  const DigVhfScore& score() const { return score_; }

  // Closes the log server, leaves the shell's registry and enables "_DIGCONTESTVHF" again.
  bool queryClose() override;

 private:
  void update();

  LiveLog log_;
  DigVhfScore score_;
};

}  // namespace contest
