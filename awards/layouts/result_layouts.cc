#include "awards/layouts/result_layouts.h"

#include <map>
#include <string>
#include <vector>

#include "awards/layouts/diplom_menu.h"
#include "awards/layouts/layout_rows.h"
#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {

using layout_rows::BuiltLayout;
using layout_rows::colour;
using layout_rows::fixedText;

constexpr std::uint16_t kGrow = 0x0580;    // grows with the window
constexpr std::uint16_t kBottom = 0x1080;  // keeps its distance to the bottom edge

// What the twelve layouts differ in.
struct LayoutShape {
  std::string_view className;
  std::string_view resource;
  gui::Size size;
  std::string_view grid;
  std::string_view infoCaption;  // DIPLINFOGB
  std::string_view actCaption;   // DIPLACTTITEL
  std::string_view delCaption;   // DIPLDELTITEL; empty: one counter row
  bool redCurrentRow;            // the current row red (blue otherwise)
  bool legend;                   // the column titles coloured as the status column
  bool qsoLine;
  bool points;  // the WAE points box
  int shift;    // how far the lower part lies above the usual place (WAC)
};

constexpr LayoutShape kShapes[] = {
    {"ALLDIPLOM_VO",
     "AllDiplom_vo",
     {419, 257},
     "DXCCBROWSER",
     "Landinfo",
     "Gesamt DXCCs",
     "Deleted DXCCs",
     true,
     false,
     false,
     false,
     0},
    {"ALLDIPLOM5_VO",
     "AllDiplom5_vo",
     {418, 257},
     "DXCC5BROWSER",
     "Landinfo",
     "Aktuelle DXCCs",
     "Deleted DXCCs",
     true,
     true,
     true,
     false,
     0},
    {"ALLDIPLOM9_VO",
     "AllDiplom9_vo",
     {418, 258},
     "DXCC9BROWSER",
     "DXCC Information",
     "Gesamt DXCCs",
     "Deleted DXCCs",
     true,
     true,
     true,
     false,
     0},
    {"ALLDIPLOMI_VO",
     "AllDiplomI_vo",
     {419, 251},
     "IOTABROWSER",
     "Landinfo",
     "Gesamt IOTAs",
     "",
     false,
     false,
     false,
     false,
     0},
    {"ALLDIPLOM9I_VO",
     "AllDiplom9i_vo",
     {419, 251},
     "IOTA9BROWSER",
     "IOTA Info",
     "Gesamt IOTAs",
     "",
     false,
     false,
     true,
     false,
     0},
    {"ALLDIPLOMW_VO",
     "AllDiplomW_vo",
     {419, 251},
     "WAZBROWSER",
     "Landinfo",
     "Gesamt WAZ",
     "",
     false,
     false,
     false,
     false,
     0},
    {"ALLDIPLOM5W_VO",
     "AllDiplom5w_vo",
     {418, 251},
     "WAZ5BROWSER",
     "Zonen-Info",
     "Geamt-Zonen",
     "",
     false,
     true,
     true,
     false,
     0},
    {"ALLDIPLOMS_VO",
     "AllDiplomS_vo",
     {419, 251},
     "WASBROWSER",
     "Landinfo",
     "Gesamt WAS",
     "",
     false,
     false,
     false,
     false,
     0},
    {"ALLDIPLOM5S_VO",
     "AllDiplom5s_vo",
     {419, 251},
     "WAS5BROWSER",
     "Landinfo",
     "Aktuelle DXCCs",
     "",
     false,
     true,
     true,
     false,
     0},
    {"ALLDIPLOMC_VO",
     "AllDiplomC_vo",
     {419, 171},
     "WACBROWSER",
     "Landinfo",
     "Gesamt WAC",
     "",
     false,
     false,
     false,
     false,
     80},
    {"ALLDIPLOM5C_VO",
     "AllDiplom5c_vo",
     {419, 171},
     "WAC5BROWSER",
     "Landinfo",
     "Aktuelle WACs",
     "",
     false,
     true,
     true,
     false,
     80},
    {"ALLDIPLOMWAE_VO",
     "AllDiplomWAE_vo",
     {418, 257},
     "WAEBROWSER",
     "Landinfo",
     "Aktuelle WAEs",
     "Deleted WAEs",
     true,
     false,
     true,
     true,
     0},
};

gui::ControlSpec text(std::string_view name, int id, gui::Rect dlu, std::uint32_t style,
                      std::uint32_t textColour) {
  gui::ControlSpec c = fixedText(name, id, dlu, {}, style, kBottom);
  c.textColor = textColour;
  return c;
}

gui::ControlSpec groupBox(std::string_view name, int id, gui::Rect dlu, std::string_view caption) {
  return layout_rows::groupBox(name, id, dlu, caption, 0, kBottom);
}

BuiltLayout build(const LayoutShape& s) {
  BuiltLayout b;
  const int y = -s.shift;  // every control below the grid moves up by the shift
  const bool two = !s.delCaption.empty();
  const std::uint32_t current = colour(s.redCurrentRow ? gui::COLORRED : gui::COLORBLUE);
  const std::uint32_t deleted = colour(gui::COLORBLUE);
  const std::uint32_t black = colour(gui::COLORBLACK);
  const int infoWidth = s.points ? 187 : s.qsoLine ? 200 : 407;
  std::vector<gui::ControlSpec>& c = b.controls;
  c.push_back(text("DIPLINFOTEXT", 100, {13, 190 + y, infoWidth - 14, 13},
                   gui::SS_LEFTNOWORDWRAP | gui::SS_NOPREFIX, black));
  c.push_back(groupBox("DIPLSTANDGB", 101, {6, 209 + y, 407, two ? 48 : 37}, "Diplom Stand"));
  c.push_back(groupBox("DIPLINFOGB", 102, {6, 178 + y, infoWidth, 31}, s.infoCaption));
  const std::pair<int, int> titleColours[] = {
      {gui::COLORRED, gui::COLORYELLOW},
      {gui::COLORBLACK, gui::COLORGREEN},
      {gui::COLORBLACK, gui::COLORWHITE},
  };
  const char* titles[] = {"DIPLCFMDTTITEL", "DIPLWRKDTTITEL", "DIPLMISSEDTTITEL"};
  const int titleText[] = {1302, 1303, 1304};
  const std::string_view titleCaption[] = {"Bestätigt", "Gearbeitet", "Fehlend"};
  const int titleX[] = {133, 226, 320};
  for (int i = 0; i < 3; ++i) {
    gui::ControlSpec t = text(titles[i], 103 + i, {titleX[i], 215 + y, 87, 12}, gui::SS_CENTER,
                              s.legend ? colour(titleColours[i].first) : black);
    t.textId = titleText[i];
    t.caption = titleCaption[i];
    if (s.legend) t.background = colour(titleColours[i].second);
    c.push_back(t);
  }
  gui::ControlSpec act = text("DIPLACTTITEL", 106, {13, 227 + y, 73, 13}, gui::SS_RIGHT, current);
  act.caption = s.actCaption;
  c.push_back(act);
  int id = 107;
  if (two) {
    gui::ControlSpec del =
        text("DIPLDELTITEL", id++, {13, 240 + y, 73, 12}, gui::SS_RIGHT, deleted);
    del.caption = s.delCaption;
    c.push_back(del);
  }
  // Counters: the current row, and under it the deleted row (no missing counter there).
  const struct {
    const char* current;
    const char* deleted;
    int x;
    std::uint32_t align;
  } columns[] = {{"DIPLALLCOUNT", "DIPLDELCOUNT", 93, gui::SS_LEFT},
                 {"DIPLCFMDACTCOUNT", "DIPLCFMDDELCOUNT", 160, gui::SS_CENTER},
                 {"DIPLWRKDACTCOUNT", "DIPLWRKDDELCOUNT", 253, gui::SS_CENTER},
                 {"DIPLWRKDMISSEDCOUNT", nullptr, 346, gui::SS_CENTER}};
  for (const auto& col : columns) {
    c.push_back(
        text(col.current, id++, {col.x, 227 + y, col.deleted ? 33 : 34, 13}, col.align, current));
    if (two && col.deleted)
      c.push_back(text(col.deleted, id++, {col.x, 240 + y, 33, 12}, col.align, deleted));
  }
  if (s.qsoLine) {
    const int x = s.points ? 240 : infoWidth + 6;
    const int width = 413 - x;
    c.push_back(groupBox("DIPLQSOINFOGB", id++, {x, 178 + y, width, 31},
                         s.className == "ALLDIPLOM9_VO" ? "QSO Information" : "QSO-Info"));
    c.push_back(text("DIPLQSOINFOTEXT", id++, {x + 7, 190 + y, width - 14, 13},
                     gui::SS_LEFTNOWORDWRAP | gui::SS_NOPREFIX, black));
  }
  c.push_back({.className = "BRWBBROWSER",
               .name = s.grid,
               .id = id++,
               .dlu = {6, 6, 407, 169 - s.shift},
               .style = gui::WS_TABSTOP,
               .ownerAlignment = kGrow});
  if (s.points) {
    c.push_back(groupBox("DIPLINFOPKTGB", id++, {200, 178, 33, 31}, "Points"));
    c.push_back(text("DIPLINFOPKTTEXT", id++, {206, 190, 20, 13}, gui::SS_CENTER, black));
  }
  b.spec = {.name = s.resource,
            .dlu = s.size,
            .caption = "Diplom",
            .font = {.face = "MS Shell Dlg", .points = 8},
            .controls = b.controls};
  return b;
}

const std::map<std::string, BuiltLayout>& layouts() {
  static const std::map<std::string, BuiltLayout> built = [] {
    std::map<std::string, BuiltLayout> out;
    for (const LayoutShape& s : kShapes) {
      BuiltLayout& b = out[std::string(s.className)];
      b = build(s);
      b.spec.controls = b.controls;  // the vector now lives in the map
    }
    return out;
  }();
  return built;
}

}  // namespace

const gui::LayoutSpec* resultLayout(std::string_view layoutClass) {
  const auto& all = layouts();
  auto it = all.find(xbase::UPPER(layoutClass));
  return it == all.end() ? nullptr : &it->second.spec;
}

AwardResultLayout::AwardResultLayout(gui::Window* owner, std::string_view layoutClass)
    : DTAWINDOW(owner, resultLayout(layoutClass)) {
  setCaption("Diplom");
  setIcon(framework::VELAICON());
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<DIPLOM_MENU>());
  // The toolbar lies above the form, so the window is that much taller than its layout.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  resized();
}

void AwardResultLayout::resized() {
  DTAWINDOW::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

}  // namespace awards
