/*
 * Turns the page's choices into a contest log file. Start settles the locator, opens the log and
 * lends it to the other methods through log_, then sends sections 1 and 2 to the short-wave writer
 * and 3 to 6 to the VHF writer. Both end in writeSectionLog, which differs only in the section and
 * text function it is given. The evaluation window does the file work, and the PRT methods that
 * read the log return at once while log_ is null.
 */
#include "contest/tabcontestdig.h"

#include <memory>

#include "contest/contest_log.h"
#include "contest/contest_services.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"

namespace contest {

namespace {

// Takes a zero-based index, while the array counts from 1. A missing element or one that is not a
// string gives an empty text.
std::string textAt(const xbase::Array& array, std::size_t i) {
  return i < array.size() && array.at(i + 1).isString() ? array.at(i + 1).asString() : "";
}

}  // namespace

TABCONTESTDIG::TABCONTESTDIG(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : TABCONTESTDIG_VO(owner, id, server, std::move(extra)) {
  if (!DIGCONTESTRBG) return;
  std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
  // The six buttons have the control ids 101 to 106, in the order of the section values 1 to 6.
  for (int value = 1; value <= 6; ++value)
    pairs.emplace_back(dynamic_cast<gui::RadioButton*>(layout().control(100 + value)),
                       xbase::Value(static_cast<double>(value)));
  DIGCONTESTRBG->fillUsing(pairs);
  DIGCONTESTRBG->setValue(xbase::Value(1.0));
}

xbase::Symbol TABCONTESTDIG::className() const {
  static const xbase::Symbol name("TABCONTESTDIG");
  return name;
}

int TABCONTESTDIG::section() const {
  return chosenNumber(DIGCONTESTRBG);
}

void TABCONTESTDIG::DIGCONTESTSTARTPB() {
  // Started by its letter, the cursor is still in the locator just typed, which was never left:
  // it is checked and taken here, or the log would carry the locator of before.
  if (DIGCONTESTLOCATORSLE && gui::focusWindow() == DIGCONTESTLOCATORSLE && !takeLocator()) return;
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  // Owns the log until Start returns; log_ only borrows it.
  const std::unique_ptr<ContestLog> log = openChosenLog(*this, *window, logFile_, "dig_log");
  if (!log) return;
  call_ = window->FDCALL();
  log_ = log.get();
  // The VHF sections count from 1 again, so choice 5 becomes VHF section 3. A value outside 1 to 6
  // writes nothing.
  const int chosen = section();
  if (chosen == 1 || chosen == 2)
    PRT_DIGLOGKW(chosen);
  else if (chosen >= 3 && chosen <= 6)
    PRT_DIGLOGUKW(chosen - 2);
  // Cleared before the log is destroyed at the end of the scope, so no later call can reach it.
  log_ = nullptr;
}

DigSender TABCONTESTDIG::sender() {
  // Without an evaluation window, the date, name and address keep their initial values.
  DigSender s;
  s.call = call_;
  s.dig = DIGCONTESTDIGSLE ? xbase::RTRIM(DIGCONTESTDIGSLE->currentText()) : "";
  s.locator = locator_;
  s.certificate = DIGCERTIFICATECB && DIGCERTIFICATECB->checked();
  if (ContestEvalServices* window = evaluationWindow(*this)) {
    s.date = window->FDDATE();
    s.name = window->FDNAME();
    s.street = window->FDSTREET();
    s.zip = window->FDZIP();
    s.city = window->FDCITY();
    s.country = window->FDCOUNTRY();
  }
  return s;
}

void TABCONTESTDIG::PRT_DIGLOGKW(int section) {
  writeSectionLog(digShortwaveSection(section), digShortwaveText);
}

void TABCONTESTDIG::PRT_DIGLOGUKW(int section) {
  writeSectionLog(digVhfSection(section), digVhfText);
}

void TABCONTESTDIG::writeSectionLog(const DigSection* section, SectionText text) {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_ || !section) return;
  // Band 0 asks for the records of all bands; the text function receives the section along with
  // them.
  const std::vector<FdQso> qsos = log_->records(0);
  if (qsos.empty()) {
    tellOperator(this, "Keine QSOs vorhanden!", "No QSOs available!");
    return;
  }
  const std::string file = os::programFolder() + section->file;
  const int handle = window->OPENDATEI(file);
  // Handle 0 means that no file was opened, so there is nothing to write, close or show.
  if (handle == 0) return;
  window->WRITEDATEI(handle, text(sender(), *section, qsos));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

// The file belongs to the caller: this writes into it and leaves it open.
void TABCONTESTDIG::PRT_DXCA(int handle) {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window || !log_) return;
  window->WRITEDATEI(handle, digEntityList({call_, window->FDDATE()}, log_->records(0)));
}

void TABCONTESTDIG::PRT_DIG(const xbase::Array& numbers, int handle) {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < numbers.size(); ++i) texts.push_back(textAt(numbers, i));
  window->WRITEDATEI(handle, digNumberPages(texts));
}

void TABCONTESTDIG::PRINTDIG(const xbase::Array& grid, int /*page*/, int handle) {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  DigGrid cells;
  // Runs over the fixed size of the target, not of the grid: missing rows and cells become empty
  // texts, and surplus ones are ignored.
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const xbase::Array row =
        r < grid.size() && grid.at(r + 1).isArray() ? grid.at(r + 1).asArray() : xbase::Array{};
    for (std::size_t c = 0; c < cells[r].size(); ++c) cells[r][c] = textAt(row, c);
  }
  window->WRITEDATEI(handle, digNumberPage(cells));
}

void TABCONTESTDIG::FOCUS2LOCATOR() {
  if (DIGCONTESTLOCATORSLE) DIGCONTESTLOCATORSLE->setFocus();
}

void TABCONTESTDIG::editFocusChange(gui::Window& edit, bool gained) {
  TABCONTESTDIG_VO::editFocusChange(edit, gained);
  // Only losing the focus starts the check, so the focus that a refusal sends back does not start
  // another.
  if (!gained && &edit == DIGCONTESTLOCATORSLE) takeLocator();
}

// The field must exist, and both callers make sure of it: Start tests the pointer, and
// editFocusChange has matched it with a real window. On refusal locator_ keeps the last accepted
// value.
bool TABCONTESTDIG::takeLocator() {
  const std::string text = xbase::RTRIM(DIGCONTESTLOCATORSLE->currentText());
  if (radio::LOC_CHK(text, 1)) {
    locator_ = text;
    return true;
  }
  FOCUS2LOCATOR();
  return false;
}

}  // namespace contest
