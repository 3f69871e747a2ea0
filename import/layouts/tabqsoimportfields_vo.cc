/*
 * Builds the page where the user gives the position of each log field in the input, and offers its
 * row list to other code. The page is too regular to write out, so the Table constructor expands
 * each entry of kRows into three edits and a label or check box, adds the controls that follow no
 * pattern and sorts everything by id. table() does this once, on first use, and keeps the result;
 * the layout accessor, the window constructor and defineFieldsLayout() all share it. The order of
 * kRows fixes both the edit ids and the place on the page.
 */
#include "import/layouts/tabqsoimportfields_vo.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "import/layouts/layout_rows.h"

namespace qsoimport {
namespace {
namespace tabqsoimportfields_vo {

using gui::control_rows::checkBox;

// clang-format off
constexpr FieldRow kRows[] = {
    {"CALLSIGN", "", 311, 1977, "Callsign", ""},
    {"DATE", "CBDATE", 265, 1981, "Datum", "Include date field"},
    {"AZEIT", "CBBTIME", 266, 1982, "AZeit", "Include start time field"},
    {"EZEIT", "CBETIME", 267, 1983, "EZeit", "Include end time field"},
    {"MODE", "CBMODE", 268, 1984, "Mode", "Include mode field"},
    {"FREQ", "CBFREQ", 269, 1985, "Freq", "Include frequency field"},
    {"BAND", "CBBAND", 270, 0, "Band", "Include band field"},
    {"ERPT", "CBERPT", 271, 1986, "Empf.Rprt.", "Include received report field"},
    {"GRPT", "CBGRPT", 272, 1987, "Ges.Rprt.", "Include sent report field"},
    {"NAME", "CBNAME", 273, 1988, "Name", "Include name field"},
    {"QTH", "CBQTH", 274, 1989, "Standort", "Include location field"},
    {"LOCATOR", "CBLOCATOR", 277, 0, "Locator", "Include locator field"},
    {"DOK", "CBDOK", 275, 1990, "DOK", "Include DOK/Region field"},
    {"DISTRICT", "CBDISTRICT", 276, 0, "District", "Include district field"},
    {"DIG", "CBDIG", 278, 0, "DIG", "Include DIG field"},
    {"IOTA", "CBIOTA", 279, 0, "IOTA", "Include IOTA field"},
    {"SPEZ", "CBSPEZ", 280, 1991, "Spezial", "Include special field"},
    {"BEM", "CBBEM", 281, 1992, "Bem", "Include remarks field"},
    {"USSTATE", "CBUSSTATE", 282, 0, "US State", "Include US State field"},
    {"USCOUNTY", "CBUSCOUNTY", 283, 0, "US County", "Include US County field"},
    {"PWR", "CBPWR", 284, 0, "Power", "Include transmit power field"},
    {"RIG", "CBRIG", 285, 0, "RIG", "Include RIG field"},
    {"TX", "CBTX", 315, 0, "TX", "Include TX field"},
    {"ANT", "CBANT", 316, 0, "ANT", "Include ANT field"},
    {"EQSL", "CBEQSL", 286, 1993, "Empf.QSL", "Include received QSL field"},
    {"GQSL", "CBGQSL", 287, 1994, "Ges.QSL", "Include sent QSL field"},
    {"QSLTYPE", "CBQSLTYPE", 312, 0, "QSL Type", "Include QSL Type field"},
    {"QSLDATE", "CBQSLDATE", 313, 0, "QSL date", "Include QSL receive date"},
    {"LOTWSTATE", "CBLOTWSTATE", 314, 0, "LoTW state", "Include LoTW state field"},
    {"QSLMGR", "CBQSLMGR", 288, 0, "QSL Mgr.", "Include QSL manager field"},
    {"SATMODE", "CBSATMODE", 289, 0, "SAT Mode", "Include Satellite mode field"},
    {"SATNAME", "CBSATNAME", 290, 0, "SAT Name", "Include Satellite name field"},
    {"QTHREF", "CBQTHREF", 291, 0, "Home QTH", "Include homeQTH field"},
    {"DXCC", "CBDXCC", 292, 0, "DXCC", "Include DXCC field"},
    {"WAE", "CBWAE", 293, 0, "WAE", "Include WAE field"},
    {"WPX", "CBWPX", 294, 0, "WPX", "Include WPX field"},
    {"ZONE", "CBZONE", 295, 0, "CQ Zone", "Include CQ zone field"},
    {"ITU", "CBITU", 296, 0, "ITU", "Include ITU zone field"},
    {"CN", "CBCN", 297, 0, "Continent", "Include continent field"},
    {"AWARD1", "CBAWARD1", 317, 0, "Award_1", "Include Award_1 field"},
    {"AWARD2", "CBAWARD2", 318, 0, "Award_2", "Include Award_2 field"},
    {"AWARD3", "CBAWARD3", 319, 0, "Award_3", "Include Award_3 field"},
    {"AWARD4", "CBAWARD4", 320, 0, "Award_4", "Include Award_4 field"},
    {"AWARD5", "CBAWARD5", 321, 0, "Award_5", "Include Award_5 field"},
    {"AWARD6", "CBAWARD6", 322, 0, "Award_6", "Include Award_6 field"},
    {"AWARD7", "CBAWARD7", 323, 0, "Award_7", "Include Award_7 field"},
    {"AWARD8", "CBAWARD8", 324, 0, "Award_8", "Include Award_8 field"},
    {"AWARD9", "CBAWARD9", 325, 0, "Award_9", "Include Award_9 field"},
    {"AWARD10", "CBAWARD10", 326, 0, "Award_10", "Include Award_10 field"},
    {"AWARD11", "CBAWARD11", 327, 0, "Award_11", "Include Award_11 field"},
    {"AWARD12", "CBAWARD12", 328, 0, "Award_12", "Include Award_12 field"},
    {"AWARD13", "CBAWARD13", 329, 0, "Award_13", "Include Award_13 field"},
    {"AWARD14", "CBAWARD14", 330, 0, "Award_14", "Include Award_14 field"},
    {"AWARD15", "CBAWARD15", 331, 0, "Award_15", "Include Award_15 field"},
};
// clang-format on

// The top edge of lines 1 to 18; the steps are 12 or 13 units.
constexpr int kLineY[18] = {30,  43,  55,  67,  80,  92,  104, 116, 129,
                            141, 153, 166, 178, 190, 203, 215, 227, 240};
// Left edge of the include boxes in each of the three columns.
constexpr int kBoxX[3] = {6, 133, 260};
// Indexed by column, then by edit in the order of kEdits: kEditX[1][2] is 226, the length edit of
// the middle column.
constexpr int kEditX[3][3] = {{60, 80, 100}, {186, 206, 226}, {313, 333, 353}};

// What the edits of one kind share in all rows: the end of the name, the greatest number of
// characters, the input picture and the tooltip.
struct EditKind {
  const char* suffix;
  int limit;
  const char* picture;
  const char* tooltip;
};
// The order counts: the index is added to the id and selects the x position. Each limit equals the
// length of its picture, so change the two together.
constexpr EditKind kEdits[3] = {{"NR", 3, "999", "Field number of input file"},
                                {"START", 4, "9999", "Field start position"},
                                {"LEN", 2, "99", "Field length"}};

// Column headings differ from ordinary labels by their bold font.
constexpr gui::ControlSpec heading(std::string_view name, int id, gui::Rect dlu, int textId,
                                   std::string_view caption, std::uint32_t align) {
  return label(name, id, dlu, textId, caption, align, kBoldFont);
}

// Controls outside the row pattern. Their ids, 262 to 264 and 298 to 310, fill the gaps that the
// rows leave. The frames end at y 18 + 240 = 258, and the override box stands below them at 264.
constexpr gui::ControlSpec kOtherControls[] = {
    frame("GROUPBOX1", 262, {0, 18, 126, 240}, 0, "", false),
    frame("GROUPBOX2", 263, {126, 18, 127, 240}, 0, "", false),
    frame("GROUPBOX3", 264, {255, 18, 127, 240}, 0, "", false),
    checkBox("CBDXCCOVERRIDE", 298, {260, 264, 113, 11}, 2041, "Override DXCC Info",
             {.style = gui::BS_AUTOCHECKBOX, .tooltip = "Override DXCC Info of input file"}),
    heading("QSOIMPFELDNAMETXT", 299, {20, 6, 40, 12}, 1978, "Feldname", gui::SS_LEFT),
    heading("QSOIMPFELDNUMMERTXT", 300, {60, 6, 20, 12}, 1979, "Fld#", gui::SS_RIGHT),
    heading("QSOIMPFELDSTARTTXT", 301, {80, 6, 20, 12}, 0, "Start ", gui::SS_RIGHT),
    heading("QSOIMPFELDLENTXT", 302, {100, 6, 26, 12}, 1980, "Läng", gui::SS_RIGHT),
    heading("QSOIMPFELDNAMETXT1", 303, {140, 6, 40, 12}, 1978, "Feldname", gui::SS_LEFT),
    heading("QSOIMPFELDNUMMERTXT1", 304, {180, 6, 20, 12}, 1979, "Fld#", gui::SS_RIGHT),
    heading("QSOIMPFELDSTARTTXT1", 305, {206, 6, 20, 12}, 0, "Start", gui::SS_RIGHT),
    heading("QSOIMPFELDLENTXT1", 306, {226, 6, 27, 12}, 1980, "Läng", gui::SS_RIGHT),
    heading("QSOIMPFELDNUMMERTXT2", 307, {306, 6, 20, 12}, 1979, "Fld#", gui::SS_RIGHT),
    heading("QSOIMPFELDSTARTTXT2", 308, {333, 6, 20, 12}, 0, "Start", gui::SS_RIGHT),
    heading("QSOIMPFELDLENTXT2", 309, {353, 6, 27, 12}, 1980, "Läng", gui::SS_RIGHT),
    heading("QSOIMPFELDNAMETXT2", 310, {266, 6, 40, 12}, 1978, "Feldname", gui::SS_LEFT),
};

int boxWidth(int column, int line) {
  if (column == 0) return line < 12 ? 54 : 52;
  return column == 1 ? 52 : 53;
}

// The rows' controls and the others, in ascending id; the names live as long as the table.
struct Table {
  // A deque, because push_back leaves its existing strings where they are. The control specs refer
  // to these names, and a vector would move the strings when it grows.
  std::deque<std::string> names;
  std::vector<gui::ControlSpec> controls;
  gui::LayoutSpec spec;

  // Makes 54 * 3 edits, 54 labels or boxes and 16 other controls: 232 in all, with the ids 100 to
  // 331 used once each.
  Table() {
    // `k` counts from 1, as in the id formula. There is no room for a row 55: its first edit would
    // get the id 97 + 165 = 262, which is GROUPBOX1's, and its column would be 3, past the end of
    // the position tables.
    for (int k = 1; k <= 54; ++k) {
      const FieldRow& row = kRows[k - 1];
      const int column = (k - 1) / 18, line = (k - 1) % 18;
      const int y = kLineY[line];
      const int height = line == 7 ? 12 : 11;
      for (int e = 0; e < 3; ++e) {
        const EditKind& kind = kEdits[e];
        names.push_back("SLE" + std::string(row.key) + kind.suffix);
        // The start edit of the received-QSL row is one unit higher as well.
        const int h = (row.key == "EQSL" && e == 1) ? 12 : height;
        // names.back() is the string just stored, not a temporary, so the spec may go on referring
        // to it.
        controls.push_back(edit(names.back(), 97 + 3 * k + e, {kEditX[column][e], y, 20, h},
                                kind.limit, kind.picture, kind.tooltip));
      }
      // Only the callsign row has no box name. It gets a fixed text, so the page offers no way to
      // leave the callsign out.
      if (row.box.empty()) {
        controls.push_back(
            label("QSOIMPCALLTXT", row.boxId, {20, y, 40, height}, row.textId, row.caption));
      } else {
        controls.push_back(checkBox(
            row.box, row.boxId, {kBoxX[column], y, boxWidth(column, line), height}, row.textId,
            row.caption, {.style = gui::BS_AUTOCHECKBOX, .tooltip = row.tooltip}));
      }
    }
    controls.insert(controls.end(), std::begin(kOtherControls), std::end(kOtherControls));
    // The rows are made in page order, but their box ids are not in that order: QTH has 274,
    // LOCATOR 277 and DOK 275. The edits and the other controls also have to be merged in.
    std::stable_sort(
        controls.begin(), controls.end(),
        [](const gui::ControlSpec& a, const gui::ControlSpec& b) { return a.id < b.id; });
    // Set last, because the spec only refers to `controls`: adding to the vector afterwards could
    // move its contents and leave the spec pointing at the old place.
    spec = {.name = "tabQsoImportFields_vo",
            .dlu = {382, 276},
            .font = kDialogFont,
            .controls = controls};
  }
};

// Handed out by reference and never copied, since a copy's spec would still refer to the controls
// of the original. The language runs the constructor once, at the first call.
const Table& table() {
  static const Table t;
  return t;
}

}  // namespace tabqsoimportfields_vo
}  // namespace

// The span covers a constant array, so it stays valid for the whole run and does not cause the
// control table to be built.
std::span<const FieldRow> fieldRows() {
  return tabqsoimportfields_vo::kRows;
}

const gui::LayoutSpec& fieldsLayout() {
  return tabqsoimportfields_vo::table().spec;
}

// Enter moves the focus here, which suits filling in many short edits one after another.
TABQSOIMPORTFIELDS_VO::TABQSOIMPORTFIELDS_VO(gui::Window* owner, int /*id*/,
                                             table::DbServer* server, xbase::Value /*extra*/)
    : ImportPageVo(owner, fieldsLayout(), "TABQSOIMPORTFIELDS_VO", true, server) {}

xbase::Symbol TABQSOIMPORTFIELDS_VO::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFIELDS_VO");
  return name;
}

// Calling fieldsLayout() builds the table if no window has done so yet.
void defineFieldsLayout() {
  defineImportLayout<TABQSOIMPORTFIELDS_VO>("TABQSOIMPORTFIELDS_VO", "TABWINDOW", fieldsLayout());
}

}  // namespace qsoimport
