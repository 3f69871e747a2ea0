/*
 * Pairs the fields of an input table with the captions of the log's fields. LVFIELDS shows the
 * fixed captions, and LVINPUT has a row per input field with the caption chosen for it; that
 * second column is where the pairing is kept. SETDBFFILE reads the table's structure and refills
 * LVINPUT, so stored pairs have to be applied with SETLVINPUTFIELDS after it. Buttons and
 * double-clicks then edit the pairing, and GETLVINPUTFIELDS reads it back, adding types from the
 * structure.
 */
#include "import/tabqsoimportdbfnames.h"

#include <algorithm>
#include "import/layouts/layout_rows.h"

#include "platform/gui/listview.h"
#include "platform/gui/view_notify.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

// The order is part of the interface: GETVELMARDBFFIELDS numbers the captions by position from 1,
// so Callsign is 1, Locator 14 and Points 55. The spelling matters too, blanks and underscores
// included, since the caption text itself is what a pairing stores and hands out.
constexpr std::string_view kCaptions[] = {
    "Callsign",     "Date",         "Begin_Time", "End_Time", "Mode",     "Frequency",
    "Band",         "Received RST", "Sent_RST",   "Name",     "QTH",      "DOK_/_DEPT",
    "District",     "Locator",      "DIG",        "IOTA",     "Special",  "Remarks",
    "US State",     "US County",    "Power",      "RIG",      "TX",       "ANT",
    "Received_QSL", "Sent_QSL",     "QslManager", "Sat_Mode", "Sat_Name", "Home QTH",
    "DXCC",         "WAE",          "WPX",        "CQ_Zone",  "ITU_Zone", "Continent",
    "QSL Type",     "QSL Date",     "LoTW",       "Award_1",  "Award_2",  "Award_3",
    "Award_4",      "Award_5",      "Award_6",    "Award_7",  "Award_8",  "Award_9",
    "Award_10",     "Award_11",     "Award_12",   "Award_13", "Award_14", "Award_15",
    "Points"};

}  // namespace

std::span<const std::string_view> dbfLogFieldCaptions() {
  return kCaptions;
}

namespace {

const xbase::Symbol kAvailable("VELDBFNAMES");
const xbase::Symbol kInput("INPUTFIELDS");
const xbase::Symbol kPaired("CORRESPONDFIELDS");

}  // namespace

// Columns are added before the rows that fill them. The first caption is selected at the start, so
// an include needs just an input row as its target.
TABQSOIMPORTDBFNAMES::TABQSOIMPORTDBFNAMES(gui::Window* owner, int id, table::DbServer* server,
                                           xbase::Value extra)
    : TABQSOIMPORTDBFNAMES_VO(owner, id, server, std::move(extra)) {
  gui::ListView* available = list("LVFIELDS");
  if (gui::ListView* input = list("LVINPUT")) {
    input->addColumn(kInput, "Input Fields", 12);
    input->addColumn(kPaired, "Velmar Fields", 12);
  }
  if (!available) return;
  available->addColumn(kAvailable, "Available Fields", 13);
  for (std::string_view caption : kCaptions)
    available->setText(available->insertRow(), kAvailable, std::string(caption));
  available->selectRow(0);
  available->setFocus();
}

xbase::Symbol TABQSOIMPORTDBFNAMES::className() const {
  static const xbase::Symbol name("TABQSOIMPORTDBFNAMES");
  return name;
}

// Null when the control is absent or is no list view, so callers test the result before use.
gui::ListView* TABQSOIMPORTDBFNAMES::list(const char* name) const {
  return dynamic_cast<gui::ListView*>(control(name));
}

void TABQSOIMPORTDBFNAMES::focusAvailable() {
  if (gui::ListView* available = list("LVFIELDS")) available->setFocus();
}

xbase::Array TABQSOIMPORTDBFNAMES::GETVELMARDBFFIELDS() const {
  xbase::Array list;
  double number = 0;
  for (std::string_view caption : kCaptions)
    list.add(
        xbase::Value(xbase::Array{xbase::Value(std::string(caption)), xbase::Value(++number)}));
  return list;
}

// Asks for rows, not pairings: a loaded table with nothing paired yet is not empty.
bool TABQSOIMPORTDBFNAMES::INPUTFORMEMPTY() const {
  gui::ListView* input = list("LVINPUT");
  return !input || input->rowCount() == 0;
}

// Drops the old pairing along with the rows. If the table cannot be opened, the structure and the
// list stay empty, yet haveStructure_ is set all the same.
void TABQSOIMPORTDBFNAMES::SETDBFFILE(const std::string& file) {
  inputTable_ = file;
  structure_.clear();
  haveStructure_ = true;
  {
    table::WorkArea area;
    xbase::Error error;
    if (area.tryUse(file, {}, {.shared = true, .readOnly = true}, &error))
      for (int i = 1; i <= area.fcount(); ++i) {
        const table::FieldDescriptor* d = area.fieldInfo(i);
        structure_.push_back({area.fieldName(i), d->type, int(d->width), d->decimals});
      }
  }
  gui::ListView* input = list("LVINPUT");
  if (!input) return;
  input->deleteAll();
  for (const table::FieldSpec& f : structure_) input->setText(input->insertRow(), kInput, f.name);
  if (gui::ListView* available = list("LVFIELDS")) available->selectRow(0);
  // With no input row selected, an include has no target until the user picks one.
  input->selectRow(-1);
  focusAvailable();
}

// Rows whose caption is blank are left out, including those that an exclude set to a single space.
// The selection moves along with the loop and ends on the last row.
std::vector<DbfMapping> TABQSOIMPORTDBFNAMES::GETLVINPUTFIELDS() {
  std::vector<DbfMapping> mapping;
  gui::ListView* input = list("LVINPUT");
  if (!input) return mapping;
  for (int row = 0; row < input->rowCount(); ++row) {
    input->selectRow(row);
    const std::string caption = input->text(row, kPaired);
    if (xbase::ALLTRIM(caption).empty()) continue;
    const std::string name = input->text(row, kInput);
    // Stays C for a row whose name is not in the structure, such as one added by SETLVINPUTFIELDS.
    std::string type = "C";
    for (const table::FieldSpec& f : structure_)
      if (f.name == name) {
        type = std::string(1, f.type);
        break;
      }
    mapping.push_back({name, caption, type});
  }
  return mapping;
}

// Names are matched exactly, against the rows present at the start. A known name gets its caption
// replaced; an unknown one gets a new row, and a second one if it occurs twice in the pairs.
void TABQSOIMPORTDBFNAMES::SETLVINPUTFIELDS(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
  gui::ListView* input = list("LVINPUT");
  if (!input) return;
  std::vector<std::string> names;
  for (int row = 0; row < input->rowCount(); ++row) names.push_back(input->text(row, kInput));
  for (const auto& [name, caption] : pairs) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
      input->setText(int(it - names.begin()), kPaired, caption);
      continue;
    }
    const int row = input->insertRow();
    input->setText(row, kInput, name);
    input->setText(row, kPaired, caption);
  }
}

// Needs a selected row in both lists and overwrites an earlier pairing. Nothing stops one caption
// from being given to several input fields.
void TABQSOIMPORTDBFNAMES::PBINCLUDE() {
  gui::ListView* available = list("LVFIELDS");
  gui::ListView* input = list("LVINPUT");
  if (!available || !input || available->selectedRow() < 0) return;
  if (input->selectedRow() >= 0)
    input->setText(input->selectedRow(), kPaired,
                   available->text(available->selectedRow(), kAvailable));
  focusAvailable();
}

void TABQSOIMPORTDBFNAMES::PBEXCLUDE() {
  gui::ListView* input = list("LVINPUT");
  if (!input || input->selectedRow() < 0) return;
  input->setText(input->selectedRow(), kPaired, " ");
  focusAvailable();
}

// On the caption list the clicked row goes to the selected input row, like an include; on the
// input list the clicked row itself is cleared, whatever is selected.
void TABQSOIMPORTDBFNAMES::doubleClicked(gui::ListView& clicked, int row) {
  gui::ListView* input = list("LVINPUT");
  if (!input || row < 0) return;
  if (&clicked == list("LVFIELDS")) {
    if (input->selectedRow() >= 0)
      input->setText(input->selectedRow(), kPaired, clicked.text(row, kAvailable));
  } else if (&clicked == input) {
    input->setText(row, kPaired, " ");
  }
}

// Gives {row from 1, input field, caption}, the form PUTINPUTLVI takes back: list row 2 goes out
// as 3 and returns as 2. Without a selection the value is empty.
xbase::Value TABQSOIMPORTDBFNAMES::GETINPUTLVI() const {
  gui::ListView* input = list("LVINPUT");
  const int row = input ? input->selectedRow() : -1;
  if (row < 0) return {};
  return xbase::Value(xbase::Array{xbase::Value(double(row + 1)),
                                   xbase::Value(input->text(row, kInput)),
                                   xbase::Value(input->text(row, kPaired))});
}

void TABQSOIMPORTDBFNAMES::PUTINPUTLVI(const xbase::Array& item) {
  gui::ListView* input = list("LVINPUT");
  if (!input || item.size() < 3 || !item.at(1).isNumber()) return;
  const int row = int(item.at(1).asNumber()) - 1;
  if (item.at(2).isString()) input->setText(row, kInput, item.at(2).asString());
  if (item.at(3).isString()) input->setText(row, kPaired, item.at(3).asString());
}

std::int64_t TABQSOIMPORTDBFNAMES::dispatch(const gui::Message& m) {
  const std::int64_t result = TABQSOIMPORTDBFNAMES_VO::dispatch(m);
  // The base class handles the message first and may end the window, so the lists are touched only
  // while it is alive.
  if (m.msg == gui::WM_NOTIFY && alive()) {
    const auto& change = gui::notifyRecord<gui::ListViewChange>(m);
    if (change.header.code == gui::NM_DBLCLK)
      for (const char* name : {"LVFIELDS", "LVINPUT"})
        if (gui::ListView* l = list(name); l && l->handle() == change.header.from)
          doubleClicked(*l, change.row);
  }
  return result;
}

void defineDbfNamesPage() {
  using P = TABQSOIMPORTDBFNAMES;
  xbase::defineClass<P>("TABQSOIMPORTDBFNAMES")
      .inherits("TABQSOIMPORTDBFNAMES_VO")
      .factory(importFactory<P>())
      .access("GETINPUTDBFNAME", [](P& p) { return p.GETINPUTDBFNAME(); })
      .access("GETVELMARDBFFIELDS", &P::GETVELMARDBFFIELDS)
      .method("INPUTFORMEMPTY", &P::INPUTFORMEMPTY)
      .method("SETDBFFILE", [](P& p, std::string file) { p.SETDBFFILE(file); })
      .method("GETLVINPUTFIELDS",
              [](P& p) {
                xbase::Array list;
                for (const DbfMapping& m : p.GETLVINPUTFIELDS())
                  list.add(xbase::Value(xbase::Array{
                      xbase::Value(m.inputField), xbase::Value(m.caption), xbase::Value(m.type)}));
                return list;
              })
      .method("SETLVINPUTFIELDS",
              [](P& p, xbase::Array pairs) {
                std::vector<std::pair<std::string, std::string>> list;
                // xBase arrays count from 1. Entries that are not arrays starting with two strings
                // are passed over without a message.
                for (std::size_t i = 1; i <= pairs.size(); ++i) {
                  if (!pairs.at(i).isArray()) continue;
                  const xbase::Array& pair = pairs.at(i).asArray();
                  if (pair.size() >= 2 && pair.at(1).isString() && pair.at(2).isString())
                    list.emplace_back(pair.at(1).asString(), pair.at(2).asString());
                }
                p.SETLVINPUTFIELDS(list);
              })
      .method("GETINPUTLVI", &P::GETINPUTLVI)
      .method("PUTINPUTLVI", [](P& p, xbase::Array item) { p.PUTINPUTLVI(item); })
      // {list control, row number from 1}: what the double-click event names.
      .method("LISTVIEWMOUSEBUTTONDOUBLECLICK",
              [](P& p, xbase::Value list, double row) {
                if (auto* l = list.objectAs<gui::ListView>()) p.doubleClicked(*l, int(row) - 1);
                return xbase::Value::checked(p);
              })
      .method("PBINCLUDE", &P::PBINCLUDE)
      .method("PBEXCLUDE", &P::PBEXCLUDE);
}

}  // namespace qsoimport
