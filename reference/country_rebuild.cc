#include "reference/country_rebuild.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace reference {

namespace fs = std::filesystem;

namespace {

// A blank WPR sorts as this byte so that records without a code follow those with one.
constexpr char kLast = '\xFF';

bool openExclusive(table::WorkArea& area, const fs::path& file) {
  xbase::Error error;
  return area.tryUse(file.string(), "", table::OpenOptions{false, false}, &error);
}

// One visible record: its sort key and the stored bytes of every field.
struct Row {
  std::string key;
  std::vector<std::string> fields;
};

// The visible records of `area` in record order; none when it is no country table.
std::optional<std::vector<Row>> readRows(table::WorkArea& area) {
  const int ref = area.fieldPos("REF_LA"), wpr = area.fieldPos("WPR");
  if (ref == 0 || wpr == 0) return std::nullopt;
  std::vector<Row> rows;
  for (area.goTop(); !area.eof(); area.skip()) {
    Row row;
    for (int pos = 1; pos <= area.fcount(); ++pos) row.fields.push_back(area.fieldGetRaw(pos));
    std::string code = row.fields[std::size_t(wpr - 1)];
    if (code.find_first_not_of(' ') == std::string::npos) code = std::string(1, kLast) + "   ";
    row.key = row.fields[std::size_t(ref - 1)] + code;
    rows.push_back(std::move(row));
  }
  return rows;
}

// `sorted` as a copy of `source` holding `rows` in ascending key order, equal keys in record
// order. The copy keeps the table's own header and bytes (code page, flags, field layout), so
// its names read as they did. Its record count; none on failure.
std::optional<std::uint32_t> writeSorted(const fs::path& source, std::vector<Row> rows,
                                         const fs::path& sorted) {
  std::error_code ec;
  if (!fs::copy_file(source, sorted, fs::copy_options::overwrite_existing, ec)) return std::nullopt;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.key < b.key; });
  table::WorkArea area;
  if (!openExclusive(area, sorted)) return std::nullopt;
  area.clearIndex();
  area.setDeletedShown(true);
  const std::uint32_t records = area.lastRec();
  for (std::uint32_t recno = 1; recno <= records; ++recno) {
    area.goTo(recno);
    if (recno > rows.size()) {
      area.deleteRecord();
      continue;
    }
    const Row& row = rows[recno - 1];
    for (std::size_t i = 0; i < row.fields.size(); ++i) area.fieldPutRaw(int(i + 1), row.fields[i]);
    if (area.deleted()) area.recall();
  }
  if (rows.size() < records) area.pack();
  if (!area.commit()) return std::nullopt;
  return area.lastRec();
}

// Rebuilds the orders of `index` on the table `file`, or creates them when it is missing.
bool rebuildIndex(const fs::path& file, const fs::path& index) {
  table::WorkArea area;
  if (!openExclusive(area, file)) return false;
  if (fs::exists(index)) return area.setIndex(index.string()) && area.reindex();
  return table::createOrders(area, index.string(), data::orderSpecs(data::lanLayout())) ==
         table::CreateResult::kOk;
}

}  // namespace

RebuildResult rebuildCountryTable(const fs::path& folder) {
  const fs::path lan = os::resolvePath((folder / "lan.dbf").string());
  const fs::path cdx = os::resolvePath((folder / "LAN.CDX").string());
  const fs::path sorted = folder / "_la_.dbf";
  const fs::path oldTable = folder / "__la.dbf", oldIndex = folder / "__la.cdx";
  std::error_code ec;
  table::WorkArea hold;  // keeps other openers out until the new table is in place
  if (!openExclusive(hold, lan)) return RebuildResult::kBusy;
  hold.clearIndex();  // its index is rebuilt on the new table
  hold.setDeletedShown(false);
  std::optional<std::vector<Row>> rows = readRows(hold);
  const std::size_t records = rows ? rows->size() : 0;
  bool done = rows && writeSorted(lan, std::move(*rows), sorted) == records;
  const bool hadIndex = fs::exists(cdx);
  if (done && hadIndex)
    done = fs::copy_file(cdx, oldIndex, fs::copy_options::overwrite_existing, ec);
  bool replaced = false;
  if (done) {
    fs::rename(lan, oldTable, ec);
    if (!ec) fs::rename(sorted, lan, ec);
    replaced = !ec;
    if (ec && fs::exists(oldTable)) fs::rename(oldTable, lan, ec);
    done = replaced && rebuildIndex(lan, cdx);
  }
  if (!done && replaced) {
    // Put the held table and its index back.
    fs::rename(oldTable, lan, ec);
    if (hadIndex)
      fs::copy_file(oldIndex, cdx, fs::copy_options::overwrite_existing, ec);
    else
      fs::remove(cdx, ec);
  }
  hold.close();
  for (const fs::path& p : {sorted, oldTable, oldIndex}) fs::remove(p, ec);
  return done ? RebuildResult::kDone : RebuildResult::kFailed;
}

void rebuildCountryTableAtClose(gui::Window& window) {
  if (rebuildCountryTable(os::programFolder()) != RebuildResult::kFailed) return;
  gui::messageBox(&window,
                  lang::pick("Die Prefixdatei konnte nicht neu geordnet werden; sie bleibt, wie "
                             "sie war.",
                             "The country table could not be put in order; it is left as it was."),
                  "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace reference
