// Every control of the six import layouts against its row of the dialogs' design: id and
// creation order, name, kind, text and its number, position and size, limit, picture, tooltip,
// tab stop, group start, bold font and colours. Headless, without language texts, so the
// built-in texts show. The field page's 54 rows are checked from its row list and geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "import/import_classes.h"
#include "import/layouts/page_vo.h"
#include "import/layouts/qsoimport_vo.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "shell/app.h"

namespace qsoimport {
namespace {

using xbase::Symbol;

constexpr unsigned T = 1;  // tab stop
constexpr unsigned G = 2;  // starts a group
constexpr unsigned B = 4;  // bold font
constexpr unsigned D = 8;  // disabled

struct Row {
  int id;
  std::string name;
  std::string className;
  std::string text;
  int textId;
  gui::Rect dlu;
  int limit;
  std::string picture;
  std::string tooltip;
  unsigned flags;
};

constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// clang-format off
const std::vector<Row> kWindowRows = {
    {100, "TABCONTROL", "TABSTANDARD", "", 0, {6, 6, 394, 295}, 0, "", "", 0},
    {101, "QSOIMPSAVEPB", "PUSHBUTTON", "Definition Speichern", 2013, {20, 313, 93, 13}, 0, "", "Save Definition File", B},
    {102, "QSOIMPSTARTPB", "PUSHBUTTON", "&Start", 2143, {333, 313, 53, 13}, 0, "", "Start Conversion", B},
    {103, "QSOIMPQSONR", "FIXEDTEXT", "", 0, {180, 313, 46, 11}, 0, "", "", B},
    {104, "GROUPBOX1", "GROUPBOX", "", 0, {133, 301, 180, 31}, 0, "", "", G},
    {105, "FIXEDTEXT1", "VXFIXEDTEXT", "QSO #", 0, {146, 313, 27, 13}, 0, "", "", B},
    {106, "CANCELPB", "PUSHBUTTON", "&Cancel", 0, {246, 313, 54, 13}, 0, "", "Cancel Conversion", B},
    {107, "GROUPBOX2", "GROUPBOX", "", 0, {6, 301, 120, 31}, 0, "", "", G},
    {108, "GROUPBOX3", "GROUPBOX", "", 0, {320, 301, 80, 31}, 0, "", "", G},
};
const std::vector<Row> kFileNameRows = {
    {100, "SLEQSOIMPINPUTFILE", "SLEBACKGROUND", "", 0, {66, 36, 187, 13}, 200, "", "Input file name", T},
    {101, "SLEQSOIMPDEFFILE", "SLEBACKGROUND", "", 0, {66, 80, 187, 12}, 200, "", "Definition file name", T},
    {102, "SLEQSOIMPOUTPUTFILE", "SLEBACKGROUND", "", 0, {66, 123, 187, 12}, 200, "", "Output file name", T},
    {103, "QSOIMPINFILETXT", "VXFIXEDTEXT", "Input File Name", 2015, {66, 24, 134, 12}, 0, "", "", 0},
    {104, "QSOIMPDEFFILETXT", "VXFIXEDTEXT", "Definition File Name", 2016, {66, 67, 134, 13}, 0, "", "", 0},
    {105, "QSOIMPOUTFILETXT", "VXFIXEDTEXT", "Output Name", 2014, {66, 110, 134, 13}, 0, "", "", 0},
    {106, "GROUPBOX1", "GROUPBOX", "File names", 2017, {46, 12, 287, 148}, 0, "", "", G | B},
    {107, "QSOIMPINFILEPB", "PUSHBUTTON", "Durchsuchen", 2018, {253, 36, 60, 13}, 0, "", "", B},
    {108, "QSOIMPDEFFILEPB", "PUSHBUTTON", "Durchsuchen", 2018, {253, 80, 60, 12}, 0, "", "", B},
    {109, "QSOIMPOUTFILEPB", "PUSHBUTTON", "Durchsuchen", 2018, {253, 123, 60, 12}, 0, "", "", B},
};
const std::vector<Row> kFormatRows = {
    {100, "GROUPBOXTF", "GROUPBOX", "Text Format", 0, {13, 6, 133, 166}, 0, "", "", G | B},
    {101, "GROUPBOXT", "RADIOBUTTONGROUP", "Text", 0, {20, 18, 120, 49}, 0, "", "", G},
    {102, "QSOIMPFIXEDRB", "RADIOBUTTON", "feste &Einteilung", 2019, {26, 30, 107, 13}, 0, "", "Fixed length columns", T},
    {103, "QSOIMPDELIRB", "RADIOBUTTON", "begren&zt", 2020, {26, 49, 107, 12}, 0, "", "Columns delimited with", T},
    {104, "GROUPBOXTD", "GROUPBOX", "Text delimiter", 0, {20, 73, 120, 50}, 0, "", "", 0},
    {105, "SLEQSOIMPTZ", "SLEBACKGROUND", "", 0, {113, 86, 20, 12}, 0, "", "Delimiter character", T},
    {106, "SLEQSOIMPBZ", "SLEBACKGROUND", "", 0, {113, 104, 20, 11}, 0, "", "String delimiter character", T},
    {107, "GROUPBOXSLINE", "GROUPBOX", "Startzeile des 1. QSOs", 2021, {20, 129, 120, 31}, 0, "", "", 0},
    {108, "SLEQSOIMPSLINE", "SLEBACKGROUND", "", 0, {113, 141, 20, 11}, 3, "999", "Start line of first QSO", T},
    {109, "GROUPBOXFA", "GROUPBOX", "Formatangaben", 2022, {160, 6, 206, 80}, 0, "", "", B},
    {110, "SLEQSOIMPCALLSEP", "SLEBACKGROUND", "", 0, {260, 61, 86, 11}, 1, "!", "Separator character for Prefix/Call/Suffix", T},
    {111, "GROUPBOXFQ", "GROUPBOX", "Frequenz", 2023, {160, 92, 206, 80}, 0, "", "", B},
    {112, "GROUPBOXHZ", "RADIOBUTTONGROUP", "", 0, {173, 104, 180, 31}, 0, "", "", G},
    {113, "QSOIMPMHZRB", "RADIOBUTTON", "&MHz", 0, {260, 116, 40, 13}, 0, "", "Frequency Input in MHz", T},
    {114, "QSOIMPKHZRB", "RADIOBUTTON", "&KHz", 0, {306, 116, 40, 13}, 0, "", "Frequency Input in KHz", T},
    {115, "GROUPBOXBAND", "RADIOBUTTONGROUP", "", 0, {173, 135, 180, 31}, 0, "", "", G},
    {116, "QSOIMPQRGRB", "RADIOBUTTON", "&QRG", 0, {260, 147, 40, 13}, 0, "", "Import Frequency values", T},
    {117, "QSOIMPBANDRB", "RADIOBUTTON", "&Band", 0, {306, 147, 40, 13}, 0, "", "Import Band values", T},
    {118, "QSOIMPTZTXT", "VXFIXEDTEXT", "Trennzeichen", 2024, {26, 86, 80, 12}, 0, "", "", 0},
    {119, "QSOIMPBZTXT", "VXFIXEDTEXT", "Begrenzugnszeichen", 2025, {26, 104, 80, 12}, 0, "", "", 0},
    {120, "QSOIMPDATETXT", "VXFIXEDTEXT", "Datumsformat", 2026, {180, 24, 73, 12}, 0, "", "", 0},
    {121, "QSOIMPTIMETXT", "VXFIXEDTEXT", "Zeitformat", 2027, {180, 43, 73, 12}, 0, "", "", 0},
    {122, "QSOIMPCALLSEPTXT", "VXFIXEDTEXT", "Callsign separator", 0, {180, 61, 73, 12}, 0, "", "", 0},
    {123, "QSOIMPFREQVALUETXT", "VXFIXEDTEXT", "Angabe in", 2028, {180, 116, 73, 13}, 0, "", "", 0},
    {124, "QSOIMPFREQBANDTXT", "VXFIXEDTEXT", "Übernahme von", 2029, {180, 147, 73, 13}, 0, "", "", 0},
    {125, "QSOIMPSLINETXT", "VXFIXEDTEXT", "Zeile", 2030, {26, 141, 80, 12}, 0, "", "", 0},
    {126, "COMBOQSOIMPDATE", "COMBOBOX", "", 0, {260, 24, 86, 73}, 0, "", "Select Date Format", T},
    {127, "COMBOQSOIMPTIME", "COMBOBOX", "", 0, {260, 43, 86, 72}, 0, "", "Select Time Format", T},
};
const std::vector<Row> kQslRows = {
    {100, "GROUPBOXQSL", "GROUPBOX", "QSL Felder", 2031, {6, 6, 194, 190}, 0, "", "", G | B},
    {101, "GROUPBOXEQSL", "GROUPBOX", "Eingehende QSLs", 2032, {20, 18, 166, 55}, 0, "", "", G | B},
    {102, "SLEQSOIMPEQSLE", "SLEBACKGROUND", "", 0, {153, 30, 20, 11}, 3, "", "Character for received QSL", T},
    {103, "SLEQSOIMPEQSLJ", "SLEBACKGROUND", "", 0, {153, 43, 20, 11}, 3, "", "Character for yet waiting QSL", T},
    {104, "SLEQSOIMPEQSLN", "SLEBACKGROUND", "", 0, {153, 55, 20, 11}, 3, "", "Character for no QSL", T},
    {105, "GROUPBOXGQSL", "GROUPBOX", "Abgehende QSLs", 2033, {20, 80, 166, 55}, 0, "", "", B},
    {106, "SLEQSOIMPGQSLA", "SLEBACKGROUND", "", 0, {153, 92, 20, 11}, 3, "", "Character for sent QSL", T},
    {107, "SLEQSOIMPGQSLJ", "SLEBACKGROUND", "", 0, {153, 104, 20, 11}, 3, "", "Character for not yet sent QSL", T},
    {108, "SLEQSOIMPGQSLN", "SLEBACKGROUND", "", 0, {153, 116, 20, 12}, 3, "", "Character for no QSL", T},
    {109, "QSOIMPGQSLATXT", "VXFIXEDTEXT", "Zeichen für abgehende QSL", 2034, {33, 92, 113, 12}, 0, "", "", 0},
    {110, "QSOIMPGQSLJTXT", "VXFIXEDTEXT", "Zeichen für zu sendende QSL", 2035, {33, 104, 113, 12}, 0, "", "", 0},
    {111, "QSOIMPGQSLNTXT", "VXFIXEDTEXT", "Zeichen für keine QSL", 2036, {33, 116, 113, 13}, 0, "", "", 0},
    {112, "QSOIMPEQSLETXT", "VXFIXEDTEXT", "Zeichen für empf. QSL", 2037, {33, 30, 113, 13}, 0, "", "", 0},
    {113, "QSOIMPEQSLJTXT", "VXFIXEDTEXT", "Zeichen für erwart. QSL", 2038, {33, 43, 113, 12}, 0, "", "", 0},
    {114, "QSOIMPEQSLNTXT", "VXFIXEDTEXT", "Zeichen für keine EQSL", 2039, {33, 55, 113, 12}, 0, "", "", 0},
    {115, "GROUPBOXCONTEST", "GROUPBOX", "Import Contest number", 0, {20, 141, 166, 43}, 0, "", "", B},
    {116, "QSLINCONTEST", "CHECKBOX", "Incoming QSL", 2032, {26, 153, 154, 13}, 0, "", "", T | D},
    {117, "QSLOUTCONTEST", "CHECKBOX", "Outgoing QSL", 2033, {26, 166, 154, 12}, 0, "", "", T | D},
    {118, "GROUPBOXDEFAULTS", "GROUPBOX", "Feldvorgaben", 2040, {213, 6, 160, 190}, 0, "", "", G | B},
    {119, "SLEQSOIMPPOWER", "SLEBACKGROUND", "", 0, {306, 36, 27, 12}, 4, "9999", "Default transmit power", T},
    {120, "SLEQSOIMPRIG", "SLEBACKGROUND", "", 0, {306, 55, 27, 11}, 4, "!!!!", "Default RIG value", T},
    {121, "SLEQSOIMPHOMEQTH", "SLEBACKGROUND", "", 0, {306, 73, 27, 11}, 2, "!!", "Default for HomeQTH/Configuration #", T},
    {122, "SLEQSOIMPMODE", "SLEBACKGROUND", "", 0, {306, 92, 27, 11}, 8, "!!!!!!!!", "Default for Mode", T},
    {123, "EQSLCB", "COMBOBOX", "", 0, {306, 110, 60, 50}, 0, "", "Default for incoming QSL", T},
    {124, "GQSLCB", "COMBOBOX", "", 0, {306, 129, 60, 48}, 0, "", "Default for outgoing QSL", T},
    {125, "QSOIMPPOWERTXT", "VXFIXEDTEXT", "Power", 0, {233, 36, 67, 13}, 0, "", "", 0},
    {126, "QSOIMPRIGTXT", "VXFIXEDTEXT", "RIG", 0, {233, 55, 67, 12}, 0, "", "", 0},
    {127, "QSOIMPHOMEQTHTXT", "VXFIXEDTEXT", "Home QTH", 0, {233, 73, 67, 13}, 0, "", "", 0},
    {128, "QSOIMPMODETXT", "VXFIXEDTEXT", "Mode", 0, {233, 92, 67, 12}, 0, "", "", 0},
    {129, "QSOIMPEQSLTXT", "VXFIXEDTEXT", "EQSL", 2360, {233, 110, 67, 13}, 0, "", "", 0},
    {130, "QSOIMPGQSLTXT", "VXFIXEDTEXT", "GQSL", 2361, {233, 129, 67, 12}, 0, "", "", 0},
};
const std::vector<Row> kDbfRows = {
    {100, "LVFIELDS", "LISTVIEW", "", 0, {260, 6, 106, 264}, 0, "", "", T | B},
    {101, "LVINPUT", "LISTVIEW", "", 0, {13, 6, 180, 264}, 0, "", "", T | B},
    {102, "PBINCLUDE", "PUSHBUTTON", "< &Field", 0, {206, 110, 40, 13}, 0, "", "Put field into left column", T | B},
    {103, "PBEXCLUDE", "PUSHBUTTON", "F&ield >", 0, {206, 141, 40, 12}, 0, "", "Remove field from left column", T | B},
};

// The field page's rows: key, include box, its id, caption and its number, tooltip.
struct FieldRowDesign {
  const char* key;
  const char* box;
  int boxId;
  const char* caption;
  int textId;
  const char* tooltip;
};
const FieldRowDesign kFieldRows[54] = {
    {"CALLSIGN", "QSOIMPCALLTXT", 311, "Callsign", 1977, ""},
    {"DATE", "CBDATE", 265, "Datum", 1981, "Include date field"},
    {"AZEIT", "CBBTIME", 266, "AZeit", 1982, "Include start time field"},
    {"EZEIT", "CBETIME", 267, "EZeit", 1983, "Include end time field"},
    {"MODE", "CBMODE", 268, "Mode", 1984, "Include mode field"},
    {"FREQ", "CBFREQ", 269, "Freq", 1985, "Include frequency field"},
    {"BAND", "CBBAND", 270, "Band", 0, "Include band field"},
    {"ERPT", "CBERPT", 271, "Empf.Rprt.", 1986, "Include received report field"},
    {"GRPT", "CBGRPT", 272, "Ges.Rprt.", 1987, "Include sent report field"},
    {"NAME", "CBNAME", 273, "Name", 1988, "Include name field"},
    {"QTH", "CBQTH", 274, "Standort", 1989, "Include location field"},
    {"LOCATOR", "CBLOCATOR", 277, "Locator", 0, "Include locator field"},
    {"DOK", "CBDOK", 275, "DOK", 1990, "Include DOK/Region field"},
    {"DISTRICT", "CBDISTRICT", 276, "District", 0, "Include district field"},
    {"DIG", "CBDIG", 278, "DIG", 0, "Include DIG field"},
    {"IOTA", "CBIOTA", 279, "IOTA", 0, "Include IOTA field"},
    {"SPEZ", "CBSPEZ", 280, "Spezial", 1991, "Include special field"},
    {"BEM", "CBBEM", 281, "Bem", 1992, "Include remarks field"},
    {"USSTATE", "CBUSSTATE", 282, "US State", 0, "Include US State field"},
    {"USCOUNTY", "CBUSCOUNTY", 283, "US County", 0, "Include US County field"},
    {"PWR", "CBPWR", 284, "Power", 0, "Include transmit power field"},
    {"RIG", "CBRIG", 285, "RIG", 0, "Include RIG field"},
    {"TX", "CBTX", 315, "TX", 0, "Include TX field"},
    {"ANT", "CBANT", 316, "ANT", 0, "Include ANT field"},
    {"EQSL", "CBEQSL", 286, "Empf.QSL", 1993, "Include received QSL field"},
    {"GQSL", "CBGQSL", 287, "Ges.QSL", 1994, "Include sent QSL field"},
    {"QSLTYPE", "CBQSLTYPE", 312, "QSL Type", 0, "Include QSL Type field"},
    {"QSLDATE", "CBQSLDATE", 313, "QSL date", 0, "Include QSL receive date"},
    {"LOTWSTATE", "CBLOTWSTATE", 314, "LoTW state", 0, "Include LoTW state field"},
    {"QSLMGR", "CBQSLMGR", 288, "QSL Mgr.", 0, "Include QSL manager field"},
    {"SATMODE", "CBSATMODE", 289, "SAT Mode", 0, "Include Satellite mode field"},
    {"SATNAME", "CBSATNAME", 290, "SAT Name", 0, "Include Satellite name field"},
    {"QTHREF", "CBQTHREF", 291, "Home QTH", 0, "Include homeQTH field"},
    {"DXCC", "CBDXCC", 292, "DXCC", 0, "Include DXCC field"},
    {"WAE", "CBWAE", 293, "WAE", 0, "Include WAE field"},
    {"WPX", "CBWPX", 294, "WPX", 0, "Include WPX field"},
    {"ZONE", "CBZONE", 295, "CQ Zone", 0, "Include CQ zone field"},
    {"ITU", "CBITU", 296, "ITU", 0, "Include ITU zone field"},
    {"CN", "CBCN", 297, "Continent", 0, "Include continent field"},
    {"AWARD1", "CBAWARD1", 317, "Award_1", 0, "Include Award_1 field"},
    {"AWARD2", "CBAWARD2", 318, "Award_2", 0, "Include Award_2 field"},
    {"AWARD3", "CBAWARD3", 319, "Award_3", 0, "Include Award_3 field"},
    {"AWARD4", "CBAWARD4", 320, "Award_4", 0, "Include Award_4 field"},
    {"AWARD5", "CBAWARD5", 321, "Award_5", 0, "Include Award_5 field"},
    {"AWARD6", "CBAWARD6", 322, "Award_6", 0, "Include Award_6 field"},
    {"AWARD7", "CBAWARD7", 323, "Award_7", 0, "Include Award_7 field"},
    {"AWARD8", "CBAWARD8", 324, "Award_8", 0, "Include Award_8 field"},
    {"AWARD9", "CBAWARD9", 325, "Award_9", 0, "Include Award_9 field"},
    {"AWARD10", "CBAWARD10", 326, "Award_10", 0, "Include Award_10 field"},
    {"AWARD11", "CBAWARD11", 327, "Award_11", 0, "Include Award_11 field"},
    {"AWARD12", "CBAWARD12", 328, "Award_12", 0, "Include Award_12 field"},
    {"AWARD13", "CBAWARD13", 329, "Award_13", 0, "Include Award_13 field"},
    {"AWARD14", "CBAWARD14", 330, "Award_14", 0, "Include Award_14 field"},
    {"AWARD15", "CBAWARD15", 331, "Award_15", 0, "Include Award_15 field"},
};
const std::vector<Row> kFieldOtherRows = {
    {262, "GROUPBOX1", "GROUPBOX", "", 0, {0, 18, 126, 240}, 0, "", "", G},
    {263, "GROUPBOX2", "GROUPBOX", "", 0, {126, 18, 127, 240}, 0, "", "", G},
    {264, "GROUPBOX3", "GROUPBOX", "", 0, {255, 18, 127, 240}, 0, "", "", G},
    {298, "CBDXCCOVERRIDE", "CHECKBOX", "Override DXCC Info", 2041, {260, 264, 113, 11}, 0, "", "Override DXCC Info of input file", 0},
    {299, "QSOIMPFELDNAMETXT", "VXFIXEDTEXT", "Feldname", 1978, {20, 6, 40, 12}, 0, "", "", B},
    {300, "QSOIMPFELDNUMMERTXT", "VXFIXEDTEXT", "Fld#", 1979, {60, 6, 20, 12}, 0, "", "", B},
    {301, "QSOIMPFELDSTARTTXT", "VXFIXEDTEXT", "Start ", 0, {80, 6, 20, 12}, 0, "", "", B},
    {302, "QSOIMPFELDLENTXT", "VXFIXEDTEXT", "Läng", 1980, {100, 6, 26, 12}, 0, "", "", B},
    {303, "QSOIMPFELDNAMETXT1", "VXFIXEDTEXT", "Feldname", 1978, {140, 6, 40, 12}, 0, "", "", B},
    {304, "QSOIMPFELDNUMMERTXT1", "VXFIXEDTEXT", "Fld#", 1979, {180, 6, 20, 12}, 0, "", "", B},
    {305, "QSOIMPFELDSTARTTXT1", "VXFIXEDTEXT", "Start", 0, {206, 6, 20, 12}, 0, "", "", B},
    {306, "QSOIMPFELDLENTXT1", "VXFIXEDTEXT", "Läng", 1980, {226, 6, 27, 12}, 0, "", "", B},
    {307, "QSOIMPFELDNUMMERTXT2", "VXFIXEDTEXT", "Fld#", 1979, {306, 6, 20, 12}, 0, "", "", B},
    {308, "QSOIMPFELDSTARTTXT2", "VXFIXEDTEXT", "Start", 0, {333, 6, 20, 12}, 0, "", "", B},
    {309, "QSOIMPFELDLENTXT2", "VXFIXEDTEXT", "Läng", 1980, {353, 6, 27, 12}, 0, "", "", B},
    {310, "QSOIMPFELDNAMETXT2", "VXFIXEDTEXT", "Feldname", 1978, {266, 6, 40, 12}, 0, "", "", B},
};
// clang-format on

// The 232 rows of the field page: the rows' controls from the row list and the page's rules of
// place, then the others; ascending id.
std::vector<Row> fieldPageRows() {
  const int lineY[18] = {30,  43,  55,  67,  80,  92,  104, 116, 129,
                         141, 153, 166, 178, 190, 203, 215, 227, 240};
  const int editX[3] = {60, 186, 313};
  const int boxX[3] = {6, 133, 260};
  std::vector<Row> rows = kFieldOtherRows;
  for (int k = 1; k <= 54; ++k) {
    const FieldRowDesign& f = kFieldRows[k - 1];
    const int column = (k - 1) / 18, line = (k - 1) % 18 + 1;
    const int y = lineY[line - 1], h = line == 8 ? 12 : 11;
    const std::string stem = std::string("SLE") + f.key;
    rows.push_back({97 + 3 * k,
                    stem + "NR",
                    "SLEBACKGROUND",
                    "",
                    0,
                    {editX[column], y, 20, h},
                    3,
                    "999",
                    "Field number of input file",
                    T});
    rows.push_back({98 + 3 * k,
                    stem + "START",
                    "SLEBACKGROUND",
                    "",
                    0,
                    {editX[column] + 20, y, 20, k == 25 ? 12 : h},
                    4,
                    "9999",
                    "Field start position",
                    T});
    rows.push_back({99 + 3 * k,
                    stem + "LEN",
                    "SLEBACKGROUND",
                    "",
                    0,
                    {editX[column] + 40, y, 20, h},
                    2,
                    "99",
                    "Field length",
                    T});
    if (k == 1) {
      rows.push_back(
          {f.boxId, f.box, "VXFIXEDTEXT", f.caption, f.textId, {20, y, 40, 11}, 0, "", "", 0});
      continue;
    }
    const int width = column == 0 ? (line <= 12 ? 54 : 52) : column == 1 ? 52 : 53;
    rows.push_back({f.boxId,
                    f.box,
                    "CHECKBOX",
                    f.caption,
                    f.textId,
                    {boxX[column], y, width, h},
                    0,
                    "",
                    f.tooltip,
                    0});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
  return rows;
}

// The layout class `className` made with a plain owner, checked row by row.
void checkLayout(const char* className, const std::vector<Row>& rows, gui::Size dlu,
                 const char* caption) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerImportClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  const xbase::Value made =
      xbase::createInstance(Symbol(className), {xbase::Value::checked(*owner)});
  auto* w = made.objectAs<gui::DataWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->layout().designSize(), gui::dluToPixels(dlu));
  EXPECT_EQ(w->caption(), caption);
  const gui::Layout& layout = w->layout();
  ASSERT_EQ(layout.entries().size(), rows.size());
  const auto specs = layout.spec()->controls;
  std::size_t n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = layout.entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = layout.control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(c->className(), Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.tooltip, r.tooltip);
    EXPECT_EQ(c->isEnabled(), !(r.flags & D));
    EXPECT_EQ(c->isTabStop(), bool(r.flags & T));
    // The tab control and the list views are no simple controls: their font and group start
    // are not kept as a control's are.
    if (auto* control = dynamic_cast<gui::Control*>(c)) {
      EXPECT_EQ(control->groupStart(), bool(r.flags & G));
      const auto font = gui::fontOfHandle(control->font());
      EXPECT_EQ(font && font->bold(), bool(r.flags & B));
    }
    auto spec = std::find_if(specs.begin(), specs.end(),
                             [&](const gui::ControlSpec& s) { return s.id == r.id; });
    ASSERT_NE(spec, specs.end());
    EXPECT_EQ(spec->textId, r.textId);
    EXPECT_EQ(spec->font.weight == gui::FW_BOLD, bool(r.flags & B));
    if (auto* edit = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(edit->picture(), r.picture);
      if (r.limit) {
        EXPECT_EQ(edit->textLimit(), r.limit);
      }
    } else {
      EXPECT_EQ(c->caption(), r.text);
    }
  }
  w->destroy();
}

TEST(ImportLayouts, TheImportWindow) {
  checkLayout("QSOIMPORT_VO", kWindowRows, {405, 337}, "Velmar QSO Import");
}

TEST(ImportLayouts, TheCounterIsRedOnWhite) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerImportClasses();
  auto w = gui::create<QSOIMPORT_VO>(nullptr);
  auto* counter = dynamic_cast<gui::Control*>(w->control("QSOIMPQSONR"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->textColor(), kRed);
  EXPECT_EQ(counter->background(), kWhite);
  EXPECT_EQ(counter->caption(), "");
  w->destroy();
}

TEST(ImportLayouts, TheFileNamesPage) {
  checkLayout("TABQSOIMPORTFILENAMES_VO", kFileNameRows, {382, 177}, "");
}

TEST(ImportLayouts, TheFormatPage) {
  checkLayout("TABQSOIMPORTFORMATING_VO", kFormatRows, {382, 177}, "");
}

TEST(ImportLayouts, TheQslPage) {
  checkLayout("TABQSOIMPORTQSLCONV_VO", kQslRows, {382, 202}, "");
}

TEST(ImportLayouts, TheFieldPage) {
  const std::vector<Row> rows = fieldPageRows();
  ASSERT_EQ(rows.size(), 232u);
  checkLayout("TABQSOIMPORTFIELDS_VO", rows, {382, 276}, "");
}

TEST(ImportLayouts, TheDbfPage) {
  checkLayout("TABQSOIMPORTDBFNAMES_VO", kDbfRows, {382, 276}, "");
}

// Enter moves on like Tab on every page but the dBase mapping page.
TEST(ImportLayouts, EnterMovesOnExceptOnTheDbfPage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerImportClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  for (const char* name :
       {"TABQSOIMPORTFILENAMES_VO", "TABQSOIMPORTFORMATING_VO", "TABQSOIMPORTQSLCONV_VO",
        "TABQSOIMPORTFIELDS_VO", "TABQSOIMPORTDBFNAMES_VO"}) {
    auto* page = xbase::createInstance(Symbol(name), {xbase::Value::checked(*owner)})
                     .objectAs<ImportPageVo>();
    ASSERT_NE(page, nullptr) << name;
    const bool dbf = std::string(name) == "TABQSOIMPORTDBFNAMES_VO";
    EXPECT_EQ(page->formKeys(), dbf ? gui::Window::FormKeys::kOff : gui::Window::FormKeys::kEnter)
        << name;
    page->destroy();
  }
}

}  // namespace
}  // namespace qsoimport
