// Which QSOs of the log lie behind one cell of the worked/confirmed matrix, and the temporary
// index that lists them: one key per kind of reference (the reference in its stored width, the
// band in three places, the mode when the searches distinguish it, the card letter N, J or E),
// built only over the QSOs of the cell so that the list is the whole index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/orders.h"

namespace table {
class DbServer;
}

namespace qso {

// One cell: the kind word of its row ("DXCC", "CALLSIGN", "WPX", "WAZ", "WAS", "IOTA", "DOK",
// "LOCATOR", "SQR", "WAE"), the reference, the band code and the mode of the QSO being entered.
struct MatrixCell {
  std::string kind;
  std::string key;      // any width; cellKey() brings it to the stored one
  int band = 0;         // as the log field BAND holds it
  std::string mode;     // compared only when byMode
  bool byMode = false;  // the searches distinguish the mode
  std::string partner;  // "DXCC": the additional DXCC listed with it; "" for none
};

// The index key text of a kind; "" for a word no row has.
std::string cellKeyExpression(std::string_view kind, bool byMode);
// `key` in the stored width of the kind's fields (for "DOK" the first 12 characters are the DOK,
// the rest the DXCC); `key` unchanged for a word no row has.
std::string cellKey(std::string_view kind, std::string_view key);
// The card letter of the key: N, J and E stay, R becomes E, anything else J.
char qslLetter(std::string_view eqsl);
// The key of the kind's order for a record as the key text makes it; null for a word no row has.
table::KeyFunction cellKeyFunction(std::string_view kind, bool byMode);
// Whether a record belongs to the cell; null for a word no row has. The form's texts are
// compared here, never put into an expression.
table::RecordPredicate cellCondition(const MatrixCell& cell);

// This process's own folder for temporary files, made once (mode 0700) under the system's
// temporary folder and removed at exit; with a trailing separator. "" when it cannot be made.
std::string privateTempFolder();

// The tag of the list's order in its index file.
inline constexpr std::string_view kCellListTag = "QSLSELECT";

// Builds the list of `cell` on `log` into the index file `bag` (replacing one left there) and
// makes it the server's order, scoped to the cell, standing on its first QSO. The log's own index
// file is detached first, so the server cannot change the log's orders. False when the index
// could not be built; the server then stands in record order over the whole log.
bool selectCell(table::DbServer& log, const MatrixCell& cell, const std::string& bag);

// Forgets the process's native functions of the index file and deletes it; no error when it
// does not exist. REQUIRES: no work area holds it any more.
void dropCellList(const std::string& bag);

}  // namespace qso
