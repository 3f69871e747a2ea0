/*
 * Counts worked and confirmed DOKs for one country and shows them in mode labels and a band grid.
 * DOKSB is the centre: it gathers the choices from the controls into a DokSummaryRun, reads the
 * DOKs through CREATEDOKARR, opens the log, has countDokSummary count and writes the results back.
 * The string failed_ carries a read error between these steps; empty means no error so far. The
 * constructor must preset the controls before it calls DOKSB, because the first count reads them
 * just as later ones do.
 */
#include "awards/summaries/doksum.h"

#include <memory>

#include "awards/summaries/summary_grid.h"
#include "data/index_progress.h"
#include "data/log_location.h"
#include "data/program_lists.h"
#include "platform/grid/grid.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards::summaries {
namespace {

constexpr const char* kModeFields[] = {"DOKMODESLE1", "DOKMODESLE2", "DOKMODESLE3",
                                       "DOKMODESLE4", "DOKMODESLE5", "DOKMODESLE6"};

bool ticked(const DOKSUM& d, std::string_view name) {
  auto* box = dynamic_cast<gui::Button*>(d.control(name));
  return box && box->checked();
}

std::string countText(int n) {
  return n == 0 ? "-" : std::to_string(n);
}

}  // namespace

DOKSUM::DOKSUM(gui::Window* owner) : DOKSUM_VO(owner), owner_(owner) {
  if (auto* list = dynamic_cast<gui::ListBox*>(control("DIPLDXCCLB"))) {
    // The item values run from 1, but DOKSB goes by the item's text, so the trimmed code selects
    // the country.
    int n = 0;
    for (const std::string& code : data::CREATEDXCCLIST())
      list->addItem(xbase::TRIM(code), xbase::Value(++n));
    list->selectItem(0);
  }
  if (auto* all = dynamic_cast<gui::Button*>(control("DIPLALLQTH")))
    all->setCheckState(gui::BST_CHECKED);
  // Disabled here as well, to match the tick set just above; buttonClick keeps the two in step
  // afterwards.
  if (gui::Window* home = control("DIPLHOMEQTHSLE")) home->disable();
  const char* modes[] = {"SSB", "CW", "FM", "AM", "RTTY", ""};
  for (int m = 0; m < 6; ++m)
    if (auto* e = dynamic_cast<gui::Edit*>(control(kModeFields[m]))) e->setText(modes[m]);
  if (gui::Window* first = control("DOKMODESLE1")) first->setFocus();
  DOKSB();
  focusGrid();
}

xbase::Symbol DOKSUM::className() const {
  static const xbase::Symbol name("DOKSUM");
  return name;
}

void DOKSUM::buttonClick(gui::Window& button) {
  DOKSUM_VO::buttonClick(button);
  if (button.nameSymbol() != xbase::Symbol("DIPLALLQTH")) return;
  gui::Window* home = control("DIPLHOMEQTHSLE");
  if (!home) return;
  if (ticked(*this, "DIPLALLQTH")) {
    home->disable();
  } else {
    home->enable();
    home->setFocus();
  }
}

std::string DOKSUM::fieldText(std::string_view name) const {
  auto* edit = dynamic_cast<gui::Edit*>(control(name));
  return edit ? edit->currentText() : std::string();
}

// An empty result can mean a country without DOKs or a failed read. failed_ tells them apart, so
// it is cleared first and must be checked after the call.
std::vector<std::string> DOKSUM::CREATEDOKARR(const std::string& prefix) {
  failed_.clear();
  std::optional<std::vector<std::string>> doks =
      readDoks({.dxcc = prefix, .withoutSpecial = ticked(*this, "DIPLDOKCB")}, &failed_);
  return doks.value_or(std::vector<std::string>{});
}

void DOKSUM::SETTOTALDOKTEXT(const std::string& text) {
  if (gui::Window* total = control("TOTALDOKS")) total->setCaption(text);
}

bool DOKSUM::DOKSB() {
  gui::Window* start = control("DOKSB");
  // There is no early return below, so the button is enabled again after a failed read too.
  if (start) start->disable();
  const std::vector<int> bands = radio::velBands().GETACTIVEBANDS();
  DokSummaryRun run{.bands = bands};
  if (auto* list = dynamic_cast<gui::ListBox*>(control("DIPLDXCCLB"));
      list && list->selectedIndex() >= 0)
    run.prefix = list->itemText(list->selectedIndex());
  if (!ticked(*this, "DIPLALLQTH")) run.homeQth = fieldText("DIPLHOMEQTHSLE");
  for (int m = 0; m < 6; ++m) run.modes[static_cast<std::size_t>(m)] = fieldText(kModeFields[m]);
  // The list items were trimmed while CREATEDOKARR expects five characters, so "DL" is padded with
  // three blanks.
  run.doks = CREATEDOKARR(xbase::PADR(run.prefix, 5));
  SETTOTALDOKTEXT("Total DOKs/OKs: " + std::to_string(run.doks.size()));

  // One zero for each active band. After a failed read the grid shows these zeros in place of the
  // previous run's figures.
  counts_ = {.bandConfirmed = std::vector<int>(bands.size()),
             .bandWorked = std::vector<int>(bands.size())};
  table::WorkArea log;
  xbase::Error error;
  // The log is opened only when the DOKs could be read, so a run reports one failure at most; a
  // log error goes into failed_ too.
  if (failed_.empty() &&
      !log.tryUse(data::logTablePath(), "", {.shared = true, .readOnly = true}, &error))
    failed_ = data::logTablePath() + ": " + error.description;
  const bool read = failed_.empty();
  if (!read) {
    gui::messageBox(this, failed_, caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  } else {
    log.clearIndex();
    std::unique_ptr<data::IndexProgress> progress;
    // 200 DOKs run without a progress dialog, 201 show one. The pointer belongs to this block, so
    // it is released before the labels are filled.
    if (run.doks.size() > kQuietDoks)
      progress = std::make_unique<data::IndexProgress>(
          owner_, settings::definitions().DEF_LANGUAGE == 1 ? "DOK/OK Statistik" : "DOK/OK Summary",
          lang::text(2101), static_cast<std::uint32_t>(run.doks.size()));
    counts_ = countDokSummary(log, run);
    if (progress) progress->UPDATEBAR(static_cast<std::uint32_t>(run.doks.size()));
  }
  for (int m = 0; m < 6; ++m) {
    const std::string n = std::to_string(m + 1);
    if (gui::Window* c = control("DOKMODE" + n + "C"))
      c->setCaption(countText(counts_.modeConfirmed[static_cast<std::size_t>(m)]));
    if (gui::Window* w = control("DOKMODE" + n + "W"))
      w->setCaption(countText(counts_.modeWorked[static_cast<std::size_t>(m)]));
  }
  FILLBANDVALUES(counts_.bandConfirmed, counts_.bandWorked);
  if (start) start->enable();
  focusGrid();
  return read;
}

// Counts and band names are matched by position, so both vectors must follow the order of the
// active bands.
void DOKSUM::FILLBANDVALUES(const std::vector<int>& confirmed, const std::vector<int>& worked) {
  grid::Grid* g = browser();
  if (!g) return;
  const gui::Color blue = gui::RGB(0, 0, 255);
  showBandGrid(*g, "DOK Band", 8, 9, radio::velBands().GETACTIVEBANDNAMES(),
               {{"ACFM", "Confirmed", blue, confirmed}, {"AWKD", "Worked", blue, worked}},
               std::nullopt);
}

// The field names must be those that FILLBANDVALUES gives its columns.
void DOKSUM::FILTERONPB() {
  if (grid::Grid* g = browser()) filterBandGrid(*g, {"ACFM", "AWKD"}, true);
  focusGrid();
}

void DOKSUM::FILTEROFFPB() {
  if (grid::Grid* g = browser()) filterBandGrid(*g, {"ACFM", "AWKD"}, false);
  focusGrid();
}

void DOKSUM::PRINTPB() {
  gui::printWindow(*this);
  focusGrid();
}

void DOKSUM::focusGrid() {
  if (grid::Grid* g = browser()) g->setFocus();
}

}  // namespace awards::summaries
