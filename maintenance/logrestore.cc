/*
 * Runs the restore dialog and the small dialog that asks for another name when a file already
 * exists. The start button builds a RestoreJob and callbacks, runRestore does the copying, and the
 * outcome is turned into a message; a restored notes table or current log may then be converted
 * and indexed. The two dialogs talk through their owner link: the name dialog writes the new name
 * or a cancel mark into LOGRESTORE, and the callback that opened it reads them once it has closed.
 */
#include "maintenance/logrestore.h"

#include <cstdio>

#include "data/log_convert.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/file_helpers.h"
#include "maintenance/copy_notiz.h"
#include "maintenance/logbackup.h"
#include "maintenance/medium_path.h"
#include "maintenance/restore_run.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace maintenance {
namespace {

// The restore's messages, German (language 1) and English.
struct Texts {
  // Both tables below fill these fields by position. A new field needs its text at the same place
  // in each table, or the later messages shift; a table that ends early leaves null pointers.
  const char* error;
  const char* notABackup;
  const char* notesBackup;
  const char* copying;
  const char* noSpace;
  const char* aborted;
  const char* overwriteCaption;
  const char* overwriteBefore;
  const char* overwriteAfter;
  const char* succeeded;
  const char* failed;
  // The three pieces surround the volume number and the drive. Volume 2 in English starts "Insert
  // diskette no. 002 into drive ", while German needs the last piece for its closing verb.
  const char* volumeBefore;
  const char* volumeMiddle;
  const char* volumeAfter;
  const char* badName;
  const char* converting;
  const char* damaged;
  const char* badNewName;
  const char* inUse;
};
constexpr Texts kGerman{"Fehler",
                        "Dies ist keine VELMAR Backup-Diskette!",
                        "Dies ist eine Sicherung der QSO-Notizen!",
                        "Datei wird kopiert.",
                        "Kein Platz auf dem Ziellaufwerk. Restore abgerochen!",
                        "Restore abgebrochen.",
                        "Datei",
                        "Die Datei ",
                        " besteht schon. Überschreiben ?",
                        "Restore erfolgreich beendet.",
                        "Restore nicht erfolgreich!",
                        "Diskette Nummer ",
                        " ins Laufwerk ",
                        " einlegen.",
                        "Die Sicherung nennt eine Datei außerhalb des Zielordners.",
                        "Die QSO-Notizen werden konvertiert.",
                        "Die Sicherung ist nicht vollständig oder gehört zu einer anderen. "
                        "Es wurde nichts ersetzt.",
                        "Der neue Dateiname ist kein gültiger Dateiname. Es wurde nichts ersetzt.",
                        "Die Datei ist in einem anderen Fenster oder Programm geöffnet. Es wurde "
                        "nichts ersetzt."};
constexpr Texts kEnglish{"Error",
                         "This is not a VELMAR backup diskette!",
                         "This diskette contains QSO-notice data!",
                         "File is being copied.",
                         "No free space on the destination drive. Restore aborted!",
                         "Restore aborted.",
                         "File",
                         "File ",
                         " already exists. Overwrite ?",
                         "Restore ended successfully.",
                         "Restore not successful!",
                         "Insert diskette no. ",
                         " into drive ",
                         "",
                         "The backup names a file outside the destination folder.",
                         "The QSO notice file is being converted.",
                         "The backup is not whole or belongs to another one. "
                         "Nothing was replaced.",
                         "The new file name is not a valid file name. Nothing was replaced.",
                         "The file is open in another window or program. Nothing was replaced."};

// Any language number other than 1 gets English.
const Texts& texts() {
  return settings::definitions().DEF_LANGUAGE == 1 ? kGerman : kEnglish;
}

// Pads to three digits: 2 becomes "002".
std::string volumeText(int v) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", v);
  return digits;
}

// Any value other than "2" and "3" means the log, as in the backup dialog's totalOf.
BackupKind kindOf(const std::string& value) {
  return value == "2" ? BackupKind::kNotes : value == "3" ? BackupKind::kConfig : BackupKind::kLog;
}

// The log's folder as a target field names it: a log without a folder lives in the working
// folder, as an empty target does.
std::string logFolder() {
  const std::string folder = data::GCLOGPATH();
  return framework::CHECKPATH(xbase::ALLTRIM(folder).empty() ? framework::DIRNAME() : folder);
}

}  // namespace

LOGRESTORE::LOGRESTORE(gui::Window* owner) : LOGRESTORE_VO(owner) {
  info("");
  control("LOGRESTSRCLWSLE")->setCaption(settings::definitions().DEF_LOGBK);
  control("LOGRESTDSTLWSLE")->setCaption(data::GCLOGPATH());
  // Kind "1" is the log, which matches the log folder just put into the target field.
  selectKind("1");
  control("LOGRESTSRCLWSLE")->setFocus();
}

xbase::Symbol LOGRESTORE::className() const {
  static const xbase::Symbol name("LOGRESTORE");
  return name;
}

void LOGRESTORE::info(const std::string& text) {
  control("LOGRESTINFOTXT")->setCaption(text);
}

// Only the three kind buttons reset the target; for other buttons the early return keeps a folder
// the user typed. Clicking a kind again does replace it.
void LOGRESTORE::buttonClick(gui::Window& button) {
  LOGRESTORE_VO::buttonClick(button);
  const std::string program = os::windowsPath(os::programFolder());
  const std::string kind = kindValue();
  const xbase::Symbol name = button.nameSymbol();
  if (name != xbase::Symbol("LOGBKLOGFILE") && name != xbase::Symbol("LOGBKNOTESFILE") &&
      name != xbase::Symbol("LOGBKCONFIGFILE"))
    return;
  control("LOGRESTDSTLWSLE")
      ->setCaption(kind == "1"   ? data::GCLOGPATH()
                   : kind == "2" ? framework::CHECKPATH(program)
                                 : framework::CHECKPATH(program) + "VelCfg\\");
}

void LOGRESTORE::LOGRESTDRIVEPB() {
  // The restore reads from where the backup writes, so both dialogs store the same setting.
  settings::definitions().DEF_LOGBK = control("LOGRESTSRCLWSLE")->caption();
  PUTLOGSAVEVALUES();
  control("LOGRESTSRCLWSLE")->setFocus();
}

void LOGRESTORE::LOGRESTBRWSRCPB() {
  browseInto(*this, "LOGRESTSRCLWSLE", "*.*");
}

void LOGRESTORE::LOGRESTBRWDESTPB() {
  // The picker is given the log's folder whichever kind is chosen.
  browseInto(*this, "LOGRESTDSTLWSLE", data::GCLOGPATH() + "*.*");
}

void LOGRESTORE::LOGRESTSTARTPB() {
  // A cancel mark left from an earlier run would make the first name conflict of this one count as
  // cancelled.
  cancel_ = false;
  control("LOGRESTDRIVEPB")->disable();
  control("LOGRESTSTARTPB")->disable();
  info("");
  const Texts& t = texts();
  const MediumPath source = mediumPath(control("LOGRESTSRCLWSLE")->caption());
  std::string typedDestination = control("LOGRESTDSTLWSLE")->caption();
  // An empty target is where a log without a folder lives, the working folder, never the root
  // of the drive that the bare "\" of CHECKPATH would name.
  if (xbase::ALLTRIM(typedDestination).empty()) typedDestination = framework::DIRNAME();
  const MediumPath destination = mediumPath(typedDestination);
  // Filled by position: kind, source, whether the source is removable, destination. Swapping the
  // two paths would still compile.
  RestoreJob job{kindOf(kindValue()), source.native, source.removable, destination.native};

  RestorePrompts prompts;
  prompts.insertVolume = [&](int v) {
    // The first volume needs no text here, because it is set just before runRestore.
    if (v > 1) info(t.copying);
    return gui::messageBox(
               this, t.volumeBefore + volumeText(v) + t.volumeMiddle + source.drive + t.volumeAfter,
               "Diskette", gui::MB_OKCANCEL | gui::MB_ICONINFORMATION) == gui::IDOK;
  };
  prompts.readyDrive = [&] { return framework::READYDRIVE(source.drive, 0); };
  // Returns the name to restore under, or nullopt to stop the run. tableName_ starts as the old
  // name, and the dialog's OK button replaces it through PUTLOGFILENAME.
  prompts.resolveConflict = [&](const std::string& name) -> std::optional<std::string> {
    tableName_ = name;
    // The owner must be this LOGRESTORE, since the dialog hands its answer back by casting
    // owner().
    LOGRESTCF dialog(this);
    dialog.PUTOLDNAME(name);
    dialog.show(gui::SW_SHOWNORMAL);
    // Checked before the name, because a cancelled dialog leaves the old name in tableName_, which
    // would look like an answer.
    if (cancel_) return std::nullopt;
    return xbase::ALLTRIM(tableName_);
  };
  prompts.overwrite = [&](const std::filesystem::path& path) {
    return gui::messageBox(
               this, t.overwriteBefore + os::windowsPath(path.string()) + t.overwriteAfter,
               t.overwriteCaption, gui::MB_YESNO | gui::MB_ICONINFORMATION) == gui::IDYES;
  };
  info(t.copying);
  const RestoreResult result = runRestore(job, prompts);
  switch (result.outcome) {
    case RestoreOutcome::kNothingDone:
      info("");
      break;
    case RestoreOutcome::kNotABackup:
    case RestoreOutcome::kNotesBackup:
    case RestoreOutcome::kBadName:
    case RestoreOutcome::kBadNewName:
    case RestoreOutcome::kInUse:
    case RestoreOutcome::kDamaged:
      info("");
      // The last branch stands for kNotABackup. An outcome added to the labels above needs its own
      // condition here, or it shows that text.
      gui::messageBox(this,
                      result.outcome == RestoreOutcome::kBadName       ? t.badName
                      : result.outcome == RestoreOutcome::kBadNewName  ? t.badNewName
                      : result.outcome == RestoreOutcome::kInUse       ? t.inUse
                      : result.outcome == RestoreOutcome::kDamaged     ? t.damaged
                      : result.outcome == RestoreOutcome::kNotesBackup ? t.notesBackup
                                                                       : t.notABackup,
                      t.error, gui::MB_OK | gui::MB_ICONEXCLAMATION);
      break;
    case RestoreOutcome::kCancelled:
      info(t.aborted);
      break;
    case RestoreOutcome::kIncomplete:
      info(t.noSpace);
      break;
    case RestoreOutcome::kFailed:
      info(t.failed);
      break;
    case RestoreOutcome::kSucceeded:
      // Conversion applies only to an old-form QSONOTIZ restored into the program folder, the one
      // place COPY_NOTIZ works on. Both folders are resolved before comparing, so different
      // spellings of one folder match.
      if (result.oldForm && os::sameName(result.tableName, "QSONOTIZ") &&
          os::sameName(os::resolvePath(destination.typed),
                       os::resolvePath(framework::CHECKPATH(os::programFolder())))) {
        info(t.converting);
        if (!COPY_NOTIZ()) {
          // The break leaves the whole switch, so neither the log step nor the success text
          // follows a failed conversion.
          info(t.failed);
          break;
        }
      }
      // Only the log currently in use is converted and indexed. If it is MYLOG and the file was
      // restored as MYLOG2, or into another folder, the restored file stays as it was copied.
      if (job.kind == BackupKind::kLog && os::sameName(result.tableName, data::GCLOGNAME()) &&
          os::sameName(os::resolvePath(destination.typed), os::resolvePath(logFolder()))) {
        // The structure is converted before indexing, so the index is built on the final table.
        data::CONVERT_LOGFILE_STRUCT(destination.typed, result.tableName);
        data::CREATELOGINDEX(owner(), false);
      }
      info(t.succeeded);
      break;
  }
  // Each case ends by leaving the switch, so the buttons come back after failures too.
  cancel_ = false;
  control("LOGRESTDRIVEPB")->enable();
  control("LOGRESTSTARTPB")->enable();
  control("LOGRESTSRCLWSLE")->setFocus();
}

bool LOGRESTORE::COPY_NOTIZ() {
  // Every result except kFailed counts as converted.
  const bool converted = copyNotiz(os::programFolder()) != NotesConversion::kFailed;
  // The index is rebuilt even after a failed conversion, but only when the owner is the main shell
  // window.
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner())) shell->CREATEINDEX();
  return converted;
}

LOGRESTCF::LOGRESTCF(gui::Window* owner) : LOGRESTCF_VO(owner) {}

xbase::Symbol LOGRESTCF::className() const {
  static const xbase::Symbol name("LOGRESTCF");
  return name;
}

// Fills the editable field and the display of the old name alike; call it before show so that the
// user starts from the old name.
void LOGRESTCF::PUTOLDNAME(const std::string& name) {
  control("DUPLICATEFNSLE")->setCaption(name);
  control("DUPLICATEFNOLDFN")->setCaption(name);
  control("DUPLICATEFNSLE")->setFocus();
}

void LOGRESTCF::DUPLICATEOKPB() {
  // The name is handed over before the dialog ends, and with an owner of another type it goes
  // nowhere.
  if (auto* restore = dynamic_cast<LOGRESTORE*>(owner()))
    restore->PUTLOGFILENAME(control("DUPLICATEFNSLE")->caption());
  // Set before endDialog so that a queryClose during closing does not report a cancel.
  ok_ = true;
  endDialog(1);
}

// Closing without OK counts as a cancel and ends the restore at this conflict. The answer is true
// in both cases, so the dialog never refuses to close.
bool LOGRESTCF::queryClose() {
  if (!ok_)
    if (auto* restore = dynamic_cast<LOGRESTORE*>(owner())) restore->PUTLCANCEL(true);
  return true;
}

}  // namespace maintenance
