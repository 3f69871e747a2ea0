// The log editor's side of the callbook window and the US-county picker: their data go straight
// into the current QSO (the record editor opens them and asks them).
#include "log/edit/logedit.h"
#include "log/edit_common/callbook_fields.h"
#include "log/edit_common/record_pages.h"
#include "platform/table/dbserver.h"

namespace logbook {

using xbase::Value;

void LOGEDIT::PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                                const std::string& locator, const std::string& usState,
                                const std::string& usCounty, const std::string& manager,
                                bool overwrite, bool usStation) {
  if (table::DbServer* log = server())
    putCallbookFields(*log, {qth, name, locator, usState, usCounty, manager}, overwrite, usStation);
}

void LOGEDIT::putRecordField(const char* field, const std::string& value) {
  if (table::DbServer* log = server()) log->fieldPut(Value(field), Value(value));
}

void LOGEDIT::CLEARUSCOUNTY() {
  forgetCountyPicker();
  setFocus();
  if (RecordFormPage* form = recordFormPage()) form->FOCUSTOUSCOUNTY();
}

}  // namespace logbook
