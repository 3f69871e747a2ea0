/*
 * Runs the backup dialog, from measuring the files to reporting the result. The constructor
 * collects sizes and the configuration file list once; the media count and the later job both draw
 * on them. The start button turns the fields into a BackupJob and a set of callbacks, runBackup
 * calls back whenever it needs an answer, and its outcome becomes an info line or a message box.
 * The path field is loaded from DEF_LOGBK and goes back there only through the store button.
 */
#include "maintenance/logbackup.h"

#include <system_error>

#include "data/log_location.h"
#include "framework/file_helpers.h"
#include "maintenance/backup_run.h"
#include "maintenance/folder_field.h"
#include "maintenance/medium_path.h"
#include "maintenance/velformatdialog.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"

namespace maintenance {
namespace {

// The error_code overload does not throw. A missing or unreadable file counts as 0, the same as an
// empty one.
std::uint64_t sizeOf(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

std::string nativeLogTable() {
  return os::resolvePath(data::logTablePath());
}

// The configuration dialog's own messages for outcomes the numbered texts do not name.
constexpr int kSourceUnreadableText = 3970;  // a source could not be read
constexpr int kTooLargeText = 3971;          // a file does not fit the marker
constexpr int kNoTargetText = 3979;          // the path field is empty

}  // namespace

std::string configFolder() {
  return os::resolvePath(os::joinNative(os::programFolder(), "VelCfg"));
}

// Takes no path: callers put the new value into DEF_LOGBK first.
void PUTLOGSAVEVALUES() {
  settings::PUTINIBACKUPPATH();
}

// The control is dereferenced unchecked, so field must name a control the dialog has.
void browseInto(BackupDialogBase& dialog, const char* field, const std::string& start) {
  pickFolderInto(dialog, *dialog.control(field), lang::text(2042), start);
}

LOGBACKUP::LOGBACKUP(gui::Window* owner) : LOGBACKUP_VO(owner) {
  logSize_ = sizeOf(nativeLogTable());
  const std::string program = os::programFolder();
  notesTableSize_ = sizeOf(os::resolvePath(os::joinNative(program, "qsonotiz.dbf")));
  // The memo file is measured only beside a notes table with content; otherwise both sizes stay 0
  // and the notes total is 0.
  if (notesTableSize_ > 0)
    notesMemoSize_ = sizeOf(os::resolvePath(os::joinNative(program, "qsonotiz.fpt")));
  config_ = configFilesOf(configFolder());
  control("LOGBKLWSLE")->setCaption(settings::definitions().DEF_LOGBK);
  // The kind has to be selected before showCount, which reads it through kindValue().
  selectKind("1");
  showCount();
  control("LOGBKLWSLE")->setFocus();
}

xbase::Symbol LOGBACKUP::className() const {
  static const xbase::Symbol name("LOGBACKUP");
  return name;
}

// Each configuration file costs one extra record besides its content: two files of 100 and 250
// bytes give 2 * kRecordSize + 350. Any kind other than "2" and "3" counts as the log.
std::uint64_t LOGBACKUP::totalOf(const std::string& kind) const {
  if (kind == "2") return notesTableSize_ + notesMemoSize_;
  if (kind == "3") {
    std::uint64_t total = kRecordSize * config_.size();
    for (const auto& f : config_) total += f.size;
    return total;
  }
  return logSize_;
}

void LOGBACKUP::showCount() {
  control("LOGBKANZCOUNT")->setCaption(std::to_string(volumeCount(totalOf(kindValue()))));
}

void LOGBACKUP::info(const std::string& text) {
  control("LOGBKINFOTXT")->setCaption(text);
}

// The base handles the click first, so the count is taken from the kind in force afterwards.
// Recounting on each click is cheap because no file is measured again.
void LOGBACKUP::buttonClick(gui::Window& button) {
  LOGBACKUP_VO::buttonClick(button);
  showCount();
}

void LOGBACKUP::LOGBKDRIVEPB() {
  settings::definitions().DEF_LOGBK = control("LOGBKLWSLE")->caption();
  PUTLOGSAVEVALUES();
  control("LOGBKLWSLE")->setFocus();
}

void LOGBACKUP::LOGBKBRWPB() {
  browseInto(*this, "LOGBKLWSLE", "*.*");
}

void LOGBACKUP::LOGBKSTARTPB() {
  // Both buttons stay disabled during the run so that it cannot be started twice while a prompt is
  // open. Each way out of this method has to enable them again.
  control("LOGBKDRIVEPB")->disable();
  control("LOGBKSTARTPB")->disable();
  info("");
  // An empty field would name the root of the file system (the bare "\" of CHECKPATH).
  if (xbase::ALLTRIM(control("LOGBKLWSLE")->caption()).empty()) {
    info(lang::text(kNoTargetText));
    control("LOGBKDRIVEPB")->enable();
    control("LOGBKSTARTPB")->enable();
    control("LOGBKLWSLE")->setFocus();
    return;
  }
  const MediumPath target = mediumPath(control("LOGBKLWSLE")->caption());
  const std::string kind = kindValue();
  // A control that is absent or is no button means no formatting.
  const bool format = dynamic_cast<gui::Button*>(control("LOGBKFORMATCB")) &&
                      dynamic_cast<gui::Button*>(control("LOGBKFORMATCB"))->checked();

  BackupJob job;
  job.kind = kind == "2"   ? BackupKind::kNotes
             : kind == "3" ? BackupKind::kConfig
                           : BackupKind::kLog;
  job.target = target.native;
  job.removable = target.removable;
  job.logFile = nativeLogTable();
  job.programFolder = os::programFolder();
  job.configFolder = configFolder();
  // The list dates from the opening of the dialog, so files added to the folder since then are not
  // in it.
  job.configFiles = config_;

  // Pads to three digits, so 7 becomes "007"; a larger number is not cut to three.
  auto volumeText = [](int v) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", v);
    return std::string(digits);
  };
  // The callbacks refer to this method's locals, so prompts must not be used after it returns.
  BackupPrompts prompts;
  prompts.insertVolume = [&](int v) {
    return gui::messageBox(this,
                           lang::text(2219) + volumeText(v) + lang::text(2220) + target.drive +
                               lang::text(2221),
                           lang::text(2218),
                           gui::MB_OKCANCEL | gui::MB_ICONINFORMATION) == gui::IDOK;
  };
  prompts.readyDrive = [&] { return framework::READYDRIVE(target.drive, format ? 0 : 1); };
  // MB_DEFBUTTON2 puts the default on Cancel, so a hasty Enter does not replace an existing
  // backup.
  prompts.replaceExisting = [&] {
    return gui::messageBox(this, lang::text(2276), lang::text(2275),
                           gui::MB_OKCANCEL | gui::MB_ICONINFORMATION | gui::MB_DEFBUTTON2) ==
           gui::IDOK;
  };
  // Its answer does not matter: a medium that is still unusable fails at the write.
  if (format)
    prompts.format = [&](int) { VELFORMATDIALOG(this, xbase::Value(target.drive)).SHOW(); };
  // Only removable media come in numbered volumes, so a plain folder gets a text without a number.
  prompts.writing = [&](int v) {
    info(target.removable ? lang::text(2219) + volumeText(v) + lang::text(2222) : lang::text(2223));
  };

  switch (runBackup(job, prompts)) {
    case BackupOutcome::kNothingDone:
      info("");
      break;
    case BackupOutcome::kFolderNotCreated:
      info("");
      gui::messageBox(this, lang::text(2217) + std::to_string(errno), lang::text(1934),
                      gui::MB_OK | gui::MB_ICONEXCLAMATION);
      break;
    case BackupOutcome::kMarkerNotCreated:
      info("");
      gui::messageBox(this, lang::text(1930) + std::to_string(errno), lang::text(1929),
                      gui::MB_OK | gui::MB_ICONEXCLAMATION);
      break;
    case BackupOutcome::kTooLarge:
      info(lang::text(kTooLargeText));
      break;
    case BackupOutcome::kMediumFull:
      info(lang::text(2224));
      break;
    case BackupOutcome::kAborted:
      info(lang::text(2225));
      break;
    case BackupOutcome::kSourceUnreadable:
      info(lang::text(kSourceUnreadableText));
      break;
    case BackupOutcome::kFinished:
      info(lang::text(2226));
      break;
  }
  // The working folder belongs to the whole process and relative paths depend on it, so it is set
  // to the program folder whatever the run's outcome.
  os::setWorkingFolder(os::programFolder());
  control("LOGBKDRIVEPB")->enable();
  control("LOGBKSTARTPB")->enable();
  control("LOGBKLWSLE")->setFocus();
}

}  // namespace maintenance
