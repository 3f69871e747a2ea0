/*
 * Builds the date-range dialog from constant tables: kControls describes the controls, kLayout the
 * window around them, and the constructor hands kLayout to gui::DataDialog. What a table cannot
 * express is set afterwards on the created controls, which are found by name. LOGPRINTDATE derives
 * from this class and fills in the dates and the default choice.
 */
#include "log/logprintdate_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace logbook {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kStart{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

// Rectangles are x, y, width and height in dialog units: the start button ends at 80 + 66 = 146,
// flush with the group boxes at 6 + 140. The date pictures and the two blue captions are only
// initial values, which LOGPRINTDATE replaces with the current date style and the log's own dates.
// The control names are looked up as strings here and in LOGPRINTDATE, so a renamed control is
// silently skipped there.
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("GRAPHSELDATEGB", 100, {6, 6, 140, 49}, 1760, "Date", {.font = kBold}),
    rows::control("DATESLE", "LD_START_DATE_SLE", 101, {13, 30, 60, 13}, 0, {},
                  {.style = gui::WS_TABSTOP, .picture = "99.99.9999", .tooltip = "Start Date"}),
    rows::control("DATESLE", "LD_END_DATE_SLE", 102, {80, 30, 60, 13}, 0, {},
                  {.style = gui::WS_TABSTOP, .picture = "99.99.9999", .tooltip = "End Date"}),
    rows::radioButton("LD_PRINT_RB", 104, {20, 73, 100, 13}, 1822, "P&rint",
                      {.style = gui::WS_TABSTOP | gui::WS_GROUP,
                       .font = kBold,
                       .tooltip = "Print Logbook",
                       .helpContext = "Logbuch drucken"}),
    rows::radioButton(
        "LD_PREVIEW_RB", 105, {20, 86, 100, 12}, 1823, "Pre&view",
        {.font = kBold, .tooltip = "Preview Logbook", .helpContext = "Logbuch Vorschau"}),
    rows::pushButton(
        "LD_START_PB", 106, {80, 110, 66, 13}, 2143, "&Start",
        {.style = gui::WS_TABSTOP, .font = kStart, .tooltip = "Start Preview/Print Logbook"}),
    rows::control("VXFIXEDTEXT", "LDSELDATE2TEXT", 107, {80, 18, 46, 12}, 0, "31.12.2000",
                  {.textColor = kBlue}),
    rows::control("VXFIXEDTEXT", "LDSELDATE1TEXT", 108, {13, 18, 47, 12}, 0, "01.01.2000",
                  {.textColor = kBlue}),
    rows::radioGroup("LD_SEL", 103, {6, 61, 140, 43}, 2230, "Logdruck Modus",
                     {.font = kBold, .helpContext = "LD_sel"}),
};

constexpr gui::LayoutSpec kLayout{.name = "LogPrintDate_vo",
                                  .dlu = {152, 128},
                                  .textId = 1745,
                                  .caption = "Logdruck Auswahl",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedLogprintdateVo{&kLayout};

}  // namespace

// Passes the address of kLayout, which lives as long as the program; a null server leaves the
// dialog without a table.
LOGPRINTDATE_VO::LOGPRINTDATE_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &kLayout, server) {
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("LD_SEL"))) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    // Ties each button to the value the group takes for it. LOGPRINTDATE does not read that value:
    // it asks the preview button whether it is checked.
    group->fillUsing({{button("LD_PRINT_RB"), xbase::Value("LD_print_rb")},
                      {button("LD_PREVIEW_RB"), xbase::Value("LD_preview_rb")}});
  }
  // The fields open with a complete date, so typing replaces characters in place instead of
  // pushing the rest along.
  for (const char* name : {"LD_START_DATE_SLE", "LD_END_DATE_SLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
      field->setOverwrite(gui::Edit::Overwrite::kAlways);
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

// The symbol is built on the first call and reused; its text is the name registerLogClasses
// registers, and LOGPRINTDATE overrides it with its own.
xbase::Symbol LOGPRINTDATE_VO::className() const {
  static const xbase::Symbol name("LOGPRINTDATE_VO");
  return name;
}

}  // namespace logbook
