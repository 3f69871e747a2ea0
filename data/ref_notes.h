// The QSO-note table "QSONOTIZ.DBF" in the program folder: one memo note per callsign, with its
// index file "QSONOTIZ.CDX" (order "callsign"), and the three operations every user performs on
// it. Callsigns are stored and sought padded with blanks to 10 characters.
#pragma once

#include <string>
#include <string_view>

#include "data/ref_servers.h"

namespace data {

const table::ServerDefinition& qsoNotizDefinition();  // QSONOTIZ_VO

// qsonotiz.DBF with QSONOTIZ.CDX attached (its one order controls); shared by the run-time
// default, exclusive when `exclusive` is TRUE.
class QSONOTIZ : public ReferenceServer {
 public:
  explicit QSONOTIZ(const xbase::Value& exclusive = {});
};

// The note of `callsign`; "" when there is none or the table cannot be read. Without the index
// file the table is searched in record order.
std::string readQsoNote(std::string_view callsign);

enum class NoteStore {
  kStored,
  kNothingToStore,  // blank callsign or empty text: nothing changed
  kFailed,          // the table cannot be opened or written
};
// Stores `text` as the note of `callsign`, replacing an earlier one; never adds a second record
// for a callsign: when the index file is missing it is built first (or, when that cannot be
// done, the table is searched in record order).
NoteStore storeQsoNote(std::string_view callsign, std::string_view text);

enum class NoteDelete {
  kDeleted,
  kNoNote,
  kTableInUse,  // another user holds the table: nothing deleted
};
// Deletes the note of `callsign` on an exclusive open and packs the table.
NoteDelete deleteQsoNote(std::string_view callsign);

// Registers QSONOTIZ_VO, its description classes and QSONOTIZ by name.
void registerNoteClasses();

}  // namespace data
