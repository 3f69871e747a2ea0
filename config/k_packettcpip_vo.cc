/*
 * Describes the spot web page dialog as a compile-time table of control rows and builds the window
 * from it. One kLayout serves three users: the constructor passes it to gui::DataDialog,
 * spotWebPageLayout returns it, and the ListedLayouts object points to it. K_PACKETTCPIP finds its
 * edit fields by the names in the table, so renaming a row means changing the lookups there too.
 */
#include "config/k_packettcpip_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_packettcpip_vo {

using namespace gui::control_rows;

// Shared by the four edit rows: Tab reaches them and their text scrolls, so an address longer than
// the 220-unit field can still be typed. POLLINGSLE alone adds a two-character limit, which caps a
// typed interval at 99 minutes.
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// The program's own labels, in the layout's bold font.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view caption) {
  return control("VXFIXEDTEXT", name, id, dlu, 0, caption, {.font = kBoldFont});
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("HTTPGB", 100, {6, 6, 314, 55}, 0, "HTTP Defaults", {.style = gui::WS_GROUP, .font = kBoldFont}),
    label("URLTXT", 101, {13, 18, 80, 12}, "Http Address (URL)"),
    label("PORTTXT", 102, {13, 43, 80, 12}, "Proxy Port (80)"),
    label("PROXYTXT", 103, {13, 30, 73, 13}, "Via Proxy"),
    label("POLLINGTXT", 104, {226, 43, 60, 12}, "Polling rate"),
    edit("SLEBACKGROUND", "HTTPSLE", 105, {93, 18, 220, 12}, {.style = kEdit, .tooltip = "Http address (Uniform Resource Locator)"}),
    edit("SLEBACKGROUND", "PROXYSLE", 106, {93, 30, 220, 13}, {.style = kEdit, .tooltip = "Connect via Proxy"}),
    edit("SLEBACKGROUND", "PORTSLE", 107, {93, 43, 27, 12}, {.style = kEdit, .tooltip = "Port address (default = 80)"}),
    edit("SLEBACKGROUND", "POLLINGSLE", 108, {286, 43, 27, 12}, {.style = kEdit, .picture = "99", .textLimit = 2, .tooltip = "Polling rate in minutes"}),
    pushButton("OKPB", 109, {246, 67, 74, 13}, 869, "Speichern", {.font = kBoldFont}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_PACKETTCPIP_VO",
                                  .dlu = {326, 85},
                                  .caption = "DX Spots via TCP/IP",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Constructed at program start; it can take the address of kLayout because that is a compile-time
// constant with static lifetime.
const gui::ListedLayouts kListedKPackettcpipVo{&kLayout};

}  // namespace k_packettcpip_vo
}  // namespace

const gui::LayoutSpec& spotWebPageLayout() {
  return k_packettcpip_vo::kLayout;
}

K_PACKETTCPIP_VO::K_PACKETTCPIP_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_packettcpip_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_PACKETTCPIP_VO::className() const {
  static const xbase::Symbol name("K_PACKETTCPIP_VO");
  return name;
}

}  // namespace config
