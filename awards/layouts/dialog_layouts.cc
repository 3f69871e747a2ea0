/*
 * Describes six award dialogs as constant tables of controls and hands them out as layouts. Small
 * constexpr helpers turn a name, an id and a position into a control row. The tables gather these
 * rows, and `dialog` wraps a table with its size, title and font. The two top lists are computed
 * from band rows and then sorted by id, while the other tables are written out in full. The
 * accessor functions return references to these constants, which the dialog classes pass to their
 * base. Code that opens a dialog reaches its controls by name, so the names are as binding as the
 * ids.
 */
#include "awards/layouts/dialog_layouts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace awards {

namespace {

using namespace gui::control_rows;
using gui::ControlSpec;

// Control rows hold a colour as a plain 32-bit number, hence the `.value` taken from the colour
// type.
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// LBS_NOTIFY makes the list report selections and double clicks to its dialog.
// LBS_NOINTEGRALHEIGHT keeps the height given in the table instead of rounding it down to whole
// lines, and LBS_DISABLENOSCROLL greys the scroll bar instead of hiding it when the lines fit.
constexpr std::uint32_t kList = gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT |
                                gui::LBS_DISABLENOSCROLL | gui::WS_VSCROLL | gui::WS_TABSTOP;
// BS_DEFPUSHBUTTON lets the Enter key press the button from elsewhere in the dialog; WS_TABSTOP
// keeps it within reach of the Tab key.
constexpr std::uint32_t kOk = gui::BS_DEFPUSHBUTTON | gui::WS_TABSTOP;

// A label (VXFIXEDTEXT).
constexpr ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                            std::string_view caption, std::uint32_t align = gui::SS_LEFT,
                            const Extras& x = {}) {
  // The extras are copied because the parameter is const. The alignment then replaces their style,
  // so a `.style` passed in `x` has no effect: give style bits through `align` and use `x` for
  // fonts and colours.
  Extras e = x;
  e.style = align;
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption, e);
}

// --- Alternative calls ---

// The list takes the fixed-pitch font so that the candidate lines keep their columns.
constexpr ControlSpec kAlternateCall[] = {
    listBox("ALTCALLLISTBOX", 100, {6, 6, 407, 184},
            {.style = kList,
             .font = {.face = "Courier New", .points = 8},
             .textColor = kBlue,
             .background = kWhite}),
    pushButton("ALTCALLOKPB", 101, {333, 209, 80, 18}, 0, "&Accept Callsign",
               {.style = gui::WS_TABSTOP | gui::WS_DISABLED, .tooltip = "Use Callsign for Award"}),
    label("ALTCALLTEXT", 102, {60, 190, 353, 13}, 0, "", gui::SS_LEFT,
          {.textColor = kRed, .background = kYellow}),
    label("ACTEXT", 103, {6, 190, 54, 13}, 0, "Information : ", gui::SS_RIGHT,
          {.textColor = kBlue, .background = kYellow}),
};

// --- Print selection ---

constexpr ControlSpec printChoice(std::string_view name, int id, int y, int height, int textId,
                                  std::string_view caption, std::string_view tooltip,
                                  bool hidden = false) {
  // The choices share the left edge 13 and the width 187, so a caller gives just the top and the
  // height. The tops in the table follow on without gaps: 24 + 12 = 36, 36 + 13 = 49, and so on. A
  // hidden choice still gets its control, so it can be found by name like the others.
  return radioButton(name, id, {13, y, 187, height}, textId, caption,
                     {.style = gui::WS_TABSTOP, .hidden = hidden, .tooltip = tooltip});
}

// The group comes last: it takes the six buttons, which must exist first.
constexpr ControlSpec kSelQsoToPrint[] = {
    printChoice("SELQSOALLRB", 101, 24, 12, 1338, "alle QSOs", "Print all"),
    printChoice("SELQSOCFDRB", 102, 36, 13, 1339, "nur bestätigte QSOs", "Print only confirmed"),
    printChoice("SELQSOCFDWKDRB", 103, 49, 12, 2390, "nur best. + gearb. QSOs",
                "Print confirmed and worked"),
    printChoice("SELQSOWKDRB", 104, 61, 12, 1340, "nur gearbeitete QSOs", "Print only worked"),
    printChoice("SELQSONORB", 105, 73, 13, 1341, "alle nicht gearbeiteten QSOs",
                "Print all missing (not yet worked)"),
    printChoice("SELQSONODELRB", 106, 86, 12, 2393, "nicht gearbeitete QSOs ohne deleted",
                "Print all missing without deleted countries", true),
    pushButton("SELQSOSTARTPB", 107, {166, 110, 47, 13}, 0, "&Start", {.font = kBoldFont}),
    radioGroup("SELQSORBG", 100, {6, 6, 207, 98}, 1342, "Select QSOs",
               {.style = gui::WS_GROUP, .font = kBoldFont}),
};

// --- Top lists ---

constexpr gui::FontSpec kCourier{.face = "Courier New", .points = 10};
// Bold at the size of the normal face: it sets the counts apart from the band names and
// frequencies beside them, and is used for the OK buttons too.
constexpr gui::FontSpec kCourierBold{.face = "Courier New", .points = 10, .weight = gui::FW_BOLD};
// The larger face belongs to the total alone, whose label is 16 units high instead of the 12 or 13
// of a band row.
constexpr gui::FontSpec kCourierTotal{.face = "Courier New", .points = 14, .weight = gui::FW_BOLD};

// The frames of the top lists pass text id 0 along with their caption and use the bold dialog
// face, unlike the blue frames of the WAE dialogs further down.
constexpr ControlSpec topGroup(std::string_view name, int id, gui::Rect dlu,
                               std::string_view caption) {
  return groupBox(name, id, dlu, 0, caption, {.font = kMsSansSerifBold});
}
// One band row: its name, its lower frequency and its count (empty until the window sets it).
struct TopRow {
  // Top and height are shared by the three labels of a row, which keeps name, frequency and count
  // on one line.
  int y;
  int height;
  // The three ids are spelled out because they do not follow from the position. In the nine-band
  // table the first row, 160m, has name id 113 while the second, 80m, has 100.
  int nameId;
  std::string_view name;
  std::string_view band;
  int qrgId;
  std::string_view qrgName;
  std::string_view qrg;
  int countId;
  std::string_view countName;
};
// First column: 27 units wide from x = 13, which lies inside the "Band" frame that spans 6 to 46.
constexpr ControlSpec bandName(const TopRow& r) {
  return label(r.name, r.nameId, {13, r.y, 27, r.height}, 0, r.band, gui::SS_CENTER,
               {.font = kCourier});
}
// Second column: x = 60 to 86, inside the "QRG" frame that spans 53 to 93.
constexpr ControlSpec bandQrg(const TopRow& r) {
  return label(r.qrgName, r.qrgId, {60, r.y, 26, r.height}, 0, r.qrg, gui::SS_CENTER,
               {.font = kCourier});
}
// Third column: right-aligned and ending at 106 + 47 = 153, the same right edge as the total (100
// + 53), so the digits of the counts and the total line up.
constexpr ControlSpec bandCount(const TopRow& r) {
  return label(r.countName, r.countId, {106, r.y, 47, r.height}, 0, "", gui::SS_RIGHT,
               {.font = kCourierBold});
}

// A frequency label carries the band number plus one in its name: TOPLISTBANDTXT80 is the band
// name and TOPLISTBANDTXT81 its frequency. The count is TOPLISTBAND80. The leading blank in " 3.5"
// gives it as many characters as "14.0", so both are equally wide in the fixed-pitch face.
constexpr TopRow kFiveRows[] = {
    {18, 12, 100, "TOPLISTBANDTXT80", "80m", 115, "TOPLISTBANDTXT81", " 3.5", 105, "TOPLISTBAND80"},
    {36, 13, 101, "TOPLISTBANDTXT40", "40m", 116, "TOPLISTBANDTXT41", " 7.0", 106, "TOPLISTBAND40"},
    {55, 12, 102, "TOPLISTBANDTXT20", "20m", 117, "TOPLISTBANDTXT21", "14.0", 107, "TOPLISTBAND20"},
    {73, 13, 103, "TOPLISTBANDTXT15", "15m", 118, "TOPLISTBANDTXT16", "21.0", 108, "TOPLISTBAND15"},
    {92, 12, 104, "TOPLISTBANDTXT10", "10m", 119, "TOPLISTBANDTXT11", "28.0", 109, "TOPLISTBAND10"},
};

// The naming follows the five-band table, but the ids do not. The 40m name is 101 in both, yet 20m
// counts under 107 here and there while its frequency is 128 here and 117 there. Take ids from the
// table in use, or look controls up by name.
constexpr TopRow kNineRows[] = {
    {18, 12, 113, "TOPLISTBANDTXT160", "160m", 124, "TOPLISTBANDTXT161", "1.8", 120,
     "TOPLISTBAND160"},
    {36, 13, 100, "TOPLISTBANDTXT80", "80m", 125, "TOPLISTBANDTXT81", "3.5", 105, "TOPLISTBAND80"},
    {55, 12, 101, "TOPLISTBANDTXT40", "40m", 126, "TOPLISTBANDTXT41", "7.0", 106, "TOPLISTBAND40"},
    {73, 13, 112, "TOPLISTBANDTXT30", "30m", 127, "TOPLISTBANDTXT31", "10.0", 119, "TOPLISTBAND30"},
    {92, 12, 102, "TOPLISTBANDTXT20", "20m", 128, "TOPLISTBANDTXT21", "14.0", 107, "TOPLISTBAND20"},
    {110, 13, 114, "TOPLISTBANDTXT17", "17m", 129, "TOPLISTBANDTXT18", "18.0", 118,
     "TOPLISTBAND17"},
    {129, 12, 103, "TOPLISTBANDTXT15", "15m", 130, "TOPLISTBANDTXT16", "21.0", 108,
     "TOPLISTBAND15"},
    {147, 13, 115, "TOPLISTBANDTXT12", "12m", 131, "TOPLISTBANDTXT13", "24.0", 117,
     "TOPLISTBAND12"},
    {166, 12, 104, "TOPLISTBANDTXT10", "10m", 132, "TOPLISTBANDTXT11", "28.0", 109,
     "TOPLISTBAND10"},
};

// The array bound N is deduced from the table, so a row added there enlarges the result by three
// controls with nothing to adjust here.
template <std::size_t N>
constexpr std::array<ControlSpec, 3 * N> bandRows(const TopRow (&rows)[N]) {
  std::array<ControlSpec, 3 * N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    // Row i fills the slots 3i to 3i + 2. For i = 2, the 20m row of the five-band table, these are
    // 6 (name), 7 (frequency) and 8 (count).
    out[3 * i] = bandName(rows[i]);
    out[3 * i + 1] = bandQrg(rows[i]);
    out[3 * i + 2] = bandCount(rows[i]);
  }
  return out;
}

// The band rows and the other controls, in template (id) order.
template <std::size_t N, std::size_t M>
constexpr std::array<ControlSpec, N + M> inIdOrder(const std::array<ControlSpec, N>& a,
                                                   const std::array<ControlSpec, M>& b) {
  // The array has to be value-initialised: it is filled during constant evaluation and returned by
  // value.
  std::array<ControlSpec, N + M> out{};
  std::copy(a.begin(), a.end(), out.begin());
  // The second part starts right after the N band controls; with five bands that is slot 15.
  std::copy(b.begin(), b.end(), out.begin() + N);
  // `std::sort` does not keep the order of equal elements, so the ids within one dialog must be
  // distinct for the order to be defined. Both top lists meet this: the five-band ids run from 100
  // to 120 and the nine-band ids from 100 to 132, without gap or repetition.
  std::sort(out.begin(), out.end(),
            [](const ControlSpec& x, const ControlSpec& y) { return x.id < y.id; });
  return out;
}

// Five rows of three labels and six further controls make 21. The ids 110 to 114 and 120 of the
// six are the gaps left by the band rows, so a new control needs an id from 121 upward.
constexpr auto kTopList5 = inIdOrder(
    bandRows(kFiveRows), std::array{
                             topGroup("TOPLIST5BANDGB", 110, {6, 6, 40, 104}, "Band"),
                             topGroup("GROUPBOX1", 111, {6, 116, 154, 25}, "Total DXCCs"),
                             label("TOPLISTBANDTOTAL", 112, {100, 123, 53, 16}, 0, "",
                                   gui::SS_RIGHT, {.font = kCourierTotal}),
                             topGroup("TOPLIST5QRGGB", 113, {53, 6, 40, 104}, "QRG"),
                             topGroup("TOPLIST5BANDGB1", 114, {100, 6, 60, 104}, "# of DXCCs"),
                             pushButton("TOPLIST5PB", 120, {100, 147, 60, 13}, 0, "&OK",
                                        {.style = kOk, .font = kCourierBold}),
                         });

// Nine rows of three labels and six further controls make 33. The four extra rows lengthen the
// column frames from 104 to 178 units, and the total and the button move down by the same 74 units
// or nearly so.
constexpr auto kTopList9 = inIdOrder(
    bandRows(kNineRows), std::array{
                             topGroup("TOPLIST9BANDGB", 110, {6, 6, 40, 178}, "Band"),
                             pushButton("TOPLIST9PB", 111, {100, 221, 60, 12}, 0, "&OK",
                                        {.style = kOk, .font = kCourierBold}),
                             topGroup("GROUPBOX1", 116, {6, 190, 154, 25}, "Total DXCCs"),
                             label("TOPLISTBANDTOTAL", 121, {100, 196, 53, 16}, 0, "",
                                   gui::SS_RIGHT, {.font = kCourierTotal}),
                             topGroup("TOPLIST9QRGGB", 122, {53, 6, 40, 178}, "QRG"),
                             topGroup("TOPLIST9DXCCGB", 123, {100, 6, 60, 178}, "# of DXCCs"),
                         });

// --- WAE award dialogs ---

constexpr ControlSpec blueGroup(std::string_view name, int id, gui::Rect dlu, int textId,
                                std::string_view caption) {
  // Blue caption and no font of its own; both WAE dialogs use it for the evaluation frame and the
  // DARC frame.
  return groupBox(name, id, dlu, textId, caption, {.textColor = kBlue});
}
// Heading of a band column. It covers y = 18 to 30, and the points label starts at 30, so giving
// both the same `x` puts the points directly under their band.
constexpr ControlSpec band(std::string_view name, int id, int x, std::string_view caption) {
  return label(name, id, {x, 18, 20, 12}, 0, caption, gui::SS_CENTER);
}
// The label starts as "0", so a band reads as zero points until a window sets another text.
constexpr ControlSpec points(std::string_view name, int id, int x) {
  return label(name, id, {x, 30, 20, 13}, 0, "0", gui::SS_CENTER);
}
// A total, 13 units wide. Where a second total follows, the slash starts 14 units to the right and
// the second figure 27: 193, 207 and 220 in the larger dialog, 173, 187 and 200 in the classic
// one.
constexpr ControlSpec figure(std::string_view name, int id, int x, int y, int height = 12) {
  return label(name, id, {x, y, 13, height}, 0, "0", gui::SS_RIGHT);
}
// The divider between two figures. Its height is passed in like theirs, since rows are 12 or 13
// units high; a differing value would set it off from its neighbours.
constexpr ControlSpec slash(std::string_view name, int id, int x, int y, int height = 12) {
  return label(name, id, {x, y, 13, height}, 0, "/", gui::SS_CENTER);
}
// A left-aligned title with a text id and a German caption; the helpers for figures, slashes,
// bands and marks pass text id 0 instead.
constexpr ControlSpec rowTitle(std::string_view name, int id, gui::Rect dlu, int textId,
                               std::string_view caption) {
  return label(name, id, dlu, textId, caption);
}
// One cell of the award table, used for the name of a level as well as for its requirement, such
// as "40/100" under "WAE III".
constexpr ControlSpec level(std::string_view name, int id, gui::Rect dlu,
                            std::string_view caption) {
  return label(name, id, dlu, 0, caption, gui::SS_CENTER);
}
// The dash in red is the state before an evaluation writes its result. It sits under the level
// with the same `x`, as WAEOK3 at 86 does under "WAE III".
constexpr ControlSpec mark(std::string_view name, int id, gui::Rect dlu) {
  return label(name, id, dlu, 0, "-", gui::SS_CENTER, {.textColor = kRed});
}

// The rows are in id order, not in the order seen on screen. The 6m column has ids 160 and 161 at
// the end of the table but stands at x = 226, between 10m at 206 and 2m at 246. The band count and
// the trophy count have one figure and no slash, while the other totals are pairs.
constexpr ControlSpec kWaeAward[] = {
    blueGroup("WAEAWBANDGB", 100, {6, 6, 287, 129}, 1485, "WAE Auswertung"),
    rowTitle("WAEAWBAND", 101, {13, 18, 33, 12}, 1486, "Bänder:"),
    rowTitle("WAEAWPOINT", 102, {13, 30, 33, 13}, 1487, "Punkte:"),
    points("WAEPKT160", 103, 46),
    points("WAEPKT80", 104, 66),
    points("WAEPKT40", 105, 86),
    points("WAEPKT30", 106, 106),
    band("WAEBND160", 107, 46, "160m"),
    band("WAEBND80", 108, 66, "80m"),
    band("WAEBND40", 109, 86, "40m"),
    band("WAEBND30", 110, 106, "30m"),
    band("WAEBND20", 111, 126, "20m"),
    band("WAEBND17", 112, 146, "17m"),
    band("WAEBND15", 113, 166, "15m"),
    band("WAEBND12", 114, 186, "12m"),
    band("WAEBND10", 115, 206, "10m"),
    band("WAEBND2", 116, 246, "2m"),
    band("WAEBND70", 117, 266, "70cm"),
    points("WAEPKT20", 118, 126),
    points("WAEPKT17", 119, 146),
    points("WAEPKT15", 120, 166),
    points("WAEPKT12", 121, 186),
    points("WAEPKT10", 122, 206),
    points("WAEPKT2", 123, 246),
    points("WAEPKT70", 124, 266),
    rowTitle("WAEALLBANDSCOUNTTEXT", 125, {13, 104, 180, 12}, 1488, "Gesamtpunktzahl"),
    rowTitle("WAECFMDCOUNTRYTEXT", 126, {13, 67, 180, 13}, 1489, "Anzahl Länder"),
    rowTitle("WAECOUNTRYCOUNTTEXT", 127, {13, 55, 180, 12}, 1490, "Anzahl WAE"),
    rowTitle("WAEELIGIBLEPOINTSTEXT", 128, {13, 116, 180, 13}, 1491, "Wertbare Punkte"),
    rowTitle("WAECFMDBANDSTEXT", 129, {13, 92, 180, 12}, 1492, "Anzahl Bänder"),
    figure("WAECOUNTRYCOUNT", 130, 193, 55),
    slash("FIXEDTEXT30", 131, 207, 55),
    figure("WAECOUNTRYCOUNTDEL", 132, 220, 55),
    slash("FIXEDTEXT31", 133, 207, 67, 13),
    figure("WAECMFDCOUNTRYCOUNT", 134, 193, 67, 13),
    figure("WAECMFDCOUNTRYCOUNTDEL", 135, 220, 67, 13),
    figure("WAECMFDBANDSCOUNT", 136, 193, 92),
    figure("WAEALLBANDSCOUNT", 137, 193, 104),
    figure("WAEALLBANDSCOUNTDEL", 138, 220, 104),
    slash("FIXEDTEXT32", 139, 207, 104),
    figure("WAEELIGIBLECOUNT", 140, 193, 116, 13),
    blueGroup("WAEAWDARCGB", 141, {6, 141, 287, 55}, 1493, "WAE DARC"),
    rowTitle("WAEWARDSTEXT", 142, {13, 153, 67, 13}, 1494, "WAE Diplome"),
    rowTitle("WAELANDPOINTTEXT", 143, {13, 166, 67, 12}, 1495, "Länder/Punkte"),
    rowTitle("WAEOKAWARDTEXT", 144, {13, 178, 67, 12}, 1496, "Erreicht"),
    level("FIXEDTEXT43", 145, {86, 153, 40, 13}, "WAE III"),
    level("FIXEDTEXT44", 146, {140, 153, 40, 13}, "WAE II"),
    level("FIXEDTEXT45", 147, {193, 153, 40, 13}, "WAE I"),
    level("FIXEDTEXT46", 148, {246, 153, 40, 13}, "WAE-TOP"),
    level("FIXEDTEXT47", 149, {86, 166, 40, 12}, "40/100"),
    level("FIXEDTEXT48", 150, {140, 166, 40, 12}, "50/150"),
    level("FIXEDTEXT49", 151, {193, 166, 40, 12}, "60/200"),
    level("FIXEDTEXT50", 152, {246, 166, 40, 12}, "70/300"),
    mark("WAEOK3", 153, {86, 178, 40, 12}),
    mark("WAEOK2", 154, {140, 178, 40, 12}),
    mark("WAEOK1", 155, {193, 178, 40, 12}),
    mark("WAEOKTOP", 156, {246, 178, 40, 12}),
    pushButton("WAEOKPB", 157, {246, 203, 47, 12}, 0, "&OK", {.style = kOk}),
    figure("WAEELIGIBLECOUNTDEL", 158, 220, 116, 13),
    slash("FIXEDTEXT33", 159, 207, 116, 13),
    band("WAEBND6", 160, 226, "6m"),
    points("WAEPKT6", 161, 226),
    rowTitle("WAECFMDCNTRYTROPHYTEXT", 162, {13, 80, 180, 12}, 2269, "Anzahl Länder Trophy"),
    figure("WAECMFDCNTRYTROPHYCOUNT", 163, 193, 80),
};

// Six bands, three levels and no trophy row, so the columns are 26 or 27 units apart instead of
// 20. Controls with the same role keep their names but not their ids: WAEPKT20 is 112 here and 118
// in the larger table. Code serving both dialogs must go by name and expect names such as WAEPKT30
// or WAEOKTOP to be absent here.
constexpr ControlSpec kWaeClassic[] = {
    blueGroup("WAEAWBANDGB", 100, {6, 6, 214, 117}, 2268, "WAE Auswertung"),
    rowTitle("WAEAWBAND", 101, {13, 18, 33, 12}, 1486, "Bänder:"),
    rowTitle("WAEAWPOINT", 102, {13, 30, 33, 13}, 1487, "Punkte:"),
    points("WAEPKT160", 103, 46),
    points("WAEPKT80", 104, 73),
    points("WAEPKT40", 105, 100),
    band("WAEBND160", 106, 46, "160m"),
    band("WAEBND80", 107, 73, "80m"),
    band("WAEBND40", 108, 100, "40m"),
    band("WAEBND20", 109, 126, "20m"),
    band("WAEBND15", 110, 153, "15m"),
    band("WAEBND10", 111, 180, "10m"),
    points("WAEPKT20", 112, 126),
    points("WAEPKT15", 113, 153),
    points("WAEPKT10", 114, 180),
    rowTitle("WAEALLBANDSCOUNTTEXT", 115, {13, 92, 153, 12}, 1488, "Gesamtpunktzahl"),
    rowTitle("WAECFMDCOUNTRYTEXT", 116, {13, 67, 153, 13}, 1489, "Anzahl Länder"),
    rowTitle("WAECOUNTRYCOUNTTEXT", 117, {13, 55, 153, 12}, 1490, "Anzahl WAE"),
    rowTitle("WAEELIGIBLEPOINTSTEXT", 118, {13, 104, 153, 12}, 1491, "Wertbare Punkte"),
    rowTitle("WAECFMDBANDSTEXT", 119, {13, 80, 153, 12}, 1492, "Anzahl Bänder"),
    figure("WAECOUNTRYCOUNT", 120, 173, 55),
    slash("FIXEDTEXT30", 121, 187, 55),
    figure("WAECOUNTRYCOUNTDEL", 122, 200, 55),
    slash("FIXEDTEXT31", 123, 187, 67, 13),
    figure("WAECMFDCOUNTRYCOUNT", 124, 173, 67, 13),
    figure("WAECMFDCOUNTRYCOUNTDEL", 125, 200, 67, 13),
    figure("WAECMFDBANDSCOUNT", 126, 173, 80),
    figure("WAEALLBANDSCOUNT", 127, 173, 92),
    figure("WAEALLBANDSCOUNTDEL", 128, 200, 92),
    slash("FIXEDTEXT32", 129, 187, 92),
    figure("WAEELIGIBLECOUNT", 130, 173, 104),
    blueGroup("WAEAWDARCGB", 131, {6, 129, 214, 55}, 1493, "WAE DARC"),
    rowTitle("WAEWARDSTEXT", 132, {13, 141, 67, 12}, 1494, "WAE Diplome"),
    rowTitle("WAELANDPOINTTEXT", 133, {13, 153, 67, 13}, 1495, "Länder/Punkte"),
    rowTitle("WAEOKAWARDTEXT", 134, {13, 166, 67, 12}, 1496, "Erreicht"),
    level("FIXEDTEXT43", 135, {80, 141, 40, 12}, "WAE III"),
    level("FIXEDTEXT44", 136, {126, 141, 40, 12}, "WAE II"),
    level("FIXEDTEXT45", 137, {173, 141, 40, 12}, "WAE I"),
    level("FIXEDTEXT47", 138, {80, 153, 40, 13}, "40/100"),
    level("FIXEDTEXT48", 139, {126, 153, 40, 13}, "50/150"),
    level("FIXEDTEXT49", 140, {173, 153, 40, 13}, "60/200"),
    mark("WAEOK3", 141, {80, 166, 40, 12}),
    mark("WAEOK2", 142, {126, 166, 40, 12}),
    mark("WAEOK1", 143, {173, 166, 40, 12}),
    pushButton("WAEOKPB", 144, {173, 190, 47, 13}, 0, "&OK", {.style = kOk}),
    figure("WAEELIGIBLECOUNTDEL", 145, 200, 104),
    slash("FIXEDTEXT33", 146, 187, 104),
};

// Takes the controls as a span, which refers to the array without owning it. The tables passed in
// are constants at namespace scope, so they outlast any dialog built on them; a local array would
// not.
constexpr gui::LayoutSpec dialog(std::string_view name, gui::Size dlu, int textId,
                                 std::string_view caption, std::span<const ControlSpec> controls) {
  // The font is the same for the six dialogs. A control whose row names its own, such as the
  // Courier labels, departs from it.
  return {.name = name,
          .dlu = dlu,
          .textId = textId,
          .caption = caption,
          .font = kDialogFont,
          .controls = controls};
}

constexpr gui::LayoutSpec kAlternateCallLayout =
    dialog("AlternateCall_vo", {419, 232}, 0, "Alternative Calls for", kAlternateCall);
// The button ends at x = 166 + 47 = 213 and the frame at 6 + 207 = 213; the width of 219 leaves
// the same margin of 6 on the right as on the left.
constexpr gui::LayoutSpec kSelQsoToPrintLayout =
    dialog("SelQsoToPrint_vo", {219, 128}, 1343, "Diplom Listendruck", kSelQsoToPrint);
constexpr gui::LayoutSpec kTopList5Layout =
    dialog("WinDxccTopList5_vo", {165, 165}, 0, "5-Band Top List", kTopList5);
// The same width as the five-band list and 74 units more height, which is what the longer column
// frames take up.
constexpr gui::LayoutSpec kTopList9Layout =
    dialog("WinDxccTopList9_vo", {165, 239}, 0, "9-Band Top List", kTopList9);
constexpr gui::LayoutSpec kWaeAwardLayout =
    dialog("WaeAW_vo", {298, 221}, 1497, "WAE Award", kWaeAward);
// Shares the caption text of the larger dialog but has its own text id, 2267 instead of 1497.
constexpr gui::LayoutSpec kWaeClassicLayout =
    dialog("WaeClassicAW_vo", {226, 208}, 2267, "WAE Award", kWaeClassic);

// Defined for what its constructor does with the addresses while the program starts. The layouts
// are constexpr and thus complete before that, whatever the order in which other objects are
// initialised. A new dialog layout needs its address added here as well as an accessor below.
const gui::ListedLayouts kListedDialogLayouts{&kAlternateCallLayout, &kSelQsoToPrintLayout,
                                              &kTopList5Layout,      &kTopList9Layout,
                                              &kWaeAwardLayout,      &kWaeClassicLayout};

}  // namespace

// Nine is the one value tested: any other number, including 0, gives the five-band list.
const gui::LayoutSpec& topListLayout(int bands) {
  return bands == 9 ? kTopList9Layout : kTopList5Layout;
}

// The flag picks between two tables with different ids and a different set of bands, so callers
// have to pass the same choice to the code that fills the dialog.
const gui::LayoutSpec& waeAwardLayout(bool classic) {
  return classic ? kWaeClassicLayout : kWaeAwardLayout;
}

// The reference is to a constant that lives as long as the program, so a caller may keep it.
const gui::LayoutSpec& alternateCallLayout() {
  return kAlternateCallLayout;
}

const gui::LayoutSpec& selQsoToPrintLayout() {
  return kSelQsoToPrintLayout;
}

// The base gets the address of the layout, not a copy. A layout passed here must therefore outlive
// the dialog, as the constants returned by the accessors above do.
AwardDialogLayout::AwardDialogLayout(gui::Window* owner, const gui::LayoutSpec& layout)
    : gui::DataDialog(owner, &layout) {
  setIcon(framework::VELAICON());
}

// The base class is given the layout first, and the body then ties the six radio buttons to their
// group, looking the controls up by the names used in `kSelQsoToPrint`.
SELQSOTOPRINT_VO::SELQSOTOPRINT_VO(gui::Window* owner)
    : AwardDialogLayout(owner, selQsoToPrintLayout()) {
  // The lookup yields a general window, so the cast checks the type too: it gives null if the
  // control is absent or is not a radio button group.
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("SELQSORBG"));
  if (!group) return;
  std::vector<std::pair<gui::RadioButton*, xbase::Value>> choices;
  const char* buttons[] = {"SELQSOALLRB", "SELQSOCFDRB", "SELQSOCFDWKDRB",
                           "SELQSOWKDRB", "SELQSONORB",  "SELQSONODELRB"};
  // The value of a choice is its position counted from one, as a string: SELQSOALLRB gets "1" and
  // the hidden SELQSONODELRB gets "6". Code that reads the group depends on this order, so a new
  // choice belongs at the end, with the loop limit raised to match.
  for (int i = 0; i < 6; ++i)
    choices.push_back({dynamic_cast<gui::RadioButton*>(control(buttons[i])),
                       xbase::Value(std::to_string(i + 1))});
  // Called once with the full list, after the loop, so the group receives the buttons and their
  // values together.
  group->fillUsing(choices);
}

// The symbol is made on the first call and reused afterwards, as a function-local static.
xbase::Symbol SELQSOTOPRINT_VO::className() const {
  static const xbase::Symbol name("SELQSOTOPRINT_VO");
  return name;
}

}  // namespace awards
