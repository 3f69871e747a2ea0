#include "import/tabqsoimportdbfnames.h"

#include "import/layouts/layout_rows.h"
#include "platform/gui/listview.h"

namespace qsoimport {
namespace {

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

xbase::Symbol TABQSOIMPORTDBFNAMES::className() const {
  static const xbase::Symbol name("TABQSOIMPORTDBFNAMES");
  return name;
}

xbase::Array TABQSOIMPORTDBFNAMES::GETVELMARDBFFIELDS() const {
  xbase::Array list;
  double number = 0;
  for (std::string_view caption : kCaptions)
    list.add(
        xbase::Value(xbase::Array{xbase::Value(std::string(caption)), xbase::Value(++number)}));
  return list;
}

bool TABQSOIMPORTDBFNAMES::INPUTFORMEMPTY() const {
  auto* input = dynamic_cast<gui::ListView*>(control("LVINPUT"));
  return !input || input->rowCount() == 0;
}

void TABQSOIMPORTDBFNAMES::SETDBFFILE(const std::string& file) {
  inputTable_ = file;
  if (auto* input = dynamic_cast<gui::ListView*>(control("LVINPUT"))) input->deleteAll();
}

void defineDbfNamesPage() {
  using P = TABQSOIMPORTDBFNAMES;
  xbase::defineClass<P>("TABQSOIMPORTDBFNAMES")
      .inherits("TABQSOIMPORTDBFNAMES_VO")
      .factory(importFactory<P>())
      .access("GETINPUTDBFNAME", [](P& p) { return p.GETINPUTDBFNAME(); })
      .access("GETVELMARDBFFIELDS", &P::GETVELMARDBFFIELDS)
      .access("INPUTFORMEMPTY", &P::INPUTFORMEMPTY)
      .method("SETDBFFILE", [](P& p, std::string file) { p.SETDBFFILE(file); })
      .method("PBINCLUDE", &P::PBINCLUDE)
      .method("PBEXCLUDE", &P::PBEXCLUDE);
}

}  // namespace qsoimport
