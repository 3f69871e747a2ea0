/*
 * Carries edits made in a search result table back to the log records they belong to. After open,
 * remember takes a snapshot of a result record before it is edited; write compares the record with
 * that snapshot, finds the log record through QSONBR and stores the fields that differ. Snapshots
 * and pending delete marks are keyed by the result's record number and shared by write and
 * setDeleted, so a change that met a lock can be tried again. close discards both, so a last round
 * of writes has to come before it.
 */
#include "log/searchedit/result_writeback.h"

#include <algorithm>
#include <array>

#include "platform/table/dbserver.h"

namespace logbook {

namespace {

// The position in this list is the index into every snapshot, and kIdentity refers to it by
// number, so a field moved here needs kIdentity adjusted.
constexpr std::string_view kFields[] = {
    "PREFIX",  "CALLSIGN", "SUFFIX",  "DATUM",   "AZEIT",   "EZEIT",    "MODE",     "FREQ",
    "ERPT",    "GRPT",     "DOK",     "OP_NAME", "ORT",     "LOCATOR",  "ZONE",     "DIG",
    "BEM",     "PWR",      "GQSL",    "EQSL",    "BAND",    "DXCC",     "CN",       "SPEZ",
    "RIG",     "TX",       "ANT",     "WAE",     "QSLMGR",  "DISTRICT", "WPX",      "IOTA",
    "POINTS",  "SATMODE",  "SATNAME", "QTHREF",  "ITU",     "QSLTYPE",  "QSLRDATE", "LOTW_STATE",
    "USSTATE", "USCOUNTY", "AWARD1",  "AWARD2",  "AWARD3",  "AWARD4",   "AWARD5",   "AWARD6",
    "AWARD7",  "AWARD8",   "AWARD9",  "AWARD10", "AWARD11", "AWARD12",  "AWARD13",  "AWARD14",
    "AWARD15", "SQSL"};
static_assert(std::size(kFields) == 58);

// What makes a log record the same QSO: callsign, date and begin time.
constexpr std::array<std::size_t, 3> kIdentity = {1, 3, 4};

std::size_t indexOf(std::string_view field) {
  for (std::size_t i = 0; i < std::size(kFields); ++i)
    if (kFields[i] == field) return i;
  return std::size(kFields);
}

// Gives 0 when QSONBR is no positive number; records count from 1, so reach can treat 0 as having
// no log record.
std::uint32_t logRecordOf(table::DbServer& result) {
  const xbase::Value n = result.fieldGet(xbase::Value("QSONBR"));
  return n.isNumber() && n.asNumber() > 0 ? static_cast<std::uint32_t>(n.asNumber()) : 0;
}

}  // namespace

std::span<const std::string_view> writeBackFields() {
  return kFields;
}

bool ResultLogLink::open(const std::string& table, const std::string& index) {
  close();
  if (!log_.tryUse(table, "such_log", {.shared = true, .readOnly = false}, nullptr)) return false;
  if (!index.empty()) log_.setIndex(index);
  // The index stays open so that its keys follow the writes, while order 0 leaves movement by
  // record number.
  log_.setOrder(0);
  return true;
}

void ResultLogLink::close() {
  if (log_.used()) {
    // Needed because setDeleted does not commit, and write does so only when asked.
    log_.commit();
    log_.close();
  }
  original_.clear();
  deletePending_.clear();
}

ResultLogLink::Values ResultLogLink::valuesOf(table::DbServer& result) {
  Values values;
  values.reserve(std::size(kFields));
  for (std::string_view f : kFields) values.push_back(result.fieldGet(xbase::Value(f)));
  return values;
}

void ResultLogLink::remember(table::DbServer& result) {
  if (!result.used() || result.eof()) return;
  // The first snapshot stays, so coming back to a record after an edit does not make the edited
  // values the original.
  original_.try_emplace(result.recNo(), valuesOf(result));
}

std::vector<std::uint32_t> ResultLogLink::rememberedRecords() const {
  std::vector<std::uint32_t> records;
  records.reserve(original_.size());
  for (const auto& [record, values] : original_) records.push_back(record);
  // A delete mark that met a lock may belong to a record without a snapshot; it is added here, and
  // contains keeps numbers from appearing twice.
  for (std::uint32_t record : deletePending_)
    if (!original_.contains(record)) records.push_back(record);
  std::sort(records.begin(), records.end());
  return records;
}

WriteBack ResultLogLink::reach(table::DbServer& result, const Values* original) {
  if (!log_.used()) return WriteBack::kClosed;
  const std::uint32_t record = logRecordOf(result);
  if (record == 0 || record > log_.lastRec()) return WriteBack::kMoved;
  log_.goTo(record);
  for (std::size_t i : kIdentity) {
    // With a snapshot, the log is compared with the values before the edit. If the callsign was
    // changed from DL1ABC to DL1ABD, the log still holds DL1ABC and must be recognised by it.
    const xbase::Value expected =
        original ? (*original)[i] : result.fieldGet(xbase::Value(kFields[i]));
    if (!(log_.fieldGet(kFields[i]) == expected)) return WriteBack::kMoved;
  }
  // Here kWritten means only that the record was found; `log_` now stands on it, and the callers
  // rely on that.
  return WriteBack::kWritten;
}

WriteBack ResultLogLink::write(table::DbServer& result, std::span<const std::string_view> fields,
                               bool commitNow) {
  if (!result.used() || result.eof()) return WriteBack::kUnchanged;
  auto known = original_.find(result.recNo());
  const Values* original = known == original_.end() ? nullptr : &known->second;
  // Without a snapshot this compares with the current log record, so it may run only after reach
  // has placed `log_`. With one it needs no log at all, which allows the early test below.
  auto changes = [&] {
    std::vector<std::pair<std::size_t, xbase::Value>> changed;
    for (std::string_view f : fields) {
      const std::size_t i = indexOf(f);
      if (i == std::size(kFields)) continue;
      xbase::Value now = result.fieldGet(xbase::Value(f));
      const bool differs = original ? !(now == (*original)[i]) : !(now == log_.fieldGet(f));
      if (differs) changed.emplace_back(i, std::move(now));
    }
    return changed;
  };
  const bool deletePending = deletePending_.contains(result.recNo());
  // A remembered record without a change needs no look at the log, wherever its QSO stands now.
  if (original && !deletePending && changes().empty()) return WriteBack::kUnchanged;
  if (const WriteBack r = reach(result, original); r != WriteBack::kWritten) {
    // A moved QSO has no record left to mark, so the pending mark is dropped; with a closed log it
    // stays.
    if (r == WriteBack::kMoved) deletePending_.erase(result.recNo());
    return r;
  }
  const std::vector<std::pair<std::size_t, xbase::Value>> changed = changes();
  // A pending mark is applied only if the log's state still differs from the result's.
  const bool toggle = deletePending && log_.deleted() != result.deleted();
  if (changed.empty() && !toggle) {
    deletePending_.erase(result.recNo());
    return WriteBack::kUnchanged;
  }
  const std::uint32_t record = log_.recNo();
  if (!log_.rlock(record)) {
    // Remembered as the log holds it, so that a later write and the one at the close carry the
    // change, also for a record a walk reached without telling the editor.
    if (!original) {
      Values& held = original_[result.recNo()];
      for (std::string_view f : kFields) held.push_back(log_.fieldGet(f));
    }
    return WriteBack::kLocked;
  }
  for (const auto& [i, value] : changed) log_.fieldPut(kFields[i], value);
  if (toggle) result.deleted() ? log_.deleteRecord() : log_.recall();
  deletePending_.erase(result.recNo());
  if (commitNow) log_.commit();
  log_.unlock(record);
  // The snapshot takes over just the values written. A changed field outside `fields` keeps its
  // old value in an existing snapshot, so a later write still finds it.
  Values& now = original ? known->second : original_[result.recNo()];
  if (now.empty()) now = valuesOf(result);
  for (const auto& [i, value] : changed) now[i] = value;
  return WriteBack::kWritten;
}

WriteBack ResultLogLink::setDeleted(table::DbServer& result, bool deleted) {
  if (!result.used() || result.eof()) return WriteBack::kUnchanged;
  auto known = original_.find(result.recNo());
  // Settled here, whatever comes of it, but for a lock.
  deletePending_.erase(result.recNo());
  if (const WriteBack r = reach(result, known == original_.end() ? nullptr : &known->second);
      r != WriteBack::kWritten)
    return r;
  if (log_.deleted() == deleted) return WriteBack::kUnchanged;
  const std::uint32_t record = log_.recNo();
  if (!log_.rlock(record)) {
    // Only the record number is kept. The later write takes the state from the result record
    // itself, which must carry the mark by then.
    deletePending_.insert(result.recNo());
    return WriteBack::kLocked;
  }
  deleted ? log_.deleteRecord() : log_.recall();
  log_.unlock(record);
  return WriteBack::kWritten;
}

}  // namespace logbook
