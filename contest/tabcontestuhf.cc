/*
 * Turns a band and an operator mode into a group number on a contest page and writes the log of
 * that band as a text file. Both selection handlers end in DISPGROUP, which recomputes the caption
 * from the list box and the radio group. Start checks log, locator and band in turn, keeps call
 * and locator in members and lends the open log to PRT_UKWLOG through log_. PRT_UKWLOG takes the
 * group from the caption rather than computing it again, so the caption has to be up to date by
 * then.
 */
#include "contest/tabcontestuhf.h"

#include "contest/contest_log.h"
#include "contest/contest_services.h"
#include "contest/uhf_texts.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace contest {

namespace {

// The values are odd because the number above each belongs to multi operator: 432 MHz is group 3
// for single and 4 for multi.
constexpr std::pair<const char*, int> kBandChoices[] = {
    {"144 MHz", 1},  {"432 MHz", 3},  {"1.2 GHz", 5},   {"2.3 GHz", 7}, {"3.4 GHz", 9},
    {"5.7 GHz", 11}, {"10 GHz", 13},  {"24 GHz", 15},   {"47 GHz", 17}, {"76 GHz", 19},
    {"135 GHz", 21}, {"245 GHz", 23}, {">300 GHz", 25},
};

}  // namespace

TABCONTESTUHF::TABCONTESTUHF(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : TABCONTESTUHF_VO(owner, id, server, std::move(extra)) {
  if (UHFCONTESTBANDLB) {
    for (const auto& [text, value] : kBandChoices)
      UHFCONTESTBANDLB->addItem(text, xbase::Value(static_cast<double>(value)));
    UHFCONTESTBANDLB->selectItem(0);
  }
  if (UHFOPMODERBG) {
    UHFOPMODERBG->fillUsing(
        {{UHFSINGLEOPRB, xbase::Value(1.0)}, {UHFMULTIOPRB, xbase::Value(2.0)}});
    UHFOPMODERBG->setValue(xbase::Value(1.0));
  }
  // Worked out by hand from the defaults above, 1 for 144 MHz plus 0 for single operator; change
  // it with them.
  if (UHFGROUPTXT) UHFGROUPTXT->setCaption("1");
}

xbase::Symbol TABCONTESTUHF::className() const {
  static const xbase::Symbol name("TABCONTESTUHF");
  return name;
}

int TABCONTESTUHF::bandValue() const {
  if (!UHFCONTESTBANDLB) return 0;
  const xbase::Value v = UHFCONTESTBANDLB->value();
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

int TABCONTESTUHF::operatorMode() const {
  return chosenNumber(UHFOPMODERBG);
}

void TABCONTESTUHF::buttonClick(gui::Window& button) {
  TABCONTESTUHF_VO::buttonClick(button);
  const std::string_view name = button.nameSymbol().name();
  if (name == "UHFSINGLEOPRB" || name == "UHFMULTIOPRB") DISPGROUP();
}

void TABCONTESTUHF::listBoxSelect(gui::Window& list) {
  TABCONTESTUHF_VO::listBoxSelect(list);
  if (&list == UHFCONTESTBANDLB) DISPGROUP();
}

void TABCONTESTUHF::DISPGROUP() {
  const int group = bandValue() + (operatorMode() == 2 ? 1 : 0);
  if (UHFGROUPTXT) UHFGROUPTXT->setCaption(std::to_string(group));
}

void TABCONTESTUHF::FOCUS2LOCATOR() {
  if (UHFCONTESTLOCATORSLE) UHFCONTESTLOCATORSLE->setFocus();
}

void TABCONTESTUHF::UHFCONTESTSTARTPB() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  // FDLOGFILE may check a path still being typed and show a message, so Start asks once and keeps
  // the answer.
  logFile_ = window->FDLOGFILE();
  if (logFile_.empty()) {
    noLogChosen(*this, *window);
    return;
  }
  call_ = window->FDCALL();
  locator_ = UHFCONTESTLOCATORSLE ? xbase::UPPER(UHFCONTESTLOCATORSLE->currentText()) : "";
  // Blanks do not count toward the six, but locator_ itself keeps them; JN48 with padding is
  // refused.
  if (xbase::ALLTRIM(locator_).size() < 6) {
    tellOperator(this, "Kein 6-stelliger Locator eingetragen!", "No 6 digit Locator given!");
    FOCUS2LOCATOR();
    return;
  }
  if (!uhfBand(bandValue())) {
    tellOperator(this, "Für dieses Band gibt es keine Auswertung.",
                 "There is no evaluation for this band.");
    return;
  }
  xbase::Error error;
  std::unique_ptr<ContestLog> log = ContestLog::tryOpen(logFile_, "fd_log", &error);
  if (!log) {
    cannotOpenLog(*this, logFile_, error);
    return;
  }
  // As on the other pages: the date field picks the contest's days of a whole log.
  log->limitToContestDate(window->FDDATE());
  log_ = log.get();
  PRT_UKWLOG();
  // log_ only borrows the log, so it is cleared before the unique_ptr frees the object on return.
  log_ = nullptr;
}

void TABCONTESTUHF::PRT_UKWLOG() {
  ContestEvalServices* window = evaluationWindow(*this);
  const UhfBand* band = uhfBand(bandValue());
  if (!window || !log_ || !band) return;
  const std::string file = os::programFolder() + "contest/UHF" + band->label + ".txt";
  const int handle = window->OPENDATEI(file);
  // 0 means no file was opened, for instance when it cannot be created; there is nothing to close
  // then.
  if (handle == 0) return;
  const std::string group = UHFGROUPTXT ? UHFGROUPTXT->caption() : "";
  window->WRITEDATEI(handle, uhfLogText({call_, locator_, group, window->FDDATE()}, *band,
                                        log_->records(band->code)));
  window->CLOSEDATEI(handle);
  window->SHOWRESULT(file);
}

}  // namespace contest
