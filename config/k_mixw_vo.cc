/*
 * Describes the MixW settings window as constant data: the link switches and program path on top,
 * fourteen field boxes in two columns below, and OK. The table feeds one layout shared by the
 * registry, mixwSettingsLayout() and the dialog base. K_MIXW pairs the check box names with
 * settings members, so a name changed here must be changed in its table as well.
 */
#include "config/k_mixw_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_mixw_vo {

using namespace gui::control_rows;

// The plain number inside the RGB value, as the row's textColor takes it; the group box round the
// program path uses it.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// Short name for the style that lets the Tab key stop at a control; it keeps the long table rows
// readable.
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

// Makes one box of the field group. The columns start at x 13 and 140 and are 113 wide, so they
// end at 126 and 253, inside the group box that ends at 6 + 254 = 260. The settings member behind
// a box is not named here; K_MIXW finds it through the control name.
constexpr gui::ControlSpec field(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::string_view tooltip) {
  return checkBox(name, id, dlu, textId, caption, {.style = kTab, .tooltip = tooltip});
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("MIXWINTERFACEGB", 100, {6, 6, 254, 80}, 0, "MixW Interface", {.style = gui::WS_GROUP, .font = kBoldFont}),
    checkBox("K_MIXW_GETDATA", 101, {13, 18, 240, 12}, 2315, "Get MixW data", {.style = kTab, .tooltip = "Get QSO data from MixW"}),
    checkBox("K_MIXW_SAVE_BUTTON", 102, {13, 30, 240, 13}, 2337, "Save QSO by save button", {.style = kTab, .tooltip = "Save QSO when 'Save' button is pressed in MixW"}),
    groupBox("", 103, {13, 49, 240, 31}, 2313, "Pfad/Name von MixW", {.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack}),
    edit("SLEBACKGROUND", "K_MIXW_PATH_SLE", 104, {20, 61, 160, 12}, {.style = kTab | gui::ES_AUTOHSCROLL}),
    pushButton("K_MIXW_PATH_PB", 105, {180, 61, 66, 12}, 2314, "&Durchsuchen...", {.font = kMsSansSerifBold}),
    groupBox("MIXWFIELDSGB", 106, {6, 92, 254, 104}, 2499, "MixWFields", {.style = gui::WS_GROUP, .font = kBoldFont}),
    field("DATECB", 107, {13, 104, 113, 12}, 882, "Date", "Copy Date"),
    field("TIMECB", 108, {13, 116, 113, 13}, 900, "Time", "Copy Time"),
    field("QRGCB", 109, {13, 129, 113, 12}, 883, "Frequency", "Copy Frequency"),
    field("MODECB", 110, {13, 141, 113, 12}, 884, "Mode", "Copy Mode"),
    field("QTHCB", 111, {13, 153, 113, 13}, 891, "QTH", "Copy QTH"),
    field("OPNAMECB", 112, {13, 166, 113, 12}, 890, "OP Name", "Copy OP Name"),
    field("LOCATORCB", 113, {13, 178, 113, 12}, 892, "Locator", "Copy Locator"),
    field("ERPTCB", 114, {140, 104, 113, 12}, 886, "Received report", "Copy Received Report"),
    field("GRPTCB", 115, {140, 116, 113, 13}, 887, "Sent report", "Copy Sent Report"),
    field("REMARKSCB", 116, {140, 129, 113, 12}, 898, "Remarks", "Copy Remarks"),
    field("QSLMGRCB", 117, {140, 141, 113, 12}, 899, "QSL Manager", "Copy QSL Manager"),
    field("IOTACB", 118, {140, 153, 113, 13}, 897, "IOTA", "Copy IOTA"),
    field("USSTATECB", 119, {140, 166, 113, 12}, 2500, "US State", "Copy US State"),
    field("USCOUNTYCB", 120, {140, 178, 113, 12}, 2501, "US County", "Copy US County"),
    pushButton("K_MIXW_OKPB", 121, {220, 203, 40, 12}, 0, "&OK", {.font = kMsSansSerifBold, .tooltip = "Save MixW definition"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_MIXW_VO",
                                  .dlu = {266, 222},
                                  .caption = "MixW Interface",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Holds the layout's address from program start, so the layout is listed even if this dialog is
// not opened.
const gui::ListedLayouts kListedKMixwVo{&kLayout};

}  // namespace k_mixw_vo
}  // namespace

// Returns the same object the dialog is built from, so a caller sees the controls exactly as they
// are described above.
const gui::LayoutSpec& mixwSettingsLayout() {
  return k_mixw_vo::kLayout;
}

// The base takes the layout by address, which is sound because the layout lives as long as the
// program.
K_MIXW_VO::K_MIXW_VO(gui::Window* owner) : gui::DataDialog(owner, &k_mixw_vo::kLayout) {
  setIcon(framework::VELAICON());
}

// One symbol per class, created on the first call; K_MIXW replaces the name with its own.
xbase::Symbol K_MIXW_VO::className() const {
  static const xbase::Symbol name("K_MIXW_VO");
  return name;
}

}  // namespace config
