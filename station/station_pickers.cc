#include "station/station_pickers.h"

#include <memory>
#include <sstream>

#include "data/ref_lists.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menu_rows.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "station/equipment_tables.h"

namespace station {

namespace {

constexpr std::uint16_t kGrow = 0x0580;  // grows with the window

constexpr gui::ControlSpec kGrid[] = {{.className = "BRWBBROWSER",
                                       .name = "RIGBROWSER",
                                       .id = 100,
                                       .dlu = {0, 0, 330, 150},
                                       .style = gui::WS_TABSTOP,
                                       .ownerAlignment = kGrow}};

constexpr gui::LayoutSpec kRigLayout{.name = "ShowRigs_vo",
                                     .dlu = {330, 150},
                                     .caption = "Station / Antenna",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kGrid};
constexpr gui::LayoutSpec kTxLayout{.name = "ShowTxs_vo",
                                    .dlu = {330, 150},
                                    .caption = "Transceiver",
                                    .font = {.face = "MS Shell Dlg", .points = 8},
                                    .controls = kGrid};
constexpr gui::LayoutSpec kAntLayout{.name = "ShowAnts_vo",
                                     .dlu = {330, 150},
                                     .caption = "Antenna",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kGrid};

constexpr EquipmentKind kRigs{"SHOWRIGS", &kRigLayout, "BrowserRIG", "rigctm",
                              "PUTRIG",   "CLEARRIG",  true,         true};
constexpr EquipmentKind kTxs{"SHOWTXS", &kTxLayout, "BrowserRIG_TX", "txctm", "PUTTX", "CLEARTX",
                             true,      false};
constexpr EquipmentKind kAnts{
    "SHOWANTS", &kAntLayout, "BrowserRIG_ANT", "antctm", "PUTANT", "CLEARANT", false, true};

std::unique_ptr<table::DbServer> openTable(const EquipmentKind& kind) {
  if (&kind == &kTxs) return std::make_unique<RIG_TX_FILE>();
  if (&kind == &kAnts) return std::make_unique<RIG_ANT_FILE>();
  return std::make_unique<data::RIG_FILE>();
}

std::vector<browse::PICKERWINDOW::Column> columnsOf(const EquipmentKind& kind) {
  std::vector<browse::PICKERWINDOW::Column> columns{{"Id", "ID", 40}};
  if (kind.hasStation) columns.push_back({"Station", "STATION", 180});
  if (kind.hasAntenna) columns.push_back({"Antenne", "ANTENNE", 180});
  columns.push_back({"Low Qrg", "LOW_QRG", 60});
  columns.push_back({"High Qrg", "HIGH_QRG", 60});
  columns.push_back({"Power", "POWER", 50});
  return columns;
}

// The text of field `name` of the record.
std::string fieldText(const xbase::RecordBinding& record, const char* name) {
  const int i = record.schema().find(xbase::Symbol(name));
  if (i < 0) return {};
  const xbase::Value& v = record.field(i);
  return v.isString() ? v.asString() : std::string();
}

bool filled(const xbase::RecordBinding& record, const char* name) {
  return !xbase::TRIM(fieldText(record, name)).empty();
}

using gui::MenuRow;
using namespace gui::menu_rows;

constexpr MenuRow kRigMenu[] = {
    popup(1201, 0, "Main", "_MAIN"),
    entry(1202, 0, "Rig (All)", "_SHOWRIGN"),
    entry(1203, 0, "Rig (QRG)", "_SHOWRIGY"),
    end(),
};
constexpr MenuRow kTxMenu[] = {
    popup(1211, 0, "Main", "_MAIN"),
    entry(1212, 0, "Transceiver (All)", "_SHOWTXN"),
    entry(1213, 0, "Transceiver (QRG)", "_SHOWTXY"),
    end(),
};
constexpr MenuRow kAntMenu[] = {
    popup(1221, 0, "Main", "_MAIN"),
    entry(1222, 0, "Antenna (All)", "_SHOWANTN"),
    entry(1223, 0, "Antenna (QRG)", "_SHOWANTY"),
    end(),
};

}  // namespace

EquipmentPicker::EquipmentPicker(gui::Window* owner, const EquipmentKind& kind)
    : PICKERWINDOW(owner, *kind.layout, openTable(kind), "RIGBROWSER", kind.clearMethod),
      kind_(kind) {
  buildGrid(kind.section, columnsOf(kind));
}

xbase::Symbol EquipmentPicker::className() const {
  return xbase::Symbol(kind_.className);
}

bool EquipmentPicker::SETRIGFILTERQRG(const std::string& qrg) {
  const double f = xbase::VAL(qrg);
  std::ostringstream number;
  number << f;
  return filterBy(
      kind_.bag, kind_.bag, "ID",
      "Val(_FIELD->LOW_QRG) <= " + number.str() + " .and. Val(_FIELD->HIGH_QRG) >= " + number.str(),
      [f](const xbase::RecordBinding& r) {
        return data::stationFits(fieldText(r, "LOW_QRG"), fieldText(r, "HIGH_QRG"), f);
      });
}

bool EquipmentPicker::SETRIGFILTERNOTEMPTY() {
  std::string forText;
  if (kind_.hasStation) forText = "!Empty(_FIELD->STATION)";
  if (kind_.hasAntenna)
    forText += std::string(forText.empty() ? "" : " .and. ") + "!Empty(_FIELD->ANTENNE)";
  const bool station = kind_.hasStation, antenna = kind_.hasAntenna;
  return filterBy(kind_.bag, kind_.bag, "ID", forText,
                  [station, antenna](const xbase::RecordBinding& r) {
                    return (!station || filled(r, "STATION")) && (!antenna || filled(r, "ANTENNE"));
                  });
}

void EquipmentPicker::pick() {
  const xbase::Value id = table()->fieldGet(xbase::Value(std::string("ID")));
  tellCaller(kind_.putMethod, {id});
  focusCaller();
  ENDWINDOW();
}

SHOWRIGS::SHOWRIGS(gui::Window* owner) : EquipmentPicker(owner, kRigs) {}
SHOWTXS::SHOWTXS(gui::Window* owner) : EquipmentPicker(owner, kTxs) {}
SHOWANTS::SHOWANTS(gui::Window* owner) : EquipmentPicker(owner, kAnts) {}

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
