/*
 * Lays out the backup, restore and name conflict dialogs as compile-time control tables and
 * defines their window classes. Helpers build the control groups that recur, and their elements
 * are copied into each dialog's table, which a layout then joins with size, caption and font. Each
 * class passes its layout through BackupDialogBase to RunDialogBase; after that the base looks up
 * the kind buttons by name and gives them values. The names in the tables and in those lookups
 * must therefore stay the same.
 */
#include "maintenance/layouts/backup_layouts.h"

#include <array>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"
#include "platform/xbase/strings.h"

namespace maintenance {
namespace {

using namespace gui::control_rows;
constexpr auto kTab = gui::WS_TABSTOP;
constexpr gui::FontSpec kBold = kMsSansSerifBold;
constexpr gui::FontSpec kPathFont{.face = "MS Sans Serif", .points = 10};

// The kind group of both dialogs, its top at `y`.
constexpr std::array<gui::ControlSpec, 4> kindRows(int y, const char* verb) {
  // Only the first letter counts: "Backup" selects the backup wording, and a verb with another
  // initial gets the restore wording.
  const bool backup = verb[0] == 'B';
  // The group takes ids 102 to 105 in whichever dialog uses it, so the other controls there must
  // keep off them. The first button adds WS_GROUP and the tab stop, which lets Tab enter the group
  // and the arrow keys move inside it. With y at 46 the frame spans 46 to 100 and the buttons
  // start at 58, 71 and 84.
  return {
      radioGroup("LOGBKFILERBGRP", 102, {6, y, 108, 54}, 1326, "Dateiauswahl", {.font = kBold}),
      radioButton("LOGBKLOGFILE", 103, {13, y + 12, 95, 11}, 1322, "Logdatei",
                  {.style = kTab | gui::WS_GROUP,
                   .font = kBold,
                   .tooltip = "Save log file",
                   .description = backup ? "Backup Logdatei" : "Restore Logdatei"}),
      radioButton("LOGBKNOTESFILE", 104, {13, y + 25, 95, 11}, 1323, "Notizdatei",
                  {.font = kBold,
                   .tooltip = "Save QSO notes",
                   .description = backup ? "Backup Notizen" : "Restore Notizen"}),
      radioButton("LOGBKCONFIGFILE", 105, {13, y + 38, 95, 11}, 1873, "Configdateien",
                  {.font = kBold,
                   .tooltip = backup ? "Save Configuration Files" : "Save Config Files",
                   .description = backup ? "Backup Configuration Files" : "Restore Config Files"}),
  };
}

// A framed path field with its browse button, the frame's top at `y`.
struct PathRow {
  // The rows below fill this struct by position. Members of the same type that change places would
  // still compile but put a name, caption or tip in the wrong control.
  const char* frame;
  int frameId;
  int frameText;
  const char* frameCaption;
  const char* field;
  int fieldId;
  const char* fieldTip;
  const char* fieldDescription;
  const char* browse;
  int browseId;
  const char* browseCaption;
  const char* browseTip;
};
constexpr std::array<gui::ControlSpec, 3> pathRows(int y, const PathRow& r) {
  // The frame is 36 units high and the field and button sit 13 below its top. With y at 44 the
  // frame spans 44 to 80 and the field 57 to 71.
  return {
      groupBox(r.frame, r.frameId, {6, y, 218, 36}, r.frameText, r.frameCaption, {.font = kBold}),
      edit("SINGLELINEEDIT", r.field, r.fieldId, {13, y + 13, 150, 14},
           {.style = kTab | gui::ES_AUTOHSCROLL,
            .font = kPathFont,
            .tooltip = r.fieldTip,
            .description = r.fieldDescription}),
      pushButton(r.browse, r.browseId, {168, y + 13, 50, 14}, 0, r.browseCaption,
                 {.style = kTab, .font = kBold, .tooltip = r.browseTip}),
  };
}

// The path frame ends at 6 + 36 = 42, so 46 leaves a gap of 4 and lines the group up with the
// diskette frame.
constexpr auto kBackupKinds = kindRows(46, "Backup");
constexpr auto kBackupPath =
    pathRows(6, {"LOGBKLWGBTXT", 100, 1325, "Laufwerk", "LOGBKLWSLE", 101, "Destination drive",
                 "Backup Pfad", "LOGBKBRWPB", 114, "&Browse...", "Define Destination Path"});
// An array cannot be spliced into another, so helper elements are listed singly. A control added
// to kindRows or pathRows needs its own entry here and in kRestoreControls, otherwise it is built
// but belongs to no dialog.
constexpr gui::ControlSpec kBackupControls[] = {
    kBackupPath[0],
    kBackupPath[1],
    kBackupPath[2],
    kBackupKinds[0],
    kBackupKinds[1],
    kBackupKinds[2],
    kBackupKinds[3],
    groupBox("LOGBKDISKETTECB", 106, {118, 46, 106, 54}, 0, "Diskette", {.font = kBold}),
    checkBox("LOGBKFORMATCB", 107, {125, 58, 90, 11}, 1324, "format",
             {.style = kTab, .font = kBold, .description = "Format bei Backup"}),
    fixedText("LOGBKANZTEXT", 110, {125, 76, 70, 10}, 1329, "Anzahl Disketten:"),
    fixedText("LOGBKANZCOUNT", 111, {198, 76, 20, 10}, 0, ""),
    groupBox("LOGBKINFOGBTXT", 112, {6, 104, 218, 30}, 0, "Information", {.font = kBold}),
    fixedText("LOGBKINFOTXT", 113, {13, 116, 204, 12}, 0, ""),
    pushButton("LOGBKDRIVEPB", 108, {6, 140, 80, 16}, 1328, "&Pfad sichern",
               {.style = kTab, .font = kBold}),
    pushButton("LOGBKSTARTPB", 109, {144, 140, 80, 16}, 2143, "&Start",
               {.style = kTab, .font = kBold}),
};

// Two path frames stand above this group: the second ends at 44 + 36 = 80, and 84 keeps the same
// gap of 4.
constexpr auto kRestoreKinds = kindRows(84, "Restore");
constexpr auto kSourcePath = pathRows(
    6, {"LOGRESTSRCLWGBTXT", 106, 1330, "Quellenlaufwerk", "LOGRESTSRCLWSLE", 100, "Source drive",
        "Restore von Pfad", "LOGRESTBRWSRCPB", 112, "&Browse...", "Define Source Path"});
// The ampersand is before the "o" here and before the "B" in the source row, so the two browse
// buttons have different access keys.
constexpr auto kDestinationPath =
    pathRows(44, {"LOGRESTDSTLWGBTXT", 107, 1331, "Ziellaufwerk", "LOGRESTDSTLWSLE", 101,
                  "Destination drive", "Restore nach Pfad", "LOGRESTBRWDESTPB", 113, "Br&owse...",
                  "Define Destination Path"});
constexpr gui::ControlSpec kRestoreControls[] = {
    kSourcePath[0],
    kSourcePath[1],
    kSourcePath[2],
    kDestinationPath[0],
    kDestinationPath[1],
    kDestinationPath[2],
    kRestoreKinds[0],
    kRestoreKinds[1],
    kRestoreKinds[2],
    kRestoreKinds[3],
    pushButton("LOGRESTDRIVEPB", 110, {118, 90, 106, 16}, 1328, "&Pfad sichern",
               {.style = kTab, .font = kBold, .tooltip = "Save source path"}),
    pushButton("LOGRESTSTARTPB", 111, {118, 118, 106, 16}, 2143, "&Start",
               {.style = kTab, .font = kBold, .tooltip = "Start restore"}),
    groupBox("LOGRESTINFOGBTXT", 108, {6, 142, 218, 30}, 0, "Information", {.font = kBold}),
    fixedText("LOGRESTINFOTXT", 109, {13, 154, 204, 12}, 0, ""),
};

// Ids need to differ only within one dialog; 100 to 105 are used again here for other controls.
// This table has no kind group, which the base class allows for.
constexpr gui::ControlSpec kConflictControls[] = {
    groupBox("DUPLICATEFNGB", 101, {6, 6, 218, 58}, 1333, "Die Logdatei existiert",
             {.font = kBold}),
    fixedText("DUPLICATEFNOLDTXT", 103, {13, 19, 90, 10}, 1335, "Aktueller Dateiname ?"),
    fixedText("DUPLICATEFNOLDFN", 104, {106, 19, 110, 12}, 0, "", {.font = kPathFont}),
    fixedText("DUPLICATEFNSLETXT", 102, {13, 40, 90, 10}, 1334, "Neuer Dateiname ?"),
    edit("SINGLELINEEDIT", "DUPLICATEFNSLE", 100, {106, 38, 110, 14},
         {.style = kTab | gui::ES_AUTOHSCROLL, .font = kPathFont, .textLimit = 200}),
    pushButton("DUPLICATEOKPB", 105, {144, 70, 80, 16}, 0, "&OK",
               {.style = kTab | gui::BS_DEFPUSHBUTTON, .font = kBold}),
};

constexpr gui::FontSpec kDialog = kDialogFont;
// Sizes are in dialog units and leave a margin of 6 below the lowest control: here the buttons end
// at 140 + 16 = 156 of 162. A control added further down needs a taller layout.
constexpr gui::LayoutSpec kBackupLayout{.name = "LogBackup_vo",
                                        .dlu = {230, 162},
                                        .textId = 1327,
                                        .caption = "Datensicherung",
                                        .font = kDialog,
                                        .controls = kBackupControls};
constexpr gui::LayoutSpec kRestoreLayout{.name = "LogRestore_vo",
                                         .dlu = {230, 178},
                                         .textId = 1332,
                                         .caption = "Daten zurückkopieren",
                                         .font = kDialog,
                                         .controls = kRestoreControls};
constexpr gui::LayoutSpec kConflictLayout{.name = "LogRestCF_vo",
                                          .dlu = {230, 92},
                                          .textId = 1336,
                                          .caption = "Log filename conflict",
                                          .font = kDialog,
                                          .controls = kConflictControls};

// Constructed during static initialisation with the addresses of the layouts, which have static
// storage and so outlast it.
const gui::ListedLayouts kListedBackupLayouts{&kBackupLayout, &kRestoreLayout, &kConflictLayout};

}  // namespace

BackupDialogBase::BackupDialogBase(gui::Window* owner, const gui::LayoutSpec* layout)
    : RunDialogBase(owner, layout) {
  // The cast gives null when the control is of another class, as it does for a null pointer.
  auto radio = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  // The lookup must follow the RunDialogBase constructor, which receives the layout. The values
  // set here are the ones kindValue returns and selectKind expects. In the conflict dialog the
  // group is not found and nothing is filled.
  if (auto* kinds = dynamic_cast<gui::RadioButtonGroup*>(control("LOGBKFILERBGRP")))
    kinds->fillUsing({{radio("LOGBKLOGFILE"), xbase::Value("1")},
                      {radio("LOGBKNOTESFILE"), xbase::Value("2")},
                      {radio("LOGBKCONFIGFILE"), xbase::Value("3")}});
}

std::string BackupDialogBase::kindValue() const {
  auto* kinds = dynamic_cast<gui::RadioButtonGroup*>(control("LOGBKFILERBGRP"));
  if (!kinds) return "1";
  xbase::Value v = kinds->value();
  // Trimming lets callers compare directly: a value of "2 " is returned as "2".
  return v.isString() ? xbase::ALLTRIM(v.asString()) : "1";
}

// Does nothing in a dialog without the kind group, so such a dialog still answers "1" from
// kindValue afterwards.
void BackupDialogBase::selectKind(std::string_view value) {
  if (auto* kinds = dynamic_cast<gui::RadioButtonGroup*>(control("LOGBKFILERBGRP")))
    kinds->setValue(xbase::Value(std::string(value)));
}

LOGBACKUP_VO::LOGBACKUP_VO(gui::Window* owner) : BackupDialogBase(owner, &kBackupLayout) {}
// The symbol is built on the first call and then shared by all instances. It is written in
// capitals, unlike the layout's name LogBackup_vo.
xbase::Symbol LOGBACKUP_VO::className() const {
  static const xbase::Symbol name("LOGBACKUP_VO");
  return name;
}

LOGRESTORE_VO::LOGRESTORE_VO(gui::Window* owner) : BackupDialogBase(owner, &kRestoreLayout) {}
xbase::Symbol LOGRESTORE_VO::className() const {
  static const xbase::Symbol name("LOGRESTORE_VO");
  return name;
}

// 105 is the id of DUPLICATEOKPB in kConflictControls, and the two must be changed together.
LOGRESTCF_VO::LOGRESTCF_VO(gui::Window* owner) : BackupDialogBase(owner, &kConflictLayout) {
  // Return in the name field accepts the name, as OK does.
  setDefaultButton(105);
}
xbase::Symbol LOGRESTCF_VO::className() const {
  static const xbase::Symbol name("LOGRESTCF_VO");
  return name;
}

}  // namespace maintenance
