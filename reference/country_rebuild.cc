#include "reference/country_rebuild.h"

#include <string>
#include <system_error>

#include "data/reference_layouts.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/sort.h"
#include "platform/table/work_area.h"

namespace reference {

namespace fs = std::filesystem;

namespace {

// A blank WPR sorts as this byte so that records without a code follow those with one.
constexpr char kLast = '\xFF';

std::uint32_t visibleRecords(table::WorkArea& area) {
  std::uint32_t n = 0;
  for (area.goTop(); !area.eof(); area.skip()) ++n;
  return n;
}

// Writes `to` into WPR of every record whose WPR starts with `from`.
void replaceWpr(table::WorkArea& area, int pos, char from, const std::string& to) {
  for (area.goTop(); !area.eof(); area.skip()) {
    const std::string raw = area.fieldGetRaw(pos);
    if (from == ' ' ? raw.find_first_not_of(' ') == std::string::npos
                    : (!raw.empty() && raw[0] == from))
      area.fieldPutRaw(pos, to);
  }
}

bool openExclusive(table::WorkArea& area, const fs::path& file) {
  xbase::Error error;
  return area.tryUse(file.string(), "", table::OpenOptions{false, false}, &error);
}

// The sorted copy of `source` in `sorted`, blank WPRs blank again; its record count, 0 on failure.
std::uint32_t writeSorted(const fs::path& source, const fs::path& work, const fs::path& sorted) {
  std::error_code ec;
  if (!fs::copy_file(source, work, fs::copy_options::overwrite_existing, ec)) return 0;
  {
    table::WorkArea area;
    if (!openExclusive(area, work)) return 0;
    area.setDeletedShown(false);
    const int wpr = area.fieldPos("WPR");
    if (wpr == 0) return 0;
    replaceWpr(area, wpr, ' ', std::string(1, kLast) + "   ");
    table::SortOptions options;
    options.keys = {"REF_LA", "WPR"};
    if (!table::sortTo(area, sorted.string(), options)) return 0;
  }
  table::WorkArea area;
  if (!openExclusive(area, sorted)) return 0;
  replaceWpr(area, area.fieldPos("WPR"), kLast, "    ");
  area.commit();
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
  const fs::path work = folder / "_la_w.dbf", sorted = folder / "_la_.dbf";
  const fs::path oldTable = folder / "__la.dbf", oldIndex = folder / "__la.cdx";
  std::error_code ec;
  table::WorkArea hold;  // keeps other openers out until the new table is in place
  if (!openExclusive(hold, lan)) return RebuildResult::kBusy;
  hold.clearIndex();  // its index is rebuilt on the new table
  hold.setDeletedShown(false);
  const std::uint32_t records = visibleRecords(hold);

  bool done = writeSorted(lan, work, sorted) == records;
  fs::remove(work, ec);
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
