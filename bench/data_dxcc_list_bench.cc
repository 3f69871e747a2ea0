// The DXCC entity list that every start rebuilds (target: under 20 ms), from the shipped country
// and special-prefix tables. They are looked for in resources/data beside the bench folder of the
// build (the refdata_tables target), or in the folder named by VELMAR_REFDATA; the list is
// written in a scratch copy of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/dxcc_list_file.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"

namespace {

namespace fs = std::filesystem;

std::string tablesFolder() {
  if (const char* folder = std::getenv("VELMAR_REFDATA")) return std::string(folder) + "/";
  fs::path exe = fs::read_symlink("/proc/self/exe");
  return (exe.parent_path().parent_path() / "resources" / "data").string() + "/";
}

void BM_CreateDxccFile(benchmark::State& state) {
  const fs::path shipped = tablesFolder();
  if (!fs::exists(shipped / "lan.dbf") || !fs::exists(shipped / "la1n.dbf")) {
    state.SkipWithError(("no reference tables in " + shipped.string()).c_str());
    return;
  }
  const fs::path folder = fs::path(os::tempFolder()) / "velmar-dxcc-list-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* table : {"lan.dbf", "la1n.dbf"}) fs::copy_file(shipped / table, folder / table);
  const std::string dir = folder.string() + "/";
  for (auto _ : state) data::CREATEDXCCFILE(dir);
  table::WorkArea list;
  list.use(dir + "LADXCC.DBF", "", {.shared = true, .readOnly = true});
  state.counters["entities"] = double(list.lastRec());
  list.close();
  fs::remove_all(folder);
}
BENCHMARK(BM_CreateDxccFile)->Unit(benchmark::kMillisecond);

}  // namespace
