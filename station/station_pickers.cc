/*
 * Lists the operator's stations, transceivers and antennas with one shared picker class, and
 * builds the menus that go with the lists. A constant EquipmentKind for each list supplies the
 * layout, the order file, the caller's methods and two flags, from which the columns and the
 * not-empty filter follow. Both filters state their condition twice, as an index expression and as
 * a C++ test on a record, so a change to one form must be made in the other too.
 */
#include "station/station_pickers.h"

#include <iomanip>
#include <memory>
#include <sstream>

#include "data/ref_lists.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/menu_rows.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "station/equipment_tables.h"

namespace station {

namespace {

namespace rows = gui::control_rows;

// The grid leaves a margin of 6 units on each side of its dialog: 6 + 370 + 6 = 382 wide and 6 +
// 135 + 6 = 147 high.
constexpr gui::ControlSpec kWideGrid[] = {
    rows::control("BRWBBROWSER", "RIGBROWSER", 100, {6, 6, 370, 135}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize})};
constexpr gui::ControlSpec kNarrowGrid[] = {
    rows::control("BRWBBROWSER", "RIGBROWSER", 100, {6, 6, 217, 135}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize})};

constexpr gui::LayoutSpec kRigLayout{.name = "ShowRIGs_vo",
                                     .dlu = {382, 147},
                                     .caption = "RIGs",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kWideGrid};
constexpr gui::LayoutSpec kTxLayout{.name = "ShowTXs_vo",
                                    .dlu = {228, 147},
                                    .caption = "Transceivers",
                                    .font = {.face = "MS Shell Dlg", .points = 8},
                                    .controls = kNarrowGrid};
constexpr gui::LayoutSpec kAntLayout{.name = "ShowANTs_vo",
                                     .dlu = {229, 147},
                                     .caption = "Antennas",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kNarrowGrid};

const gui::ListedLayouts kListedStationPickers{&kRigLayout, &kTxLayout, &kAntLayout};

// The three share the colours of the IOTA list.
constexpr const char* kColours = "BrowserIota";

// The last two values are hasStation and hasAntenna: both for stations, only the first for
// transceivers, only the second for antennas.
constexpr EquipmentKind kRigs{"SHOWRIGS", &kRigLayout, kColours, "rigctm",
                              "PUTRIG",   "CLEARRIG",  true,     true};
constexpr EquipmentKind kTxs{"SHOWTXS", &kTxLayout, kColours, "txctm",
                             "PUTTX",   "CLEARTX",  true,     false};
constexpr EquipmentKind kAnts{"SHOWANTS", &kAntLayout, kColours, "antctm",
                              "PUTANT",   "CLEARANT",  false,    true};

// Compares addresses, not contents: a copy of kTxs would open the station table, the one used for
// whatever is neither kTxs nor kAnts.
std::unique_ptr<table::DbServer> openTable(const EquipmentKind& kind) {
  if (&kind == &kTxs) return std::make_unique<RIG_TX_FILE>();
  if (&kind == &kAnts) return std::make_unique<RIG_ANT_FILE>();
  return std::make_unique<data::RIG_FILE>();
}

std::vector<browse::PICKERWINDOW::Column> columnsOf(const EquipmentKind& kind) {
  // The station list is wide enough for both descriptions; the others show one, a bit narrower.
  const int description = kind.hasStation && kind.hasAntenna ? 225 : 220;
  // The order of the pushes is the order on screen. Widths add up to 40 + 225 + 225 + 40 = 530 for
  // stations, 40 + 220 + 40 = 300 for transceivers and 40 + 220 = 260 for antennas.
  std::vector<browse::PICKERWINDOW::Column> columns{{"ID", "ID", 40}};
  if (kind.hasStation) columns.push_back({"Station", "STATION", description});
  if (kind.hasAntenna) columns.push_back({"Antenna", "ANTENNE", description});
  if (kind.hasStation) columns.push_back({"Power", "POWER", 40});
  return columns;
}

// Trimmed first, because a character field is padded with blanks and would otherwise not look
// empty.
bool filled(const xbase::RecordBinding& record, const char* name) {
  return !xbase::TRIM(browse::recordText(record, name)).empty();
}

using gui::MenuRow;
using namespace gui::menu_rows;

constexpr MenuRow kRigMenu[] = {
    popup(9973, 0, "Main", "_MAIN"),
    entry(9974, 0, "Rig (All)", "_SHOWRIGN"),
    entry(9975, 0, "Rig (QRG)", "_SHOWRIGY"),
    end(),
};
constexpr MenuRow kTxMenu[] = {
    popup(6104, 0, "Main", "_MAIN"),
    entry(6105, 0, "Transceiver (All)", "_SHOWTXN"),
    entry(6106, 0, "Transceiver (QRG)", "_SHOWTXY"),
    end(),
};
constexpr MenuRow kAntMenu[] = {
    popup(5858, 0, "Main", "_MAIN"),
    entry(5859, 0, "Antenna (All)", "_SHOWANTN"),
    entry(5860, 0, "Antenna (QRG)", "_SHOWANTY"),
    end(),
};

}  // namespace

// The base class is built before kind_ is set, so its arguments use the parameter. Only a
// reference is kept: the kind must outlive the picker.
EquipmentPicker::EquipmentPicker(gui::Window* owner, const EquipmentKind& kind)
    : PICKERWINDOW(owner, *kind.layout, openTable(kind), "RIGBROWSER", kind.clearMethod),
      kind_(kind) {
  // An editor marks records deleted long before it packs; a list never offers them.
  if (table()) table()->setDeletedShown(false);
  buildGrid(kind.section, columnsOf(kind));
}

xbase::Symbol EquipmentPicker::className() const {
  return xbase::Symbol(kind_.className);
}

// For "14.074" the expression asks for LOW_QRG <= 14.074 and HIGH_QRG >= 14.074, which a record
// from 14 to 14.35 meets. Twelve digits are set because a stream's default of six would turn
// 1296.2005 into 1296.2.
bool EquipmentPicker::SETRIGFILTERQRG(const std::string& qrg) {
  const double f = xbase::VAL(qrg);
  std::ostringstream number;
  number << std::setprecision(12) << f;
  return filterBy(
      kind_.bag, kind_.bag, "ID",
      "Val(_FIELD->LOW_QRG) <= " + number.str() + " .and. Val(_FIELD->HIGH_QRG) >= " + number.str(),
      [f](const xbase::RecordBinding& r) {
        return data::stationFits(browse::recordText(r, "LOW_QRG"),
                                 browse::recordText(r, "HIGH_QRG"), f);
      });
}

// The joining " .and. " is added only when a station part precedes it, so the antenna list gets
// "!Empty(_FIELD->ANTENNE)" alone.
bool EquipmentPicker::SETRIGFILTERNOTEMPTY() {
  std::string forText;
  if (kind_.hasStation) forText = "!Empty(_FIELD->STATION)";
  if (kind_.hasAntenna)
    forText += std::string(forText.empty() ? "" : " .and. ") + "!Empty(_FIELD->ANTENNE)";
  // Copied into locals so that the test below does not depend on the picker object.
  const bool station = kind_.hasStation, antenna = kind_.hasAntenna;
  return filterBy(kind_.bag, kind_.bag, "ID", forText,
                  [station, antenna](const xbase::RecordBinding& r) {
                    // A flag that is off makes its half true: a transceiver passes whatever its
                    // antenna field holds.
                    return (!station || filled(r, "STATION")) && (!antenna || filled(r, "ANTENNE"));
                  });
}

// The ID is read while the list is still open, and ENDWINDOW comes last because the steps before
// it use the table and the caller.
void EquipmentPicker::pick() {
  const xbase::Value id = table()->fieldGet(xbase::Value(std::string("ID")));
  tellCaller(kind_.putMethod, {id});
  focusCaller();
  ENDWINDOW();
}

// The three kinds are constants with static storage, so the reference kept by the base stays
// valid.
SHOWRIGS::SHOWRIGS(gui::Window* owner) : EquipmentPicker(owner, kRigs) {}
SHOWTXS::SHOWTXS(gui::Window* owner) : EquipmentPicker(owner, kTxs) {}
SHOWANTS::SHOWANTS(gui::Window* owner) : EquipmentPicker(owner, kAnts) {}

// The class name is also turned into the text className returns, so it must match the name given
// to defineMenu.
#define STATION_FIELD_MENU(Class, rows)      \
  Class::Class() {                           \
    gui::buildMenu(*this, rows);             \
  }                                          \
  xbase::Symbol Class::className() const {   \
    static const xbase::Symbol name(#Class); \
    return name;                             \
  }

STATION_FIELD_MENU(RIGFILEMENU, kRigMenu)
STATION_FIELD_MENU(TXFILEMENU, kTxMenu)
STATION_FIELD_MENU(ANTFILEMENU, kAntMenu)

#undef STATION_FIELD_MENU

namespace {

// The registry parent is DTAWINDOW, not the C++ base PICKERWINDOW, so the picker methods to be
// called by name are listed here.
template <typename Picker>
void definePicker(std::string_view name) {
  xbase::defineClass<Picker>(name)
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<Picker>(owner).get(); })
      .assign("SETCALLINPUT", [](Picker& p, xbase::Value caller) { p.SETCALLINPUT(caller); })
      .method("SETRIGFILTERQRG", [](Picker& p, std::string qrg) { return p.SETRIGFILTERQRG(qrg); })
      .method("SETRIGFILTERNOTEMPTY", [](Picker& p) { return p.SETRIGFILTERNOTEMPTY(); })
      .method("CELLDOUBLECLICK", [](Picker& p, xbase::Value e) { p.CELLDOUBLECLICK(e); })
      .method("ONPF12ORENTER", [](Picker& p) { p.ONPF12ORENTER(); })
      .method("SETBBFONT", [](Picker& p) { p.SETBBFONT(); });
}

template <typename Menu>
void defineMenu(std::string_view name) {
  // Menu is a template parameter, so the word template is needed for the compiler to read
  // constructor<> as a template call.
  xbase::defineClass<Menu>(name).inherits("MENU").template constructor<>();
}

}  // namespace

void registerPickerClasses() {
  registerEquipmentTableClasses();
  definePicker<SHOWRIGS>("SHOWRIGS");
  definePicker<SHOWTXS>("SHOWTXS");
  definePicker<SHOWANTS>("SHOWANTS");
  defineMenu<RIGFILEMENU>("RIGFILEMENU");
  defineMenu<TXFILEMENU>("TXFILEMENU");
  defineMenu<ANTFILEMENU>("ANTFILEMENU");
}

}  // namespace station
