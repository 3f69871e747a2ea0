// The search result editor's side of the callbook window and the US-county picker: what their
// data write into the current result record, and back into the log (the record editor opens them
// and asks them).
#include "log/edit_common/callbook_fields.h"
#include "log/searchedit/searchedit.h"
#include "log/searchedit/searchedit_pages.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"

namespace logbook {

using xbase::Value;

void SEARCHEDIT::putRecordField(const char* field, const std::string& value) {
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  rememberCurrent();
  result->fieldPut(Value(field), Value(value));
  result->notify(table::kNotifyFieldChange, Value(std::string(field)));
}

// --- Callbook ---

void SEARCHEDIT::PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                                   const std::string& locator, const std::string& usState,
                                   const std::string& usCounty, const std::string& manager,
                                   bool overwrite, bool usStation) {
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  rememberCurrent();
  putCallbookFields(*result, {qth, name, locator, usState, usCounty, manager}, overwrite,
                    usStation);
  result->commit();
  UPDATELOGFILE();
  if (framework::BRWBBROWSER* g = grid()) g->refreshCurrent();
}

// --- The special field ---

void SEARCHEDIT::PUTSPECIAL(const std::string& text) {
  putRecordField("SPEZ", text);
  setFocus();
  if (TABSEARCHEDITFORM* form = formPage()) form->FOCUSTOSPEZ();
}

void SEARCHEDIT::CLEARUSCOUNTY() {
  forgetCountyPicker();
  setFocus();
  if (TABSEARCHEDITFORM* form = formPage()) form->FOCUSTOSPEZ();
}

}  // namespace logbook
