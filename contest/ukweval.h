// UKWEVAL: the VHF/UHF live score window. Per band it shows the QSOs with a locator in the contest
// period, their largest and average distance points, the squares and the sum of points. It counts
// the active log when it opens and on Refresh; UKWPUNKTE, which the QSO entry window calls by
// name after each saved QSO, adds the records appended since, with the figures a Refresh would
// give. GUI thread only.
#pragma once

#include "contest/layouts/ukweval_vo.h"
#include "contest/live_log.h"
#include "contest/live_scores.h"

namespace contest {

class UKWEVAL : public UKWEVAL_VO {
 public:
  UKWEVAL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
          xbase::Value extra = {});
  xbase::Symbol className() const override;

  void UKWPUNKTE();
  // Counts again from the first record, the button disabled meanwhile.
  void UKWREFRESH();

  const std::array<UkwBandScore, 10>& bands() const { return score_.bands(); }

  // Closes the log server, leaves the shell's registry and enables "_UKWCONTEST" again.
  bool queryClose() override;

 private:
  void display();

  LiveLog log_;
  UkwScore score_;
};

}  // namespace contest
