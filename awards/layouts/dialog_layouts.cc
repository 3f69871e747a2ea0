#include "awards/layouts/dialog_layouts.h"

#include <string>
#include <vector>

#include "awards/layouts/layout_rows.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"

namespace awards {

namespace {

using layout_rows::BuiltLayout;
using layout_rows::colour;

gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, std::string_view caption,
                       std::uint32_t style = gui::SS_LEFT) {
  return layout_rows::fixedText(name, id, dlu, caption, style);
}

gui::ControlSpec group(std::string_view name, int id, gui::Rect dlu, std::string_view caption,
                       int textId = 0) {
  return layout_rows::groupBox(name, id, dlu, caption, textId);
}

gui::ControlSpec okButton(std::string_view name, int id, gui::Rect dlu) {
  return {.className = "PUSHBUTTON",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = "&OK",
          .style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON};
}

BuiltLayout topList(int count) {
  static const struct {
    int band;
    const char* name;
    const char* qrg5;
    const char* qrg9;
  } kBands[] = {
      {160, "160m", "", "1.8"},    {80, "80m", " 3.5", "3.5"},  {40, "40m", " 7.0", "7.0"},
      {30, "30m", "", "10.0"},     {20, "20m", "14.0", "14.0"}, {17, "17m", "", "18.0"},
      {15, "15m", "21.0", "21.0"}, {12, "12m", "", "24.0"},     {10, "10m", "28.0", "28.0"}};
  const bool nine = count == 9;
  BuiltLayout b;
  b.names.reserve(16);
  const int rows = nine ? 9 : 5;
  const int bottom = 20 + rows * 12;
  std::vector<gui::ControlSpec>& c = b.controls;
  int id = 100;
  c.push_back(group("", id++, {6, 6, 40, bottom - 2}, "Band"));
  c.push_back(group("", id++, {50, 6, 40, bottom - 2}, "QRG"));
  c.push_back(group("", id++, {94, 6, 60, bottom - 2}, "# of DXCCs"));
  int row = 0;
  for (const auto& band : kBands) {
    if (!nine && band.qrg5[0] == '\0') continue;
    const int y = 18 + row++ * 12;
    c.push_back(label("", id++, {12, y, 30, 10}, band.name));
    c.push_back(label("", id++, {56, y, 30, 10}, nine ? band.qrg9 : band.qrg5));
    b.names.push_back("TOPLISTBAND" + std::to_string(band.band));
    c.push_back(label(b.names.back(), id++, {100, y, 48, 10}, "", gui::SS_RIGHT));
  }
  c.push_back(group("", id++, {6, bottom + 8, 148, 24}, "Total DXCCs"));
  c.push_back(label("TOPLISTBANDTOTAL", id++, {100, bottom + 18, 48, 10}, "", gui::SS_RIGHT));
  c.push_back(okButton(nine ? "TOPLIST9PB" : "TOPLIST5PB", id++, {104, bottom + 38, 50, 13}));
  b.spec = {.name = nine ? "WinDxccTopList9_vo" : "WinDxccTopList5_vo",
            .dlu = {160, bottom + 57},
            .caption = nine ? "9-Band Top List" : "5-Band Top List",
            .font = {.face = "MS Shell Dlg", .points = 8}};
  return b;
}

BuiltLayout waeAward(bool classic) {
  static const struct {
    int band;
    const char* name;
    int x, classicX;
  } kBands[] = {{160, "160m", 46, 46}, {80, "80m", 66, 73},   {40, "40m", 86, 100},
                {30, "30m", 106, 0},   {20, "20m", 126, 126}, {17, "17m", 146, 0},
                {15, "15m", 166, 153}, {12, "12m", 186, 0},   {10, "10m", 206, 180},
                {6, "6m", 226, 0},     {2, "2m", 246, 0},     {70, "70cm", 266, 0}};
  BuiltLayout b;
  b.names.reserve(40);
  std::vector<gui::ControlSpec>& c = b.controls;
  const int width = classic ? 214 : 287;
  const int evaluationHeight = classic ? 117 : 129;
  c.push_back(group("WAEAWBANDGB", 100, {6, 6, width, evaluationHeight}, "WAE Auswertung",
                    classic ? 2268 : 1485));
  int id = 101;
  gui::ControlSpec bandsTitle = label("WAEAWBAND", id++, {13, 18, 33, 12}, "Bänder:");
  bandsTitle.textId = 1486;
  c.push_back(bandsTitle);
  gui::ControlSpec pointsTitle = label("WAEAWPOINT", id++, {13, 30, 33, 13}, "Punkte:");
  pointsTitle.textId = 1487;
  c.push_back(pointsTitle);
  for (const auto& band : kBands) {
    const int x = classic ? band.classicX : band.x;
    if (x == 0) continue;
    b.names.push_back("WAEBND" + std::to_string(band.band));
    c.push_back(label(b.names.back(), id++, {x, 18, 20, 12}, band.name, gui::SS_CENTER));
    b.names.push_back("WAEPKT" + std::to_string(band.band));
    c.push_back(label(b.names.back(), id++, {x, 30, 20, 13}, "0", gui::SS_CENTER));
  }
  const int first = classic ? 173 : 193;
  const struct {
    const char* title;
    int text;
    const char* fallback;
    const char* current;
    const char* deleted;
    bool classicToo;
  } kRows[] = {
      {"WAECOUNTRYCOUNTTEXT", 1490, "Anzahl WAE", "WAECOUNTRYCOUNT", "WAECOUNTRYCOUNTDEL", true},
      {"WAECFMDCOUNTRYTEXT", 1489, "Anzahl Länder", "WAECMFDCOUNTRYCOUNT", "WAECMFDCOUNTRYCOUNTDEL",
       true},
      {"WAECFMDCNTRYTROPHYTEXT", 2269, "Anzahl Länder Trophy", "WAECMFDCNTRYTROPHYCOUNT", nullptr,
       false},
      {"WAECFMDBANDSTEXT", 1492, "Anzahl Bänder", "WAECMFDBANDSCOUNT", nullptr, true},
      {"WAEALLBANDSCOUNTTEXT", 1488, "Gesamtpunktzahl", "WAEALLBANDSCOUNT", "WAEALLBANDSCOUNTDEL",
       true},
      {"WAEELIGIBLEPOINTSTEXT", 1491, "Wertbare Punkte", "WAEELIGIBLECOUNT", "WAEELIGIBLECOUNTDEL",
       true},
  };
  int y = 55;
  for (const auto& r : kRows) {
    if (classic && !r.classicToo) continue;
    gui::ControlSpec title = label(r.title, id++, {13, y, classic ? 153 : 180, 12}, r.fallback);
    title.textId = r.text;
    c.push_back(title);
    c.push_back(label(r.current, id++, {first, y, 13, 12}, "0", gui::SS_RIGHT));
    if (r.deleted) {
      c.push_back(label("", id++, {first + 14, y, 13, 12}, "/", gui::SS_CENTER));
      c.push_back(label(r.deleted, id++, {first + 27, y, 13, 12}, "0", gui::SS_RIGHT));
    }
    y += 12;
  }
  const int levels = evaluationHeight + 12;
  c.push_back(group("WAEAWDARCGB", id++, {6, levels, width, 55}, "WAE DARC", 1493));
  const struct {
    const char* title;
    int text;
  } kTitles[] = {{"WAE Diplome", 1494}, {"Länder/Punkte", 1495}, {"Erreicht", 1496}};
  for (int i = 0; i < 3; ++i) {
    gui::ControlSpec t = label("", id++, {13, levels + 12 + i * 13, 67, 12}, kTitles[i].title);
    t.textId = kTitles[i].text;
    c.push_back(t);
  }
  const struct {
    const char* name;
    const char* threshold;
    const char* mark;
    int x, classicX;
  } kLevels[] = {{"WAE III", "40/100", "WAEOK3", 86, 80},
                 {"WAE II", "50/150", "WAEOK2", 140, 126},
                 {"WAE I", "60/200", "WAEOK1", 193, 173},
                 {"WAE-TOP", "70/300", "WAEOKTOP", 246, 0}};
  for (const auto& level : kLevels) {
    const int x = classic ? level.classicX : level.x;
    if (x == 0) continue;
    c.push_back(label("", id++, {x, levels + 12, 40, 12}, level.name, gui::SS_CENTER));
    c.push_back(label("", id++, {x, levels + 25, 40, 12}, level.threshold, gui::SS_CENTER));
    gui::ControlSpec mark = label(level.mark, id++, {x, levels + 37, 40, 12}, "-", gui::SS_CENTER);
    mark.textColor = colour(gui::COLORRED);
    c.push_back(mark);
  }
  c.push_back(okButton("WAEOKPB", id++, {width - 41, levels + 62, 47, 12}));
  b.spec = {.name = classic ? "WaeClassicAW_vo" : "WaeAW_vo",
            .dlu = {classic ? 226 : 298, levels + 80},
            .textId = classic ? 2267 : 1497,
            .caption = "WAE Award",
            .font = {.face = "MS Shell Dlg", .points = 8}};
  return b;
}

// The list takes the fixed-pitch font so that the candidate lines keep their columns.
const gui::ControlSpec kAlternateCall[] = {
    gui::control_rows::listBox(
        "ALTCALLLISTBOX", 100, {4, 4, 271, 113},
        {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT,
         .font = {.face = "Courier New", .points = 8},
         .textColor = colour(gui::COLORBLUE),
         .background = colour(gui::COLORWHITE)}),
    gui::control_rows::pushButton(
        "ALTCALLOKPB", 101, {222, 129, 53, 11}, 0, "&Accept Callsign",
        {.style = gui::WS_TABSTOP | gui::WS_DISABLED, .tooltip = "Use Callsign for Award"}),
    gui::control_rows::control("VXFIXEDTEXT", "ALTCALLTEXT", 102, {40, 117, 235, 8}, 0, "",
                               {.style = gui::SS_LEFT,
                                .textColor = colour(gui::COLORRED),
                                .background = colour(gui::COLORYELLOW)}),
    gui::control_rows::control("VXFIXEDTEXT", "ACTEXT", 103, {4, 117, 36, 8}, 0, "Information : ",
                               {.style = gui::SS_RIGHT,
                                .textColor = colour(gui::COLORBLUE),
                                .background = colour(gui::COLORYELLOW)}),
};

const gui::LayoutSpec& finish(BuiltLayout& b) {
  b.spec.controls = b.controls;
  return b.spec;
}

}  // namespace

const gui::LayoutSpec& topListLayout(int bands) {
  static BuiltLayout five = topList(5);
  static BuiltLayout nine = topList(9);
  return finish(bands == 9 ? nine : five);
}

const gui::LayoutSpec& waeAwardLayout(bool classic) {
  static BuiltLayout award = waeAward(false);
  static BuiltLayout classicAward = waeAward(true);
  return finish(classic ? classicAward : award);
}

const gui::LayoutSpec& alternateCallLayout() {
  static const gui::LayoutSpec spec{.name = "AlternateCall_vo",
                                    .dlu = {279, 143},
                                    .caption = "Alternative Calls for",
                                    .font = gui::control_rows::kDialogFont,
                                    .controls = kAlternateCall};
  return spec;
}

namespace {

constexpr gui::ControlSpec printChoice(int n, std::string_view name, int top, int height,
                                       int textId, std::string_view caption,
                                       std::string_view tooltip, bool hidden = false) {
  return gui::control_rows::radioButton(
      name, 100 + n, {13, top, 187, height}, textId, caption,
      {.style = gui::BS_AUTORADIOBUTTON | gui::WS_TABSTOP, .hidden = hidden, .tooltip = tooltip});
}

constexpr gui::ControlSpec kSelQsoToPrint[] = {
    gui::control_rows::radioGroup("SELQSORBG", 100, {6, 6, 207, 98}, 1342, "Select QSOs",
                                  {.style = gui::WS_GROUP, .font = gui::control_rows::kBoldFont}),
    printChoice(1, "SELQSOALLRB", 24, 12, 1338, "alle QSOs", "Print all"),
    printChoice(2, "SELQSOCFDRB", 36, 13, 1339, "nur bestätigte QSOs", "Print only confirmed"),
    printChoice(3, "SELQSOCFDWKDRB", 49, 12, 2390, "nur best. + gearb. QSOs",
                "Print confirmed and worked"),
    printChoice(4, "SELQSOWKDRB", 61, 12, 1340, "nur gearbeitete QSOs", "Print only worked"),
    printChoice(5, "SELQSONORB", 73, 13, 1341, "alle nicht gearbeiteten QSOs",
                "Print all missing (not yet worked)"),
    printChoice(6, "SELQSONODELRB", 86, 12, 2393, "nicht gearbeitete QSOs ohne deleted",
                "Print all missing without deleted countries", true),
    gui::control_rows::pushButton(
        "SELQSOSTARTPB", 107, {166, 110, 47, 13}, 0, "&Start",
        {.style = gui::BS_PUSHBUTTON, .font = gui::control_rows::kBoldFont}),
};

}  // namespace

const gui::LayoutSpec& selQsoToPrintLayout() {
  static const gui::LayoutSpec spec{.name = "SelQsoToPrint_vo",
                                    .dlu = {219, 128},
                                    .textId = 1343,
                                    .caption = "Diplom Listendruck",
                                    .font = gui::control_rows::kDialogFont,
                                    .controls = kSelQsoToPrint};
  return spec;
}

AwardDialogLayout::AwardDialogLayout(gui::Window* owner, const gui::LayoutSpec& layout)
    : gui::DataDialog(owner, &layout) {
  setIcon(framework::VELAICON());
}

}  // namespace awards
