#include "import/country_records.h"

#include "import/field_positions.h"
#include "platform/table/change_stamp.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

std::string trimmedText(const xbase::Value& v) {
  return v.isString() ? xbase::TRIM(v.asString()) : std::string();
}

}  // namespace

CountryRecords::Source CountryRecords::sourceOf(table::WorkArea& area) {
  return {area.order(), area.deletedShown().value_or(table::deletedVisible()),
          !area.dbFilter().empty(), table::changeStamp(area)};
}

const std::vector<CountryRecord>& CountryRecords::of(std::uint32_t recno, bool moved,
                                                     table::DbServer& laz, table::DbServer& la,
                                                     FieldPositions& fields) {
  const Source lazNow = sourceOf(laz.area()), laNow = sourceOf(la.area());
  if (!(lazNow == laz_ && laNow == la_)) {
    kept_.clear();
    laz_ = lazNow;
    la_ = laNow;
  }
  // A filter may answer differently for the same record: such a table is read each time.
  const bool keep = !lazNow.filtered && !laNow.filtered;
  if (keep)
    if (const auto it = kept_.find(recno); it != kept_.end()) return it->second;
  if (!moved) laz.goTo(recno);
  std::vector<CountryRecord> records;
  table::WorkArea& area = la.area();
  const auto get = [&](const char* name) { return fields.get(area, name); };
  if (la.used()) {
    const std::string key = trimmedText(get("REF_LA"));
    for (; !la.eof() && trimmedText(get("REF_LA")) == key; la.skip())
      records.push_back({get("VON_DATUM"), get("BIS_DATUM"), get("ZN"), get("CN"), get("ITU"),
                         get("DXCC"), get("WAE"), get("OBLAST"), get("WPR")});
  }
  // The walk may have changed the stamp (a read that noticed another process): read anew then.
  if (!keep || !(sourceOf(laz.area()) == lazNow && sourceOf(area) == laNow)) {
    kept_.clear();
    read_ = std::move(records);
    la_ = {};
    return read_;
  }
  return kept_.emplace(recno, std::move(records)).first->second;
}

}  // namespace qsoimport
