// The field-day files from a 20,000-QSO contest log, as the field-day page writes them (target:
// each under 1 s): the all-band log (fdlogall.txt) with its country look-ups, the callsign list
// of 20 m (CALL020.txt) and the worked DXCC table (DXCCFD.txt). The log, small country tables
// and the output lie in a scratch program folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/contest_bench.h"
#include "contest/contest_log.h"
#include "data/log_file.h"
#include "data/reference_layouts.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQsos = 20000;
constexpr int kEntities = 300;

// Wraps at kEntities, so any non-negative n gives a code from E0 to E299: 310 becomes E10. Table
// rows and QSOs both take their codes from here, which keeps them matching.
std::string dxcc(int n) {
  return "E" + std::to_string(n % kEntities);
}

// The program folder with lan.dbf, la1n.dbf and contest.dbf, made once per process.
const std::string& programFolder() {
  // The lambda runs on the first call only; later calls return the stored path, whose trailing
  // slash lets callers append a bare file name.
  static const std::string folder = [] {
    const fs::path dir = fs::path(os::tempFolder()) / "velmar-contest-bench";
    // Clears what an earlier run left, so the tables are created in an empty folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir.string() + "/";
    for (const data::ReferenceLayout* layout : {&data::lanLayout(), &data::la1nLayout()}) {
      const std::string file = path + std::string(layout->definition.fileName);
      table::createTable(file, table::structureOf(layout->definition));
      table::WorkArea area;
      area.use(file, {}, {.shared = false});
      // The first table gets all 300 entities, the second every seventh one (0, 7, ... 294), 43
      // rows.
      for (int n = 0; n < kEntities; n += layout == &data::lanLayout() ? 1 : 7) {
        area.append();
        area.fieldPut("DXCC", xbase::Value(dxcc(n)));
        area.fieldPut("LAND", xbase::Value("Country " + std::to_string(n)));
        area.fieldPut("FIRST_LAND", xbase::Value(1.0));
      }
    }
    const std::string log = path + "contest.dbf";
    table::createTable(log, table::structureOf(data::logFileDefinition()));
    table::WorkArea area;
    area.use(log, {}, {.shared = false});
    const int bands[] = {160, 80, 40, 20, 15, 10, 2};
    for (int n = 0; n < kQsos; ++n) {
      area.append();
      area.fieldPut("AZEIT", xbase::Value("12:00"));
      // 7919 and 99991 share no factor, so all 20,000 calls differ and come in scattered order: n
      // = 12 gives DL95028X, n = 13 gives DL2956X.
      area.fieldPut("CALLSIGN", xbase::Value("DL" + std::to_string(n * 7919 % 99991) + "X"));
      area.fieldPut("BAND", xbase::Value(double(bands[n % 7])));
      area.fieldPut("GRPT", xbase::Value("599" + std::to_string(n % 1000)));
      area.fieldPut("ERPT", xbase::Value("579"));
      // 31 and 300 share no factor, so any 300 QSOs in a row touch every entity once.
      area.fieldPut("DXCC", xbase::Value(dxcc(n * 31)));
      // As 300 is divisible by 3, n * 31 % 300 leaves the same remainder by 3 as n, so an entity
      // keeps one continent: E93 (n = 3) is always NA.
      area.fieldPut("CN", xbase::Value(n % 3 ? "EU" : "NA"));
      area.fieldPut("SUFFIX", xbase::Value(n % 11 ? "" : "P"));
    }
    os::setProgramFolder(path);
    return path;
  }();
  return folder;
}

void write(const std::string& name, const std::string& text) {
  writeContestFile(programFolder(), name, text);
}

const contest::FdHeading kHeading{"DL0FD", "20.06.2026"};

void BM_FdLogAll(benchmark::State& state) {
  // Calling programFolder() before the loop keeps the making of the tables out of the timing.
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "fd_log");
    write("fdlogall.txt", contest::fdLogWithCountries(kHeading, 0, contest::FdLogKind::kPaged,
                                                      contestLog.records(0)));
  }
}
BENCHMARK(BM_FdLogAll)->Unit(benchmark::kMillisecond);

void BM_CallList20(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    // Opened anew in each round, so the time covers opening the log, ordering, text and writing;
    // 2,857 of the QSOs are on 20 m.
    contest::ContestLog contestLog(log, "fd_log");
    write("CALL020.txt", contest::callListText(kHeading, 20, contestLog.callOrder(20)));
  }
}
BENCHMARK(BM_CallList20)->Unit(benchmark::kMillisecond);

void BM_DxccTable(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "fd_log");
    write("DXCCFD.txt", contest::dxccTableText(kHeading, contestLog.dxccOrder()));
  }
}
BENCHMARK(BM_DxccTable)->Unit(benchmark::kMillisecond);

}  // namespace
