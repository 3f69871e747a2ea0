// The award result tables: the DXCC list window built with its default server over a 400-row
// result (target < 30 ms), and the award ADIF export of a DXCC result whose 340 rows name QSOs of
// the 1,000,000-QSO log of bench/qso_log.h (target < 300 ms).
//   build/bench/awards_results_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "awards/export/award_adif.h"
#include "awards/results/result_servers.h"
#include "awards/windows/award_members.h"
#include "awards/windows/award_window.h"
#include "bench/award_program.h"
#include "bench/qso_log.h"
#include "data/award_tables.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using xbase::Value;

constexpr int kListRows = 400;
// Also the divisor that spreads the rows over the log, see makeResult.
constexpr int kExportRows = 340;

// A DXCC result of `rows` entities; with `log` open, each row names one of its QSOs, spread over
// the whole log.
void makeResult(const std::string& path, int rows, table::WorkArea* log) {
  table::createTable(path, data::dxccResultLayout());
  table::WorkArea t;
  t.use(path, "", {.shared = false});
  // Integer division keeps the last row inside the log: 1,000,000 / 340 = 2,941, so row 339 reads
  // record 1 + 339 x 2,941 = 997,000. Record numbers start at 1. A log shorter than `rows` gives
  // step 0, and every row then names record 1.
  const std::uint32_t step = log ? log->lastRec() / std::uint32_t(rows) : 0;
  for (int i = 0; i < rows; ++i) {
    t.append();
    // Room for E, up to six digits and the terminator. The zero padding makes text order equal
    // number order up to E9999.
    char code[8];
    std::snprintf(code, sizeof code, "E%04d", i);
    t.fieldPut("DXCC", Value(code));
    t.fieldPut("LAND_", Value(std::string("Entity ") + code));
    t.fieldPut("DSTATUS", Value(i % 2 ? " worked" : " confirmed"));
    // Without a log the QSO columns keep the blanks of the appended record.
    if (!log) continue;
    log->goTo(1 + std::uint32_t(i) * step);
    for (const auto& [to, from] :
         {std::pair{"PREFIX_", "PREFIX"}, std::pair{"CALL_", "CALLSIGN"},
          std::pair{"SUFFIX_", "SUFFIX"}, std::pair{"DATE_", "DATUM"}, std::pair{"TIME_", "AZEIT"},
          std::pair{"BAND_", "BAND"}, std::pair{"MODE_", "MODE"}})
      t.fieldPut(to, log->fieldGet(from));
  }
  xbase::Error e;
  t.goTop();
  // The status leads the key, so all confirmed rows (E0000, E0002, ...) come before the worked
  // ones (E0001, E0003, ...).
  table::createOrder(t, (fs::path(path).parent_path() / "DxccDipl.CDX").string(),
                     table::OrderSpec("dxcc", "DSTATUS+DXCC"), {}, &e);
}

os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = [] {
    // Comes first because it makes the folder that both result tables are written to.
    auto* f = bench::newAwardProgram(bench::qsoLog());  // the ADIF writer reads the entity tables
    makeResult(*f / "DXCC400.DBF", kListRows, nullptr);
    {
      // The inner block ends the log's work area as soon as the second table is filled, before a
      // benchmark runs.
      table::WorkArea log;
      log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
      makeResult(*f / "DXCC_DPL.DBF", kExportRows, &log);
    }
    return f;
  }();
  return *folder;
}

void BM_ListWindowWithItsDefaultServer(benchmark::State& state) {
  program();
  // Both benchmarks use this global for different tables, so each sets it itself, before its
  // window or server is built.
  framework::SETGLOBAL(xbase::Symbol("GCDXCCFNAME"), Value("DXCC400.DBF"));
  gui::test::Driver driver;
  std::uint32_t rows = 0;
  for (auto _ : state) {
    auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember("DXCCDIPLOM"));
    rows = w->server()->lastRec();
    // The close query and the destruction are part of the measured time.
    w->queryClose();
    w->destroy();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ListWindowWithItsDefaultServer)->Unit(benchmark::kMillisecond);

void BM_AdifExportOf340Rows(benchmark::State& state) {
  os::testing::ScratchFolder& f = program();
  framework::SETGLOBAL(xbase::Symbol("GCDXCCFNAME"), Value("DXCC_DPL.DBF"));
  gui::test::Driver driver;
  awards::AwardResultServer server(*awards::resultServerSpec("DXCCDPL"));
  const awards::AdifExportMember& member = *awards::adifExportMember("DXCCDIPLOM");
  for (auto _ : state) {
    // Removing the old file and announcing the message box are not part of the export's time. On
    // the first pass there may be no file; fs::remove then just returns false.
    state.PauseTiming();
    fs::remove(f / "DIPLADIF.ADI");
    driver.expectMessageBox({});
    state.ResumeTiming();
    driver.run([&] { awards::exportAwardAdif(server, member, nullptr); });
  }
  // The size of the last export. file_size throws when the file does not exist.
  state.counters["bytes"] = double(fs::file_size(f / "DIPLADIF.ADI"));
}
BENCHMARK(BM_AdifExportOf340Rows)->Unit(benchmark::kMillisecond);

}  // namespace
