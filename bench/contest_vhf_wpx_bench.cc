// The VHF/UHF and WPX contest files from a 20,000-QSO contest log, as their pages write them
// (target: each under 1 s): the 2 m contest log (UHF144M.txt) with its squares, the WPX log sheet
// (WPXLOG.txt) and the WPX check list (WPXCHECK.txt). The log and the output lie in a scratch
// program folder.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/contest_bench.h"
#include "contest/contest_log.h"
#include "contest/uhf_texts.h"
#include "contest/wpx_texts.h"
#include "platform/table/work_area.h"

namespace {

constexpr int kQsos = 20000;

// The program folder with contest.dbf: most QSOs on 2 m with locators and distances, the rest on
// the shortwave bands, with some 1,500 distinct WPX prefixes; made once per process.
const std::string& programFolder() {
  static const std::string folder =
      makeContestFolder("velmar-contest-vhf-wpx-bench", kQsos, [](table::WorkArea& area, int n) {
        const int bands[] = {2, 2, 2, 80, 40, 20, 15, 10};
        const int call = n * 7919 % 99991;
        area.fieldPut("AZEIT", xbase::Value("12:00"));
        area.fieldPut("CALLSIGN", xbase::Value("DL" + std::to_string(call) + "X"));
        area.fieldPut("BAND", xbase::Value(double(bands[n % 8])));
        area.fieldPut("GRPT", xbase::Value("59" + std::to_string(n % 1000)));
        area.fieldPut("ERPT", xbase::Value("59001"));
        area.fieldPut("DXCC", xbase::Value(n % 5 ? "DL" : "OK"));
        area.fieldPut("CN", xbase::Value(n % 3 ? "EU" : "NA"));
        const char square[] = {char('I' + n % 3),
                               char('M' + n % 4),
                               char('0' + n % 10),
                               char('0' + n / 10 % 10),
                               'A',
                               'A',
                               0};
        area.fieldPut("LOCATOR", xbase::Value(square));
        area.fieldPut("POINTS", xbase::Value(double(n % 900)));
        area.fieldPut("WPX", xbase::Value("D" + std::to_string(call % 1500)));
      });
  return folder;
}

void write(const std::string& name, const std::string& text) {
  writeContestFile(programFolder(), name, text);
}

const contest::FdHeading kHeading{"DL0WPX", "30.05.2026"};

void BM_UhfLog144(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  const contest::UhfBand& band = *contest::uhfBand(1);
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "fd_log");
    write("UHF144M.txt", contest::uhfLogText({"DL0UHF", "JO31AB", "1", "02.05.2026"}, band,
                                             contestLog.records(band.code)));
  }
}
BENCHMARK(BM_UhfLog144)->Unit(benchmark::kMillisecond);

void BM_WpxLog(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "fd_log");
    std::size_t done = 0;
    write("WPXLOG.txt", contest::wpxLogText(kHeading, {"DL", "EU"}, contestLog.records(0),
                                            [&](std::size_t n) { done = n; }));
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_WpxLog)->Unit(benchmark::kMillisecond);

void BM_WpxCheck(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "fd_log");
    write("WPXCHECK.txt", contest::wpxCheckText(kHeading, contestLog.records(0)));
  }
}
BENCHMARK(BM_WpxCheck)->Unit(benchmark::kMillisecond);

}  // namespace
