/*
 * Describes three list dialogs as constant control tables and builds their windows from them.
 * Small helpers produce the controls that more than one dialog uses, under the same names, which
 * lets the functions in list_dialog_parts find them in whichever dialog they are given. Each table
 * goes into a LayoutSpec with a size, a caption and a font. The ListDialogLayout constructor
 * passes the chosen spec to its layout and then takes caption and size from there; the derived
 * classes just pick a spec, add a hyperlabel and give their class name.
 */
#include "awards/summaries/list_layouts.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"

namespace awards::summaries {
namespace {

using namespace gui::control_rows;

// The program's labels are VXFIXEDTEXT.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view text, const Extras& x = {}) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, text, x);
}

// Kept as plain numbers, since the control options below take the colour's value. Blue marks the
// log's own dates; red on white is the status line.
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// Most frames use the default font; the home QTH and DOK frames pass kBoldFont instead.
constexpr gui::ControlSpec frame(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view text,
                                 const gui::FontSpec& font = kMsSansSerifBold) {
  return groupBox(name, id, dlu, textId, text, {.font = font});
}
// The id 101 is fixed here, so a layout using this helper must not give it to another control. The
// caller's selection bits are added to the style: LBS_MULTIPLESEL lets several bands be chosen, 0
// leaves a list with a single selection.
constexpr gui::ControlSpec bandList(gui::Rect dlu, std::uint32_t selection) {
  return listBox("VELSTATSELBANDBOX", 101, dlu,
                 {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY | selection,
                  .tooltip = "Select band to include"});
}
// The text passed in is a placeholder, which startChoices replaces with the log's first or last
// date.
constexpr gui::ControlSpec dateLabel(std::string_view name, int id, gui::Rect dlu,
                                     std::string_view text) {
  return label(name, id, dlu, 0, text, {.textColor = kBlue});
}
// The picture with dots holds until startChoices sets the one for the current date style, so this
// default is not what decides how a typed date is read.
constexpr gui::ControlSpec dateField(std::string_view name, int id, gui::Rect dlu,
                                     std::string_view tip = {}) {
  return edit(
      "DATESLE", name, id, dlu,
      {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99.99.9999", .tooltip = tip});
}
// BS_AUTOCHECKBOX makes the box change its own tick on a click, so followAllQth can read the new
// state without setting it. The id 112 suits the DXCC and DOK tables; the top list has that number
// on its status line and therefore spells out its own box with id 108.
constexpr gui::ControlSpec allQth(gui::Rect dlu) {
  return checkBox(
      "DIPLALLQTH", 112, dlu, 1757, "Benutze alle",
      {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Use all Home QTHs"});
}
// The picture "!!" turns letters into capitals and, with the text limit, holds the entry to two
// characters. A single character is possible too, which is why homeQthChoice trims the text.
constexpr gui::ControlSpec homeQth(int id, gui::Rect dlu) {
  return edit("SLEBACKGROUND", "DIPLHOMEQTHSLE", id, dlu,
              {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
               .picture = "!!",
               .textLimit = 2,
               .tooltip = "Home QTH #"});
}
// Starts empty and is written through setStatus, which finds it by this name.
constexpr gui::ControlSpec status(int id, gui::Rect dlu) {
  return label("VELSTATSTATUSTXT", id, dlu, 0, "", {.textColor = kRed, .background = kWhite});
}
// CBS_DROPDOWN lets the user type a mode that is not in the list, unlike the continent box, whose
// CBS_DROPDOWNLIST allows a choice only. Id and position are fixed, so both tables that use it
// must keep 108 and this place free.
constexpr gui::ControlSpec modeBox() {
  return comboBox(
      "MODECB", 108, {80, 61, 53, 74},
      {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWN | gui::CBS_UPPERCASE,
       .tooltip = "Enter/Select Mode"});
}

// The rectangles are left, top, width and height in dialog units. The right-hand frames start at
// 73 and are 140 wide, so they end at 213 and leave a margin of 6 in the layout's width of 219.
// Ids run from 100 upwards in table order and must stay unique within the table. The Start button
// ends at 153 + 13 = 166, level with the band frame.
constexpr gui::ControlSpec kDxccControls[] = {
    frame("VELSTATSELBANDLB", 100, {6, 6, 60, 160}, 0, "Band"),
    bandList({13, 18, 47, 142}, gui::LBS_MULTIPLESEL),
    frame("GRAPHSELDATEGB", 102, {73, 6, 140, 43}, 1760, "Date"),
    dateLabel("GRAPHSELDATE1TEXT", 103, {80, 18, 46, 12}, "01.01.2000"),
    dateLabel("GRAPHSELDATE2TEXT", 104, {146, 18, 47, 12}, "31.12.2000"),
    dateField("GRAPHSELDATE1SLE", 105, {80, 30, 63, 13}),
    dateField("GRAPHSELDATE2SLE", 106, {146, 30, 64, 13}),
    frame("VELSTATSELMODEGB", 107, {73, 49, 67, 31}, 0, "Mode"),
    modeBox(),
    frame("VELSTATSELCONTINENTGB", 109, {146, 49, 67, 31}, 2167, "Continent"),
    comboBox("DXCCCB", 110, {153, 61, 53, 74},
             {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST,
              .tooltip = "Select Continent"}),
    frame("DIPLHOMEQTHGRP", 111, {73, 80, 140, 49}, 1762, "Home QTH", kBoldFont),
    allQth({80, 92, 80, 12}),
    homeQth(113, {153, 110, 20, 13}),
    label("DIPLHOMETEXT", 114, {80, 110, 60, 13}, 1761, "Home QTH #"),
    pushButton("VELSTATSTARTPB", 115, {166, 153, 47, 13}, 2143, "&Start",
               {.style = gui::WS_TABSTOP, .font = kMsSansSerifBold}),
    status(116, {73, 135, 140, 12}),
};

constexpr gui::LayoutSpec kDxccLayout{.name = "VelDxccList_vo",
                                      .dlu = {219, 168},
                                      .caption = "DXCC Matrix",
                                      .font = kDialogFont,
                                      .controls = kDxccControls};

// The continent frame and its combo box are present but hidden and disabled, and the Mode frame is
// 140 wide and covers their place. Several bands can be chosen, but only one DXCC, as that list
// has no multiple-selection style. The district field takes up to three characters as capitals.
// Making the DXCC column wider means raising the layout's width as well: it ends at 220 + 60 =
// 280, with 286 available.
constexpr gui::ControlSpec kDokControls[] = {
    frame("VELSTATSELBANDLB", 100, {6, 6, 60, 172}, 0, "Band"),
    bandList({13, 18, 47, 154}, gui::LBS_MULTIPLESEL),
    frame("GRAPHSELDATEGB", 102, {73, 6, 140, 43}, 1760, "Date"),
    dateLabel("GRAPHSELDATE1TEXT", 103, {80, 18, 46, 12}, "01.01.2000"),
    dateLabel("GRAPHSELDATE2TEXT", 104, {146, 18, 47, 12}, "31.12.2000"),
    dateField("GRAPHSELDATE1SLE", 105, {80, 30, 63, 13}, "Enter start date"),
    dateField("GRAPHSELDATE2SLE", 106, {146, 30, 64, 13}, "Enter end date"),
    frame("VELSTATSELMODEGB", 107, {73, 49, 140, 31}, 0, "Mode"),
    modeBox(),
    groupBox("VELSTATSELMODEGB1", 109, {146, 49, 67, 31}, 0, "Continent",
             {.style = gui::WS_DISABLED, .hidden = true, .font = kMsSansSerifBold}),
    comboBox("CONTCB", 110, {153, 61, 47, 74},
             {.style = gui::WS_DISABLED | gui::CBS_DROPDOWNLIST,
              .hidden = true,
              .tooltip = "Select Continent"}),
    frame("DIPLHOMEQTHGRP", 111, {73, 80, 140, 49}, 1762, "Home QTH", kBoldFont),
    allQth({80, 92, 80, 12}),
    homeQth(113, {153, 110, 20, 13}),
    label("DIPLHOMETEXT", 114, {80, 110, 60, 13}, 1761, "Home QTH #"),
    frame("DIPLDOKGRP", 115, {73, 129, 140, 31}, 0, "DOK", kBoldFont),
    checkBox(
        "DIPLDOKCB", 116, {80, 141, 113, 12}, 2043, "Keine Sonder DOKs",
        {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Don't include special DOKs"}),
    frame("DOKMODESUMGB", 117, {220, 6, 60, 123}, 0, "DXCC"),
    listBox("DIPLDXCCLB", 118, {226, 18, 47, 105},
            {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY,
             .tooltip = "Select DXCC for DOK/Region"}),
    frame("VELSTATSELDISTRICTGB", 119, {220, 129, 60, 31}, 0, "District"),
    edit("SLEBACKGROUND", "VELSTATSELDISTRICTSLE", 120, {233, 141, 27, 12},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
          .picture = "!!!",
          .textLimit = 3,
          .tooltip = "Enter district"}),
    pushButton(
        "VELSTATSTARTPB", 121, {220, 166, 60, 12}, 0, "&Start",
        {.style = gui::WS_TABSTOP, .font = kMsSansSerifBold, .tooltip = "Start creation of list"}),
    status(122, {73, 166, 140, 12}),
};

constexpr gui::LayoutSpec kDokLayout{.name = "VelDokList_vo",
                                     .dlu = {286, 183},
                                     .caption = "DOK/OK Matrix",
                                     .font = kDialogFont,
                                     .controls = kDokControls};

// Here one band is chosen at a time, and there is no mode, continent or DOK choice, so reading
// such a field from this dialog gives an empty text. The right-hand frames are 153 wide and end at
// 226 of 232.
constexpr gui::ControlSpec kTopControls[] = {
    frame("VELSTATSELBANDLB", 100, {6, 6, 60, 160}, 0, "Band"),
    bandList({13, 18, 47, 142}, 0),
    frame("GRAPHSELDATEGB", 102, {73, 6, 153, 43}, 1760, "Date"),
    dateLabel("GRAPHSELDATE1TEXT", 103, {86, 18, 47, 12}, "01.01.2000"),
    dateLabel("GRAPHSELDATE2TEXT", 104, {160, 18, 46, 12}, "31.12.2000"),
    dateField("GRAPHSELDATE1SLE", 105, {80, 30, 66, 13}),
    dateField("GRAPHSELDATE2SLE", 106, {153, 30, 67, 13}),
    frame("DIPLHOMEQTHGRP", 107, {73, 55, 153, 49}, 1762, "Home QTH", kBoldFont),
    checkBox("DIPLALLQTH", 108, {80, 67, 80, 13}, 1757, "Benutze alle",
             {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Use all Home QTHs"}),
    homeQth(109, {153, 86, 20, 12}),
    label("DIPLHOMETEXT", 110, {80, 86, 60, 12}, 1761, "Home QTH #"),
    pushButton("VELSTATSTARTPB", 111, {180, 153, 46, 13}, 2143, "&Start",
               {.style = gui::WS_TABSTOP, .font = kMsSansSerifBold}),
    status(112, {73, 135, 153, 12}),
};

constexpr gui::LayoutSpec kTopLayout{.name = "VelDLTopList_vo",
                                     .dlu = {232, 168},
                                     .caption = "DL-Top List",
                                     .font = kDialogFont,
                                     .controls = kTopControls};

}  // namespace

// The specs are constants of the whole program, so the references returned here and below stay
// valid for its entire run.
const gui::LayoutSpec& dxccListLayout() {
  return kDxccLayout;
}
const gui::LayoutSpec& dokListLayout() {
  return kDokLayout;
}
const gui::LayoutSpec& topListLayout() {
  return kTopLayout;
}

// The window base is constructed before layout_, which needs the window to attach its controls to.
// The caption has to be set in this body, because the derived constructors read it back for their
// hyperlabels.
ListDialogLayout::ListDialogLayout(gui::Window* owner, const gui::LayoutSpec& spec)
    : DLGWINDOW(owner, true), layout_(*this, spec) {
  setCaption(layout_.caption());
  setIcon(framework::VELAICON());
  setSize(layout_.designSize());
}

// By the time caption() is called here the base constructor has already set it from the layout, so
// the hyperlabel carries the dialog's title.
VELDXCCLIST_VO::VELDXCCLIST_VO(gui::Window* owner) : ListDialogLayout(owner, kDxccLayout) {
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELDXCCLIST_VO"), caption()));
}
// The symbol is built on the first call and shared by later ones.
xbase::Symbol VELDXCCLIST_VO::className() const {
  static const xbase::Symbol name("VELDXCCLIST_VO");
  return name;
}

VELDOKLIST_VO::VELDOKLIST_VO(gui::Window* owner) : ListDialogLayout(owner, kDokLayout) {
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELDOKLIST_VO"), caption()));
}
xbase::Symbol VELDOKLIST_VO::className() const {
  static const xbase::Symbol name("VELDOKLIST_VO");
  return name;
}

VELDLTOPLIST_VO::VELDLTOPLIST_VO(gui::Window* owner) : ListDialogLayout(owner, kTopLayout) {
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELDLTOPLIST_VO"), caption()));
}
xbase::Symbol VELDLTOPLIST_VO::className() const {
  static const xbase::Symbol name("VELDLTOPLIST_VO");
  return name;
}

// A further layout in this family has to be added here too, since constructing a dialog does not
// register its spec.
void registerListLayouts() {
  gui::registerLayout(kDxccLayout);
  gui::registerLayout(kDokLayout);
  gui::registerLayout(kTopLayout);
}

}  // namespace awards::summaries
