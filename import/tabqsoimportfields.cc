#include "import/tabqsoimportfields.h"

#include <algorithm>

#include "import/import_window.h"
#include "import/layouts/layout_rows.h"
#include "platform/gui/buttons.h"

namespace qsoimport {
namespace {

constexpr std::string_view kRuleOrder[TABQSOIMPORTFIELDS::kRuleCount] = {
    "CALLSIGN", "DATE",    "AZEIT",   "EZEIT",   "MODE",    "FREQ",     "BAND",      "ERPT",
    "GRPT",     "CN",      "ITU",     "NAME",    "QTH",     "DOK",      "DISTRICT",  "LOCATOR",
    "DIG",      "IOTA",    "SPEZ",    "BEM",     "USSTATE", "USCOUNTY", "PWR",       "RIG",
    "TX",       "ANT",     "EQSL",    "GQSL",    "QSLMGR",  "SATMODE",  "SATNAME",   "QTHREF",
    "WAE",      "DXCC",    "WPX",     "ZONE",    "QSLTYPE", "QSLDATE",  "LOTWSTATE", "AWARD1",
    "AWARD2",   "AWARD3",  "AWARD4",  "AWARD5",  "AWARD6",  "AWARD7",   "AWARD8",    "AWARD9",
    "AWARD10",  "AWARD11", "AWARD12", "AWARD13", "AWARD14", "AWARD15"};

}  // namespace

const FieldRow* fieldRowOf(std::string_view key) {
  const auto rows = fieldRows();
  auto it = std::find_if(rows.begin(), rows.end(), [&](const FieldRow& r) { return r.key == key; });
  return it == rows.end() ? nullptr : &*it;
}

std::string ruleName(const FieldRow& row) {
  return "SETINPUTFIELD" + std::string(row.box.empty() ? "CALL" : row.key);
}

TABQSOIMPORTFIELDS::TABQSOIMPORTFIELDS(gui::Window* owner, int id, table::DbServer* server,
                                       xbase::Value extra)
    : TABQSOIMPORTFIELDS_VO(owner, id, server, std::move(extra)) {
  SETINPUTFIELDALL();
  if (auto* box = dynamic_cast<gui::Button*>(control("CBDXCCOVERRIDE")))
    box->setCheckState(gui::BST_CHECKED);
}

xbase::Symbol TABQSOIMPORTFIELDS::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFIELDS");
  return name;
}

const std::string_view* TABQSOIMPORTFIELDS::ruleOrder() {
  return kRuleOrder;
}

void TABQSOIMPORTFIELDS::applyRow(std::string_view key) {
  const FieldRow* row = fieldRowOf(key);
  if (!row) return;
  const std::string stem = "SLE" + std::string(row->key);
  gui::Window* number = control(stem + "NR");
  gui::Window* start = control(stem + "START");
  gui::Window* length = control(stem + "LEN");
  if (!number || !start || !length) return;
  if (!row->box.empty() && !checked(row->box)) {
    number->disable();
    start->disable();
    length->disable();
    return;
  }
  const ImportWindow* w = importWindowOf(*this);
  const bool fixed = !w || w->GETASCIIFIXEDSTATE();
  number->enable(!fixed);
  start->enable(fixed);
  length->enable(fixed);
  (fixed ? start : number)->setFocus();
}

void TABQSOIMPORTFIELDS::SETINPUTFIELDALL() {
  for (std::string_view key : kRuleOrder) applyRow(key);
}

bool TABQSOIMPORTFIELDS::GETDXCCOVERRIDE() const {
  return checked("CBDXCCOVERRIDE");
}

void TABQSOIMPORTFIELDS::show(int command) {
  TABQSOIMPORTFIELDS_VO::show(command);
  if (command == gui::SW_HIDE) return;
  const ImportWindow* w = importWindowOf(*this);
  const bool fixed = !w || w->GETASCIIFIXEDSTATE();
  if (gui::Window* edit = control(fixed ? "SLECALLSIGNSTART" : "SLECALLSIGNNR")) edit->setFocus();
}

void TABQSOIMPORTFIELDS::buttonClick(gui::Window& button) {
  TABQSOIMPORTFIELDS_VO::buttonClick(button);
  const xbase::Symbol name = button.nameSymbol();
  for (const FieldRow& row : fieldRows())
    if (!row.box.empty() && xbase::Symbol(row.box) == name) applyRow(row.key);
}

void defineFieldsPage() {
  auto def = xbase::defineClass<TABQSOIMPORTFIELDS>("TABQSOIMPORTFIELDS");
  def.inherits("TABQSOIMPORTFIELDS_VO")
      .factory(importFactory<TABQSOIMPORTFIELDS>())
      .method("SETINPUTFIELDALL", &TABQSOIMPORTFIELDS::SETINPUTFIELDALL)
      .access("GETDXCCOVERRIDE", &TABQSOIMPORTFIELDS::GETDXCCOVERRIDE)
      .method("GETFIELDVALUES",
              [](TABQSOIMPORTFIELDS& p) { return fieldDefinitionsToArray(p.GETFIELDVALUES()); })
      .method("PUTFIELDVALUES", [](TABQSOIMPORTFIELDS& p, xbase::Array table) {
        p.PUTFIELDVALUES(fieldDefinitionsFromArray(table));
      });
  for (const FieldRow& row : fieldRows()) {
    const std::string_view key = row.key;
    def.method(ruleName(row), [key](TABQSOIMPORTFIELDS& p) { p.applyRow(key); });
  }
}

}  // namespace qsoimport
