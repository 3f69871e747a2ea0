#include "radio/country_records.h"

#include <array>
#include <string>
#include <utility>

#include "platform/table/change_stamp.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace radio {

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
                                                     table::DbServer& laz, table::DbServer& la) {
  const Source lazNow = sourceOf(laz.area()), laNow = sourceOf(la.area());
  if (!(lazNow == laz_ && laNow == la_)) {
    clear();
    laz_ = lazNow;
    la_ = laNow;
  }
  // A filter may answer differently for the same record: such a table is read each time.
  const bool keep = !lazNow.filtered && !laNow.filtered;
  if (keep && recno < slots_.size() && slots_[recno] != 0) return kept_[slots_[recno] - 1];
  if (!moved) laz.goTo(recno);
  std::vector<CountryRecord> records;
  table::WorkArea& area = la.area();
  if (la.used()) {
    // Looked up once per pointer read: a table without the field raises its own error.
    enum { kRef, kFrom, kTo, kZone, kContinent, kItu, kDxcc, kWae, kOblast, kGroup, kFields };
    static constexpr const char* kNames[kFields] = {
        "REF_LA", "VON_DATUM", "BIS_DATUM", "ZN", "CN", "ITU", "DXCC", "WAE", "OBLAST", "WPR"};
    std::array<int, kFields> pos{};
    for (int i = 0; i < kFields; ++i) pos[i] = area.fieldPos(kNames[i]);
    const auto get = [&](int i) {
      return pos[i] ? area.fieldGet(pos[i]) : area.fieldGet(kNames[i]);
    };
    const std::string key = trimmedText(get(kRef));
    for (; !la.eof() && trimmedText(get(kRef)) == key; la.skip())
      records.push_back({get(kFrom), get(kTo), get(kZone), get(kContinent), get(kItu), get(kDxcc),
                         get(kWae), get(kOblast), get(kGroup)});
  }
  // The walk may have changed the stamp (a read that noticed another process): read anew then.
  if (!keep || !(sourceOf(laz.area()) == lazNow && sourceOf(area) == laNow)) {
    clear();
    read_ = std::move(records);
    la_ = {};
    return read_;
  }
  if (recno >= slots_.size()) slots_.resize(std::size_t(recno) + 1, 0);
  kept_.push_back(std::move(records));
  slots_[recno] = static_cast<std::uint32_t>(kept_.size());
  return kept_.back();
}

}  // namespace radio
