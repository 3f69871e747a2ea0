/*
 * Copies callbook data into a log record, as far as the user's settings allow.
 */
#include "log/edit/callbook_fields.h"

#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace logbook {

void putCallbookFields(table::DbServer& record, const CallbookFields& data, bool overwrite,
                       bool usStation) {
  if (!record.used()) return;
  auto put = [&](const char* field, const std::string& value) {
    // A field of blanks counts as empty. With overwrite set, an empty callbook value replaces the
    // old text too.
    if (overwrite || xbase::TRIM(record.fieldGet(xbase::Value(field)).asString()).empty())
      record.fieldPut(xbase::Value(field), xbase::Value(value));
  };
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_CDQTH) put("ORT", data.qth);
  if (d.DEF_CDNAME) put("OP_NAME", data.name);
  if (d.DEF_CDLOC) put("LOCATOR", data.locator);
  if (d.DEF_CDWAS && usStation) {
    put("USSTATE", data.usState);
    put("USCOUNTY", data.usCounty);
  }
  // Has no setting of its own, so it is put whenever the record is in use.
  put("QSLMGR", data.manager);
}

}  // namespace logbook
