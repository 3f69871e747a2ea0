// The callsign-notes table QSONOTIZ.DBF (with its memo file) and the QSL-image table QSLIMAGE.DBF
// of the program folder: created when missing, widened when their callsign field is too narrow,
// cleaned of records with an empty callsign. A check that removes records deletes the table's
// index file, which the shell's index pass then builds anew.
#pragma once

namespace data {

// Creates the notes table: CALLSIGN C10, QSOTEXT M. Left closed, without index.
void MAKE_QN();
// Creates the QSL-image table: CALLSIGN C26, FILENAME C100. Left closed, without index.
void MAKE_QI();

// Check of the notes table: created when missing; a CALLSIGN narrower than 10 is converted
// through the backups "_QSONOT_.DBF" and "_QSONOT_.FPT", keeping every record and its text;
// records whose CALLSIGN is exactly 10 blanks and records already marked deleted are packed away.
// When a backup copy fails the table is left as it is and the failure goes to the run-time error
// handler. Needs the table free (it is opened exclusively); leaves it closed.
void CHK_QN();
// The same for the QSL-image table: minimum width 26, backup "_QSLIMG_.DBF".
void CHK_QI();

}  // namespace data
