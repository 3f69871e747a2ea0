// A log of generated QSOs on the real log layout, made once and kept between runs in bench-data
// beside the benchmark programs (or below VELMAR_BENCH_DATA).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/generated_log.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace bench {

// The folder "<name>-<records>" holding LOG.DBF of `records` generated QSOs, each shaped further
// by `each` (the record number, the record current), with the thirteen log orders when `orders`;
// with a trailing "/". A folder a broken-off or older run left is made again.
inline std::string keptGeneratedLog(
    const std::string& name, std::uint32_t records,
    const std::function<void(table::WorkArea&, std::uint32_t)>& each, bool orders) {
  namespace fs = std::filesystem;
  const char* root = std::getenv("VELMAR_BENCH_DATA");
  const fs::path base =
      root ? fs::path(root) : fs::read_symlink("/proc/self/exe").parent_path() / "bench-data";
  const fs::path dir = base / (name + "-" + std::to_string(records));
  if (isKept(dir, records)) return dir.string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::fprintf(stderr, "making a %u-QSO log in %s\n", records, dir.c_str());
  const std::string path = (dir / "LOG.DBF").string();
  if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) std::abort();
  table::WorkArea w;
  w.use(path, {}, {.shared = false});
  appendGeneratedQsos(w, records, [&](std::uint32_t r, const GeneratedQso&) { each(w, r); });
  if (orders && table::createOrders(w, "", data::logOrderSpecs()) != table::CreateResult::kOk)
    std::abort();
  if (!w.commit()) std::abort();
  w.close();
  markKept(dir, records);
  return dir.string() + "/";
}

}  // namespace bench
