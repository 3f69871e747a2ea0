#include "log/logprintdate_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace logbook {

namespace {

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kStart{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX",
     .name = "GRAPHSELDATEGB",
     .id = 100,
     .dlu = {6, 6, 140, 49},
     .textId = 1760,
     .caption = "Date",
     .font = kBold},
    {.className = "DATESLE",
     .name = "LD_START_DATE_SLE",
     .id = 101,
     .dlu = {13, 30, 60, 13},
     .style = gui::WS_TABSTOP,
     .picture = "99.99.9999",
     .tooltip = "Start Date"},
    {.className = "DATESLE",
     .name = "LD_END_DATE_SLE",
     .id = 102,
     .dlu = {80, 30, 60, 13},
     .style = gui::WS_TABSTOP,
     .picture = "99.99.9999",
     .tooltip = "End Date"},
    {.className = "RADIOBUTTON",
     .name = "LD_PRINT_RB",
     .id = 104,
     .dlu = {20, 73, 100, 13},
     .textId = 1822,
     .caption = "P&rint",
     .style = gui::WS_TABSTOP | gui::WS_GROUP,
     .font = kBold,
     .tooltip = "Print Logbook",
     .helpContext = "Logbuch drucken"},
    {.className = "RADIOBUTTON",
     .name = "LD_PREVIEW_RB",
     .id = 105,
     .dlu = {20, 86, 100, 12},
     .textId = 1823,
     .caption = "Pre&view",
     .font = kBold,
     .tooltip = "Preview Logbook",
     .helpContext = "Logbuch Vorschau"},
    {.className = "PUSHBUTTON",
     .name = "LD_START_PB",
     .id = 106,
     .dlu = {80, 110, 66, 13},
     .textId = 2143,
     .caption = "&Start",
     .style = gui::WS_TABSTOP,
     .font = kStart,
     .tooltip = "Start Preview/Print Logbook"},
    {.className = "VXFIXEDTEXT",
     .name = "LDSELDATE2TEXT",
     .id = 107,
     .dlu = {80, 18, 46, 12},
     .caption = "31.12.2000",
     .textColor = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "LDSELDATE1TEXT",
     .id = 108,
     .dlu = {13, 18, 47, 12},
     .caption = "01.01.2000",
     .textColor = kBlue},
    {.className = "RADIOBUTTONGROUP",
     .name = "LD_SEL",
     .id = 103,
     .dlu = {6, 61, 140, 43},
     .textId = 2230,
     .caption = "Logdruck Modus",
     .font = kBold,
     .helpContext = "LD_sel"},
};

constexpr gui::LayoutSpec kLayout{.name = "LogPrintDate_vo",
                                  .dlu = {152, 128},
                                  .textId = 1745,
                                  .caption = "Logdruck Auswahl",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedLogprintdateVo{&kLayout};

}  // namespace

LOGPRINTDATE_VO::LOGPRINTDATE_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &kLayout, server) {
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("LD_SEL"))) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    group->fillUsing({{button("LD_PRINT_RB"), xbase::Value("LD_print_rb")},
                      {button("LD_PREVIEW_RB"), xbase::Value("LD_preview_rb")}});
  }
  for (const char* name : {"LD_START_DATE_SLE", "LD_END_DATE_SLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
      field->setOverwrite(gui::Edit::Overwrite::kAlways);
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

xbase::Symbol LOGPRINTDATE_VO::className() const {
  static const xbase::Symbol name("LOGPRINTDATE_VO");
  return name;
}

}  // namespace logbook
