/*
 * Builds a tab page from one constexpr table of controls: four map lists under their headings, a
 * radio group for the picture size and two push buttons. The constructor passes the table to the
 * TABWINDOW base and afterwards picks the controls it needs out of the finished layout by id.
 * Enter in a list goes from MAPLISTBOX::dispatch up the chain of owners to the page's virtual
 * mapListEnter, which does nothing until a derived page overrides it. The table names its lists by
 * the string "MAPLISTBOX", so the registration at the end covers that class as well as the page.
 */
#include "qso/layouts/qsomaps_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qsomaps_vo {

namespace rows = gui::control_rows;

using gui::ControlSpec;
using gui::FontSpec;

constexpr FontSpec kGroupFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kButtonFont{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
// LBS_NOINTEGRALHEIGHT keeps a list at the height the layout gives it instead of shrinking it to
// whole rows, and LBS_DISABLENOSCROLL greys the scroll bar rather than hiding it while the entries
// fit. Without LBS_SORT the entries stay in the order they are added.
constexpr std::uint32_t kListStyle = gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT |
                                     gui::LBS_DISABLENOSCROLL | gui::WS_VSCROLL | gui::WS_TABSTOP;

constexpr ControlSpec heading(int id, std::string_view name, gui::Rect dlu, int textId,
                              std::string_view caption) {
  return gui::control_rows::fixedText(
      name, id, dlu, textId, caption,
      {.style = gui::SS_CENTER, .ownerAlignment = gui::kScaleWithOwnerWidthFollowHeight});
}

// The lists differ only in x, in colours and in the resize rule: list(105, "QSO_SELMAPS", 106,
// true) lies at {106, 24, 87, 56} in red on yellow. Id 104 is the leftmost list and takes the same
// rule as the leftmost group box, so the two stay together when the page is resized.
constexpr ControlSpec list(int id, std::string_view name, int x, bool selection) {
  return gui::control_rows::control(
      "MAPLISTBOX", name, id, {x, 24, 87, 56}, 0, {},
      {.style = kListStyle,
       .textColor = selection ? kRed : kBlack,
       .background = selection ? kYellow : kWhite,
       .ownerAlignment =
           id == 104 ? gui::kScaleWidthFollowHeight : gui::kScaleWithOwnerWidthFollowHeight});
}

// The ids are repeated as plain numbers in list() and in the constructor. Change one here alone
// and the lookup there yields a null member, not a compile error.
constexpr ControlSpec kControls[] = {
    heading(100, "ALLMAPSTEXTDXCC", {13, 12, 87, 12}, 1116, "Alle Karten (DXCC)"),
    heading(101, "SELMAPSTEXTDXCC", {106, 12, 94, 12}, 1117, "Selekt. Karten (DXCC)"),
    heading(102, "ALLMAPSTEXTIOTA", {213, 12, 87, 12}, 1118, "Alle Karten (IOTA)"),
    heading(103, "SELMAPSTEXTIOTA", {306, 12, 87, 12}, 1119, "Selekt. Karten (IOTA)"),
    list(104, "QSO_ALLMAPS", 13, false),
    list(105, "QSO_SELMAPS", 106, true),
    list(106, "QSO_ALLIOTA", 213, false),
    list(107, "QSO_SELIOTA", 306, true),
    rows::groupBox("MAPSDXCCGB", 108, {6, 0, 194, 86}, 0, "DXCC",
                   {.style = gui::WS_GROUP,
                    .font = kGroupFont,
                    .ownerAlignment = gui::kScaleWidthFollowHeight}),
    rows::groupBox("MAPSIOTAGB", 109, {206, 0, 194, 86}, 0, "IOTA",
                   {.style = gui::WS_GROUP,
                    .font = kGroupFont,
                    .ownerAlignment = gui::kScaleWithOwnerWidthFollowHeight}),
    rows::radioGroup(
        "MAPSSIZEGB", 110, {406, 0, 74, 43}, 0, "Pixel",
        {.style = gui::WS_GROUP, .font = kGroupFont, .ownerAlignment = gui::kScaleWithOwnerWidth}),
    rows::radioButton(
        "MAPS640RB", 111, {420, 12, 53, 11}, 0, "640x480",
        {.style = gui::BS_AUTORADIOBUTTON, .ownerAlignment = gui::kScaleWithOwnerWidth}),
    rows::radioButton(
        "MAPS800RB", 112, {420, 24, 53, 11}, 0, "800x600",
        {.style = gui::BS_AUTORADIOBUTTON, .ownerAlignment = gui::kScaleWithOwnerWidth}),
    rows::pushButton("QSOVELMAPMAPSPB", 113, {413, 55, 60, 12}, 0, "&DXCC",
                     {.style = gui::BS_PUSHBUTTON,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kScaleWithOwnerWidth,
                      .tooltip = "Use VELMAP to show DXCC"}),
    rows::pushButton("QSOVELMAPIOTAPB", 114, {413, 67, 60, 13}, 0, "&IOTA",
                     {.style = gui::BS_PUSHBUTTON,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kScaleWithOwnerWidth,
                      .tooltip = "Use VELMAP to show IOTA"}),
    rows::groupBox(
        "VELMAPGB", 115, {406, 43, 74, 43}, 0, "VELMAP Maps",
        {.style = gui::WS_GROUP, .font = kButtonFont, .ownerAlignment = gui::kScaleWithOwnerWidth}),
};
constexpr gui::LayoutSpec kLayout{.name = "QsoMaps_vo",
                                  .dlu = {487, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace qsomaps_vo
}  // namespace

const gui::LayoutSpec& qsoMapsLayout() {
  return qsomaps_vo::kLayout;
}

MAPLISTBOX::MAPLISTBOX(gui::Window* owner, int id) : gui::ListBox(owner, id) {}

xbase::Symbol MAPLISTBOX::className() const {
  static const xbase::Symbol name("MAPLISTBOX");
  return name;
}

std::int64_t MAPLISTBOX::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_GETDLGCODE && m.wParam == gui::VK_RETURN) {
    // The page takes Enter itself; the dialog must not press its default button.
    // Asked for the key and again for its character: the map is shown once, on the key. The
    // list lies on the page's form surface, not on the page itself.
    const auto* asked = reinterpret_cast<const gui::Message*>(m.lParam);
    // Climbs to the nearest QSOMAPS_VO. The loop body never runs for a null lParam or for the
    // character query, yet Enter is still claimed below.
    for (gui::Window* w = owner(); w && asked && asked->msg == gui::WM_KEYDOWN; w = w->owner())
      if (auto* page = dynamic_cast<QSOMAPS_VO*>(w)) {
        page->mapListEnter(*this);
        break;
      }
    return 1;
  }
  return gui::ListBox::dispatch(m);
}

QSOMAPS_VO::QSOMAPS_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                       xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &qsomaps_vo::kLayout, server) {
  // The base constructor has already built the controls, so they can be looked up here. A control
  // of another type gives null.
  auto mapList = [this](int id) { return dynamic_cast<MAPLISTBOX*>(layout().control(id)); };
  auto radio = [this](int id) { return dynamic_cast<gui::RadioButton*>(layout().control(id)); };
  QSO_ALLMAPS = mapList(104);
  QSO_SELMAPS = mapList(105);
  QSO_ALLIOTA = mapList(106);
  QSO_SELIOTA = mapList(107);
  MAPS640RB = radio(111);
  MAPS800RB = radio(112);
  // Each button is paired with the value that represents it in the group, which needs both radio
  // members set first.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(layout().control(110)))
    group->fillUsing(
        {{MAPS640RB, xbase::Value("Maps640RB")}, {MAPS800RB, xbase::Value("Maps800RB")}});
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOMAPS_VO"), std::string()));
}

xbase::Symbol QSOMAPS_VO::className() const {
  static const xbase::Symbol name("QSOMAPS_VO");
  return name;
}

void defineQsoMapsLayout() {
  // The factory returns a bare pointer and drops the handle from create, so the list depends on
  // its owner to stay alive.
  xbase::defineClass<MAPLISTBOX>("MAPLISTBOX")
      .inherits("LISTBOX")
      .factory([](gui::Window* owner, int id) { return gui::create<MAPLISTBOX>(owner, id).get(); });
  defineFormLayout<QSOMAPS_VO>("QSOMAPS_VO", "TABWINDOW", qsomaps_vo::kLayout);
}

}  // namespace qso
