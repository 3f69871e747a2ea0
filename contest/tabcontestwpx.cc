/*
 * Writes a contest log either as a scored log sheet or as a check list of prefixes, depending on
 * the chosen print format. Start opens the log, lends it to one of the two writers through log_
 * and takes it back afterwards. The writers build the text with free functions and pass it to the
 * evaluation window, which opens, writes, closes and announces the file. Of the two files, only
 * the log sheet needs the station typed on the page, and it shows a progress dialog while its text
 * is built.
 */
#include "contest/tabcontestwpx.h"

#include <memory>

#include "contest/contest_log.h"
#include "contest/contest_services.h"
#include "framework/dialogs/dlgprogress.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace contest {

namespace {

std::string textOf(const gui::SingleLineEdit* edit) {
  return edit ? edit->currentText() : std::string();
}

}  // namespace

TABCONTESTWPX::TABCONTESTWPX(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : TABCONTESTWPX_VO(owner, id, server, std::move(extra)) {
  if (WPXOPERATORRBG) {
    WPXOPERATORRBG->fillUsing(
        {{WPXSINGLEOPRB, xbase::Value(1.0)}, {WPXMULTIOPRB, xbase::Value(2.0)}});
    WPXOPERATORRBG->setValue(xbase::Value(1.0));
  }
  if (WPXPRINTFORMATRBG) {
    WPXPRINTFORMATRBG->fillUsing(
        {{WPXLOGSHEETRB, xbase::Value(1.0)}, {WPXCHECKLISTRB, xbase::Value(2.0)}});
    WPXPRINTFORMATRBG->setValue(xbase::Value(1.0));
  }
  const settings::VEL_DEFINITIONS& defs = settings::definitions();
  // PADR brings the DXCC to exactly five characters, filling with blanks or cutting.
  if (WPXCONTESTDXCCSLE) WPXCONTESTDXCCSLE->setText(xbase::PADR(defs.DEF_DXCC, 5));
  if (WPXCONTESTCNSLE) WPXCONTESTCNSLE->setText(defs.DEF_CONT);
}

xbase::Symbol TABCONTESTWPX::className() const {
  static const xbase::Symbol name("TABCONTESTWPX");
  return name;
}

int TABCONTESTWPX::operatorMode() const {
  return chosenNumber(WPXOPERATORRBG);
}

int TABCONTESTWPX::printFormat() const {
  return chosenNumber(WPXPRINTFORMATRBG);
}

WpxStation TABCONTESTWPX::station() const {
  return {xbase::UPPER(textOf(WPXCONTESTDXCCSLE)), xbase::UPPER(textOf(WPXCONTESTCNSLE))};
}

void TABCONTESTWPX::WPXCONTESTSTARTPB() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  const std::unique_ptr<ContestLog> log = openChosenLog(*this, *window, logFile_);
  if (!log) return;
  call_ = window->FDCALL();
  log_ = log.get();
  if (printFormat() == 2)
    PRT_WPX();
  else
    PRT_WPXLOG();
  // Cleared while the log is still alive, so CALC_WPX gives 0 afterwards instead of reading a
  // freed log.
  log_ = nullptr;
}

int TABCONTESTWPX::CALC_WPX() const {
  return log_ ? wpxPoints(station(), log_->current()) : 0;
}

void TABCONTESTWPX::PRT_WPXLOG() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  // 0 in place of a band asks for the QSOs of the whole log.
  const std::vector<FdQso> qsos = log_->records(0);
  const std::string file = os::programFolder() + "contest/WPXLOG.txt";
  const int handle = window->OPENDATEI(file);
  if (handle == 0) return;
  // The services interface need not be a window itself; the page stands in as owner if the cast
  // fails.
  auto* owner = dynamic_cast<gui::Window*>(window);
  const std::shared_ptr<framework::DLGPROGRESS> progress =
      gui::create<framework::DLGPROGRESS>(owner ? owner : this);
  progress->setCaption("WPX Contest");
  // Off before the text line, whose update already runs the waiting messages.
  progress->setCancel(false);
  progress->UPDATETEXT(lang::pick("Die Auswertung läuft...", "Evaluation in progress..."));
  progress->setCount(static_cast<std::uint32_t>(qsos.size()));
  progress->show(gui::SW_SHOW);
  // With 250 QSOs the bar moves at 100, 200 and 250; the test for the last QSO brings it to the
  // end when the count is no multiple of 100.
  const std::string text =
      wpxLogText({call_, window->FDDATE()}, station(), qsos, [&](std::size_t done) {
        // Each update runs the waiting window messages: steps of 100 keep it fast.
        if (done % 100 == 0 || done == qsos.size())
          progress->UPDATEBAR(static_cast<std::uint32_t>(done));
      });
  progress->endDialog(0);
  window->WRITEDATEI(handle, text);
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

void TABCONTESTWPX::PRT_WPX() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  const std::string file = os::programFolder() + "contest/WPXCHECK.txt";
  const int handle = window->OPENDATEI(file);
  if (handle == 0) return;
  window->WRITEDATEI(handle, wpxCheckText({call_, window->FDDATE()}, log_->records(0)));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

// Fills the fixed grid of cells from a ragged array: a row or cell that is absent or of another
// type becomes five blanks, and surplus ones are ignored.
void TABCONTESTWPX::PRINTWPX(const xbase::Array& rows, int page, int handle) {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  WpxCheckCells cells;
  for (std::size_t r = 0; r < cells.size(); ++r) {
    // Array positions count from 1 while r counts from 0, so r = 0 reads at(1); the size test
    // comes first to keep at() in range.
    const xbase::Array row =
        r < rows.size() && rows.at(r + 1).isArray() ? rows.at(r + 1).asArray() : xbase::Array{};
    for (std::size_t c = 0; c < cells[r].size(); ++c)
      cells[r][c] = xbase::PADR(
          c < row.size() && row.at(c + 1).isString() ? row.at(c + 1).asString() : "", 5);
  }
  window->WRITEDATEI(handle, wpxCheckPage({call_, window->FDDATE()}, cells, page));
}

}  // namespace contest
