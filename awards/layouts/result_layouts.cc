/*
 * Holds the constant layouts of thirteen award result windows and the window base class that opens
 * one by its class name. The layouts share one pattern: a grid on top, an information line, and a
 * block of counters below. Shared pieces are built by constexpr functions and put together with
 * `join`, so windows differ in a few arguments. `resultLayout` finds a layout in the table by
 * name, and `AwardResultLayout` passes it to its base, adds menu and toolbar and makes room for
 * the latter.
 */
#include "awards/layouts/result_layouts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "awards/layouts/diplom_menu.h"
#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {
namespace result_layouts {

using namespace gui::control_rows;
using gui::Rect;

// These names also feed the legend colours in `title`, so a changed value alters both the labels
// and the meaning of the legend.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kGreen = gui::RGB(0, 255, 0).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// The entity line: "&" shows as itself; it wraps at word boundaries unless told not to.
constexpr std::uint32_t kInfo = gui::SS_LEFT | gui::SS_NOPREFIX;
// SS_LEFTNOWORDWRAP cuts off a line that is too long instead of continuing it below; SS_NOPREFIX
// keeps "&" from turning into an underline.
constexpr std::uint32_t kInfoOneLine = gui::SS_LEFTNOWORDWRAP | gui::SS_NOPREFIX;

// A label of the lower block (VXFIXEDTEXT), following the bottom edge.
constexpr gui::ControlSpec label(std::string_view name, int id, Rect dlu, std::uint32_t align,
                                 std::uint32_t colour, std::string_view caption = {}) {
  // The labels are tied to the bottom edge because the grid takes up the change in height when the
  // window is resized.
  return control("VXFIXEDTEXT", name, id, dlu, 0, caption,
                 {.style = align, .textColor = colour, .ownerAlignment = gui::kFollowOwnerBottom});
}
// The frames must follow the same edge as the labels they enclose, or the two would drift apart on
// resizing.
constexpr gui::ControlSpec box(std::string_view name, int id, Rect dlu, std::string_view caption) {
  return groupBox(name, id, dlu, 0, caption,
                  {.textColor = kBlue, .ownerAlignment = gui::kFollowOwnerBottom});
}
// Follows the size of the window, while labels and frames keep theirs. It is also the one control
// built here that asks for a tab stop.
constexpr gui::ControlSpec grid(std::string_view name, int id, Rect dlu) {
  return control("BRWBBROWSER", name, id, dlu, 0, {},
                 {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize});
}

// The three column titles at height `y`; as a legend of the status colours they are red on
// yellow, black on green and black on white.
enum class Titles { kPlain, kLegend };
// `column` runs from 0 to 2 and selects name, text, position and ids together. Column 1 gives
// DIPLWRKDTTITEL with id 104, text id 1303 and x = 226. Other values would read past the tables.
constexpr gui::ControlSpec title(int column, int y, Titles kind) {
  constexpr std::string_view names[] = {"DIPLCFMDTTITEL", "DIPLWRKDTTITEL", "DIPLMISSEDTTITEL"};
  constexpr std::string_view fallback[] = {"Bestätigt", "Gearbeitet", "Fehlend"};
  constexpr int x[] = {133, 226, 320};
  constexpr std::uint32_t text[] = {kRed, kBlack, kBlack};
  constexpr std::uint32_t back[] = {kYellow, kGreen, kWhite};
  gui::ControlSpec row = control(
      "VXFIXEDTEXT", names[column], 103 + column, {x[column], y, column == 2 ? 86 : 87, 12},
      1302 + column, fallback[column],
      {.style = gui::SS_CENTER, .textColor = kBlack, .ownerAlignment = gui::kFollowOwnerBottom});
  // Both kinds start out as black text; the legend then replaces the text colour and adds a
  // background, which a plain title leaves unset.
  if (kind == Titles::kLegend) {
    row.textColor = text[column];
    row.background = back[column];
  }
  return row;
}

// Joins arrays of different lengths into one whose length is their sum. For `kDxcc` that is 3 + 12
// + 1 = 16 controls.
template <std::size_t... N>
constexpr auto join(const std::array<gui::ControlSpec, N>&... parts) {
  std::array<gui::ControlSpec, (N + ...)> out{};
  // Next free slot. The fold over the comma operator runs from left to right, so the parts land in
  // the order of the arguments, and that keeps the ids ascending.
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + at), at += N), ...);
  return out;
}

// The status block of DXCC and WAE below the titles: the current row in red, under it the
// deleted row in blue, which has no missing counter (ids 106 to 114).
constexpr std::array<gui::ControlSpec, 12> twoCounterRows(Titles titles, std::string_view act,
                                                          std::string_view deleted) {
  // The titles take ids 103 to 105 and the counters 106 to 114, so callers must number their first
  // three controls 100 to 102 and go on with 115.
  return {title(0, 215, titles),
          title(1, 215, titles),
          title(2, 215, titles),
          label("DIPLACTTITEL", 106, {13, 227, 73, 13}, gui::SS_RIGHT, kRed, act),
          label("DIPLDELTITEL", 107, {13, 240, 73, 12}, gui::SS_RIGHT, kBlue, deleted),
          label("DIPLALLCOUNT", 108, {93, 227, 33, 13}, gui::SS_LEFT, kRed),
          label("DIPLDELCOUNT", 109, {93, 240, 33, 12}, gui::SS_LEFT, kBlue),
          label("DIPLCFMDACTCOUNT", 110, {160, 227, 33, 13}, gui::SS_CENTER, kRed),
          label("DIPLCFMDDELCOUNT", 111, {160, 240, 33, 12}, gui::SS_CENTER, kBlue),
          label("DIPLWRKDACTCOUNT", 112, {253, 227, 33, 13}, gui::SS_CENTER, kRed),
          label("DIPLWRKDDELCOUNT", 113, {253, 240, 33, 12}, gui::SS_CENTER, kBlue),
          label("DIPLWRKDMISSEDCOUNT", 114, {346, 227, 34, 13}, gui::SS_CENTER, kRed)};
}

// The one blue counter row of the other awards (ids 106 to 110), `up` dialog units higher for
// WAC; WAZ five bands has a narrower row title.
struct CounterRow {
  // The defaults fit the usual row, so most callers give the title alone. WAZ five bands passes
  // 67, 86 and 34: the title ends at 13 + 67 = 80 and the count starts at 86.
  std::string_view act;
  int actWidth = 73;
  int countX = 93;
  int countWidth = 33;
};
// Uses ids 103 to 110, four fewer than the block with two rows, so the controls that follow start
// at 111.
constexpr std::array<gui::ControlSpec, 8> oneCounterRow(Titles titles, CounterRow r, int up) {
  return {title(0, 215 - up, titles),
          title(1, 215 - up, titles),
          title(2, 215 - up, titles),
          label("DIPLACTTITEL", 106, {13, 227 - up, r.actWidth, 13}, gui::SS_RIGHT, kBlue, r.act),
          label("DIPLALLCOUNT", 107, {r.countX, 227 - up, r.countWidth, 13}, gui::SS_LEFT, kBlue),
          label("DIPLCFMDACTCOUNT", 108, {160, 227 - up, 33, 13}, gui::SS_CENTER, kBlue),
          label("DIPLWRKDACTCOUNT", 109, {253, 227 - up, 33, 13}, gui::SS_CENTER, kBlue),
          label("DIPLWRKDMISSEDCOUNT", 110, {346, 227 - up, 34, 13}, gui::SS_CENTER, kBlue)};
}

// --- All-band windows ---

constexpr auto kDxcc = join(
    std::array{
        control("FIXEDTEXT", "DIPLINFOTEXT", 100, {13, 190, 393, 13}, 0, {},
                {.style = kInfo, .textColor = kBlack, .ownerAlignment = gui::kFollowOwnerBottom}),
        box("DIPLSTANDGB", 101, {6, 209, 407, 48}, "Diplom Stand"),
        box("DIPLINFOGB", 102, {6, 178, 407, 31}, "Landinfo")},
    twoCounterRows(Titles::kPlain, "Gesamt DXCCs", "Deleted DXCCs"),
    std::array{grid("DXCCBROWSER", 115, {6, 6, 407, 169})});

// IOTA, WAZ, WAS and WAC: WAC lies `up` dialog units higher with a grid that much shorter.
constexpr auto oneRowList(std::string_view act, std::string_view gridName, int up = 0) {
  // `up` is taken from the tops of the lower block and from the height of the grid, so the gap
  // between them stays at 3 units. With 80, the grid ends at 6 + 89 = 95 and the frame starts at
  // 98.
  return join(std::array{label("DIPLINFOTEXT", 100, {13, 190 - up, 393, 13}, kInfo, kBlack),
                         box("DIPLSTANDGB", 101, {6, 209 - up, 407, 37}, "Diplom Stand"),
                         box("DIPLINFOGB", 102, {6, 178 - up, 407, 31}, "Landinfo")},
              oneCounterRow(Titles::kPlain, {act}, up),
              std::array{grid(gridName, 111, {6, 6, 407, 169 - up})});
}

constexpr auto kIota = oneRowList("Gesamt IOTAs", "IOTABROWSER");
constexpr auto kWaz = oneRowList("Gesamt WAZ", "WAZBROWSER");
constexpr auto kWas = oneRowList("Gesamt WAS", "WASBROWSER");
// The shift of 80 goes with the layout height of 171 in `kLayouts`, against 251 for the other
// three; change one with the other.
constexpr auto kWac = oneRowList("Gesamt WAC", "WACBROWSER", 80);

// Three frames share the line under the grid: entity (6 to 193), points (200 to 233) and QSO (240
// to 413). The points pair comes last because its ids, 118 and 119, follow the grid.
constexpr auto kWae =
    join(std::array{label("DIPLINFOTEXT", 100, {13, 190, 173, 13}, kInfo, kBlack),
                    box("DIPLSTANDGB", 101, {6, 209, 407, 48}, "Diplom Stand"),
                    box("DIPLINFOGB", 102, {6, 178, 187, 31}, "Landinfo")},
         twoCounterRows(Titles::kPlain, "Aktuelle WAEs", "Deleted WAEs"),
         std::array{box("DIPLQSOINFOGB", 115, {240, 178, 173, 31}, "QSO-Info"),
                    label("DIPLQSOINFOTEXT", 116, {246, 190, 160, 13}, gui::SS_LEFT, kBlack),
                    grid("WAEBROWSER", 117, {6, 6, 407, 169}),
                    box("DIPLINFOPKTGB", 118, {200, 178, 33, 31}, "Points"),
                    label("DIPLINFOPKTTEXT", 119, {206, 190, 20, 13}, gui::SS_CENTER, kBlack)});

// --- Multi-band windows ---

// DXCC five and nine bands: the QSO box beside the entity box.
constexpr auto dxccMatrix(std::string_view info, std::string_view act, std::string_view qso,
                          std::string_view gridName) {
  // The legend titles explain the status colours. The two frames meet at x = 213, so widening one
  // means moving the other.
  return join(std::array{label("DIPLINFOTEXT", 100, {13, 190, 193, 13}, kInfo, kBlack),
                         box("DIPLSTANDGB", 101, {6, 209, 407, 48}, "Diplom Stand"),
                         box("DIPLINFOGB", 102, {6, 178, 207, 31}, info)},
              twoCounterRows(Titles::kLegend, act, "Deleted DXCCs"),
              std::array{box("DIPLQSOINFOGB", 115, {213, 178, 200, 31}, qso),
                         label("DIPLQSOINFOTEXT", 116, {220, 190, 186, 13}, gui::SS_LEFT, kBlack),
                         grid(gridName, 117, {6, 6, 407, 169})});
}

constexpr auto kDxcc5 = dxccMatrix("Landinfo", "Aktuelle DXCCs", "QSO-Info", "DXCC5BROWSER");
constexpr auto kDxcc9 =
    dxccMatrix("DXCC Information", "Gesamt DXCCs", "QSO Information", "DXCC9BROWSER");

// WAS, WAZ and WAC five bands.
constexpr auto fiveBandMatrix(std::string_view info, CounterRow row, std::string_view gridName,
                              int up = 0) {
  // The single counter row ends at id 110, hence 111 to 113 for the QSO frame, its text and the
  // grid.
  return join(
      std::array{label("DIPLINFOTEXT", 100, {13, 190 - up, 187, 13}, kInfo, kBlack),
                 box("DIPLSTANDGB", 101, {6, 209 - up, 407, 37}, "Diplom Stand"),
                 box("DIPLINFOGB", 102, {6, 178 - up, 200, 31}, info)},
      oneCounterRow(Titles::kLegend, row, up),
      std::array{box("DIPLQSOINFOGB", 111, {206, 178 - up, 207, 31}, "QSO-Info"),
                 label("DIPLQSOINFOTEXT", 112, {213, 190 - up, 193, 13}, gui::SS_LEFT, kBlack),
                 grid(gridName, 113, {6, 6, 407, 169 - up})});
}

constexpr auto kWas5 = fiveBandMatrix("Landinfo", {"Aktuelle DXCCs"}, "WAS5BROWSER");
constexpr auto kWaz5 = fiveBandMatrix("Zonen-Info", {"Geamt-Zonen", 67, 86, 34}, "WAZ5BROWSER");
// Raised by 80 like the all-band WAC window, and again paired with a layout height of 171.
constexpr auto kWac5 = fiveBandMatrix("Landinfo", {"Aktuelle WACs"}, "WAC5BROWSER", 80);

// IOTA nine bands: no legend, and the entity line stays on one line.
constexpr auto kIota9 =
    join(std::array{label("DIPLINFOTEXT", 100, {13, 190, 200, 13}, kInfoOneLine, kBlack),
                    box("DIPLSTANDGB", 101, {6, 209, 407, 37}, "Diplom Stand"),
                    box("DIPLINFOGB", 102, {6, 178, 214, 31}, "IOTA Info")},
         oneCounterRow(Titles::kPlain, {"Gesamt IOTAs"}, 0),
         std::array{box("DIPLQSOINFOGB", 111, {220, 178, 193, 31}, "QSO-Info"),
                    label("DIPLQSOINFOTEXT", 112, {226, 190, 180, 13}, gui::SS_LEFT, kBlack),
                    grid("IOTA9BROWSER", 113, {6, 6, 407, 169})});

// DLD: the grid first, and one wider counter row under the DOK line.
constexpr gui::ControlSpec dldTitle(int column) {
  // Here the grid has id 100, which moves the controls after it up by one. The title would be 103
  // + column and becomes 104 + column; its name, text id and position stay as they are.
  gui::ControlSpec row = title(column, 215, Titles::kPlain);
  row.id = 104 + column;
  return row;
}
constexpr auto kDld =
    std::array{grid("DLDBROWSER", 100, {6, 6, 407, 169}),
               label("DIPLINFOTEXT", 101, {13, 190, 393, 13}, kInfo, kBlack),
               box("DIPLSTANDGB", 102, {6, 209, 407, 37}, "Diplom Stand"),
               box("DIPLINFOGB", 103, {6, 178, 407, 31}, "DOK-Info"),
               dldTitle(0),
               dldTitle(1),
               dldTitle(2),
               label("DIPLACTTITEL", 107, {13, 227, 73, 13}, gui::SS_RIGHT, kBlue, "Gesamt DOK"),
               label("DIPLALLCOUNT", 108, {93, 227, 40, 13}, gui::SS_LEFT, kBlue),
               label("DIPLCFMDACTCOUNT", 109, {153, 227, 47, 13}, gui::SS_CENTER, kBlue),
               label("DIPLWRKDACTCOUNT", 110, {246, 227, 47, 13}, gui::SS_CENTER, kBlue),
               label("DIPLWRKDMISSEDCOUNT", 111, {340, 227, 46, 13}, gui::SS_CENTER, kBlue)};

// Pairs a layout with the upper-case class name under which `resultLayout` looks for it.
struct NamedLayout {
  std::string_view className;
  gui::LayoutSpec spec;
};

// The controls are referred to, not copied, so they have to be constants of static lifetime like
// the tables above.
constexpr gui::LayoutSpec layout(std::string_view resource, gui::Size dlu,
                                 std::span<const gui::ControlSpec> controls) {
  return {
      .name = resource, .dlu = dlu, .caption = "Diplom", .font = kDialogFont, .controls = controls};
}

// The class names must be in upper case, because the search converts the wanted name and then
// compares exactly. A name in mixed case would not be found.
constexpr NamedLayout kLayouts[] = {
    {"ALLDIPLOM_VO", layout("AllDiplom_vo", {419, 257}, kDxcc)},
    {"ALLDIPLOMI_VO", layout("AllDiplomI_vo", {419, 251}, kIota)},
    {"ALLDIPLOMW_VO", layout("AllDiplomW_vo", {419, 251}, kWaz)},
    {"ALLDIPLOMS_VO", layout("AllDiplomS_vo", {419, 251}, kWas)},
    {"ALLDIPLOMC_VO", layout("AllDiplomC_vo", {419, 171}, kWac)},
    {"ALLDIPLOMWAE_VO", layout("AllDiplomWAE_vo", {418, 257}, kWae)},
    {"ALLDIPLOM5_VO", layout("AllDiplom5_vo", {418, 257}, kDxcc5)},
    {"ALLDIPLOM9_VO", layout("AllDiplom9_vo", {418, 258}, kDxcc9)},
    {"ALLDIPLOM9I_VO", layout("AllDiplom9i_vo", {419, 251}, kIota9)},
    {"ALLDIPLOM5C_VO", layout("AllDiplom5c_vo", {419, 171}, kWac5)},
    {"ALLDIPLOM5S_VO", layout("AllDiplom5s_vo", {419, 251}, kWas5)},
    {"ALLDIPLOM5W_VO", layout("AllDiplom5w_vo", {418, 251}, kWaz5)},
    {"ALLDIPLOMDLD_VO", layout("AllDiplomDLD_vo", {419, 252}, kDld)},
};

// The award windows find theirs here by class, never by the registry's name.
const struct ListedResultLayouts {
  // Runs once at program start. The object created for each row is a temporary that ends with its
  // statement, so nothing may rely on it staying alive; the layouts it points to do stay.
  ListedResultLayouts() {
    for (const NamedLayout& l : kLayouts) gui::ListedLayouts{&l.spec};
  }
} kListedResultLayouts;

}  // namespace result_layouts
}  // namespace

// The result points into the constant table, so the caller does not own it and may keep it.
const gui::LayoutSpec* resultLayout(std::string_view layoutClass) {
  // Makes the search independent of case: "AllDiplom9i_vo" finds "ALLDIPLOM9I_VO".
  const std::string wanted = xbase::UPPER(layoutClass);
  for (const result_layouts::NamedLayout& l : result_layouts::kLayouts)
    if (l.className == wanted) return &l.spec;
  // An unknown name gives null, which callers have to expect.
  return nullptr;
}

AwardResultLayout::AwardResultLayout(gui::Window* owner, std::string_view layoutClass)
    : DTAWINDOW(owner, resultLayout(layoutClass)) {
  setCaption("Diplom");
  setIcon(framework::VELAICON());
  // The menu is created for this window alone. The toolbar that comes back is kept, since
  // `resized` needs it to place the form.
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<DIPLOM_MENU>());
  // The toolbar lies above the form, so the window is that much taller than its layout.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  // Called explicitly so that the form is placed below the toolbar now that `toolBar_` is set and
  // the height has been enlarged.
  resized();
}

// The base does its own work first, and the placing then corrects the result. While `toolBar_` is
// not yet set, the second step is left out.
void AwardResultLayout::resized() {
  DTAWINDOW::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

}  // namespace awards
