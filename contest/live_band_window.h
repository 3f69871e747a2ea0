// The behaviour the field-day and WPX live score windows share over their layout: a score of
// the QSOs in the contest period, counted from the first record of the active log and then
// updated with the records appended since (or counted again when another log has been chosen),
// so that an update gives the figures a Refresh would. GUI thread only.
#pragma once

#include <string_view>
#include <utility>

#include "contest/live_log.h"
#include "contest/live_scores.h"
#include "contest/live_window.h"
#include "platform/gui/buttons.h"

namespace contest {

// REQUIRES: Layout derives from BAND_SCORE_VO; Score has add(LiveQso) and bands().
template <class Layout, class Score>
class LiveBandWindow : public Layout {
 public:
  using Layout::Layout;

  const std::array<BandScore, 6>& bands() const { return score_.bands(); }
  const ScoreTotals& totals() const { return totals_; }

 protected:
  void display() { totals_ = showBandScores(*this, score_.bands()); }
  // The score before the first QSO counted, for a count that starts again from zero.
  virtual Score freshScore() const = 0;
  void update() {
    log_.readNew(
        *this, LivePeriod::configured(), [this](const LiveQso& q) { score_.add(q); },
        [this] { score_ = freshScore(); });
    display();
  }
  void countAll() {
    log_.restart();
    update();
  }
  void reset(Score fresh) {
    score_ = std::move(fresh);
    totals_ = ScoreTotals();
    log_.restart();
  }
  void refresh(Score fresh) {
    withButtonDisabled(this->refreshButton, [&] {
      reset(std::move(fresh));
      countAll();
    });
  }
  // Closes the log server and gives the shell its menu command `event` back.
  bool leave(std::string_view event) {
    log_.close();
    leaveShell(*this, event);
    return true;
  }

 private:
  LiveLog log_;
  Score score_;
  ScoreTotals totals_;
};

}  // namespace contest
