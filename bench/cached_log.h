// The generated log with its 13 orders, made once and kept between benchmark runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/generated_log.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace bench {

// The size of the shared benchmark log: VELMAR_BENCH_RECORDS, else 1,000,000.
inline std::uint32_t benchRecords() {
  const char* n = std::getenv("VELMAR_BENCH_RECORDS");
  return n ? static_cast<std::uint32_t>(std::max(1000, std::atoi(n))) : 1000000;
}

// The folder of a generated log of `records` QSOs on the 59-field layout with its 13 orders
// (log.dbf, log.cdx), made once and kept between runs: below VELMAR_BENCH_DATA, else in
// bench-data beside the benchmark programs (see isKept).
inline std::string cachedLog(std::uint32_t records) {
  namespace fs = std::filesystem;
  const char* root = std::getenv("VELMAR_BENCH_DATA");
  fs::path base =
      root ? fs::path(root) : fs::read_symlink("/proc/self/exe").parent_path() / "bench-data";
  fs::path dir = base / ("log-" + std::to_string(records));
  if (isKept(dir, records)) return dir.string();
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::fprintf(stderr, "making a %u-QSO log in %s\n", records, dir.c_str());
  if (!table::createTable((dir / "log.dbf").string(), table::testing::logLayout())) std::abort();
  {
    table::WorkArea w;
    w.use((dir / "log.dbf").string(), {}, {false, false});
    appendGeneratedQsos(w, records);
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    if (!w.commit()) std::abort();
  }
  markKept(dir, records);
  return dir.string();
}

}  // namespace bench
