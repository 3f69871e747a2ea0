/*
 * Passes the callbook window's data to the shared copy rule, with the configuration's copy
 * settings as switches and two callbacks that read and write the record's fields.
 */
#include "log/edit_common/callbook_fields.h"

#include "exchange/callbook_copy.h"
#include "platform/table/dbserver.h"
#include "settings/settings.h"

namespace logbook {

void putCallbookFields(table::DbServer& record, const CallbookFields& data, bool overwrite,
                       bool usStation) {
  // Without an open table there is no current record to read or fill.
  if (!record.used()) return;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  lookups::copyCallbookFields(
      {data.qth, data.name, data.locator, data.usState, data.usCounty, data.manager, usStation},
      {.name = d.DEF_CDNAME,
       .qth = d.DEF_CDQTH,
       .locator = d.DEF_CDLOC,
       .usState = d.DEF_CDWAS && usStation,
       .manager = true},
      overwrite ? lookups::CallbookCopyMode::kOverwrite : lookups::CallbookCopyMode::kComplete,
      false,
      {[&](const char* field) { return record.fieldGet(xbase::Value(field)).asString(); },
       [&](const char* field, const std::string& value) {
         // Only the field is put; locking and committing are left to the caller.
         record.fieldPut(xbase::Value(field), xbase::Value(value));
       }});
}

}  // namespace logbook
