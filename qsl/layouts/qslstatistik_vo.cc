/*
 * Lays out the QSL statistics dialog and adapts its two date fields when it is constructed. The
 * constant control table goes through the base class into the dialog; the constructor body then
 * looks the date fields up by name and replaces their pictures. Result texts start empty or at
 * "0", and this code computes none of them.
 */
#include "qsl/layouts/qslstatistik_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/date.h"

namespace qsl {
namespace {
namespace qslstatistik_vo {

using namespace gui::control_rows;
// Declared here, so that no edit() of another file compiled in the same unit hides it.
using gui::control_rows::edit;

constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

// Row headings of the evaluation box; no properties are passed, so the defaults of control()
// apply.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption);
}
// A figure the evaluation fills in, in blue; `count` ones right-aligned and "0" until then.
constexpr gui::ControlSpec value(std::string_view name, int id, gui::Rect dlu) {
  // Used for the log's date span and for the four direct figures, ids 127 to 130, which therefore
  // start blank rather than at 0.
  return control("VXFIXEDTEXT", name, id, dlu, 0, "", {.textColor = kBlue});
}
// Serves the six totals and the three percentages. In the row at y 104 the label runs from 13 to
// 133, the total on to 173, the direct figure from 180 to 200 and the percentage from 200 to 220,
// so widening one column means moving the next.
constexpr gui::ControlSpec count(std::string_view name, int id, gui::Rect dlu) {
  return control("VXFIXEDTEXT", name, id, dlu, 0, "0",
                 {.style = gui::SS_RIGHT, .textColor = kBlue});
}

// The date fields take no text limit: it would cut the dates their picture shows.
constexpr gui::ControlSpec kControls[] = {
    groupBox("QSLSTATISTIKALLLOGGB", 100, {6, 6, 220, 30}, 1701, "Alle Logeinträge",
             {.font = kMsSansSerifBold}),
    fixedText("QSLSTATISTIKVONTEXT", 101, {13, 18, 20, 12}, 1702, "Von"),
    value("QSLSTATISTIKDATUMVONTEXT", 102, {33, 18, 80, 12}),
    fixedText("QSLSTATISTIKBISTEXT", 103, {120, 18, 20, 12}, 1703, "bis"),
    value("QSLSTATISTIKDATUMBISTEXT", 104, {140, 18, 80, 12}),
    groupBox("QSLSTATISTIKSELLOGGB", 105, {6, 43, 220, 30}, 1704, "Auswertzeitraum",
             {.font = kMsSansSerifBold}),
    fixedText("QSLSTATISTIKVONTEXT1", 106, {13, 55, 20, 12}, 1702, "Von"),
    fixedText("QSLSTATISTIKBISTEXT1", 107, {120, 55, 20, 12}, 1703, "bis"),
    edit("DATESLE", "QSLSTATISTIKDATUMVONSLE", 108, {33, 55, 80, 12},
         {.style = gui::WS_TABSTOP, .picture = "99.99.9999"}),
    edit("DATESLE", "QSLSTATISTIKDATUMBISSLE", 109, {140, 55, 80, 12},
         {.style = gui::WS_TABSTOP, .picture = "99.99.9999"}),
    groupBox("QSLSTATISTIKAWGB", 110, {6, 80, 220, 92}, 1705, "Auswertungen",
             {.font = kMsSansSerifBold}),
    label("QSLSTATISTIKALLQSO", 111, {13, 92, 120, 12}, 1706, "Anzahl QSOs"),
    label("QSLSTATISTIKOUTQSL", 112, {13, 104, 120, 12}, 1707, "QSL Versand"),
    label("QSLSTATISTIKINQSL", 113, {13, 116, 120, 13}, 1708, "QSL Eingang"),
    label("QSLSTATISTIKBACKQSL", 114, {13, 129, 120, 12}, 1709, "Versand-Rücklauf"),
    label("QSLSTATISTIKOPENQSL", 115, {13, 141, 120, 12}, 1710, "Offen"),
    label("QSLSTATISTIKWAITQSL", 116, {13, 153, 120, 13}, 1711, "Erwarten"),
    count("QSLSTATISTIKALLQSOVAR", 117, {133, 92, 40, 12}),
    count("QSLSTATISTIKOUTQSLVAR", 118, {133, 104, 40, 12}),
    count("QSLSTATISTIKINQSLVAR", 119, {133, 116, 40, 13}),
    count("QSLSTATISTIKBACKQSLVAR", 120, {133, 129, 40, 12}),
    count("QSLSTATISTIKOPENQSLVAR", 121, {133, 141, 40, 12}),
    count("QSLSTATISTIKWAITQSLVAR", 122, {133, 153, 40, 13}),
    count("QSLSTATISTIKOUTQSLPER", 123, {200, 104, 20, 12}),
    count("QSLSTATISTIKINQSLPER", 124, {200, 116, 20, 13}),
    count("QSLSTATISTIKBACKQSLPER", 125, {200, 129, 20, 12}),
    pushButton("QSLSTATISTIKSTARTPB", 126, {173, 178, 53, 12}, 2143, "&Start",
               {.style = gui::WS_TABSTOP, .font = kMsSansSerifBold}),
    value("QSLSTATISTIKOUTDIRECTQSLVAR", 127, {180, 104, 20, 12}),
    value("QSLSTATISTIKINDIRECTQSLVAR", 128, {180, 116, 20, 13}),
    value("QSLSTATISTIKOPENDIRECTQSLVAR", 129, {180, 141, 20, 12}),
    value("QSLSTATISTIKWAITDIRECTQSLVAR", 130, {180, 153, 20, 13}),
};

// The Start button ends at 173 + 53 = 226, level with the group boxes (6 + 220), and at 178 + 12 =
// 190 downwards, so 6 units of margin remain to the right and below in the 232 by 196 dialog.
constexpr gui::LayoutSpec kLayout{.name = "QSLSTATISTIK_VO",
                                  .dlu = {232, 196},
                                  .textId = 1712,
                                  .caption = "QSL Statistik",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace qslstatistik_vo
}  // namespace

// The base class has to receive the layout before the body runs, because control() searches that
// layout.
QSLSTATISTIK_VO::QSLSTATISTIK_VO(gui::Window* owner)
    : gui::DataDialog(owner, &qslstatistik_vo::kLayout) {
  // Both names must match the table; one that finds no gui::Edit is skipped and keeps the table's
  // picture.
  for (const char* name : {"QSLSTATISTIKDATUMVONSLE", "QSLSTATISTIKDATUMBISSLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name))) {
      field->setOverwrite(gui::Edit::Overwrite::kAlways);
      // The layout's picture is the European one; the fields hold the date format in force.
      field->setPicture(xbase::datePicture());
    }
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

xbase::Symbol QSLSTATISTIK_VO::className() const {
  static const xbase::Symbol name("QSLSTATISTIK_VO");
  return name;
}

// Registers the static layout alone; no xbase class is defined here, unlike in
// defineQslFormLayout.
void registerQslStatistikLayout() {
  gui::registerLayout(qslstatistik_vo::kLayout);
}

}  // namespace qsl
