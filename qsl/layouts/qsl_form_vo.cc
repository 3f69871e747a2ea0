/*
 * Builds the control specs of the QSL form page at compile time and, when a page is constructed,
 * turns its edits into editors of log fields. A fixed table and fifteen computed label-and-edit
 * pairs are merged and sorted by id into the array the layout carries. The constructor then walks
 * a second table of edits, joined by id to the controls and by field name to the log's field rows,
 * to set type, picture and hyperlabel; after that it binds a server and sets the text limits. Both
 * tables carry the same ids and field names, so a new edit needs a row in each.
 */
#include "qsl/layouts/qsl_form_vo.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/log_record.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qsl/layouts/layout_rows.h"

namespace qsl {
namespace {

using gui::ControlSpec;

constexpr gui::FontSpec kFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// `plain`: a fixed text of the GUI library rather than the program's label class.
constexpr ControlSpec label(int id, std::string_view name, gui::Rect dlu, int textId,
                            std::string_view caption, bool plain = false) {
  return gui::control_rows::control(plain ? "FIXEDTEXT" : "VXFIXEDTEXT", name, id, dlu, textId,
                                    caption,
                                    {.style = gui::SS_LEFT,
                                     .font = kFont,
                                     .textColor = kBlack,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// `field` becomes the control's name, which fieldEdit looks up later. An empty `picture` makes the
// constructor fall back to the log field's own picture. A `limit` of 0 marks the edits that have
// no row in kLimits; the others give the same number here and there.
constexpr ControlSpec edit(int id, std::string_view field, gui::Rect dlu, std::string_view picture,
                           std::string_view tooltip, int limit = 0) {
  return gui::control_rows::edit("SLEBACKGROUND", field, id, dlu,
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .font = kFont,
                                  .picture = picture,
                                  .textLimit = limit,
                                  .ownerAlignment = gui::kScaleWithOwnerWidth,
                                  .tooltip = tooltip});
}

// The award fields: the labels' and edits' ids and rows, three columns of five.
constexpr int kAwardLabelIds[] = {134, 137, 138, 140, 142, 144, 146, 148,
                                  150, 152, 196, 198, 200, 202, 204};
// The edit usually follows its label, as 134 and 135 do, but AWARD2's edit 136 precedes its label
// 137. Ids 154 to 195 belong to kFixed, so awards 1 to 10 come before the locator in tab order and
// awards 11 to 15 after ANT.
constexpr int kAwardEditIds[] = {135, 136, 139, 141, 143, 145, 147, 149,
                                 151, 153, 197, 199, 201, 203, 205};
// Names of the edits and of the log fields alike: kEdits and kLimits repeat them, and logField
// compares them exactly.
constexpr std::string_view kAwardNames[] = {"AWARD1",  "AWARD2",  "AWARD3",  "AWARD4",  "AWARD5",
                                            "AWARD6",  "AWARD7",  "AWARD8",  "AWARD9",  "AWARD10",
                                            "AWARD11", "AWARD12", "AWARD13", "AWARD14", "AWARD15"};
constexpr std::string_view kAwardLabels[] = {"SC_AWARD1",  "SC_AWARD2",  "SC_AWARD3",  "SC_AWARD4",
                                             "SC_AWARD5",  "SC_AWARD6",  "SC_AWARD7",  "SC_AWARD8",
                                             "SC_AWARD9",  "SC_AWARD10", "SC_AWARD11", "SC_AWARD12",
                                             "SC_AWARD13", "SC_AWARD14", "SC_AWARD15"};
constexpr std::string_view kAwardCaptions[] = {
    "Award 1:",  "Award 2:",  "Award 3:",  "Award 4:",  "Award 5:",
    "Award 6:",  "Award 7:",  "Award 8:",  "Award 9:",  "Award 10:",
    "Award 11:", "Award 12:", "Award 13:", "Award 14:", "Award 15:"};
constexpr std::string_view kAwardTips[] = {
    "Award field 1",  "Award field 2",  "Award field 3",  "Award field 4",  "Award field 5",
    "Award field 6",  "Award field 7",  "Award field 8",  "Award field 9",  "Award field 10",
    "Award field 11", "Award field 12", "Award field 13", "Award field 14", "Award field 15"};
// Each top is the previous top plus its height: 141 + 12 = 153, 153 + 13 = 166, down to 190 + 13 =
// 203, just inside the page's 204 units. Change both arrays together.
constexpr int kAwardTop[] = {141, 153, 166, 178, 190};
constexpr int kAwardHeight[] = {12, 13, 12, 12, 13};
// Label x plus label width gives the edit's x in kAwardEditX: 6 + 74 = 80, 153 + 67 = 220, 293 +
// 67 = 360.
constexpr int kAwardLabelX[] = {6, 153, 293}, kAwardLabelW[] = {74, 67, 67};
constexpr int kAwardEditX[] = {80, 220, 360};

// `n` counts from 1 and fills a column before the next one starts. Award 7 gives column 6 / 5 = 1
// and row 6 % 5 = 1, so label 146 stands at x 153, y 153, 67 wide and 13 high.
constexpr ControlSpec awardLabel(int n) {
  const int column = (n - 1) / 5, row = (n - 1) % 5;
  return label(kAwardLabelIds[n - 1], kAwardLabels[n - 1],
               {kAwardLabelX[column], kAwardTop[row], kAwardLabelW[column], kAwardHeight[row]}, 0,
               kAwardCaptions[n - 1]);
}

// Uses the same column and row as awardLabel, so award 7's edit 147 starts at x 220, where its
// label ends, on the same line.
constexpr ControlSpec awardEdit(int n) {
  const int column = (n - 1) / 5, row = (n - 1) % 5;
  return edit(kAwardEditIds[n - 1], kAwardNames[n - 1],
              {kAwardEditX[column], kAwardTop[row], 66, kAwardHeight[row]}, {}, kAwardTips[n - 1],
              10);
}

// Everything but the awards. Prefix, callsign and suffix share label 100 and touch each other: 80
// + 53 = 133, 133 + 73 = 206. The labels of POINTS and USCOUNTY have ids 206 and 207, far from
// their edits 130 and 133, so they are created last. In the xBase pictures `!` turns a letter into
// upper case, `9` takes a digit and `X` any character.
constexpr ControlSpec kFixed[] = {
    label(100, "SC_CALLSIGN", {6, 6, 74, 12}, 1200, "Prefix/Call/Suffix:"),
    edit(101, "PREFIX", {80, 6, 53, 12}, "!!!!!!!!", "Callsign prefix (e.g. OE5/...)"),
    edit(102, "CALLSIGN", {133, 6, 73, 12}, "!!!!!!!!!!", "Callsign"),
    edit(103, "SUFFIX", {206, 6, 47, 12}, "!!!!!!", "Callsign suffix (e.g. .../P)"),
    label(104, "SC_DATUM", {6, 18, 74, 12}, 1203, "Datum:"),
    edit(105, "DATUM", {80, 18, 53, 12}, "99.99.9999", "QSO Date"),
    label(106, "SC_AZEIT", {6, 30, 74, 13}, 1204, "A-Zeit:"),
    edit(107, "AZEIT", {80, 30, 53, 13}, "99:99", "QSO begin time"),
    label(108, "SC_EZEIT", {140, 30, 46, 13}, 1205, "E-Zeit:"),
    edit(109, "EZEIT", {186, 30, 67, 13}, "99:99", "QSO end time"),
    label(110, "SC_MODE", {6, 43, 74, 12}, 1209, "Mode:"),
    edit(111, "MODE", {80, 43, 53, 12}, "!!!!!!!!", "Mode", 8),
    label(112, "SC_FREQ", {140, 43, 46, 12}, 1208, "Frequenz"),
    edit(113, "FREQ", {186, 43, 67, 12}, "!!!!!!!!!!!!!!!!", "Frequency in MHz"),
    label(114, "SC_ERPT", {6, 55, 74, 12}, 1213, "Erpt:"),
    edit(115, "ERPT", {80, 55, 53, 12}, "!!!!!!!", "Received report"),
    label(116, "SC_GRPT", {140, 55, 46, 12}, 1214, "Grpt:"),
    edit(117, "GRPT", {186, 55, 67, 12}, "!!!!!!!", "Given report"),
    label(118, "SC_NAME", {6, 67, 74, 13}, 1201, "Name:"),
    edit(119, "OP_NAME", {80, 67, 173, 13}, "!XXXXXXXXXXXXXX", "OP Name"),
    label(120, "SC_ORT", {6, 80, 74, 12}, 1202, "Ort:"),
    edit(121, "ORT", {80, 80, 173, 12}, "!XXXXXXXXXXXXXXXXXXXXXXXX", "Location (QTH)"),
    label(122, "SC_BEM", {6, 92, 74, 12}, 1226, "Bem:"),
    edit(123, "BEM", {80, 92, 173, 12}, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
         "Remarks"),
    label(124, "SC_DOK", {6, 104, 74, 12}, 1206, "DOK:"),
    edit(125, "DOK", {80, 104, 53, 12}, "!!!!!!!!!!!!", "DOK or Region"),
    label(126, "SC_DISTRICT", {140, 104, 46, 12}, 1207, "District:"),
    edit(127, "DISTRICT", {186, 104, 67, 12}, "!!!", "District (DOK only)"),
    label(128, "SC_QSLMGR", {6, 116, 74, 13}, 1225, "QslMgr:"),
    edit(129, "QSLMGR", {80, 116, 53, 13}, "!!!!!!!!", "Via QSL Manager", 8),
    edit(130, "POINTS", {186, 116, 67, 13}, "999999", "Points (distance in Km)"),
    label(131, "SC_USSTATE", {6, 129, 74, 12}, 0, "US State:"),
    edit(132, "USSTATE", {80, 129, 53, 12}, "!!", "US State", 2),
    edit(133, "USCOUNTY", {186, 129, 67, 12}, {}, "US County", 22),
    label(154, "SC_LOCATOR", {260, 6, 46, 12}, 1210, "Locator:"),
    edit(155, "LOCATOR", {306, 6, 47, 12}, "!!!!!!", "World wide locator"),
    label(156, "SC_IOTA", {360, 6, 26, 12}, 1221, "IOTA:", true),
    edit(157, "IOTA", {386, 6, 40, 12}, "!!!!!", "Island on the air"),
    label(158, "SC_CN", {260, 18, 46, 12}, 1222, "Cn:", true),
    edit(159, "CN", {306, 18, 47, 12}, "!!", "Continent"),
    label(160, "SC_ZONE", {360, 18, 26, 12}, 1217, "Zone:", true),
    edit(161, "ZONE", {386, 18, 40, 12}, "99", "WAZ"),
    label(162, "SC_DXCC", {260, 30, 46, 13}, 1218, "DXCC:", true),
    edit(163, "DXCC", {306, 30, 47, 13}, "!!!!!", "DXCC"),
    label(164, "SC_ITU", {360, 30, 26, 13}, 0, "ITU:", true),
    edit(165, "ITU", {386, 30, 40, 13}, "!!", "ITU Zone"),
    label(166, "SC_WAE", {260, 43, 46, 12}, 1219, "WAE:", true),
    edit(167, "WAE", {306, 43, 47, 12}, "!!!!!", "Worked all Europe"),
    label(168, "SC_WPX", {360, 43, 26, 12}, 1220, "WPX:", true),
    edit(169, "WPX", {386, 43, 40, 12}, "!!!!!", "WPX"),
    label(170, "SC_PWR", {260, 55, 46, 12}, 1223, "Pwr:", true),
    edit(171, "PWR", {306, 55, 47, 12}, "!!!!", "Transmit power"),
    label(172, "SC_DIG", {360, 55, 26, 12}, 1211, "DIG:", true),
    edit(173, "DIG", {386, 55, 40, 12}, "!!!!!!", "DIG"),
    label(174, "SC_SPEZ", {260, 67, 46, 13}, 1212, "Spez:", true),
    edit(175, "SPEZ", {306, 67, 120, 13}, {}, "Special", 30),
    label(176, "SC_SATMODE", {260, 80, 46, 12}, 0, "SAT Mode:"),
    edit(177, "SATMODE", {306, 80, 27, 12}, "!!", "Satellite Mode"),
    label(178, "SC_SATNAME", {340, 80, 46, 12}, 0, "SAT Name:"),
    edit(179, "SATNAME", {386, 80, 40, 12}, "!!!!!!!!!!", "Satellite Name"),
    label(180, "SC_EQSL", {260, 92, 46, 12}, 1215, "Eqsl:", true),
    edit(181, "EQSL", {306, 92, 27, 12}, "!", "Incoming QSL"),
    label(182, "SC_GQSL", {340, 92, 46, 12}, 1216, "Gqsl:"),
    edit(183, "GQSL", {386, 92, 40, 12}, "!", "Outgoing QSL"),
    label(184, "SC_QSLTYPE", {260, 104, 46, 12}, 0, "QSL Type:", true),
    edit(185, "QSLTYPE", {306, 104, 27, 12}, "!", "QSL Type (D=Direct, E=Electronic)"),
    label(186, "SC_LOTW_STATE", {340, 104, 46, 12}, 0, "LoTW:"),
    edit(187, "LOTW_STATE", {386, 104, 40, 12}, "!", "LoTW State"),
    label(188, "SC_QTHREF", {260, 116, 46, 13}, 1413, "HomeQTH:", true),
    edit(189, "QTHREF", {306, 116, 27, 13}, "99", "Home QTH number", 2),
    label(190, "SC_RIG", {340, 116, 46, 13}, 1224, "RIG:", true),
    edit(191, "RIG", {386, 116, 40, 13}, "!!!!", "Station (RIG)"),
    edit(192, "TX", {306, 129, 27, 12}, "!!!!", "Station (TX)"),
    label(193, "SC_TX", {260, 129, 46, 12}, 0, "TX:", true),
    label(194, "SC_ANT", {340, 129, 46, 12}, 0, "ANT:", true),
    edit(195, "ANT", {386, 129, 40, 12}, "!!!!", "Station (ANT)"),
    label(206, "SC_POINTS", {140, 116, 46, 13}, 1227, "Points:", true),
    label(207, "SC_USCOUNTY", {140, 129, 46, 12}, 0, "US County:"),
};

// Has to equal the length of the award arrays above, which hold 3 columns of 5. A larger value
// would index past them, which a constant expression rejects at compile time.
constexpr std::size_t kAwards = 15;
// Copies kFixed, appends the award pairs, then sorts, since the award ids fall into the two gaps
// kFixed leaves, 134 to 153 and 196 to 205. The ids must be unique: std::sort gives equal elements
// no defined order.
constexpr std::array<ControlSpec, std::size(kFixed) + 2 * kAwards> controls() {
  std::array<ControlSpec, std::size(kFixed) + 2 * kAwards> c{};
  std::size_t i = 0;
  for (const ControlSpec& f : kFixed) c[i++] = f;
  for (int n = 1; n <= int(kAwards); ++n) {
    c[i++] = awardLabel(n);
    c[i++] = awardEdit(n);
  }
  // Id order is creation and tab order.
  std::sort(c.begin(), c.end(),
            [](const ControlSpec& a, const ControlSpec& b) { return a.id < b.id; });
  return c;
}
constexpr auto kControls = controls();
static_assert(kControls.size() == 108);

constexpr gui::LayoutSpec kLayout{.name = "TABQSLEINGANGFORM_VO",
                                  .dlu = {432, 204},
                                  .font = {.face = "MS Sans Serif", .points = 8},
                                  .controls = kControls};

// A row with text id 0 uses its caption as it stands, as USSTATE does; AWARD1 and the others
// without either get an empty one. The id finds the control and the name finds the log field, so
// both have to match the edit's row above.
constexpr FormEdit kEdits[] = {
    {101, "PREFIX", 1600, "Prx"},
    {102, "CALLSIGN", 1601, "Call"},
    {103, "SUFFIX", 1602, "Sfx"},
    {105, "DATUM", 1605, "Datum"},
    {107, "AZEIT", 1606, "AZeit"},
    {109, "EZEIT", 1607, "EZeit"},
    {111, "MODE", 1612, "Mode"},
    {113, "FREQ", 1611, "QRG"},
    {115, "ERPT", 1616, "E-Rprt"},
    {117, "GRPT", 1617, "G-Rprt"},
    {119, "OP_NAME", 1603, "Name"},
    {121, "ORT", 1604, "Standort"},
    {123, "BEM", 1629, "Bem"},
    {125, "DOK", 1608, "DOK"},
    {127, "DISTRICT", 1609, "Dis"},
    {129, "QSLMGR", 1628, "QslMgr"},
    {130, "POINTS", 1630, "Punkte"},
    {132, "USSTATE", 0, "US State"},
    {133, "USCOUNTY", 0, "US County"},
    {135, "AWARD1"},
    {136, "AWARD2"},
    {139, "AWARD3"},
    {141, "AWARD4"},
    {143, "AWARD5"},
    {145, "AWARD6"},
    {147, "AWARD7"},
    {149, "AWARD8"},
    {151, "AWARD9"},
    {153, "AWARD10"},
    {155, "LOCATOR", 1613, "Locator"},
    {157, "IOTA", 1624, "IOTA"},
    {159, "CN", 1625, "Zn"},
    {161, "ZONE", 1620, "Zone"},
    {163, "DXCC", 1621, "DXCC"},
    {165, "ITU", 1638, "ITU"},
    {167, "WAE", 1622, "WAE"},
    {169, "WPX", 1623, "WPX"},
    {171, "PWR", 1626, "Pwr"},
    {173, "DIG", 1614, "DIG"},
    {175, "SPEZ", 1615, "Spezial"},
    {177, "SATMODE", 1636, "Satmode"},
    {179, "SATNAME", 1637, "Satname"},
    {181, "EQSL", 1618, "E-QSL"},
    {183, "GQSL", 1619, "G-QSL"},
    {185, "QSLTYPE"},
    {187, "LOTW_STATE"},
    {189, "QTHREF", 1412, "HomeQTH"},
    {191, "RIG", 1627, "RIG"},
    {192, "TX"},
    {195, "ANT"},
    {197, "AWARD11"},
    {199, "AWARD12"},
    {201, "AWARD13"},
    {203, "AWARD14"},
    {205, "AWARD15"},
};
// 40 edits from kFixed plus 15 awards; a new edit raises this count and the one asserted for
// kControls.
static_assert(std::size(kEdits) == 55);

// The text limits set again once the page is bound, in this order.
constexpr std::pair<std::string_view, int> kLimits[] = {
    {"MODE", 8},    {"QSLMGR", 8},   {"USSTATE", 2},  {"USCOUNTY", 22}, {"AWARD1", 10},
    {"AWARD2", 10}, {"AWARD3", 10},  {"AWARD4", 10},  {"AWARD5", 10},   {"AWARD6", 10},
    {"AWARD7", 10}, {"AWARD8", 10},  {"AWARD9", 10},  {"AWARD10", 10},  {"SPEZ", 30},
    {"QTHREF", 2},  {"AWARD11", 10}, {"AWARD12", 10}, {"AWARD13", 10},  {"AWARD14", 10},
    {"AWARD15", 10}};

// Linear search with an exact, case-sensitive comparison. Null means the log has no such field;
// the constructor then leaves type, width and picture untouched.
const table::FieldRow* logField(std::string_view name) {
  for (const table::FieldRow& row : data::logRecordFields())
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace

const gui::LayoutSpec& qslFormLayout() {
  return kLayout;
}

std::span<const FormEdit> qslFormEdits() {
  return kEdits;
}

// The base class gets the layout first, so the controls can be looked up by id in the body. Field
// specs and hyperlabels are set before LINKSERVER, the text limits after it.
TABQSLEINGANGFORM_VO::TABQSLEINGANGFORM_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                           xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &kLayout, nullptr) {
  for (const FormEdit& e : kEdits) {
    auto* field = dynamic_cast<gui::Edit*>(layout().control(e.id));
    // An id without a control, or one whose control is no gui::Edit, is passed over without an
    // error.
    if (!field) continue;
    // The log field's specification; the layout's template where it gives one.
    if (const table::FieldRow* row = logField(e.field)) {
      field->setFieldSpec(row->type, row->width, row->decimals);
      const ControlSpec* spec = nullptr;
      for (const ControlSpec& c : kControls)
        if (c.id == e.id) spec = &c;
      // MODE keeps its eight `!` from the layout, while AWARD1, SPEZ and USCOUNTY have no picture
      // there and take the log field's. If both are empty, no picture is set.
      const std::string_view picture =
          spec && !spec->picture.empty() ? spec->picture : std::string_view(row->picture);
      if (!picture.empty()) field->setPicture(picture);
    }
    field->setOverwrite(gui::Edit::Overwrite::kOnKey);
    const std::string caption =
        e.captionId ? textOrCaption(e.captionId, e.caption) : std::string(e.caption);
    field->setHyperLabel(std::make_shared<gui::HyperLabel>(
        xbase::Symbol(e.field), caption, std::string(), "LogFile_vo_" + std::string(e.field)));
  }
  setCaption("");
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("TABQSLEINGANGFORM_VO"), std::string()));
  setFormKeys(FormKeys::kEnterAndArrows);
  // A server passed in goes first, then the owning form's; with neither, the constructor binds
  // nothing and the limits below are still set.
  if (server) {
    LINKSERVER(*server);
  } else if (DTAABSTRACT* owning = form(); owning && owning->server()) {
    LINKSERVER(*owning->server());
  }
  for (const auto& [name, limit] : kLimits)
    if (auto* field = dynamic_cast<gui::Edit*>(fieldEdit(name))) field->setTextLimit(limit);
}

xbase::Symbol TABQSLEINGANGFORM_VO::className() const {
  static const xbase::Symbol name("TABQSLEINGANGFORM_VO");
  return name;
}

// Looks a control up by name alone, so a label's name such as SC_MODE would yield that label;
// callers that need an edit cast the result, as the constructor does.
gui::Window* TABQSLEINGANGFORM_VO::fieldEdit(std::string_view field) const {
  return layout().control(xbase::Symbol(field));
}

// Layout and class go in under the same name, TABQSLEINGANGFORM_VO, with TABWINDOW as the parent
// class.
void defineQslFormLayout() {
  gui::registerLayout(kLayout);
  xbase::defineClass<TABQSLEINGANGFORM_VO>("TABQSLEINGANGFORM_VO").inherits("TABWINDOW");
}

}  // namespace qsl
