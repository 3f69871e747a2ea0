/*
 * Counts DXCC entities per mode group and per band and shows the result. STARTPB runs the chain:
 * COUNTVALUES reads the entities and the log into counts_, then PUTVALUES copies counts_ into the
 * labels and the grid. The display step takes its figures from counts_ alone, so it also runs
 * after a failed count and then shows zeros. The filter buttons work on the filled grid and do not
 * count again.
 */
#include "awards/summaries/dxccsum.h"

#include "awards/summaries/summary_grid.h"
#include "awards/windows/mode_editor.h"
#include "data/index_progress.h"
#include "data/log_location.h"
#include "platform/grid/grid.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"

namespace awards::summaries {
namespace {

// These names must stay the same as the column names in FILLBANDVALUES, since the filter finds the
// counts by them.
const std::vector<std::string> kCountFields = {"ACFM", "AWKD", "DCFM", "DWKD"};

}  // namespace

DXCCSUM::DXCCSUM(gui::Window* owner) : DXCCSUM_VO(owner), owner_(owner) {
  STARTPB();
}

xbase::Symbol DXCCSUM::className() const {
  static const xbase::Symbol name("DXCCSUM");
  return name;
}

void DXCCSUM::STARTPB() {
  COUNTVALUES();
  PUTVALUES();
  focusGrid();
}

bool DXCCSUM::COUNTVALUES() {
  const std::vector<int> bands = radio::velBands().GETACTIVEBANDS();
  // Cleared and sized before anything is read, so that a failed count leaves one zero entry per
  // band and the grid still gets a value for each of them.
  counts_ = {};
  counts_.bands.resize(bands.size());
  std::string failed;
  std::optional<std::vector<Entity>> entities = readEntities(&failed);
  table::WorkArea log;
  xbase::Error error;
  // From here on failed alone decides: readEntities has to fill it whenever it returns nothing,
  // because entities is dereferenced once failed is found empty.
  if (entities && !log.tryUse(data::logTablePath(), "", {.shared = true, .readOnly = true}, &error))
    failed = data::logTablePath() + ": " + error.description;
  if (!failed.empty()) {
    gui::messageBox(this, failed, caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    if (gui::Window* total = control("TOTALDXCCS")) total->setCaption("");
    return false;
  }
  log.clearIndex();
  // The size has to be taken here, before the entities are moved into the count below.
  data::IndexProgress progress(owner_, lang::text(1821), lang::text(2101),
                               static_cast<std::uint32_t>(entities->size()));
  // The mode groups are fetched anew for each count rather than kept in the dialog.
  counts_ = countDxccSummary(log, {.bands = bands,
                                   .modes = GETDXCCMODEVALUES(),
                                   .entities = std::move(*entities),
                                   .additional = readAdditionalCodes()});
  progress.UPDATEBAR(static_cast<std::uint32_t>(counts_.active + counts_.deleted));
  if (gui::Window* total = control("TOTALDXCCS"))
    total->setCaption("Total Active DXCCs: " + std::to_string(counts_.active) +
                      ", Deleted DXCCs: " + std::to_string(counts_.deleted));
  return true;
}

void DXCCSUM::PUTVALUES() {
  FILLVALUES();
  FILLBANDVALUES();
}

// The order of the values must match the column numbers of dxccCounterName: column 0 is acfm,
// column 3 is dwkd.
void DXCCSUM::FILLVALUES() {
  for (int row = 0; row < kModeRows; ++row) {
    const EntityCounts& c = counts_.modes[static_cast<std::size_t>(row)];
    const int values[] = {c.acfm, c.awkd, c.dcfm, c.dwkd};
    for (int column = 0; column < 4; ++column)
      if (gui::Window* label = control(dxccCounterName(row, column)))
        label->setCaption(std::to_string(values[column]));
  }
}

void DXCCSUM::FILLBANDVALUES() {
  grid::Grid* g = browser();
  if (!g) return;
  std::vector<CountColumn> columns = {
      {"ACFM", "Active DXCC\r\nConfirmed", gui::RGB(0, 0, 255), {}},
      {"AWKD", "Active DXCC\r\nWorked", gui::RGB(0, 0, 255), {}},
      {"DCFM", "Deleted DXCC\r\nConfirmed", gui::RGB(255, 0, 0), {}},
      {"DWKD", "Deleted DXCC\r\nWorked", gui::RGB(255, 0, 0), {}}};
  // Turns one record per band into one list per column: bands with acfm and awkd of 3, 1 and 5, 2
  // give ACFM the values 3, 5 and AWKD the values 1, 2.
  for (const EntityCounts& c : counts_.bands) {
    columns[0].values.push_back(c.acfm);
    columns[1].values.push_back(c.awkd);
    columns[2].values.push_back(c.dcfm);
    columns[3].values.push_back(c.dwkd);
  }
  showBandGrid(*g, "DXCC Band", 10, 10, radio::velBands().GETACTIVEBANDNAMES(), columns, 32);
}

void DXCCSUM::FILTERONPB() {
  if (grid::Grid* g = browser()) filterBandGrid(*g, kCountFields, true);
  focusGrid();
}

void DXCCSUM::FILTEROFFPB() {
  if (grid::Grid* g = browser()) filterBandGrid(*g, kCountFields, false);
  focusGrid();
}

// Opening the editor does not recount; counts_ stays as it is until the next STARTPB.
void DXCCSUM::MODESPB() {
  auto editor = gui::create<ALLDIPLOMMODE>(this);
  editor->setAwardType("DXCC");
  editor->MODIFYMODEWINDOW();
  editor->show(gui::SW_SHOWNORMAL);
  focusGrid();
}

void DXCCSUM::PRINTPB() {
  gui::printWindow(*this);
  focusGrid();
}

void DXCCSUM::focusGrid() {
  if (grid::Grid* g = browser()) g->setFocus();
}

}  // namespace awards::summaries
