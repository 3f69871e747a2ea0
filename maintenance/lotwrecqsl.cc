#include "maintenance/lotwrecqsl.h"

#include "data/log_location.h"
#include "maintenance/lotw_import.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace maintenance {

namespace {
constexpr const char* kTitle = "LoTW Import";
// Unbooked confirmations the closing box lists; the protocol file lists them all.
constexpr std::size_t kListed = 20;
}  // namespace

LOTWRECQSL::LOTWRECQSL(gui::Window* owner) : LOTWRECQSL_VO(owner) {
  setTicked("QSLSTATECB", true);
}

xbase::Symbol LOTWRECQSL::className() const {
  static const xbase::Symbol name("LOTWRECQSL");
  return name;
}

void LOTWRECQSL::set(const char* field, const std::string& text) {
  control(field)->setCaption(text);
}

void LOTWRECQSL::BROWSEPB() {
  gui::FileDialog picker(this, false, "Input File Name");
  picker.initialFolder = os::programFolder();
  picker.filters = {{"*.adi", "ADIF files (*.adi)"}, {"*.*", "All files (*.*)"}};
  if (picker.show() && !picker.fileName.empty()) set("LOTWREPORTFILE", picker.fileName);
  os::setWorkingFolder(os::programFolder());
  control("LOTWREPORTFILE")->setFocus();
}

void LOTWRECQSL::STARTPB() {
  control("STARTPB")->disable();
  READADIFRECORD();
  control("STARTPB")->enable();
}

bool LOTWRECQSL::OPENLOTWREPORTFILE() const {
  const std::string name = xbase::ALLTRIM(control("LOTWREPORTFILE")->caption());
  return !name.empty() && os::openRegularFile(os::resolvePath(name)).valid();
}

void LOTWRECQSL::clearValues() {
  for (const char* field : {"CALLSIGNFT", "DATEFT", "QSLDATEFT", "TIMEFT", "MODEFT", "QSONRFT",
                            "BANDFT", "QSOUPDFT", "QSOINFILEFT"})
    set(field, "");
}

void LOTWRECQSL::showRecord(const LotwRecord& record, int read, int booked) {
  set("CALLSIGNFT", record.call);
  set("DATEFT", xbase::DTOC(record.qsoDate));
  set("TIMEFT", record.timeOn);
  set("MODEFT", record.mode);
  set("BANDFT", record.bandText);
  set("QSLDATEFT", xbase::DTOC(record.qslDate));
  set("QSONRFT", std::to_string(read));
  set("QSOUPDFT", std::to_string(booked));
}

void LOTWRECQSL::READADIFRECORD() {
  clearValues();
  const std::string reportName = xbase::ALLTRIM(control("LOTWREPORTFILE")->caption());
  LotwImportJob job;
  job.report = os::resolvePath(reportName);
  job.logTable = os::resolvePath(data::logTablePath());
  job.logIndex = os::resolvePath(data::logIndexPath());
  if (ticked("PROTOCOLCB"))
    job.protocol = os::resolvePath(os::joinNative(os::programFolder(), "LOTW_PROTOCOL.TXT"));
  job.options.setQslState = ticked("QSLSTATECB");
  job.options.german = settings::definitions().DEF_LANGUAGE == 1;
  job.bandCode = [](std::string_view name) { return radio::velBands().GETADIFBAND(name); };
  job.now = xbase::TIME();
  job.today = xbase::DATE();

  LotwImportEvents events;
  events.appendToProtocol = [this](const std::string& path) {
    return gui::messageBox(this, lang::text(1925) + path + lang::text(1926), lang::text(2164),
                           gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
  };
  events.headerCount = [this](const std::string& count) { set("QSOINFILEFT", count); };
  events.goOnWithoutCount = [this] {
    return gui::messageBox(this, lang::textOr(2370, "Keyword APP_LOTW_NUMREC not found"), kTitle,
                           gui::MB_YESNO | gui::MB_ICONEXCLAMATION | gui::MB_DEFBUTTON2) ==
           gui::IDYES;
  };
  events.progress = [this](const LotwRecord& record, int read, int booked) {
    showRecord(record, read, booked);
  };

  // An empty name is told before anything is opened; the log that cannot be opened ends the
  // run silently, as the report that cannot be read is told.
  if (reportName.empty()) {
    gui::messageBox(this, lang::textOr(2010, "No Input File Name specified !"), kTitle,
                    gui::MB_OK | gui::MB_ICONHAND);
    return;
  }
  set("QSOINFILEFT", "0");
  set("QSOUPDFT", "0");
  const LotwResult result = importLotwReport(job, events);
  switch (result.outcome) {
    case LotwOutcome::kReportNotOpened:
      gui::messageBox(this,
                      lang::textOr(2011, "Input File Open Error !") +
                          (result.refusal.empty() ? "" : "\n" + result.refusal),
                      kTitle, gui::MB_OK | gui::MB_ICONHAND);
      break;
    case LotwOutcome::kComplete:
      gui::messageBox(this, "LoTW QSL update complete\r\n\r\n" + lotwSummary(result, kListed),
                      kTitle, gui::MB_OK | gui::MB_ICONINFORMATION);
      break;
    case LotwOutcome::kStopped:
    case LotwOutcome::kLogNotOpened:
      break;
  }
}

}  // namespace maintenance
