#include "lists/createkorrin.h"

#include "lists/korrin_source.h"
#include "lists/list_file.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "shell/winshell.h"

namespace lists {
namespace {
namespace createkorrin {

constexpr const char* kTitle = "Create Korrin Database";

std::string inProgramFolder(const char* name) {
  return os::resolvePath(os::joinNative(os::programFolder(), name));
}

// Writes `entries` into a new table at `file`; false (with the reason) when it cannot be written.
// `unstorable` counts the entries written with "?".
bool writeList(const std::string& file, const std::vector<KorrinEntry>& entries,
               std::string* reason, std::size_t* unstorable) {
  xbase::Error e;
  if (!table::createTable(file, {{"CALLSIGN", 'C', 13}, {"INFO_TEXT", 'C', 100}}, &e)) {
    *reason = e.description;
    return false;
  }
  table::WorkArea area;
  if (!area.tryUse(file, "KORRINNEW", {.shared = false}, &e)) {
    *reason = e.description;
    return false;
  }
  for (const KorrinEntry& entry : entries) {
    if (!storedExactly({entry.callsign, entry.infoText})) ++*unstorable;
    area.append();
    area.fieldPut("CALLSIGN", xbase::Value(entry.callsign));
    area.fieldPut("INFO_TEXT", xbase::Value(entry.infoText));
  }
  area.close();
  return true;
}

}  // namespace createkorrin
}  // namespace

CREATEKORRIN::CREATEKORRIN(gui::Window* owner) : CREATEKORRIN_VO(owner) {}

xbase::Symbol CREATEKORRIN::className() const {
  static const xbase::Symbol name("CREATEKORRIN");
  return name;
}

void CREATEKORRIN::BROWSEPB() {
  gui::FileDialog dialog(this, false, "Field Definition Name");
  dialog.initialFolder = os::programFolder();
  dialog.filters = {{"*.txt", "Text files (*.txt)"}, {"*.*", "All files (*.*)"}};
  if (dialog.show() && !dialog.fileName.empty())
    control("FILENAMESLE")->setCaption(dialog.fileName);
  // The chooser may have moved the working folder.
  os::setWorkingFolder(os::programFolder());
  control("FILENAMESLE")->setFocus();
}

void CREATEKORRIN::STARTPB() {
  const std::string path = xbase::ALLTRIM(control("FILENAMESLE")->caption());
  const KorrinSource source = readKorrinSource(path);
  if (source.outcome == KorrinSource::Outcome::kUnreadable) {
    if (!source.refusal.empty()) {
      gui::messageBox(this, source.refusal, createkorrin::kTitle, gui::MB_OK | gui::MB_ICONSTOP);
      control("FILENAMESLE")->setFocus();
    }
    return;
  }
  if (source.outcome == KorrinSource::Outcome::kWrongFormat) {
    gui::messageBox(this, "Wrong File Format", createkorrin::kTitle, gui::MB_OK | gui::MB_ICONSTOP);
    control("FILENAMESLE")->setFocus();
    return;
  }
  control("STARTPB")->disable();
  control("BROWSEPB")->disable();
  const std::string fresh = createkorrin::inProgramFolder("VXKORRIN_NEW.DBF");
  std::string reason;
  std::size_t unstorable = 0;
  bool done = createkorrin::writeList(fresh, source.entries, &reason, &unstorable);
  if (done) {
    const int code = os::replaceFile(fresh, createkorrin::inProgramFolder("VXKORRIN.DBF"), "");
    if (code != 0) {
      done = false;
      reason = code == 32 ? "The list is in use by another window; close it and try again."
                          : "The new list could not take the place of the old one.";
    }
  }
  if (!done) {
    os::deleteFile(fresh);
    gui::messageBox(this, "VXKORRIN.DBF was left as it was.\n" + reason, createkorrin::kTitle,
                    gui::MB_OK | gui::MB_ICONSTOP);
    control("STARTPB")->enable();
    control("BROWSEPB")->enable();
    return;
  }
  // The old index belongs to the old list; the index service builds the new one.
  os::deleteFile(createkorrin::inProgramFolder("VXKORRIN.CDX"));
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner())) shell->CREATEINDEX();
  if (unstorable > 0)
    gui::messageBox(this, unstorableNote(unstorable, "entries") + ".", createkorrin::kTitle,
                    gui::MB_OK | gui::MB_ICONINFORMATION);
  endDialog(1);
}

}  // namespace lists
