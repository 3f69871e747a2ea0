#include "qsl/qsl_print_selection.h"

#include "platform/table/work_area.h"

namespace qsl {

table::Condition selectionCondition(QslSelection selection, const table::WorkArea& area) {
  if (selection == QslSelection::kMarked) {
    const int sqsl = area.fieldPos("SQSL");
    if (sqsl == 0) return [](table::WorkArea&) { return false; };
    return [sqsl](table::WorkArea& a) { return a.fieldGetRaw(sqsl) == "M"; };
  }
  return toSendCondition(typeCode(selection), area);
}

table::Condition toSendCondition(const std::string& type, const table::WorkArea& area) {
  const int gqsl = area.fieldPos("GQSL");
  const int qslType = area.fieldPos("QSLTYPE");
  if (gqsl == 0 || qslType == 0) return [](table::WorkArea&) { return false; };
  const bool anyType = type != " " && type != "D" && type != "E";
  return [gqsl, qslType, anyType, type](table::WorkArea& a) {
    const std::string g = a.fieldGetRaw(gqsl);
    if (g != "J" && g != "Y") return false;
    return anyType || a.fieldGetRaw(qslType) == type;
  };
}

std::string typeCode(QslSelection selection) {
  switch (selection) {
    case QslSelection::kBureau:
      return " ";
    case QslSelection::kDirect:
      return "D";
    case QslSelection::kElectronic:
      return "E";
    default:
      return "A";
  }
}

}  // namespace qsl
