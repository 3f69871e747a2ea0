#include "lists/creatediglist.h"

#include "lists/dig_list_source.h"
#include "lists/list_file.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "shell/winshell.h"

namespace lists {
namespace {

constexpr const char* kTitle = "Create DigListe Database";

// Empties dig_list.dbf and writes the members; false (with the reason) when the table cannot be
// had exclusively. `unstorable` counts the members written with "?".
bool writeMembers(const std::vector<DigMember>& members, std::string* reason,
                  std::size_t* unstorable) {
  table::WorkArea area;
  xbase::Error e;
  const std::string file = os::resolvePath(os::joinNative(os::programFolder(), "dig_list.dbf"));
  if (!area.tryUse(file, "DIGLIST", {.shared = false}, &e)) {
    *reason = e.description;
    return false;
  }
  area.zap();
  for (const DigMember& m : members) {
    if (!storedExactly({m.number, m.call, m.firstName, m.dok, m.silentKey})) ++*unstorable;
    area.append();
    area.fieldPut("DIGNR", xbase::Value(m.number));
    area.fieldPut("CALL_AKT", xbase::Value(m.call));
    area.fieldPut("VORNAME", xbase::Value(m.firstName));
    area.fieldPut("DOK", xbase::Value(m.dok));
    area.fieldPut("SK", xbase::Value(m.silentKey));
  }
  area.close();
  return true;
}

}  // namespace

CREATEDIGLISTE::CREATEDIGLISTE(gui::Window* owner) : CREATEDIGLISTE_VO(owner) {}

xbase::Symbol CREATEDIGLISTE::className() const {
  static const xbase::Symbol name("CREATEDIGLISTE");
  return name;
}

void CREATEDIGLISTE::BROWSEPB() {
  gui::FileDialog dialog(this, false, "Digliste Input File");
  dialog.initialFolder = os::programFolder();
  dialog.filters = {{"*.csv", "Comma Separated files (*.csv)"}, {"*.*", "All files (*.*)"}};
  if (dialog.show() && !dialog.fileName.empty())
    control("FILENAMESLE")->setCaption(dialog.fileName);
  // The chooser may have moved the working folder.
  os::setWorkingFolder(os::programFolder());
  control("FILENAMESLE")->setFocus();
}

void CREATEDIGLISTE::STARTPB() {
  const std::string path = xbase::ALLTRIM(control("FILENAMESLE")->caption());
  const DigSource source = readDigSource(path);
  if (source.outcome == DigSource::Outcome::kUnreadable) {
    if (!source.refusal.empty()) {
      gui::messageBox(this, source.refusal, kTitle, gui::MB_OK | gui::MB_ICONSTOP);
      control("FILENAMESLE")->setFocus();
    }
    return;
  }
  if (source.outcome == DigSource::Outcome::kWrongFormat) {
    gui::messageBox(this, "Wrong Input File Format", kTitle, gui::MB_OK | gui::MB_ICONSTOP);
    control("FILENAMESLE")->setFocus();
    return;
  }
  // A list cut after its header, or one whose lines all lack fields, would empty the table.
  if (source.members.empty()) {
    std::string said = "The file holds no member";
    if (source.skippedLines > 0)
      said += " (" + std::to_string(source.skippedLines) + " lines with too few fields)";
    gui::messageBox(this, said + "; DIG_LIST.DBF was left as it was.", kTitle,
                    gui::MB_OK | gui::MB_ICONSTOP);
    control("FILENAMESLE")->setFocus();
    return;
  }
  std::string reason;
  std::size_t unstorable = 0;
  const bool written = writeMembers(source.members, &reason, &unstorable);
  if (!written) {
    gui::messageBox(this, "Cannot open DIG_LIST.DBF\n" + reason, kTitle,
                    gui::MB_OK | gui::MB_ICONSTOP);
  } else {
    if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner())) shell->CREATEINDEX();
    if (source.skippedLines > 0 || unstorable > 0) {
      std::string said = std::to_string(source.members.size()) + " members imported";
      if (source.skippedLines > 0)
        said += "; " + std::to_string(source.skippedLines) +
                " lines with too few fields were passed over";
      if (unstorable > 0) said += "; " + unstorableNote(unstorable, "members");
      gui::messageBox(this, said + ".", kTitle, gui::MB_OK | gui::MB_ICONINFORMATION);
    }
  }
  endDialog(written ? 1 : 0);
}

}  // namespace lists
