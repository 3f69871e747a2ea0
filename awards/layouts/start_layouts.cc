/*
 * Defines, as compile-time tables, the controls of the award start window and of the award mode
 * editor, and finishes each window when it is constructed. A constructor hands its table to the
 * base class, and the code in its body then looks controls up by name, so those steps cannot move
 * ahead of the base construction. The start table is written out entry by entry, while the mode
 * editor's table is computed from a small list of rows. The accessor functions return the same
 * constants that the constructors use.
 */
#include "awards/layouts/start_layouts.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace awards {

namespace {
namespace start_layouts {

using namespace gui::control_rows;

// Both aliases take the header's shared constants, so a change made there reaches this table too.
constexpr gui::FontSpec kStartFont = kStartButtonFont;
constexpr std::uint32_t kList = kStartListStyle;

// Each rectangle is x, y, width, height in dialog units. The framed groups on the right stack
// without gaps: 12 + 43 = 55, 55 + 37 = 92 and 92 + 31 = 123, so changing one height means moving
// everything below it. The number before a caption is its text number, 0 where there is none.
// Table order is not id order: DIPLRBGROUP has id 105 but stands last.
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

// The size leaves 5 units beyond the outermost controls: the right column ends at 126 + 94 = 220
// and the lowest controls end at 160 + 18 = 178.
constexpr gui::LayoutSpec kStartLayout{.name = "DiplomPro_vo",
                                       .dlu = {225, 183},
                                       .caption = "Diplomeigenschaften",
                                       .font = kDialogFont,
                                       .controls = kStartControls};

// The mode editor: headings, the five row labels, thirty fields of eight upper-case characters
// (row g, column n: MODESLE<g><n>, id 107 + 6(g-1) + (n-1)) and the button.
struct ModeRow {
  // Rows touch each other, so y plus height must give the next row's y, for example 24 + 12 = 36
  // and 36 + 13 = 49.
  int y;
  int height;
  // The names are string literals, which last for the whole program, so the views never dangle.
  std::string_view names[6];
};
constexpr ModeRow kModeRows[] = {
    {24, 12, {"MODESLE11", "MODESLE12", "MODESLE13", "MODESLE14", "MODESLE15", "MODESLE16"}},
    {36, 13, {"MODESLE21", "MODESLE22", "MODESLE23", "MODESLE24", "MODESLE25", "MODESLE26"}},
    {49, 12, {"MODESLE31", "MODESLE32", "MODESLE33", "MODESLE34", "MODESLE35", "MODESLE36"}},
    {61, 12, {"MODESLE41", "MODESLE42", "MODESLE43", "MODESLE44", "MODESLE45", "MODESLE46"}},
    {73, 13, {"MODESLE51", "MODESLE52", "MODESLE53", "MODESLE54", "MODESLE55", "MODESLE56"}},
};

// `row` counts from 1 to 5, while kModeRows is indexed from 0. The label takes its y and height
// from the same entry as the fields and so stays level with them; its id runs from 102 to 106.
constexpr gui::ControlSpec rowLabel(std::string_view name, int row, std::string_view caption) {
  const ModeRow& r = kModeRows[row - 1];
  return control("VXFIXEDTEXT", name, 101 + row, {6, r.y, 47, r.height}, 0, caption,
                 {.style = gui::SS_LEFT, .font = kBoldFont});
}

// The 38 entries are 2 headings, 5 row labels, 30 fields and 1 button. An entry's id is 100 plus
// its index, which holds only while the order here is kept. Because the result initialises a
// constexpr variable, an index outside the arrays stops the build.
constexpr std::array<gui::ControlSpec, 38> modeEditor() {
  std::array<gui::ControlSpec, 38> c{
      fixedText("DIPLMODETXT", 100, {6, 6, 47, 12}, 0, "DXCC Mode", {.font = kBoldFont}),
      fixedText("FIXEDTEXT2", 101, {60, 6, 66, 12}, 0, "QSO Modes", {.font = kBoldFont}),
      rowLabel("MODETXT1", 1, "Phonie"),
      rowLabel("MODETXT2", 2, "CW"),
      rowLabel("MODETXT3", 3, "RTTY"),
      rowLabel("MODETXT4", 4, "SAT"),
      rowLabel("MODETXT5", 5, "Digital")};
  // The initialiser above fills slots 0 to 6, so the first field goes into slot 7.
  std::size_t at = 7;
  // Here g and n count from 0, one less than the digits in the field names. For g = 2 and n = 3
  // the field is MODESLE34 with id 107 + 12 + 3 = 122, at x = 60 + 120 = 180 and y = 49.
  for (int g = 0; g < 5; ++g)
    for (int n = 0; n < 6; ++n)
      c[at++] = edit("SLEBACKGROUND", kModeRows[g].names[n], 107 + 6 * g + n,
                     {60 + 40 * n, kModeRows[g].y, 40, kModeRows[g].height},
                     {.style = gui::WS_TABSTOP, .picture = "!!!!!!!!", .textLimit = 8});
  // After thirty fields `at` is 37, the last slot, which matches id 137.
  c[at] = pushButton("SAVEMODESPB", 137, {233, 92, 67, 12}, 0, "&Save", {.font = kBoldFont});
  return c;
}

constexpr auto kModeControls = modeEditor();
constexpr gui::LayoutSpec kModeLayout{.name = "AllDiplomMode_vo",
                                      .dlu = {306, 110},
                                      .caption = "Default Modes",
                                      .font = kDialogFont,
                                      .controls = kModeControls};

// Receives the addresses of the tables, which have static storage and therefore stay valid. A
// further layout in this file needs its own entry here.
const gui::ListedLayouts kListedStartLayouts{&kStartLayout, &kModeLayout};

}  // namespace start_layouts
}  // namespace

const gui::LayoutSpec& startLayout() {
  return start_layouts::kStartLayout;
}
const gui::LayoutSpec& modeEditorLayout() {
  return start_layouts::kModeLayout;
}

// Works on any layout that uses these control names. Without DIPLRBGROUP the cast gives null and
// nothing is bound; a layout that has the group must also have both buttons, because only the
// group is tested.
void bindRunKinds(const gui::Layout& layout) {
  auto control = [&layout](const char* name) { return layout.control(xbase::Symbol(name)); };
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP"))) {
    auto button = [&](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
    // The group's value is one of these fixed words, not the button's caption, so code that
    // compares it does not depend on the language.
    group->fillUsing({{button("DIPLRBNEW"), xbase::Value("New")},
                      {button("DIPLRBSAVED"), xbase::Value("Saved")}});
  }
}

DIPLOMPRO_VO::DIPLOMPRO_VO(gui::Window* owner) : DTAWINDOW(owner, &start_layouts::kStartLayout) {
  bindRunKinds(layout());
  setIcon(framework::VELAICON());
}

xbase::Symbol DIPLOMPRO_VO::className() const {
  static const xbase::Symbol name("DIPLOMPRO_VO");
  return name;
}

ALLDIPLOMMODE_VO::ALLDIPLOMMODE_VO(gui::Window* owner)
    : gui::DataDialog(owner, &start_layouts::kModeLayout) {
  setIcon(framework::VELAICON());
  // Return then moves from one field to the next, for example from MODESLE11 to MODESLE12.
  setFormKeys(FormKeys::kEnterAndArrows);
}

xbase::Symbol ALLDIPLOMMODE_VO::className() const {
  static const xbase::Symbol name("ALLDIPLOMMODE_VO");
  return name;
}

}  // namespace awards
