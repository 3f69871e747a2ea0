/*
 * Holds the DLD start window's controls as a constant table and builds the window from it. The
 * base class receives the layout first; the constructor then adjusts what a constant table cannot
 * know, namely the date format in force and the caption in the interface language. Controls are
 * found by their names, so a name in the table and its use in code have to change together.
 */
#include "awards/dld/dld_layouts.h"

#include "awards/layouts/start_layouts.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout_registry.h"
#include "platform/lang/texts.h"
#include "platform/xbase/date.h"

namespace awards {

namespace {

using namespace gui::control_rows;

constexpr gui::FontSpec kStartFont = kStartButtonFont;
constexpr std::uint32_t kList = kStartListStyle;

// Each rectangle is x, y, width and height in dialog units. The DXCC heading, for example, starts
// at 129 with height 12 and so ends at 141, where its list begins. The ids run without a gap from
// 100 to 118.
constexpr gui::ControlSpec kControls[] = {
    listBox("DIPLBANDLB", 100, {13, 18, 53, 178}, {.style = kList}),
    listBox("DIPLMODELB", 101, {80, 18, 53, 105}, {.style = kList}),
    listBox("DIPLDXCCLB", 102, {80, 141, 53, 55}, {.style = kList | gui::LBS_SORT}),
    groupBox("DIPLHOMEQTHGRP", 103, {146, 6, 94, 43}, 1762, "Home QTH", {.font = kBoldFont}),
    checkBox("DIPLALLQTH", 104, {153, 18, 80, 12}, 1757, "Benutze alle",
             {.style = gui::WS_TABSTOP, .tooltip = "Use all Home QTHs"}),
    edit("SLEBACKGROUND", "DIPLHOMEQTHSLE", 105, {213, 30, 20, 13},
         {.style = gui::WS_TABSTOP, .picture = "!!", .textLimit = 2, .tooltip = "Home QTH #"}),
    radioGroup("DIPLRBGROUP", 106, {146, 55, 94, 37}, 1763, "Diplom Datei",
               {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("DIPLRBNEW", 107, {153, 65, 80, 13}, 1758, "Neues Diplom",
                {.style = gui::WS_TABSTOP, .tooltip = "Create new award"}),
    radioButton("DIPLRBSAVED", 108, {153, 78, 80, 12}, 1759, "Gesichertes Diplom",
                {.style = gui::WS_TABSTOP, .tooltip = "Use a saved award"}),
    groupBox("DIPLDOKGRP", 109, {146, 98, 94, 25}, 0, "DOK", {.font = kBoldFont}),
    checkBox("DIPLDOKCB", 110, {153, 108, 80, 13}, 2043, "Keine Sonder DOKs",
             {.style = gui::WS_TABSTOP, .tooltip = "Don't include special DOKs"}),
    groupBox("DIPLDATEGRP", 111, {146, 129, 94, 43}, 1760, "Date", {.font = kMsSansSerifBold}),
    edit("DATESLE", "DIPLSTARTDATESLE", 112, {153, 139, 80, 13},
         {.style = gui::WS_TABSTOP, .picture = "99.99.9999", .tooltip = "Start date"}),
    edit("DATESLE", "DIPLENDDATESLE", 113, {153, 153, 80, 13},
         {.style = gui::WS_TABSTOP, .picture = "99.99.9999", .tooltip = "End date"}),
    pushButton("DIPLSTARTPB", 114, {146, 178, 94, 18}, 0, "&Start",
               {.font = kStartFont, .tooltip = "Start award evaluation"}),
    fixedText("DIPLBANDTEXT", 115, {13, 6, 53, 12}, 0, "Band",
              {.style = gui::SS_CENTER, .font = kMsSansSerifBold}),
    fixedText("DIPLMODETEXT", 116, {80, 6, 53, 12}, 0, "Mode",
              {.style = gui::SS_CENTER, .font = kMsSansSerifBold}),
    fixedText("DIPLDXCCTEXT", 117, {80, 129, 53, 12}, 0, "DXCC",
              {.style = gui::SS_CENTER, .font = kMsSansSerifBold}),
    control("VXFIXEDTEXT", "DIPLHOMETEXT", 118, {153, 30, 60, 13}, 1761, "Home QTH #",
            {.style = gui::SS_LEFT}),
};

constexpr gui::LayoutSpec kLayout{.name = "DLDDIPLOMPRO_VO",
                                  .dlu = {259, 208},
                                  .caption = "DLD Diplomeigenschaften",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Nothing here reads this object; constructing it is what lists the layout, so it must not be
// dropped as unused.
const gui::ListedLayouts kListedDldLayouts{&kLayout};

}  // namespace

const gui::LayoutSpec& dldStartLayout() {
  return kLayout;
}

// kLayout has static storage, so the pointer given to the base stays valid for the life of every
// window. The body can look up controls because the base is constructed before it runs. A date
// field that is absent or is not an Edit is passed over.
DLDDIPLOMPRO_VO::DLDDIPLOMPRO_VO(gui::Window* owner) : DTAWINDOW(owner, &kLayout) {
  bindRunKinds(layout());
  // The layout's picture is the European one; the fields hold the date format in force.
  for (const char* name : {"DIPLSTARTDATESLE", "DIPLENDDATESLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
      field->setPicture(xbase::datePicture());
  // The fallback repeats the caption in kLayout, so a change of wording belongs in both places.
  setCaption(lang::textOr(1764, "DLD Diplomeigenschaften"));
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

xbase::Symbol DLDDIPLOMPRO_VO::className() const {
  // The symbol is built once, on the first call, and later calls return copies of it.
  static const xbase::Symbol name("DLDDIPLOMPRO_VO");
  return name;
}

}  // namespace awards
