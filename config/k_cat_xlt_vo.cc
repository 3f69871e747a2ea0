/*
 * Describes the mode translation dialog as a constant table of controls and builds the window from
 * it. K_CAT_XLT finds the edits by name, so a renamed edit must be renamed there too. Position
 * comes from the rectangle, not from the order of the rows: the FSK label follows PKT in the table
 * but stands above it, at 104 against 116. The precision edit takes a single digit; 4 to 9 can be
 * typed and are dealt with by K_CAT_XLT when the edit loses the focus.
 */
#include "config/k_cat_xlt_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_cat_xlt_vo {

using namespace gui::control_rows;

// The column headings' colour.
constexpr std::uint32_t kHeading = gui::RGB(128, 0, 0).value;
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// The optional Extras let the two headings set their colour; the other labels leave it at the
// default.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, const Extras& x = {}) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption, x);
}
// The picture has eight places to match the limit of 8, so both must change together. Its ! signs
// turn typed letters into capitals, as in xBase pictures; K_CAT_XLT_PBOK converts the text again
// before storing.
constexpr gui::ControlSpec substitution(std::string_view name, int id, gui::Rect dlu,
                                        std::string_view tooltip) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = kEdit, .picture = "!!!!!!!!", .textLimit = 8, .tooltip = tooltip});
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    label("K_CAT_XLT_TXT1", 100, {13, 18, 80, 12}, 0, "Transceiver Mode", {.textColor = kHeading}),
    label("K_CAT_XLT_LSB_TXT", 101, {13, 30, 80, 13}, 0, "LSB"),
    label("K_CAT_XLT_USB_TXT", 102, {13, 43, 80, 12}, 0, "USB"),
    label("K_CAT_XLT_CWR_TXT", 103, {13, 55, 80, 12}, 0, "CW / CW-R"),
    label("K_CAT_XLT_AM_TXT", 104, {13, 67, 80, 13}, 0, "AM"),
    label("K_CAT_XLT_FM_TXT", 105, {13, 80, 80, 12}, 0, "FM"),
    label("K_CAT_XLT_RTTY_TXT", 106, {13, 92, 80, 12}, 0, "RTTY"),
    label("K_CAT_XLT_PKT_TXT", 107, {13, 116, 80, 13}, 0, "PKT / DIG"),
    label("K_CAT_XLT_FSK_TXT", 108, {13, 104, 80, 12}, 0, "FSK / FSK-R"),
    label("K_CAT_XLT_KOMMA_TXT", 109, {13, 129, 80, 12}, 1360, "Kommastellen"),
    label("K_CAT_XLT_TXT2", 110, {93, 18, 53, 12}, 0, "VELMAR Mode", {.textColor = kHeading}),
    substitution("K_CAT_XLT_LSB_SLE", 111, {93, 30, 40, 13}, "Substitude for LSB"),
    substitution("K_CAT_XLT_USB_SLE", 112, {93, 43, 40, 12}, "Substitude for USB"),
    substitution("K_CAT_XLT_CWW_SLE", 113, {93, 55, 40, 12}, "Substitude for CW"),
    substitution("K_CAT_XLT_AM_SLE", 114, {93, 67, 40, 13}, "Substitude for AM"),
    substitution("K_CAT_XLT_FM_SLE", 115, {93, 80, 40, 12}, "Substitude for FM"),
    substitution("K_CAT_XLT_RTTY_SLE", 116, {93, 92, 40, 12}, "Substitude for RTTY"),
    substitution("K_CAT_XLT_FSK_SLE", 117, {93, 104, 40, 12}, "Substitude for FSK"),
    substitution("K_CAT_XLT_PKT_SLE", 118, {93, 116, 40, 13}, "Substitude for Packet"),
    edit("SLEBACKGROUND", "K_CAT_XLT_KOMMA_SLE", 119, {93, 129, 40, 12}, {.style = kEdit, .picture = "9", .textLimit = 1, .tooltip = "QRG Precision"}),
    pushButton("K_CAT_XLT_PBOK", 120, {113, 153, 40, 13}, 0, "&OK", {.font = kMsSansSerifBold}),
    groupBox("MTTGB", 121, {6, 6, 147, 141}, 0, "C.A.T. Mode Translation Table", {.font = kBoldFont}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_CAT_XLT_VO",
                                  .dlu = {159, 171},
                                  .textId = 1361,
                                  .caption = "Übernahme",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Lists the layout by being constructed, so it is needed although nothing here names it again.
const gui::ListedLayouts kListedKCatXltVo{&kLayout};

}  // namespace k_cat_xlt_vo
}  // namespace

const gui::LayoutSpec& catModesLayout() {
  return k_cat_xlt_vo::kLayout;
}

// The window gets its layout here, before K_CAT_XLT's constructor puts the stored values into the
// edits.
K_CAT_XLT_VO::K_CAT_XLT_VO(gui::Window* owner) : gui::DataDialog(owner, &k_cat_xlt_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_CAT_XLT_VO::className() const {
  static const xbase::Symbol name("K_CAT_XLT_VO");
  return name;
}

}  // namespace config
