#include "awards/layouts/start_layouts.h"

#include <string>
#include <vector>

#include "awards/layouts/layout_rows.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"

namespace awards {

namespace {

using namespace gui::control_rows;

constexpr gui::FontSpec kStartFont{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};
constexpr std::uint32_t kList = gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT |
                                gui::LBS_DISABLENOSCROLL | gui::WS_VSCROLL | gui::WS_TABSTOP;

constexpr gui::ControlSpec kStartControls[] = {
    listBox("DIPLBANDLB", 100, {6, 18, 54, 160}, {.style = kList}),
    listBox("DIPLMODELB", 101, {66, 18, 54, 135}, {.style = kList}),
    groupBox("DIPLHOMEQTHGB", 102, {126, 12, 94, 43}, 1762, "Home QTH", {.font = kBoldFont}),
    checkBox("DIPLALLHOMEQTHCB", 103, {133, 24, 80, 12}, 1757, "Benutze alle",
             {.style = gui::WS_TABSTOP, .tooltip = "Use all Home QTHs"}),
    edit("SLEBACKGROUND", "DIPLHOMEQTHSLE", 104, {193, 36, 20, 13},
         {.style = gui::WS_TABSTOP, .picture = "!!", .textLimit = 2, .tooltip = "Home QTH #"}),
    radioButton("DIPLRBNEW", 106, {133, 67, 80, 13}, 1498, "Neues Diplom",
                {.style = gui::WS_TABSTOP | gui::WS_GROUP, .tooltip = "Create new award"}),
    radioButton("DIPLRBSAVED", 107, {133, 80, 80, 12}, 1499, "Gesichertes Diplom",
                {.style = gui::WS_TABSTOP, .tooltip = "Use a saved award"}),
    groupBox("DIPLALLLOTWGB", 108, {126, 92, 94, 31}, 0, "LoTW", {.font = kBoldFont}),
    checkBox("DIPLALLLOTWCB", 109, {133, 104, 80, 12}, 2509, "LoTW Status",
             {.style = gui::WS_TABSTOP, .tooltip = "Include LoTW State for evaluation"}),
    groupBox("DIPLPOWERGB", 110, {126, 123, 94, 30}, 0, "Power", {.font = kBoldFont}),
    control("VXFIXEDTEXT", "DIPLMAXPOWER", 111, {133, 135, 53, 12}, 0, "Max. Power",
            {.style = gui::SS_LEFT}),
    edit("SLEBACKGROUND", "DIPLMAXPOWERSLE", 112, {186, 135, 27, 12},
         {.style = gui::WS_TABSTOP, .picture = "!!!!", .textLimit = 4, .tooltip = "Maximum Power"}),
    fixedText("DIPLBANDTEXT", 113, {6, 6, 54, 12}, 0, "Band",
              {.style = gui::SS_CENTER, .font = kMsSansSerifBold}),
    pushButton("DIPLMODEPB", 114, {66, 160, 54, 18}, 0, "&Modes...", {.font = kBoldFont}),
    pushButton("DIPLSTARTPB", 115, {126, 160, 94, 18}, 0, "&Start",
               {.font = kStartFont, .tooltip = "Start award evaluation"}),
    fixedText("DIPLMODETEXT", 116, {66, 6, 54, 12}, 0, "Mode",
              {.style = gui::SS_CENTER, .font = kMsSansSerifBold}),
    control("VXFIXEDTEXT", "DIPLHOMEQTHNR", 117, {133, 36, 60, 13}, 1761, "Home QTH #",
            {.style = gui::SS_LEFT}),
    radioGroup("DIPLRBGROUP", 105, {126, 55, 94, 37}, 1700, "Diplom Datei",
               {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
};

constexpr gui::LayoutSpec kStartLayout{.name = "DiplomPro_vo",
                                       .dlu = {225, 183},
                                       .caption = "Diplomeigenschaften",
                                       .font = kDialogFont,
                                       .controls = kStartControls};

// The mode editor: headings, the five row labels, thirty fields and the button.
layout_rows::BuiltLayout modeEditor() {
  static const struct {
    const char* label;
    int y, height;
  } kRows[] = {
      {"Phonie", 24, 12}, {"CW", 36, 13}, {"RTTY", 49, 12}, {"SAT", 61, 12}, {"Digital", 73, 13}};
  layout_rows::BuiltLayout b;
  b.names.reserve(40);
  std::vector<gui::ControlSpec>& c = b.controls;
  c.push_back(fixedText("DIPLMODETXT", 100, {6, 6, 47, 12}, 0, "DXCC Mode", {.font = kBoldFont}));
  c.push_back(fixedText("FIXEDTEXT2", 101, {60, 6, 66, 12}, 0, "QSO Modes", {.font = kBoldFont}));
  for (int g = 1; g <= 5; ++g) {
    const auto& row = kRows[g - 1];
    b.names.push_back("MODETXT" + std::to_string(g));
    c.push_back(control("VXFIXEDTEXT", b.names.back(), 101 + g, {6, row.y, 47, row.height}, 0,
                        row.label, {.style = gui::SS_LEFT, .font = kBoldFont}));
  }
  for (int g = 1; g <= 5; ++g) {
    const auto& row = kRows[g - 1];
    for (int n = 1; n <= 6; ++n) {
      b.names.push_back("MODESLE" + std::to_string(g) + std::to_string(n));
      c.push_back(edit("SLEBACKGROUND", b.names.back(), 107 + 6 * (g - 1) + (n - 1),
                       {60 + 40 * (n - 1), row.y, 40, row.height},
                       {.style = gui::WS_TABSTOP, .picture = "!!!!!!!!", .textLimit = 8}));
    }
  }
  c.push_back(pushButton("SAVEMODESPB", 137, {233, 92, 67, 12}, 0, "&Save", {.font = kBoldFont}));
  b.spec = {.name = "AllDiplomMode_vo",
            .dlu = {306, 110},
            .caption = "Default Modes",
            .font = kDialogFont,
            .controls = b.controls};
  return b;
}

}  // namespace

DIPLOMPRO_VO::DIPLOMPRO_VO(gui::Window* owner) : DTAWINDOW(owner, &kStartLayout) {
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP"))) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    group->fillUsing({{button("DIPLRBNEW"), xbase::Value("New")},
                      {button("DIPLRBSAVED"), xbase::Value("Saved")}});
  }
  setIcon(framework::VELAICON());
}

xbase::Symbol DIPLOMPRO_VO::className() const {
  static const xbase::Symbol name("DIPLOMPRO_VO");
  return name;
}

ALLDIPLOMMODE_VO::ALLDIPLOMMODE_VO(gui::Window* owner)
    : gui::DataDialog(owner, [] {
        static const layout_rows::BuiltLayout built = modeEditor();
        return &built.spec;
      }()) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

xbase::Symbol ALLDIPLOMMODE_VO::className() const {
  static const xbase::Symbol name("ALLDIPLOMMODE_VO");
  return name;
}

}  // namespace awards
