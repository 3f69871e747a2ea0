#include "log/maintenance/log_sort.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "data/log_recovery.h"
#include "platform/os/paths.h"
#include "platform/os/unique_fd.h"
#include "platform/table/sort.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/value.h"

namespace logbook {
namespace {

namespace fs = std::filesystem;

constexpr table::OpenOptions kExclusive{false, false};

fs::path native(const std::string& path) {
  return fs::path(os::resolvePath(path));
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(native(path), ec);
}

// True when the file is gone afterwards.
bool erase(const std::string& path) {
  std::error_code ec;
  fs::remove(native(path), ec);
  return !exists(path);
}

bool rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(native(from), native(to), ec);
  return !ec;
}

// Makes the file's bytes durable, whoever wrote them.
bool durable(const std::string& path) {
  os::UniqueFd fd(::open(native(path).c_str(), O_RDONLY | O_CLOEXEC));
  return fd.valid() && ::fdatasync(fd.get()) == 0;
}

// An exclusive hold of a table, or nothing when another work area or process has it.
std::unique_ptr<table::WorkArea> holdExclusively(const std::string& table, const char* alias = "") {
  auto area = std::make_unique<table::WorkArea>();
  xbase::Error error;
  if (!area->tryUse(table, alias, kExclusive, &error)) return nullptr;
  return area;
}

void numberRecords(table::WorkArea& area) {
  if (area.fcount() <= 36 || area.fieldPos("QSONBR") == 0) return;
  area.setDeletedShown(true);
  for (area.goTop(); !area.eof(); area.skip())
    area.fieldPut("QSONBR", xbase::Value(double(area.recNo())));
}

std::string baseOf(const std::string& cdx) {
  return cdx.substr(0, cdx.size() - 4);
}

// The memo file beside a table, in whichever letter case it lies; "" when it has none.
std::string memoOf(const std::string& table) {
  for (const char* ext : {".fpt", ".FPT", ".dbt", ".DBT"})
    if (exists(baseOf(table) + ext)) return baseOf(table) + ext;
  return {};
}

// The memo name a table takes under another name: the other base with the memo's extension.
std::string memoFor(const std::string& table, const std::string& memo) {
  return baseOf(table) + memo.substr(memo.size() - 4);
}

void eraseWithMemo(const std::string& table) {
  erase(table);
  for (std::string memo = memoOf(table); !memo.empty(); memo = memoOf(table))
    if (!erase(memo)) break;
}

// Renames a table and, when it has memo fields, its memo file; a memo that cannot follow takes
// the table back, so the two always stand under one name.
bool renameWithMemo(const std::string& from, const std::string& to, bool memoFields = true) {
  const std::string memo = memoFields ? memoOf(from) : std::string();
  if (!rename(from, to)) return false;
  if (memo.empty() || rename(memo, memoFor(to, memo))) return true;
  rename(to, from);
  return false;
}

}  // namespace

SortResult sortLog(const std::string& folder, const std::string& name,
                   const std::function<void()>& rebuildIndex) {
  const std::string log = folder + name + ".DBF";
  const std::string index = folder + name + ".CDX";
  const std::string sorted = folder + std::string(data::kSortedCopy);
  const std::string parked = folder + std::string(data::kParkedLog);
  data::RunMarker marker("sort");  // told at the next start when the run is cut short

  // A sort killed between its two renames left the log only as the parked table.
  if (!exists(log) && exists(parked)) renameWithMemo(parked, log);

  std::unique_ptr<table::WorkArea> area = holdExclusively(log, "log");
  if (!area) return exists(log) ? SortResult::kLogBusy : SortResult::kOpenFailed;
  area->clearIndex();
  if (exists(index) && !erase(index)) return SortResult::kLogBusy;
  eraseWithMemo(sorted);
  eraseWithMemo(parked);

  area->setDeletedShown(false);
  table::SortOptions options;
  options.keys = {"DATUM", "AZEIT"};
  xbase::Error error;
  bool written = table::sortTo(*area, sorted, options, &error);
  bool memoFields = false;  // a memo file beside a log without them is left where it is
  for (int pos = 1; pos <= area->fcount(); ++pos)
    if (const table::FieldDescriptor* f = area->fieldInfo(pos); f && f->type == 'M')
      memoFields = true;
  area->close();
  if (written) {
    // Numbered after the sort: QSONBR must equal the record number the QSO now has.
    // The copy is durable before it takes the log's name: a power cut after the renames must
    // not leave a log that lost its records.
    std::unique_ptr<table::WorkArea> copy = holdExclusively(sorted);
    if (copy) numberRecords(*copy);
    written = copy != nullptr;
    copy.reset();  // writes what it holds back
    written = written && durable(sorted);
    const std::string memo = memoOf(sorted);
    written = written && (memo.empty() || durable(memo));
  }

  SortResult result = SortResult::kOk;
  if (!written) {
    eraseWithMemo(sorted);
    result = SortResult::kSortFailed;
  } else if (!renameWithMemo(log, parked, memoFields)) {
    result = SortResult::kParkFailed;
  } else if (!renameWithMemo(sorted, log)) {
    renameWithMemo(parked, log, memoFields);
    result = SortResult::kSortFailed;
  }
  if (rebuildIndex) rebuildIndex();
  if (exists(log)) memoFields ? eraseWithMemo(parked) : void(erase(parked));
  return result;
}

bool reindexLog(const std::string& folder, const std::string& name,
                const std::function<void()>& rebuildIndex) {
  const std::string log = folder + name + ".DBF";
  const std::string index = folder + name + ".CDX";
  std::uint32_t before = 0;
  {
    std::unique_ptr<table::WorkArea> area = holdExclusively(log);
    if (!area) return false;
    before = area->lastRec();
    area->clearIndex();
    if (exists(index) && !erase(index)) return false;
  }
  if (rebuildIndex) rebuildIndex();
  std::unique_ptr<table::WorkArea> area = holdExclusively(log);
  if (area && area->lastRec() < before) numberRecords(*area);
  return true;
}

SideIndexFiles dxccIndexFiles() {
  return {{"LAN.CDX", "LAWPRN.CDX", "LA2.CDX", "LAZ.CDX", "SYNONYM.CDX"}, {}};
}

SideIndexFiles otherIndexFiles(const std::vector<std::string>& memberLists) {
  SideIndexFiles files{
      {"DOK.CDX", "STATION.CDX", "QSONOTIZ.CDX", "IOTA.CDX", "DIG_LIST.CDX", "VXKORRIN.CDX"},
      {"dir.cdx", "qslimage.cdx"}};
  for (const std::string& list : memberLists)
    files.uncounted.push_back("MemberFiles/" + list + ".cdx");
  return files;
}

int clearSideIndexes(const std::string& programFolder, const SideIndexFiles& files) {
  int held = 0;
  {
    std::vector<std::unique_ptr<table::WorkArea>> holds;
    for (const std::string& cdx : files.counted) {
      const std::string path = programFolder + cdx;
      const std::string table = baseOf(path) + ".DBF";
      if (!exists(path) || !exists(table)) continue;
      if (auto area = holdExclusively(table))
        holds.push_back(std::move(area));
      else
        ++held;
    }
    if (held > 0) return held;
    for (auto& area : holds) area->clearIndex();
    int failed = 0;
    for (const std::string& cdx : files.counted)
      if (exists(programFolder + cdx) && !erase(programFolder + cdx)) ++failed;
    for (const std::string& cdx : files.uncounted) erase(programFolder + cdx);
    return failed;
  }
}

}  // namespace logbook
