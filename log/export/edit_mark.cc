/*
 * Describes the export dialog as a constant layout table, and turns what the user chose in it into
 * an export job. The base constructor creates the controls and ties the radio buttons to their
 * groups; the derived one sets the defaults. The caller then gives the server and the mode, both
 * of which must be set before Start. Start reads the controls once and takes one of two paths, a
 * dBase table whose target is checked first, or a text-like file. Both hand the job and the
 * owner's call-backs to the export functions and close the dialog when they return.
 */
#include "log/export/edit_mark.h"

#include <filesystem>

#include "data/log_location.h"
#include "framework/icons.h"
#include "log/export/export_fields.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"

namespace logbook {

namespace {
namespace edit_mark {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kPlain{.face = "MS Sans Serif", .points = 8};
constexpr gui::FontSpec kLarge{.face = "MS Sans Serif", .points = 10};
constexpr gui::FontSpec kFrame{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

// The names are the keys by which the code below finds each control. A name changed only here
// makes control() miss it, and since the lookups test for null, the option would quietly drop out.
// Each rectangle is x, y, width, height: the "File name" frame {6, 240, 100, 30} ends at 270. The
// frames are separate controls that hold nothing, so moving one means moving the controls drawn
// inside it too. WS_GROUP on the first button of a radio set starts a new group there.
constexpr gui::ControlSpec kControls[] = {
    rows::radioGroup("LE_MARK_MODE2", 100, {6, 240, 100, 30}, 1246, "File name",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_mode"}),
    rows::edit("SLEBACKGROUND", "LE_MARK_FILENAME", 101, {13, 252, 87, 12},
               {.style = kTab | gui::ES_AUTOHSCROLL,
                .picture = "!!!!!!!!",
                .textLimit = 8,
                .tooltip = "File name",
                .helpContext = "Export filename"}),
    rows::radioGroup("LE_MARK_FILEFORMAT", 102, {6, 6, 100, 67}, 1250, "File format",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_fileformat"}),
    rows::radioButton("LE_MARK_DB_RB", 103, {13, 18, 80, 12}, 0, "&Data base (dBase)",
                      {.style = kTab | gui::WS_GROUP,
                       .font = kPlain,
                       .textColor = kBlack,
                       .tooltip = "dBase Format",
                       .helpContext = "dBase Format (Logsuche)"}),
    rows::radioButton("LE_MARK_IOTA_RB", 104, {13, 30, 80, 13}, 0, "&IOTAMEM",
                      {.font = kPlain,
                       .textColor = kBlack,
                       .tooltip = "IOTAMEM Format",
                       .helpContext = "IOTA Mem Format (Logsuche)"}),
    rows::radioButton("LE_MARK_TEXT_RB", 105, {13, 43, 80, 12}, 0, "&Text (Ascii)",
                      {.font = kPlain,
                       .textColor = kBlack,
                       .tooltip = "ASCII Format",
                       .helpContext = "Textformat (Logsuche)"}),
    rows::radioButton("LE_MARK_ADIF_RB", 106, {13, 55, 80, 12}, 0, "&ADIF",
                      {.font = kPlain,
                       .textColor = kBlack,
                       .tooltip = "Amateur Data Interchange Format",
                       .helpContext = "Textformat (Logsuche)"}),
    rows::radioGroup("LE_TEXT_SEP", 107, {6, 73, 100, 31}, 0, "Text separator",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_text_sep"}),
    rows::edit("SLEBACKGROUND", "LE_MARK_SEPARATOR", 108, {13, 86, 20, 12},
               {.style = kTab | gui::ES_AUTOHSCROLL,
                .font = kLarge,
                .picture = "!",
                .textLimit = 1,
                .tooltip = "Text separator character",
                .helpContext = "Text separator character"}),
    rows::radioGroup("LE_MARK_MODE", 109, {6, 104, 100, 43}, 1251, "Write mode",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_mode"}),
    rows::radioButton("LE_MARK_APPEND_RB", 110, {13, 116, 80, 13}, 1247, "append",
                      {.style = kTab | gui::WS_GROUP,
                       .textColor = kBlack,
                       .tooltip = "Append to an existing file",
                       .helpContext = "Append (Logsuche)"}),
    rows::radioButton("LE_MARK_REPLACE_RB", 111, {13, 129, 80, 12}, 1248, "replace",
                      {.font = kPlain,
                       .textColor = kBlack,
                       .tooltip = "Replace an existing file",
                       .helpContext = "Ersetzen (Logsuche)"}),
    rows::radioGroup("LE_MARK_QSOS", 112, {6, 147, 100, 31}, 0, "QSOs",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_qsos"}),
    rows::checkBox("LE_MARK_ONLY_CB", 113, {13, 160, 80, 12}, 1249, "marked only",
                   {.style = kTab,
                    .font = kPlain,
                    .textColor = kBlack,
                    .tooltip = "File only marked QSOs",
                    .helpContext = "Markierte QSOs (Logsuche)"}),
    rows::radioGroup("LE_MARK_SORTORDER", 114, {6, 178, 100, 31}, 2457, "DXCC sort order",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_mode"}),
    rows::checkBox("LE_MARK_SORT_ORDER_CB", 115, {13, 190, 80, 13}, 0, "QSL Manager",
                   {.style = kTab,
                    .font = kPlain,
                    .textColor = kBlack,
                    .tooltip = "Sort DXCC including QSL-Manager"}),
    rows::radioGroup("LE_MARK_LOTW", 116, {6, 209, 100, 31}, 0, "LoTW",
                     {.font = kBold, .textColor = kBlack, .helpContext = "le_mark_lotw"}),
    rows::checkBox("LE_MARK_LOTW_U", 117, {13, 221, 87, 12}, 0, "Mark LoTW Uploaded",
                   {.style = kTab,
                    .font = kPlain,
                    .textColor = kBlack,
                    .tooltip = "Mark QSO as LoTW Uploaded",
                    .helpContext = "Mark as LoTW Uploaded"}),
    rows::listBox("FIELDSLB", 118, {120, 18, 66, 228},
                  {.style = kTab | gui::LBS_MULTIPLESEL | gui::WS_VSCROLL}),
    rows::pushButton("LE_MARK_START_PB", 119, {113, 258, 80, 12}, 0, "&Start",
                     {.style = kTab, .font = kBold, .tooltip = "Write to file"}),
    rows::groupBox("FIELDSGB", 120, {113, 6, 80, 246}, 927, "Fields", {.font = kFrame}),
};
// The size has to cover the outermost controls: the "Fields" frame reaches 113 + 80 = 193 of 198
// across, and Start reaches 258 + 12 = 270 of 276 down.
constexpr gui::LayoutSpec kLayout{.name = "Edit_Mark_vo",
                                  .dlu = {198, 276},
                                  .textId = 1252,
                                  .caption = "Put QSOs to a file",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Keeps a pointer to kLayout, which is valid for the whole run because the layout has static
// storage.
const gui::ListedLayouts kListedEditMark{&kLayout};

// Null for a null window as well as for one of another type, so a single test after the lookup
// covers both.
template <class T>
T* as(gui::Window* w) {
  return dynamic_cast<T*>(w);
}

}  // namespace edit_mark
}  // namespace

// The reference is to static storage and may be kept.
const gui::LayoutSpec& editMarkLayout() {
  return edit_mark::kLayout;
}

// The unnamed int is accepted and ignored. The body looks controls up by name, which works only
// because the base constructor has already been given the layout.
EDIT_MARK_VO::EDIT_MARK_VO(gui::Window* owner, int, table::DbServer* server)
    : gui::DataDialog(owner, &edit_mark::kLayout, server) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("EDIT_MARK_VO"), layout().caption()));
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
  auto radio = [this](const char* name) { return edit_mark::as<gui::RadioButton>(control(name)); };
  // Each button is paired with the group value it stands for, its own name in lower case. Start
  // does not read these values: it asks the buttons themselves through pressed().
  if (auto* formats = edit_mark::as<gui::RadioButtonGroup>(control("LE_MARK_FILEFORMAT")))
    formats->fillUsing({{radio("LE_MARK_DB_RB"), xbase::Value("le_mark_db_rb")},
                        {radio("LE_MARK_IOTA_RB"), xbase::Value("le_mark_iota_rb")},
                        {radio("LE_MARK_TEXT_RB"), xbase::Value("le_mark_text_rb")},
                        {radio("LE_MARK_ADIF_RB"), xbase::Value("le_mark_adif_rb")}});
  if (auto* modes = edit_mark::as<gui::RadioButtonGroup>(control("LE_MARK_MODE")))
    modes->fillUsing({{radio("LE_MARK_APPEND_RB"), xbase::Value("le_mark_append_rb")},
                      {radio("LE_MARK_REPLACE_RB"), xbase::Value("le_mark_replace_rb")}});
}

// The symbol is built on the first call and reused afterwards.
xbase::Symbol EDIT_MARK_VO::className() const {
  static const xbase::Symbol name("EDIT_MARK_VO");
  return name;
}

// No server is passed to the base: the one to export from comes later through SET_SERVER() and is
// kept apart in exportServer_. The file name stays unset until SET_EMODE() proposes one.
EDIT_MARK::EDIT_MARK(gui::Window* owner) : EDIT_MARK_VO(owner) {
  if (auto* list = edit_mark::as<gui::ListBox>(control("FIELDSLB"))) {
    // "All" takes index 0, so field n of exportFields() sits at list index n: "QTH", the 11th
    // field, is at index 11. fieldFlags() and listBoxSelect() depend on this, so no row may be put
    // before or between these.
    list->addItem("All", xbase::Value(0.0));
    int n = 0;
    for (const ExportField& f : exportFields())
      list->addItem(std::string(f.text), xbase::Value(double(++n)));
    list->selectItem(0);
  }
  if (auto* text = edit_mark::as<gui::RadioButton>(control("LE_MARK_TEXT_RB"))) text->press();
  if (auto* append = edit_mark::as<gui::RadioButton>(control("LE_MARK_APPEND_RB"))) append->press();
  // The sort box gets no such default here; the caller sets it with EN_SORT_CB() or DIS_SORT_CB().
  tick("LE_MARK_ONLY_CB", true, true);
  if (auto* separator = edit_mark::as<gui::Edit>(control("LE_MARK_SEPARATOR")))
    separator->setText("");
  // The proposed name fills the field: a name typed after a click or Tab replaces it, where the
  // full field would refuse every character typed at the caret.
  if (auto* file = edit_mark::as<gui::Edit>(control("LE_MARK_FILENAME")))
    file->setFocusSelect(gui::Edit::FocusSelect::kTrimmed);
}

xbase::Symbol EDIT_MARK::className() const {
  static const xbase::Symbol name("EDIT_MARK");
  return name;
}

// The comparison is exact, so "s" or an empty mode also proposes EDITDATA. The proposals fit the
// field's limit of eight characters, and each call overwrites a name already typed. The mode is
// stored as given and later decides which mark counts as marked and which table a dBase export
// reads.
void EDIT_MARK::SET_EMODE(const std::string& mode) {
  mode_ = mode;
  const char* name = mode == "S" ? "SRCHDATA" : mode == "Q" ? "QSLDATA" : "EDITDATA";
  if (auto* file = edit_mark::as<gui::Edit>(control("LE_MARK_FILENAME"))) file->setText(name);
}

// Value and enabled state are set together because ticked() looks at the check mark alone: a box
// disabled while still ticked would go on acting on the export.
void EDIT_MARK::tick(const char* box, bool on, bool enabled) {
  auto* b = edit_mark::as<gui::CheckBox>(control(box));
  if (!b) return;
  b->setValue(xbase::Value(on));
  enabled ? b->enable() : b->disable();
}

void EDIT_MARK::EN_MARK_CB() {
  tick("LE_MARK_ONLY_CB", true, true);
}
// With the box cleared the job takes unmarked records too. In mode "Q" a dBase export copies
// records only in this state; with marked-only set it returns before copying.
void EDIT_MARK::DIS_MARK_CB() {
  tick("LE_MARK_ONLY_CB", false, false);
}
// The tick becomes the argument of the owner's _INDEX_DBF in mode "Q"; modes "E" and "S" do not
// use it.
void EDIT_MARK::EN_SORT_CB() {
  tick("LE_MARK_SORT_ORDER_CB", true, true);
}
void EDIT_MARK::DIS_SORT_CB() {
  tick("LE_MARK_SORT_ORDER_CB", false, false);
}

// The chosen format decides which inputs apply: text uses the field list and the separator, ADIF
// the list alone, dBase and IOTAMEM neither. Any other button has to return early, since with both
// flags still false a click on "append" would disable the two controls.
void EDIT_MARK::buttonClick(gui::Window& button) {
  EDIT_MARK_VO::buttonClick(button);
  const xbase::Symbol name = button.nameSymbol();
  bool list = false, separator = false;
  if (name == xbase::Symbol("LE_MARK_TEXT_RB"))
    list = separator = true;
  else if (name == xbase::Symbol("LE_MARK_ADIF_RB"))
    list = true;
  else if (name != xbase::Symbol("LE_MARK_DB_RB") && name != xbase::Symbol("LE_MARK_IOTA_RB"))
    return;
  // Only the enabled state changes. The selected rows and the separator are kept, so switching to
  // dBase and back to text brings back the same choice.
  if (gui::Window* l = control("FIELDSLB")) list ? l->enable() : l->disable();
  if (gui::Window* s = control("LE_MARK_SEPARATOR")) separator ? s->enable() : s->disable();
}

// A box that is missing or is no button counts as not ticked.
bool EDIT_MARK::ticked(const char* box) const {
  auto* b = edit_mark::as<gui::Button>(control(box));
  return b && b->checked();
}

bool EDIT_MARK::pressed(const char* radio) const {
  auto* r = edit_mark::as<gui::Button>(control(radio));
  return r && r->checked();
}

// List index k sets flags[k - 1], as index 0 belongs to "All": "Mode" at index 4 sets flags[3].
// With "All" selected every flag is set whatever else is selected. Without the list no flag is
// set, and a text line then has just its three callsign columns.
ExportFlags EDIT_MARK::fieldFlags() const {
  ExportFlags flags{};
  auto* list = edit_mark::as<gui::ListBox>(control("FIELDSLB"));
  if (!list) return flags;
  for (int k = 1; k <= qsoimport::kAdifFlagCount; ++k)
    flags[k - 1] = list->isSelected(0) || list->isSelected(k);
  return flags;
}

// A call-back is filled in only if the owner has the method of that name; the export tests each
// one and skips those left empty. The lambdas hold the plain owner pointer, so they must not be
// kept beyond the owner's life. Here they are used up during the export call.
ExportOwner EDIT_MARK::ownerCalls() {
  ExportOwner calls;
  gui::Window* o = owner();
  if (!o) return calls;
  if (xbase::hasMethod(*o, xbase::Symbol("_INDEX_DBF")))
    calls.indexDbf = [o](bool byManager) {
      xbase::send(*o, xbase::Symbol("_INDEX_DBF"), {xbase::Value(byManager)});
    };
  if (xbase::hasMethod(*o, xbase::Symbol("UPDATELOGFILELOTW")))
    calls.updateLogLotw = [o] { xbase::send(*o, xbase::Symbol("UPDATELOGFILELOTW")); };
  if (xbase::hasMethod(*o, xbase::Symbol("SETLOTW2U")))
    calls.setLotw2u = [o](double number) {
      xbase::send(*o, xbase::Symbol("SETLOTW2U"), {xbase::Value(number)});
    };
  return calls;
}

// Start is disabled before anything else so that a second click cannot begin another export during
// this one. Of the normal ways out only refuse() enables it again; the others end the dialog.
void EDIT_MARK::LE_MARK_START_PB() {
  gui::Window* start = control("LE_MARK_START_PB");
  if (start) start->disable();
  auto* file = edit_mark::as<gui::Edit>(control("LE_MARK_FILENAME"));
  // A name of blanks becomes empty here, which the dBase check refuses.
  const std::string name = xbase::ALLTRIM(file ? file->currentText() : std::string());
  if (pressed("LE_MARK_TEXT_RB")) return exportText(ExportFormat::kText, name);
  if (pressed("LE_MARK_IOTA_RB")) return exportText(ExportFormat::kIotaMem, name);
  if (pressed("LE_MARK_ADIF_RB")) return exportText(ExportFormat::kAdif, name);
  // Also the path taken when no format button is pressed.
  exportDbase(name);
}

// Called before anything is written, so the user can correct the name and press Start again. It
// undoes the disabling done in LE_MARK_START_PB(), and callers must return right after it.
void EDIT_MARK::refuse(const std::string& message) {
  gui::messageBox(this, message, caption(), gui::MB_OK | gui::MB_ICONWARNING);
  if (gui::Window* file = control("LE_MARK_FILENAME")) file->setFocus();
  if (gui::Window* start = control("LE_MARK_START_PB")) start->enable();
}

// The target is checked before the job is built, so a refusal leaves an existing table as it was.
// Folder and name are joined as they are, which needs a folder ending in a path separator.
void EDIT_MARK::exportDbase(const std::string& name) {
  const std::string folder = os::programFolder();
  switch (checkDbaseTarget(folder, name)) {
    case DbaseCheck::kActiveLog:
      return refuse(radio::ERR_MSG(1732));
    case DbaseCheck::kReserved:
    case DbaseCheck::kEmptyName:
      return refuse(radio::ERR_MSG(1726));
    case DbaseCheck::kWrongStructure:
      return refuse(radio::ERR_MSG(1728));
    case DbaseCheck::kOk:
      break;
  }
  DbaseExport job;
  job.path = folder + name + exportExtension(ExportFormat::kDbase);
  job.mode = mode_;
  job.markedOnly = ticked("LE_MARK_ONLY_CB");
  job.sortByManager = ticked("LE_MARK_SORT_ORDER_CB");
  // Read in mode "S" only: "E" takes the log table and "Q" the records of the server.
  job.searchTable = folder + "VEL_SRCH.DBF";
  // For an existing table the answer to this question, not the append and replace buttons,
  // decides: Yes adds to its records, No empties it first. For a new file keepRecords has no
  // effect.
  if (std::filesystem::exists(os::resolvePath(job.path))) {
    const int answer =
        gui::messageBox(this, lang::text(1924), lang::text(1925) + job.path + lang::text(1926),
                        gui::MB_YESNO | gui::MB_ICONQUESTION);
    job.keepRecords = answer == gui::IDYES;
  }
  if (exportServer_) runDbaseExport(*exportServer_, job, ownerCalls());
  endDialog(0);
}

// Without a server the dialog closes before any file is opened.
void EDIT_MARK::exportText(ExportFormat format, const std::string& name) {
  if (!exportServer_) return endDialog(0);
  TextExport job;
  job.format = format;
  const std::string folder = os::programFolder();
  job.path = folder + name + exportExtension(format);
  job.mode = mode_;
  // Anything but a pressed "replace" means append, which also creates the file if there is none.
  job.replace = pressed("LE_MARK_REPLACE_RB");
  job.markedOnly = ticked("LE_MARK_ONLY_CB");
  job.lotw = ticked("LE_MARK_LOTW_U");
  job.sortByManager = ticked("LE_MARK_SORT_ORDER_CB");
  // Because of the trimming a blank cannot be chosen as separator: a blank or empty field leaves
  // the job's default in place.
  if (auto* separator = edit_mark::as<gui::Edit>(control("LE_MARK_SEPARATOR"))) {
    // The field holds one character, which may take several bytes of UTF-8: the file gets its
    // one byte of Windows-1252.
    const std::string s = xbase::utf8ToCp1252(xbase::ALLTRIM(separator->currentText()));
    if (!s.empty()) job.separator = s[0];
  }
  job.flags = fieldFlags();
  job.logName = data::GCLOGNAME();
  // Zero means the file was written whole; otherwise the value is a system error number, shown in
  // the message. The dialog closes in both cases, unlike after a refused dBase name.
  if (const int error = runTextExport(*exportServer_, job, ownerCalls()))
    gui::messageBox(this, radio::ERR_MSG(1733, folder, name, std::to_string(error)),
                    lang::text(1927), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  endDialog(0);
}

// Keeps "All" and single fields from contradicting each other. The caret row is taken as the one
// just changed: with "All" selected, a click on "Band" puts the caret at 17, so "All" is dropped
// and "Band" alone remains.
void EDIT_MARK::listBoxSelect(gui::Window& list) {
  EDIT_MARK_VO::listBoxSelect(list);
  auto* fields = edit_mark::as<gui::ListBox>(&list);
  if (!fields || fields != control("FIELDSLB")) return;
  if (fields->caretIndex() != 0) fields->deselectItem(0);
  // Has to follow the removal above, so that the count is the final one. Clearing the last single
  // field falls back to "All", and the list is not left without a selection.
  if (fields->selectedCount() == 0) fields->selectItem(0);
}

}  // namespace logbook
