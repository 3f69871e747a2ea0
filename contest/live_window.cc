/*
 * Puts live scores on the screen and brackets the recount and the closing of their windows.
 * showBandScores sends each figure through showFigure, which passes over a null cell.
 * withButtonDisabled and leaveShell test their pointers in the same way, so a missing button or
 * menu skips only the step that needs it.
 */
#include "contest/live_window.h"

#include <string>

#include "contest/layouts/band_score_vo.h"
#include "framework/menu_helpers.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/menus.h"

namespace contest {

void showFigure(gui::FixedText* cell, std::uint64_t figure) {
  if (cell) cell->setCaption(std::to_string(figure));
}

ScoreTotals showBandScores(BAND_SCORE_VO& window, const std::array<BandScore, 6>& bands) {
  for (std::size_t b = 0; b < bands.size(); ++b) {
    showFigure(window.qsoCells[b], bands[b].qsos);
    showFigure(window.pointCells[b], bands[b].points);
    showFigure(window.multiplierCells[b], bands[b].multipliers);
  }
  // Taken from the same array as the rows, so rows and sums belong to one count.
  const ScoreTotals totals = totalsOf(bands);
  showFigure(window.qsoSum, totals.qsos);
  showFigure(window.pointSum, totals.points);
  showFigure(window.multiplierSum, totals.multipliers);
  showFigure(window.total, totals.claimed);
  return totals;
}

void withButtonDisabled(gui::Window* button, const std::function<void()>& count) {
  if (button) button->disable();
  count();
  if (button) button->enable();
}

void leaveShell(gui::Window& window, std::string_view event) {
  gui::Window* shell = window.owner();
  if (framework::ShellServices* services = framework::shellServicesOf(shell))
    services->UNREGISTERCHILD(window);
  // Tested apart from the services above, so the menu item comes back even when the shell offers
  // no child registry.
  if (shell && shell->menu()) {
    gui::Menu& menu = *shell->menu();
    menu.enableItem(framework::MENUGETID(&menu, xbase::Symbol(event)), true);
  }
}

}  // namespace contest
