#include "beaconclock/mainwindow_vo.h"

#include <array>
#include <string>
#include <vector>

#include "framework/icons.h"
#include "platform/gui/application.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"

namespace beaconclock {
namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kF8{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kF10{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kF12{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};
const std::uint32_t kBlue = gui::predefinedColor(gui::COLORBLUE).value;
const std::uint32_t kBlack = gui::predefinedColor(gui::COLORBLACK).value;

// The y position of table row k (1-18) and its height: rows 4, 10 and 17 are one unit lower.
constexpr std::array<int, 18> kRowY = {18,  28,  38,  48,  57,  67,  77,  87,  97,
                                       107, 116, 126, 136, 146, 156, 166, 176, 185};
int rowHeight(int k) {
  return k == 4 || k == 10 || k == 17 ? 9 : 10;
}

struct Column {
  const char* prefix;
  int x;
  int width;
  bool right;
  gui::FontSpec font;
};
constexpr std::array<Column, 5> kColumns = {{
    {"FTCALL", 13, 47, false, kF10},
    {"FTQTH", 60, 100, false, kF8},
    {"FTSP", 160, 20, true, kF10},
    {"FTDIST", 180, 40, true, kF10},
    {"FTLP", 220, 26, true, kF10},
}};

// The control number of row k in column c: callsigns count down from 109, the other columns up
// from the bottom row.
int cellId(int column, int k) {
  constexpr std::array<int, 5> base = {108, 145, 163, 181, 199};
  return column == 0 ? base[0] + k : base[column] - k;
}

struct Table {
  std::vector<std::string> names;  // the cells' names, kept for the specs' views
  std::vector<gui::ControlSpec> controls;
};

const Table& table() {
  static const Table t = [] {
    Table t;
    t.names.reserve(90);
    for (const Column& c : kColumns)
      for (int k = 1; k <= 18; ++k) t.names.push_back(c.prefix + std::to_string(k));
    auto radio = [](const char* name, int id, const char* caption, int y, bool first) {
      return rows::radioButton(
          name, id, {266, y, 47, 11}, 0, caption,
          {.style = gui::BS_AUTORADIOBUTTON | gui::WS_TABSTOP | (first ? gui::WS_GROUP : 0u),
           .font = kF8});
    };
    t.controls = {
        rows::groupBox("QRGGB", 100, {260, 6, 60, 80}, 0, "Freq MHz",
                       {.font = kF8, .textColor = kBlue}),
        radio("RB14", 101, "1&4.100", 18, true),
        radio("RB18", 102, "1&8.110", 30, false),
        radio("RB21", 103, "2&1.150", 43, false),
        radio("RB24", 104, "24.&930", 55, false),
        radio("RB28", 105, "&28.200", 67, false),
        rows::groupBox("UTCGB", 106, {260, 172, 60, 31}, 0, "Time",
                       {.font = kF8, .textColor = kBlue}),
        rows::fixedText("TIMEFT", 107, {266, 184, 50, 16}, 0, "00:00:00",
                        {.style = gui::SS_LEFT, .font = kF12, .textColor = kBlack}),
        rows::groupBox("GROUPBOX2", 108, {6, 6, 247, 197}, 0,
                       "Callsign       QTH                                 SP    Dist(Km)     LP",
                       {.font = kF8, .textColor = kBlue}),
    };
    std::vector<gui::ControlSpec> cells(90);
    for (std::size_t c = 0; c < kColumns.size(); ++c)
      for (int k = 1; k <= 18; ++k) {
        const Column& col = kColumns[c];
        const int id = cellId(int(c), k);
        cells[std::size_t(id - 109)] = rows::fixedText(
            t.names[c * 18 + std::size_t(k - 1)], id,
            {col.x, kRowY[std::size_t(k - 1)], col.width, rowHeight(k)}, 0, {},
            {.style = (col.right ? gui::SS_RIGHT : gui::SS_LEFT), .font = col.font});
      }
    t.controls.insert(t.controls.end(), cells.begin(), cells.end());
    return t;
  }();
  return t;
}

}  // namespace

std::span<const gui::ControlSpec> mainWindowControls() {
  return table().controls;
}

const gui::LayoutSpec& mainWindowLayout() {
  static const gui::LayoutSpec layout{.name = "MAINWINDOW_VO",
                                      .dlu = {325, 205},
                                      .caption = kCaption,
                                      .font = {.face = "MS Shell Dlg", .points = 8},
                                      .controls = mainWindowControls()};
  return layout;
}

MAINWINDOW_VO::MAINWINDOW_VO(gui::Window* owner) : gui::DataWindow(owner, &mainWindowLayout()) {
  setCaption(kCaption);
  setIcon(framework::VELAICON());
}

xbase::Symbol MAINWINDOW_VO::className() const {
  static const xbase::Symbol name("MAINWINDOW_VO");
  return name;
}

gui::FixedText* MAINWINDOW_VO::cell(int row, int column) const {
  const std::string name = kColumns[std::size_t(column)].prefix + std::to_string(row);
  return dynamic_cast<gui::FixedText*>(control(name));
}

void MAINWINDOW_VO::close() {
  gui::DataWindow::close();
  if (auto* app = gui::Application::current()) app->quit();
}

}  // namespace beaconclock
