#include "maintenance/copy_notiz.h"

#include <filesystem>
#include <system_error>

#include "data/ref_notes.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace maintenance {
namespace fs = std::filesystem;
namespace {

// The entry of `folder` named `name` without regard to case; empty when there is none.
fs::path entry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (os::sameName(e.path().filename().string(), name)) return e.path();
  return {};
}

}  // namespace

NotesConversion copyNotiz(const std::string& folder) {
  const fs::path table = entry(folder, "qsonotiz.dbf");
  const fs::path memo = entry(folder, "qsonotiz.dbt");
  if (table.empty() || memo.empty()) return NotesConversion::kNothingToConvert;
  std::error_code ec;
  for (const char* old : {"__note__.dbf", "__note__.dbt"})
    if (fs::path p = entry(folder, old); !p.empty()) fs::remove(p, ec);
  const fs::path oldTable = fs::path(folder) / "__note__.dbf";
  const fs::path oldMemo = fs::path(folder) / "__note__.dbt";
  fs::rename(table, oldTable, ec);
  if (ec) return NotesConversion::kFailed;
  fs::rename(memo, oldMemo, ec);
  if (ec) {
    fs::rename(oldTable, table, ec);
    return NotesConversion::kFailed;
  }
  if (fs::path index = entry(folder, "qsonotiz.cdx"); !index.empty()) fs::remove(index, ec);

  const std::string fresh = (fs::path(folder) / "qsonotiz.dbf").string();
  table::WorkArea from;
  table::WorkArea to;
  // A new table that cannot be made or filled whole (a full disk) gives way to the old one again:
  // the notes stay where the program finds them, instead of an empty table in their place.
  const auto giveBack = [&] {
    // A second failure while closing is not told over the first.
    try {
      to.close();
    } catch (const xbase::RuntimeError&) {
    }
    from.close();
    std::error_code e;
    for (const char* made : {"qsonotiz.dbf", "qsonotiz.fpt"})
      if (fs::path p = entry(folder, made); !p.empty()) fs::remove(p, e);
    fs::rename(oldTable, table, e);
    fs::rename(oldMemo, memo, e);
    return NotesConversion::kFailed;
  };
  try {
    xbase::Error error;
    if (!table::createTable(fresh, table::structureOf(data::qsoNotizDefinition()), &error) ||
        !from.tryUse(oldTable.string(), "__NOTE__", {.shared = true, .readOnly = true}, &error) ||
        !to.tryUse(fresh, "QSONOTIZ", {.shared = false}, &error))
      return giveBack();
    // Every record, a note marked deleted too: it keeps its mark, so that it neither comes back
    // nor is lost before a pack.
    from.setDeletedShown(true);
    for (from.goTop(); !from.eof(); from.skip()) {
      if (!to.append()) return giveBack();
      // The first field is the callsign whatever an old version named it.
      to.fieldPut("CALLSIGN", from.fieldGet(1));
      to.fieldPut("QSOTEXT", from.fieldGet("QSOTEXT"));
      if (from.deleted()) to.deleteRecord();
    }
    to.close();
  } catch (const xbase::RuntimeError&) {
    return giveBack();
  }
  from.close();
  return NotesConversion::kConverted;
}

}  // namespace maintenance
