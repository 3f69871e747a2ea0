/*
 * Describes four layouts as constant tables: the two QSL windows and the grid page of each. Small
 * builders fix style, font and alignment for the common kinds of control, so the tables mostly
 * state ids, names, rectangles and texts. The alignments work together on a resize: the tab
 * control follows the owner's size, while the controls under it follow its bottom edge or corner.
 * The tables live as long as the program, and the accessors and the registration hand out the same
 * objects.
 */
#include "qsl/layouts/qsl_windows_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/owner_alignment.h"
#include "qsl/layouts/layout_rows.h"

namespace qsl {
namespace {

using namespace gui::control_rows;

using gui::ControlSpec;

// BS_AUTORADIOBUTTON lets Windows clear the other buttons of the group when one is chosen, so no
// handler has to do it.
constexpr ControlSpec radio(int id, std::string_view name, gui::Rect dlu, int textId,
                            std::string_view caption, std::string_view tooltip) {
  return radioButton(name, id, dlu, textId, caption,
                     {.style = gui::BS_AUTORADIOBUTTON,
                      .font = kBoldFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = tooltip});
}

// WS_GROUP starts a new Win32 control group, which is why a box has to come before its radio
// buttons: 100 opens the group of 101 to 103 and 104 that of 105 to 107.
constexpr ControlSpec group(int id, std::string_view name, gui::Rect dlu, int textId,
                            std::string_view caption) {
  return radioGroup(
      name, id, dlu, textId, caption,
      {.style = gui::WS_GROUP, .font = kBoldFont, .ownerAlignment = gui::kFollowOwnerBottom});
}

// The button is created disabled, so it has to be enabled before it can be pressed. Alignment and
// font are parameters because the two windows differ in both.
constexpr ControlSpec button(int id, std::string_view name, gui::Rect dlu, int textId,
                             std::string_view caption, std::string_view tooltip,
                             std::uint16_t alignment, gui::FontSpec font) {
  return pushButton(name, id, dlu, textId, caption,
                    {.style = gui::WS_TABSTOP | gui::WS_DISABLED,
                     .font = font,
                     .ownerAlignment = alignment,
                     .tooltip = tooltip});
}

constexpr ControlSpec tabs(int id, gui::Rect dlu) {
  return control("TABSTANDARD", "TABCONTROL", id, dlu, 0, {},
                 {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize});
}

// The card states are as wide as their texts in either language need at the desktop's font.
constexpr ControlSpec kEingang[] = {
    group(100, "QSLOUTRBG", {6, 233, 194, 30}, 2071, "Qutgoing QSL"),
    radio(101, "QSLOUTSENTRB", {13, 246, 64, 12}, 2065, "QSL sent", "QSL state: already sent"),
    radio(102, "QSLOUTSENDRB", {78, 246, 57, 12}, 2066, "Send QSL", "QSL state: to be sent"),
    radio(103, "QSLOUTNORB", {137, 246, 53, 12}, 2067, "No QSL", "QSL state: no QSL needed"),
    group(104, "QSLINRBG", {202, 233, 191, 30}, 2070, "Incoming QSL"),
    radio(105, "QSLINRECEIVEDRB", {208, 246, 62, 12}, 2068, "QSL received",
          "QSL state: already received"),
    radio(106, "QSLINAWAITEDRB", {271, 246, 63, 12}, 2069, "QSL await", "QSL state: waiting for"),
    radio(107, "QSLINNONERB", {335, 246, 53, 12}, 2072, "No QSL", "QSL state: no QSL needed"),
    button(108, "PUSH_CB_ALL", {396, 251, 54, 12}, 2340, "übernehmen",
           "Copy selected fields from Callbook", gui::kFollowOwnerCorner, kBoldFont),
    button(109, "PUSH_CB_SEL", {396, 237, 54, 12}, 2341, "ergänzen",
           "Complete selected fields from Callbook", gui::kFollowOwnerCorner, kBoldFont),
    // Beside the callbook buttons, as they move: a button left in place would end up under the
    // growing tab control.
    pushButton("QSLIMGPB", 110, {453, 237, 20, 26}, 0, "Img",
               {.style = gui::WS_TABSTOP | gui::WS_DISABLED | gui::BS_MULTILINE,
                .font = kBoldFont,
                .ownerAlignment = gui::kFollowOwnerCorner,
                .tooltip = "Show QSL Image"}),
    tabs(111, {6, 6, 467, 227}),
};
// The tab control ends at 6 + 467 = 473, as does the picture button at 453 + 20, which leaves 6
// units of the 479. Its lower edge, 6 + 227 = 233, is where the group boxes begin.
constexpr gui::LayoutSpec kEingangLayout{.name = "QSL_Eingang_vo",
                                         .dlu = {479, 270},
                                         .textId = 1282,
                                         .caption = "QSL Eingang",
                                         .font = kDialogFont,
                                         .controls = kEingang};

// The two callbook buttons keep the names they have in the other window but have their own text
// ids. PUSH_CB_ALL has the lower id although it stands on the right, at x 126.
constexpr ControlSpec kSelectAll[] = {
    tabs(100, {6, 6, 454, 240}),
    button(101, "PUSH_CB_ALL", {126, 252, 114, 12}, 2326, "übernehmen",
           "Copy selected fields from Callbook", gui::kFollowOwnerBottom, kMsSansSerifBold),
    button(102, "PUSH_CB_SEL", {6, 252, 114, 12}, 2325, "ergänzen",
           "Complete selected fields from Callbook", gui::kFollowOwnerBottom, kMsSansSerifBold),
};
constexpr gui::LayoutSpec kSelectAllLayout{
    .name = "QSL_SelectAll_vo", .dlu = {465, 270}, .font = kDialogFont, .controls = kSelectAll};

constexpr ControlSpec grid(std::string_view name, gui::Rect dlu) {
  return control("BRWBBROWSER", name, 100, dlu, 0, {},
                 {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize});
}

// The rectangle equals the page's 455 by 201 units, so the grid fills the page from the start;
// change both together.
constexpr ControlSpec kEingangBrowse[] = {grid("QSLEINGANGBROWSER", {0, 0, 455, 201})};
constexpr gui::LayoutSpec kEingangBrowseLayout{.name = "tabQslEingangBrowse_vo",
                                               .dlu = {455, 201},
                                               .font = kDialogFont,
                                               .controls = kEingangBrowse};
constexpr ControlSpec kSelectAllBrowse[] = {grid("QSLSELECTBROWSER", {0, 0, 442, 220})};
constexpr gui::LayoutSpec kSelectAllBrowseLayout{.name = "tabQslSelectAllBrowse_vo",
                                                 .dlu = {442, 220},
                                                 .font = kDialogFont,
                                                 .controls = kSelectAllBrowse};

}  // namespace

const gui::LayoutSpec& qslEingangLayout() {
  return kEingangLayout;
}
const gui::LayoutSpec& qslSelectAllLayout() {
  return kSelectAllLayout;
}
const gui::LayoutSpec& qslEingangBrowseLayout() {
  return kEingangBrowseLayout;
}
const gui::LayoutSpec& qslSelectAllBrowseLayout() {
  return kSelectAllBrowseLayout;
}

// Goes over pointers so that registerLayout gets the static objects; a list of values would pass
// it copies that end with the loop.
void registerQslWindowLayouts() {
  for (const gui::LayoutSpec* l :
       {&kEingangLayout, &kSelectAllLayout, &kEingangBrowseLayout, &kSelectAllBrowseLayout})
    gui::registerLayout(*l);
}

}  // namespace qsl
