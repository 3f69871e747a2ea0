/*
 * Checks the log folder and log name as they are typed, and makes a chosen log the current one at
 * the save. The two field checks may correct the text passed to them and return where the focus
 * goes; moving it is left to the caller. They share a flag that marks the folder question, which
 * the caller has to end after a kBack. At the save applyLogChoice() settles the location, and
 * logChangeFollowUp() then compares it with the path the caller resolved beforehand.
 */
#include "config/log_choice.h"

#include <array>

#include "config/config_messages.h"
#include "config/config_switch.h"
#include "data/log_convert.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/file_helpers.h"
#include "framework/global_store.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/errors.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"

namespace config {

namespace {

using xbase::Symbol;
using xbase::Value;

bool folderQuestion = false;  // the folder question is on the screen

// The caption number comes before the text number: warn(owner, 1932, 1726) shows text 1726 under
// caption 1932.
void warn(gui::Window* owner, int caption, int text, std::string_view argument = {}) {
  gui::messageBox(owner, radio::ERR_MSG(text, argument), lang::text(caption),
                  gui::MB_OK | gui::MB_ICONWARNING);
}

// With `noDefault` the No button is the default, so Enter declines. Any answer but Yes counts as
// No.
bool ask(gui::Window* owner, int caption, int text, std::string_view argument, bool noDefault) {
  std::uint32_t style = gui::MB_YESNO | gui::MB_ICONQUESTION;
  if (noDefault) style |= gui::MB_DEFBUTTON2;
  return gui::messageBox(owner, radio::ERR_MSG(text, argument), lang::text(caption), style) ==
         gui::IDYES;
}

// CHECK_LOGFILE_STRUCT without its count: a candidate must not change the count shown.
bool isLogFile(const std::string& file) {
  const Symbol key("GIQSOS");
  const Value count = framework::GETGLOBAL(key);
  const bool accepted = data::CHECK_LOGFILE_STRUCT(file);
  framework::SETGLOBAL(key, count);
  return accepted;
}

}  // namespace

// Whole names are compared, so "velmar" is reserved but "VELMAR2" is not.
bool isReservedLogName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kReserved = {"RUNDQSO", "VELMAR", "VEL_SRCH",
                                                                "ROUNDQSO"};
  for (std::string_view reserved : kReserved)
    if (os::sameName(name, reserved)) return true;
  return false;
}

std::string typedLogName(std::string_view typed) {
  std::string name = xbase::ALLTRIM(std::string(typed));
  // The length test keeps a bare ".DBF" from becoming an empty name. One extension is cut, and
  // blanks before it go too: "LOG .dbf" gives "LOG", "LOG.DBF.DBF" gives "LOG.DBF".
  if (name.size() > 4 && os::sameName(std::string_view(name).substr(name.size() - 4), ".DBF"))
    name = xbase::RTRIM(name.substr(0, name.size() - 4));
  return name;
}

LogFocus checkLogName(gui::Window* owner, std::string& name, std::string_view folder,
                      std::string_view nameAtOpening) {
  const std::string trimmed = typedLogName(name);
  // The text is rewritten just when an extension was cut: "log.dbf" becomes "log", while " log "
  // keeps its blanks in the field.
  if (!trimmed.empty() && trimmed != xbase::ALLTRIM(name)) name = trimmed;
  if (isReservedLogName(trimmed)) {
    warn(owner, 1932, 1726);
    return LogFocus::kBack;
  }
  if (trimmed.empty()) {
    name = std::string(nameAtOpening);
    return LogFocus::kBack;
  }
  const std::string file = os::resolvePath(folderWithSeparator(folder) + trimmed + ".DBF");
  if (os::fileExists(file)) {
    if (isLogFile(file)) return LogFocus::kOn;
    warn(owner, 1931, 1728);
    return LogFocus::kBack;
  }
  if (!ask(owner, 1932, 1727, trimmed, false)) return LogFocus::kFolder;
  xbase::Error error;
  if (!table::createTable(file, data::currentLogLayout(), &error)) {
    reportWriteFailure(owner, file, std::error_code(error.osCode, std::generic_category()));
    return LogFocus::kBack;
  }
  return LogFocus::kOn;
}

LogFocus checkLogFolder(gui::Window* owner, std::string& folder, std::string_view folderAtOpening) {
  const std::string trimmed = xbase::ALLTRIM(folder);
  if (trimmed.empty()) {
    folder = std::string(folderAtOpening);
    return LogFocus::kBack;
  }
  if (os::folderExists(os::resolvePath(trimmed))) return LogFocus::kAsIs;
  // Raised before the box opens, so that a focus change caused by the box already finds it. The No
  // answer returns with it still set; a folder created after Yes clears it below.
  folderQuestion = true;
  if (!ask(owner, 1934, 1729, trimmed, true)) return LogFocus::kBack;
  // A folder that came into being while the question stood counts as created, which is why
  // kAlreadyExists passes.
  const int result = framework::CREATEDIRECTORY(trimmed);
  // After a failure the guard stays until the focus is back on the folder edit: the name check
  // has nothing to look at in a missing folder.
  if (result != 0 && result != os::win::kAlreadyExists) {
    warn(owner, 1932, 1730, trimmed);
    return LogFocus::kBack;
  }
  folderQuestion = false;
  return LogFocus::kOn;
}

bool folderQuestionShowing() {
  return folderQuestion;
}

void endFolderQuestion() {
  folderQuestion = false;
}

std::optional<LogFile> chooseLogFile(gui::Window* owner, std::string_view folder) {
  std::optional<LogFile> chosen;
  // Repeats until a log is picked or the chooser is cancelled. The dialog is built anew on each
  // round, so after a refusal it starts in `folder` again, not where the operator had browsed to.
  for (;;) {
    gui::FileDialog dialog(owner, false, lang::text(1941));
    dialog.fileName = folderWithSeparator(folder) + "*.DBF";
    dialog.filters = {{"*.DBF;*.dbf", "Databases *.DBF"}};
    if (!dialog.show() || dialog.fileName.empty()) break;
    if (isLogFile(dialog.fileName)) {
      const os::FileSpec spec = os::FileSpec::parse(dialog.fileName);
      chosen = LogFile{spec.drive + spec.folder, spec.name};
      break;
    }
    gui::messageBox(owner, lang::text(1728), lang::text(1933),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
  // The chooser may have moved the working folder.
  os::setWorkingFolder(os::programFolder());
  return chosen;
}

LogFile applyLogChoice(gui::Window* owner, bool keep, std::string_view folder,
                       std::string_view name) {
  // Taken before the conversion, because a failed conversion is answered by setting this location
  // again.
  const LogFile current{data::GCLOGPATH(), data::GCLOGNAME()};
  if (keep) return current;
  const LogFile typed{folderWithSeparator(folder), typedLogName(name)};
  if (!os::fileExists(os::resolvePath(typed.folder + typed.name + ".DBF"))) {
    gui::messageBox(owner,
                    radio::ERR_MSG(3881, typed.folder + typed.name, current.folder + current.name),
                    lang::text(1932), gui::MB_OK | gui::MB_ICONINFORMATION);
    return current;
  }
  // Runs for any typed log that exists, the current one included; the typed location is set after
  // it succeeds.
  if (!data::CONVERT_LOGFILE_STRUCT(typed.folder, typed.name)) {
    data::setLogLocation(current.folder, current.name);
    return current;
  }
  data::setLogLocation(typed.folder, typed.name);
  return typed;
}

// Cuts blanks but no extension: "LOG.DBF" would give "LOG.DBF.DBF", so the name has to come
// without one.
std::string resolvedLogPath(std::string_view folder, std::string_view name) {
  return os::resolvePath(folderWithSeparator(folder) + xbase::ALLTRIM(name) + ".DBF");
}

void logChangeFollowUp(gui::Window* owner, const std::string& before) {
  // Exact text comparison, so `before` has to be a result of resolvedLogPath() taken before the
  // save.
  if (resolvedLogPath(data::GCLOGPATH(), data::GCLOGNAME()) == before) return;
  data::CREATELOGINDEX(owner, false);
  const std::string program = os::programFolder();
  os::setWorkingFolder(program);
  for (const char* mask : {"DXCC*.DBF", "PACKDXCC.DBF", "PACKDXCC.CDX", "$QSOSTAT.CDX"})
    framework::FILEDELETE(program + mask);
}

}  // namespace config
