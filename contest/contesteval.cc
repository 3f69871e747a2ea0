/*
 * Runs the contest evaluation window: it builds the tab pages and serves them sender data, a
 * checked log path and output files. A path gets into logFile_ after acceptLog has passed it, from
 * the file dialog, on leaving the path field, or from FDLOGFILE while that field still has the
 * focus. Output goes through OPENDATEI, WRITEDATEI, CLOSEDATEI and SHOWRESULT in that order. A
 * failed write or close is remembered by file name in incomplete_, which outlives the handle and
 * decides the final message.
 */
#include "contest/contesteval.h"

#include "data/log_convert.h"
#include "framework/controls/slebackground.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace contest {

namespace {

bool german() {
  return settings::definitions().DEF_LANGUAGE == 1;
}

std::string textOf(const framework::SLEBACKGROUND* field) {
  return field ? field->currentText() : std::string();
}

}  // namespace

CONTESTEVAL::CONTESTEVAL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : CONTESTEVAL_VO(owner, id, server, std::move(extra)) {
  // Set before the pages are added, because ADDTABPAGES reads it at its end to select the first
  // tab.
  setStartPage(1);
  if (TABCONTROL)
    ADDTABPAGES(*TABCONTROL, xbase::Array{xbase::Array{"TABCONTESTFD", "IARU-Fieldday"},
                                          xbase::Array{"TABCONTESTUHF", "UHF/VHF"},
                                          xbase::Array{"TABCONTESTWPX", "CQ WW WPX"},
                                          xbase::Array{"TABCONTESTDIG", "DIG-QSO-Party"}});
  if (CONTESTCALLSIGNSLE) CONTESTCALLSIGNSLE->setText(settings::definitions().DEF_CALL);
}

xbase::Symbol CONTESTEVAL::className() const {
  static const xbase::Symbol name("CONTESTEVAL");
  return name;
}

// A row holds the page's class name and its caption, optionally followed by an image number and a
// tip text. Rows and their columns count from 1, while pages_ counts from 0.
void CONTESTEVAL::ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& rows) {
  // One slot per row is made in advance, so a page that could not be created leaves an empty slot
  // and the others keep their places.
  pages_.assign(rows.size(), {});
  // The first row's width decides for all: if it has two columns, images and tips in later rows
  // are not read.
  const std::size_t columns = rows.empty() ? 0 : rows.at(1).asArray().size();
  auto* standard = dynamic_cast<framework::TABSTANDARD*>(&tabs);
  // The pages lie where the tab control lies: on the window's form surface.
  gui::Window* pageOwner = tabs.owner() ? tabs.owner() : this;
  for (std::size_t i = 1; i <= rows.size(); ++i) {
    const xbase::Array row = rows.at(i).asArray();
    const xbase::Symbol name(row.at(1).asString());
    gui::Window* page = nullptr;
    // A TABSTANDARD creates the page itself, so the tab is appended first and the page fetched by
    // name. A plain tab control is given a finished page.
    if (standard) {
      standard->appendTab(name, row.at(2).asString(), nullptr, 0);
      standard->CREATEPAGE(name, pageOwner);
      page = standard->GETPAGESYM(name);
    } else {
      page = xbase::createInstance(name, {xbase::Value::checked(*pageOwner), xbase::Value(0)})
                 .objectAs<gui::Window>();
      tabs.appendTab(name, row.at(2).asString(), page, 0);
    }
    // The weak reference lets a page be destroyed without leaving a dangling pointer.
    if (page) pages_[i - 1] = page->weak_from_this();
    if (columns >= 3 && row.size() >= 3 && !row.at(3).isNil())
      tabs.setTabImage(name, static_cast<int>(row.at(3).asNumber()));
    if (columns >= 4 && row.size() >= 4 && !row.at(4).isNil())
      tabs.addTipText(name, row.at(4).asString());
  }
  // A negative start page turns into a huge number and fails the range test, as 0 does; then no
  // tab is selected here.
  const auto start = static_cast<std::size_t>(startPage());
  if (start >= 1 && start <= rows.size())
    tabs.selectTab(xbase::Symbol(rows.at(start).asArray().at(1).asString()));
}

// A page that is gone appears as NIL, so positions still match the rows given to ADDTABPAGES.
xbase::Array CONTESTEVAL::GETTABPAGES() const {
  xbase::Array pages;
  for (const auto& page : pages_) {
    const std::shared_ptr<gui::Window> live = page.lock();
    pages.add(live ? xbase::Value::checked(*live) : xbase::Value());
  }
  return pages;
}

bool CONTESTEVAL::acceptLog(const std::string& file) {
  // The variant of the log check that leaves the program's QSO count alone.
  if (data::isLogTable(file)) return true;
  gui::messageBox(nullptr, radio::ERR_MSG(1728), german() ? "Contest Logdatei" : "Contest Log file",
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return false;
}

void CONTESTEVAL::CONTESTLOGFILEPB() {
  // Asks again after a refused file and ends with an accepted one or a cancelled dialog. A refusal
  // empties the field but leaves the last accepted path in logFile_.
  for (;;) {
    gui::FileDialog dialog(this, false, "Contest File Name");
    dialog.initialFolder = os::programFolder();
    dialog.filters = {{"*.dbf", "dBase files (*.dbf)"}};
    if (!dialog.show() || dialog.fileName.empty()) break;
    if (acceptLog(dialog.fileName)) {
      if (CONTESTPATHSLE) CONTESTPATHSLE->setText(dialog.fileName);
      logFile_ = dialog.fileName;
      break;
    }
    if (CONTESTPATHSLE) CONTESTPATHSLE->setText("");
  }
  // Set after a cancelled dialog as well, so table names without a folder go on meaning the
  // program folder.
  table::tableSettings().defaultFolder = os::programFolder();
  FOCUS2LOGFILE();
}

void CONTESTEVAL::editFocusChange(gui::Window& edit, bool gained) {
  CONTESTEVAL_VO::editFocusChange(edit, gained);
  // Only leaving the path field starts the check; the base class has handled the event before.
  if (!gained && &edit == CONTESTPATHSLE) takeTypedPath();
}

// Needs an existing path field; both callers make sure of it. An empty field counts as accepted
// and leaves logFile_ as it was. After a refusal the focus returns to the field for correction.
bool CONTESTEVAL::takeTypedPath() const {
  const std::string text = CONTESTPATHSLE->currentText();
  if (text.empty()) return true;
  if (acceptLog(text)) {
    logFile_ = text;
    return true;
  }
  CONTESTPATHSLE->setFocus();
  return false;
}

// While the field has the focus, a typed path has not yet gone through the check made on leaving
// it, so that is done now. If it is refused, the caller gets an empty path and not the log
// accepted before.
std::string CONTESTEVAL::FDLOGFILE() const {
  // A path the field shows as accepted (the file dialog's choice) has passed the check already.
  if (CONTESTPATHSLE && gui::focusWindow() == CONTESTPATHSLE &&
      CONTESTPATHSLE->currentText() != logFile_ && !takeTypedPath())
    return {};
  return logFile_;
}

std::string CONTESTEVAL::FDCALL() const {
  return xbase::RTRIM(textOf(CONTESTCALLSIGNSLE));
}
std::string CONTESTEVAL::FDDATE() const {
  return xbase::RTRIM(textOf(CONTESTDATESLE));
}
std::string CONTESTEVAL::FDNAME() const {
  return textOf(CONTESTNAMESLE);
}
std::string CONTESTEVAL::FDSTREET() const {
  return textOf(CONTESTSTREETSLE);
}
std::string CONTESTEVAL::FDZIP() const {
  return textOf(CONTESTZIPSLE);
}
std::string CONTESTEVAL::FDCITY() const {
  return textOf(CONTESTCITYSLE);
}
std::string CONTESTEVAL::FDCOUNTRY() const {
  return textOf(CONTESTCOUNTRYSLE);
}

void CONTESTEVAL::FOCUS2LOGFILE() {
  if (CONTESTPATHSLE) CONTESTPATHSLE->setFocus();
}

int CONTESTEVAL::OPENDATEI(const std::string& name) {
  // The question is handed over as a callback for the case that the file exists, so a new file is
  // created without asking.
  OpenOutcome outcome = openOutputFile(name, [&] {
    const std::string text = german() ? "Datei " + name + " besteht schon.\r\n\r\nÜberschreiben ?"
                                      : "File " + name + " already exists.\r\n\r\nOverwrite ?";
    return gui::messageBox(nullptr, text, "Contest Evaluation",
                           gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
  });
  if (!outcome.file) {
    // An empty error without a file means the operator declined, which needs no further message.
    if (!outcome.error.empty())
      gui::messageBox(this,
                      (german() ? "Datei " + name + " kann nicht angelegt werden: "
                                : "File " + name + " cannot be created: ") +
                          outcome.error,
                      "Contest Evaluation", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return 0;
  }
  // Handles count upwards and are not given out again, so a late call with a closed handle cannot
  // reach a newer file.
  const int handle = nextHandle_++;
  files_[handle] = std::move(outcome.file);
  fileNames_[handle] = name;
  // A failure from an earlier run under the same name must not spoil this run's result.
  incomplete_.erase(name);
  return handle;
}

void CONTESTEVAL::WRITEDATEI(int handle, std::string_view text) {
  auto it = files_.find(handle);
  // An unknown handle, such as 0 after a declined opening, is ignored. A failure is recorded here
  // and reported later by SHOWRESULT, not at each write.
  if (it != files_.end() && !it->second->write(text)) incomplete_.insert(fileNames_[handle]);
}

bool CONTESTEVAL::queryClose() {
  // The window refuses to close while an output file is open, as closing would take the file away
  // from the page writing it.
  return files_.empty() && CONTESTEVAL_VO::queryClose();
}

void CONTESTEVAL::CLOSEDATEI(int handle) {
  auto it = files_.find(handle);
  if (it == files_.end()) return;
  // Buffered text may fail to reach the disk only at closing, so this result counts too. The name
  // is needed here and is therefore erased afterwards.
  if (!it->second->close()) incomplete_.insert(fileNames_[handle]);
  files_.erase(it);
  fileNames_.erase(handle);
}

void CONTESTEVAL::SHOWRESULT(const std::string& name) {
  // Call this after CLOSEDATEI; before that, a failure at closing is not yet known.
  if (incomplete_.count(name)) {
    gui::messageBox(this,
                    german() ? "Datei " + name + " ist unvollständig: Schreiben fehlgeschlagen."
                             : "File " + name + " is incomplete: writing failed.",
                    "VELMAR Contest", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  gui::messageBox(this, german() ? "Datei " + name + " erstellt." : "File " + name + " created.",
                  "VELMAR Contest", gui::MB_OK | gui::MB_ICONINFORMATION);
}

}  // namespace contest
