// The run of the refresh-log window: its preparation, its record loop and its end.
#include <utility>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/log_recovery.h"
#include "maintenance/refresh_rules.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/prefix.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

namespace {

table::DbServer* serverOf(const Value& v) {
  return v.objectAs<table::DbServer>();
}

}  // namespace

void REFRESHLOGFILE::refuse(const std::string& text, const std::string& title, bool owned,
                            int icon) {
  gui::messageBox(owned ? this : nullptr, text, title, gui::MB_OK | icon);
  if (gui::Window* field = control("LOGFILESLE")) field->setFocus();
}

std::string REFRESHLOGFILE::acceptedLogFile() {
  gui::Window* field = control("LOGFILESLE");
  const std::string typed = field ? xbase::ALLTRIM(field->caption()) : std::string();
  if (typed.empty()) {
    refuse(lang::textOr(2332, "No Logfile specified."), "", true, gui::MB_ICONHAND);
    return {};
  }
  const std::string file = refreshFileOf(typed);
  if (isReservedLogName(file)) {
    refuse(radio::ERR_MSG(1726), lang::textOr(1932, "Log file"), false, gui::MB_ICONEXCLAMATION);
    return {};
  }
  const std::string native = os::resolvePath(file);
  if (!os::fileExists(native)) {
    refuse("Logfile " + file + " not found.", "", true, gui::MB_ICONHAND);
    return {};
  }
  // The structure test that leaves the program's QSO count alone.
  if (!data::isLogTable(native)) {
    refuse(radio::ERR_MSG(1728), lang::textOr(1931, "Input error"), false, gui::MB_ICONEXCLAMATION);
    return {};
  }
  if (field) {
    field->setFocus();
    field->setCaption(file);
  }
  if (xbase::UPPER(file) == xbase::UPPER(xbase::RTRIM(data::GCLOGPATH())) +
                                xbase::UPPER(xbase::RTRIM(data::GCLOGNAME())) + ".DBF")
    gui::messageBox(nullptr, lang::textOr(2334, "Active Logfile is updated."),
                    lang::textOr(2333, "Active Logfile specified."),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return native;
}

void REFRESHLOGFILE::STARTPB() {
  // The loop lets events through: a second Start must not begin a run inside this one.
  if (running_) return;
  suffixes_.clear();
  cancel_ = false;
  wrongFrequencies_ = 0;
  skipped_ = 0;
  std::vector<std::string> selected, unselected;
  if (auto* fields = dynamic_cast<gui::ListBox*>(control("FIELDSLB"))) {
    const auto& list = refreshFieldList();
    for (int i = 0; i < fields->itemCount() && i < int(list.size()); ++i)
      (fields->isSelected(i) ? selected : unselected).push_back(list[std::size_t(i)].second);
  }
  UPDATEQSONR("0");
  const std::string native = acceptedLogFile();
  if (native.empty()) return;
  CHECKMARKED();

  try {
    log_ = std::make_unique<table::DbServer>();
    log_->init(Value(native), Value(true), Value(false), Value("DBFCDX"));
    if (log_->used()) {
      runOverLog(selected, unselected);
    } else {
      gui::messageBox(this, "Cannot open the Logfile in Write mode.", "",
                      gui::MB_OK | gui::MB_ICONHAND);
      log_.reset();
    }
  } catch (...) {
    // The error box tells the failure; the window lets the log go and can start again.
    abandonRun();
    throw;
  }
  if (!alive()) return;
  endRun();
  if (cancel_) {
    // The close request decides: after Cancel it refuses once (the window stays), after a
    // close request during the run it lets the window close.
    gui::sendMessage(*this, gui::WM_CLOSE);
  } else {
    running_ = false;
  }
}

void REFRESHLOGFILE::endRun() {
  endChooser();
  if (gui::Button* cancel = button("CANCELPB")) cancel->disable();
  if (gui::Button* start = button("STARTPB")) start->enable();
}

void REFRESHLOGFILE::abandonRun() {
  left_.clear();
  leaving_ = leftNow_ = false;
  resume_ = nullptr;
  caseBoxes_ = {};
  progress_ = nullptr;
  fields_ = {};
  if (log_) {
    // A second failure while closing is not told over the first.
    try {
      if (log_->used()) log_->close();
    } catch (...) {
    }
    log_.reset();
  }
  closeRunServers();
  running_ = false;
  if (alive()) endRun();
}

void REFRESHLOGFILE::runOverLog(const std::vector<std::string>& selected,
                                const std::vector<std::string>& unselected) {
  if (gui::Window* total = control("QSONRMAX")) total->setCaption(std::to_string(log_->lastRec()));
  data::RunMarker marker("refresh");  // told at the next start when the run is cut short
  log_->goTop();
  openRunServers();
  running_ = true;
  if (gui::Button* cancel = button("CANCELPB")) cancel->enable();
  if (gui::Button* start = button("STARTPB")) start->disable();
  {
    // The orders' changed pages go out once per hold of their update locks, not once per QSO:
    // the questions of the additional-DXCC choice, which let the hold go, wait until the pass
    // has written every other record.
    table::WriteBatch batch(log_->area());
    // The special-callsign table read once for the run, not checked on disk for every QSO.
    const radio::SpecialCallsHeld specialCalls;
    caseBoxes_ = {button("QSODATALOWERCB"), button("QSODATAUPPERCB")};
    progress_ = control("QSONR");
    fields_ = LogFields::of(*log_);
    const CaseChange lower = caseChangeOf(*log_, LetterCase::kLower, selected, unselected);
    const CaseChange upper = caseChangeOf(*log_, LetterCase::kUpper, selected, unselected);
    left_.clear();
    leaving_ = true;
    int done = 0;
    while (!log_->eof()) {
      UPDATEQSONR(std::to_string(++done));
      if (!alive()) break;
      refreshRecord(lower, upper);
      if (std::exchange(leftNow_, false)) left_.back().ordinal = done;
      log_->skip();
      if (cancel_) break;
    }
    leaving_ = false;
    if (!cancel_ && alive() && log_) {
      askLeftRecords(lower, upper);
      if (alive()) UPDATEQSONR(std::to_string(done));
    }
    left_.clear();
    caseBoxes_ = {};
    progress_ = nullptr;
    fields_ = {};
    batch.end();
  }
  log_->close();
  log_.reset();
  closeRunServers();
  if (cancel_ || !alive()) return;
  std::string summary = refreshSummary(wrongFrequencies_, skipped_);
  if (!onlineOutage_.empty())
    summary +=
        "\r\n\r\nThe online callbook was not asked again in this run: " + onlineOutage_ + ".";
  gui::messageBox(this, summary, "Refresh Logfile", gui::MB_OK | gui::MB_ICONASTERISK);
  for (const char* name : {"QSONR", "QSONRMAX"})
    if (gui::Window* c = control(name)) c->setCaption("");
}

void REFRESHLOGFILE::refreshRecord(const CaseChange& lower, const CaseChange& upper) {
  // The run holds the record for all its steps and writes it once: a record held elsewhere is
  // left as it is, without questions, and counted.
  const StepLock lock(*log_);
  if (!lock.held()) {
    ++skipped_;
    return;
  }
  if (options_.DXCCCB) CALL_CHECK();
  if (!log_ || leftNow_) return;
  // Read at each record: the operator may change the letter case during the run. A window
  // closed during a question has no boxes left to read (and its log is closed).
  static const CaseChange kNoChange;
  const auto ticked = [&](const gui::Button* box) { return alive() && box && box->checked(); };
  const CaseChange& letters = ticked(caseBoxes_[0])   ? lower
                              : ticked(caseBoxes_[1]) ? upper
                                                      : kNoChange;
  if (options_.RIGCB) FINDRIG();
  if (options_.ANTTXCB) FINDANTTX();
  if (options_.BANDCB) FINDQRG();
  if (!log_) return;
  if (options_.QSLMGRCB) FINDMGR();
  if (options_.DISCB) FINDDISTRICT();
  if (options_.DIGCB) FINDDIG();
  if (options_.CALLBOOKCB) CD_SRCH(text("CALLSIGN"));
  if (options_.INCMGDCB) SRCH_MGD();
  correctRecord(*log_, letters, fields_);
}

void REFRESHLOGFILE::askLeftRecords(const CaseChange& lower, const CaseChange& upper) {
  for (const LeftRecord& record : left_) {
    UPDATEQSONR(std::to_string(record.ordinal));
    if (!alive() || !log_) return;
    if (!log_->goTo(record.recno)) continue;
    resume_ = &record;
    refreshRecord(lower, upper);
    resume_ = nullptr;
    if (cancel_ || !log_) return;
  }
}

void REFRESHLOGFILE::openRunServers() {
  // Opened by class name, as their folders register them, read once and closed again.
  const auto read = [](const char* className) {
    const Value made = xbase::createInstance(Symbol(className), {});
    table::DbServer* table = serverOf(made);
    if (!table) return std::vector<Description>();
    std::vector<Description> rows = readDescriptions(*table);
    table->close();
    return rows;
  };
  countries_.clear();
  if (options_.RIGCB) stations_ = read("RIG_FILE");
  if (options_.ANTTXCB) {
    antennas_ = read("RIG_ANT_FILE");
    transmitters_ = read("RIG_TX_FILE");
  }
  openLookUpServers();
}

void REFRESHLOGFILE::closeRunServers() {
  stations_.clear();
  antennas_.clear();
  transmitters_.clear();
  closeLookUpServers();
}

void REFRESHLOGFILE::releaseHold() {
  if (log_ && log_->used()) log_->area().releaseBatchHold();
}

void REFRESHLOGFILE::CANCELPB() {
  cancel_ = true;
  choiceDone_ = true;
  endChooser();
}

bool REFRESHLOGFILE::UPDATEQSONR(const std::string& text) {
  gui::processPending();
  if (gui::Window* done = progress_ && alive() ? progress_ : control("QSONR"))
    done->setCaption(text);
  return true;
}

}  // namespace maintenance
