/*
 * Asks for a callsign range and an output mode, then runs a chosen report form over the matching
 * QSO notes. QSONOTES_DRUCK creates the choice array, the dialog's Start button fills that same
 * array, and the command reads it back once the dialog is done. Its second element separates a
 * started print from a dismissed dialog. The report is connected first, then filtered, then
 * printed or previewed, and finally cleared of its filter and closed.
 */
#include "browse/notes_print.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"

namespace browse {

namespace {
namespace notes_print {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kSansBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFieldFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// Controls are looked up by these names, so a rename must be repeated in the constructors and in
// QND_START_PB. The pictures have ten positions, the width of a callsign in the choice array, and
// "!" turns letters into capitals. WS_GROUP on the first radio button starts the group that the
// arrow keys move in.
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("GRAPHSELDATEGB", 100, {6, 6, 140, 49}, 0, "Callsign", {.font = kSansBold}),
    rows::edit("SLEBACKGROUND", "QN_START_CALL_SLE", 101, {12, 30, 60, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                .font = kFieldFont,
                .picture = "!!!!!!!!!!",
                .tooltip = "Start Callsign"}),
    rows::edit("SLEBACKGROUND", "QN_END_CALL_SLE", 102, {80, 30, 60, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                .font = kFieldFont,
                .picture = "!!!!!!!!!!",
                .tooltip = "End Callsign"}),
    rows::radioGroup("QNPRINT_SEL", 103, {6, 61, 140, 43}, 2283, "Druckmodus", {.font = kSansBold}),
    rows::radioButton("QN_PRINT_RB", 104, {20, 73, 100, 13}, 1822, "P&rint",
                      {.style = gui::WS_TABSTOP | gui::WS_GROUP,
                       .font = kSansBold,
                       .tooltip = "Print QSO Notes"}),
    rows::radioButton("QN_PREVIEW_RB", 105, {20, 86, 100, 12}, 1823, "Pre&view",
                      {.font = kSansBold, .tooltip = "Preview QSO Notes"}),
    rows::pushButton("QND_START_PB", 106, {80, 110, 66, 13}, 2143, "&Start",
                     {.style = gui::WS_TABSTOP,
                      .font = {.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD},
                      .tooltip = "Print QSO Notes"}),
    rows::control("VXFIXEDTEXT", "QNCALLENDTEXT", 107, {80, 18, 46, 12}, 2281, "to"),
    rows::control("VXFIXEDTEXT", "QNCALLSTARTTEXT", 108, {13, 18, 47, 12}, 2282, "from"),
};
constexpr gui::LayoutSpec kLayout{.name = "QsoNotizPrint_vo",
                                  .dlu = {152, 128},
                                  .textId = 2284,
                                  .caption = "QSO Notes selection",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedNotesPrint{&kLayout};

// A control that is missing or no edit field gives an empty string, which notesFilter takes as an
// open end of the range.
std::string fieldText(const QSONOTIZPRINT_VO& d, const char* name) {
  auto* edit = dynamic_cast<gui::Edit*>(d.control(name));
  return edit ? edit->currentText() : std::string();
}

}  // namespace notes_print
}  // namespace

QSONOTIZPRINT_VO::QSONOTIZPRINT_VO(gui::Window* owner)
    : gui::DataDialog(owner, &notes_print::kLayout) {
  setIcon(framework::VELAICON());
  for (const char* name : {"QNCALLENDTEXT", "QNCALLSTARTTEXT"})
    if (auto* label = dynamic_cast<gui::Control*>(control(name)))
      label->setTextColor(gui::predefinedColor(gui::COLORBLUE).value);
  // Entering a field selects its whole text, so typing replaces the old callsign.
  for (const char* name : {"QN_START_CALL_SLE", "QN_END_CALL_SLE"})
    if (auto* edit = dynamic_cast<gui::Edit*>(control(name)))
      edit->setFocusSelect(gui::Edit::FocusSelect::kAll);
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("QNPRINT_SEL"))) {
    auto button = [this](const char* n) { return dynamic_cast<gui::RadioButton*>(control(n)); };
    // These strings are the group's values, not control names. The constructor of QSONOTIZPRINT
    // selects a button by the same spelling, so both places must change together.
    group->fillUsing({{button("QN_PRINT_RB"), xbase::Value("QN_print_rb")},
                      {button("QN_PREVIEW_RB"), xbase::Value("QN_preview_rb")}});
  }
}

xbase::Symbol QSONOTIZPRINT_VO::className() const {
  static const xbase::Symbol name("QSONOTIZPRINT_VO");
  return name;
}

QSONOTIZPRINT::QSONOTIZPRINT(gui::Window* owner) : QSONOTIZPRINT_VO(owner) {
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("QNPRINT_SEL")))
    group->setValue(xbase::Value("QN_preview_rb"));
}

xbase::Symbol QSONOTIZPRINT::className() const {
  static const xbase::Symbol name("QSONOTIZPRINT");
  return name;
}

void QSONOTIZPRINT::QND_START_PB() {
  // Without an array from PUTWERTE, choice_ is empty and the button merely closes the dialog.
  // Elements count from 1, so size 4 makes at(4) the last valid one.
  if (choice_.size() >= 4) {
    auto* preview = dynamic_cast<gui::RadioButton*>(control("QN_PREVIEW_RB"));
    // True means print directly. It is derived from the preview button alone, so anything but a
    // checked preview button prints.
    choice_.at(1) = xbase::Value(!(preview && preview->checked()));
    choice_.at(3) = xbase::Value(notes_print::fieldText(*this, "QN_START_CALL_SLE"));
    choice_.at(4) = xbase::Value(notes_print::fieldText(*this, "QN_END_CALL_SLE"));
    // Marks the choice as started; the command goes on to the file dialog only when this is true.
    choice_.at(2) = xbase::Value(true);
  }
  endDialog(1);
}

xbase::Array newNotesPrintChoice() {
  // Ten blanks trim to nothing, so an untouched range gives an empty filter and the report covers
  // all notes.
  return xbase::Array{xbase::Value(false), xbase::Value(false), xbase::Value(std::string(10, ' ')),
                      xbase::Value(std::string(10, ' '))};
}

// Both ends are inclusive. Start "DL1" with a blank end gives callsign>= and the quoted DL1; with
// end "DL5" the second condition is joined by .and.; two blank ends give an empty filter.
std::string notesFilter(const std::string& start, const std::string& end) {
  const std::string s = xbase::TRIM(start);
  const std::string e = xbase::TRIM(end);
  if (s.empty() && e.empty()) return "";
  if (s.empty()) return "callsign<=" + xbase::quote(e);
  if (e.empty()) return "callsign>=" + xbase::quote(s);
  return "callsign>=" + xbase::quote(s) + " .and. callsign<=" + xbase::quote(e);
}

void QSONOTES_DRUCK(gui::Window* shell) {
  xbase::Array choice = newNotesPrintChoice();
  {
    auto dialog = gui::create<QSONOTIZPRINT>(shell);
    // The dialog gets a handle to the same elements, not a separate copy, so what Start writes is
    // visible in `choice` after the dialog has been destroyed.
    dialog->PUTWERTE(choice);
    if (auto* frame = dialog.get(); frame && shell) {
      const gui::Rect s = shell->screenRect();
      const gui::Size d = frame->size();
      // Centres the dialog on the shell: with the shell at left 100 and 800 wide, a dialog 300
      // wide starts at 100 + 500 / 2 = 350. A dialog larger than the shell overlaps it equally on
      // both sides.
      frame->setRect(
          {s.left + (s.width - d.width) / 2, s.top + (s.height - d.height) / 2, d.width, d.height});
    }
    dialog->show(gui::SW_SHOWNORMAL);
  }
  const std::string folder = os::programFolder();
  // Stays false when the dialog is closed without Start, and then no form is asked for.
  if (choice.at(2).isLogic() && choice.at(2).asLogic()) {
    gui::FileDialog files(shell, false);
    // The field carries the wildcard into the dialog and the chosen form out of it.
    files.fileName = folder + "LST_FORM/qso*.rpt";
    if (files.show() && !files.fileName.empty()) {
      report::RpReport r(shell, files.fileName, folder);
      if (!r.IsValid()) {
        gui::messageBox(shell, "Report cannot be opened!", "Report Pro",
                        gui::MB_OK | gui::MB_ICONINFORMATION);
      } else {
        r.Connect2Source();
        r.FilterExpression(notesFilter(choice.at(3).asString(), choice.at(4).asString()));
        if (choice.at(1).asLogic())
          r.Print("Velmar Report", "QSONOTES.PRN", "Velmar QSO Notes", "Printing in progress..");
        else
          r.PrintPreview("Velmar Report", "QSONOTES.PRN", "Velmar QSO Notes",
                         "Printing in progress..", true);
        // Takes the range off again once the output call has returned and before the report is
        // closed.
        r.FilterExpression("");
      }
      r.Close();
    }
  }
  // Runs on every path, also after a cancel or a form that did not open, so table access ends up
  // on the program folder whatever the dialogs did.
  table::tableSettings().defaultFolder = folder;
}

}  // namespace browse
