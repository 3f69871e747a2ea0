/*
 * Turns the comma-separated field layout of the QSO entry into groups of four numbers and those
 * into a nested array, and picks the contest counter file from the settings record.
 */
#include "settings/qso_entry_layout.h"

#include "framework/tokens.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace settings {

using xbase::ALLTRIM;

std::string defaultQsoInFields() {
  std::string layout;
  for (int i = 1; i <= 26; ++i) {
    if (i > 1) layout += ",";
    layout += std::to_string(i) + "," + std::to_string(i) + ",1,0";
  }
  return layout;
}

std::vector<QsoInField> CONVQSOIN2ARR(std::string_view layout) {
  std::string text(layout);
  // The default text itself has 241 characters, so it passes this test.
  if (xbase::LEN(text) < 222) text = defaultQsoInFields();
  std::vector<QsoInField> fields;
  for (int i = 1; i <= 26; ++i) {
    QsoInField group;
    // Tokens are numbered from 1: group 2 (i = 2) reads tokens 5 to 8.
    for (int n = 0; n < 4; ++n)
      group[n] = static_cast<int>(xbase::VAL(framework::TOKEN(text, 4 * i - 3 + n, ",")));
    fields.push_back(group[0] == 0 ? QsoInField{i, i, 1, 0} : group);
  }
  return fields;
}

xbase::Array qsoInFieldsArray(const std::vector<QsoInField>& fields) {
  xbase::Array entries;
  for (const QsoInField& group : fields) {
    xbase::Array entry;
    for (int number : group) entry.add(xbase::Value(number));
    entries.add(entry);
  }
  return entries;
}

std::string GET_MEM_FILE(int band) {
  // Blanks around the type are dropped, but case counts: "fd" gets "qsonr.nbr".
  const std::string type = ALLTRIM(definitions().DEF_CTPKT);
  if (type == "FD") return "qsonrfd.nbr";
  if (type == "UKW") return "qsonr" + std::to_string(band) + ".nbr";
  return "qsonr.nbr";
}

}  // namespace settings
