// What the live score windows share: the figures in their cells, the Refresh click, and the
// closing that gives the shell its menu command back. GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "contest/live_scores.h"

namespace gui {
class FixedText;
class Window;
}  // namespace gui

namespace contest {

class BAND_SCORE_VO;

// A count as the cell shows it: decimal digits without blanks.
void showFigure(gui::FixedText* cell, std::uint64_t figure);

// Shows the six band rows, the sums and the claimed score; returns the totals shown.
ScoreTotals showBandScores(BAND_SCORE_VO& window, const std::array<BandScore, 6>& bands);

// Runs `count` with `button` disabled.
void withButtonDisabled(gui::Window* button, const std::function<void()>& count);

// Takes `window` out of its shell's child registry and enables the shell's menu item of `event`
// again; the window may close.
void leaveShell(gui::Window& window, std::string_view event);

}  // namespace contest
