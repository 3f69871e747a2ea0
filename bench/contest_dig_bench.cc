// The DIG QSO party files from a 20,000-QSO contest log, as the DIG page writes them (target: each
// under 1 s): the short-wave log (diglogSwCW.txt) with its DIG numbers and entities, and the 2 m
// log (diglogvhf2CW.txt) with its squares. The log and the output lie in a scratch program folder.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/contest_bench.h"
#include "contest/contest_log.h"
#include "contest/dig_texts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace {

constexpr int kQsos = 20000;

// The program folder with contest.dbf: QSOs on the five short-wave bands and on 2 m and 70 cm,
// some 3,000 distinct DIG numbers, 300 entities and 400 squares; made once per process.
const std::string& programFolder() {
  static const std::string folder =
      makeContestFolder("velmar-contest-dig-bench", kQsos, [](table::WorkArea& area, int n) {
        const int bands[] = {80, 40, 20, 15, 10, 2, 2, 70};
        const int call = n * 7919 % 99991;
        area.fieldPut("DATUM", xbase::Value(xbase::STOD("20260627")));
        area.fieldPut("AZEIT", xbase::Value("12:00"));
        area.fieldPut("CALLSIGN", xbase::Value("DL" + std::to_string(call) + "X"));
        area.fieldPut("BAND", xbase::Value(double(bands[n % 8])));
        area.fieldPut("GRPT", xbase::Value("59" + std::to_string(n % 1000)));
        area.fieldPut("ERPT", xbase::Value("59001"));
        area.fieldPut("DXCC", xbase::Value("E" + std::to_string(call % 300)));
        area.fieldPut("DIG", xbase::Value(n % 3 ? std::to_string(call % 3000) : std::string()));
        const char square[] = {char('I' + n % 4),
                               char('M' + n % 4),
                               char('0' + n % 5),
                               char('0' + n / 5 % 5),
                               'A',
                               'A',
                               0};
        area.fieldPut("LOCATOR", xbase::Value(square));
        area.fieldPut("POINTS", xbase::Value(double(n % 900)));
      });
  return folder;
}

const contest::DigSender kSender{.call = "DL0DIG", .dig = "4711", .date = "27.06.2026"};

void BM_DigShortwaveLog(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "dig_log");
    writeContestFile(programFolder(), "diglogSwCW.txt",
                     contest::digShortwaveText(kSender, *contest::digShortwaveSection(2),
                                               contestLog.records(0)));
  }
}
BENCHMARK(BM_DigShortwaveLog)->Unit(benchmark::kMillisecond);

void BM_DigVhfLog(benchmark::State& state) {
  const std::string log = programFolder() + "contest.dbf";
  for (auto _ : state) {
    contest::ContestLog contestLog(log, "dig_log");
    writeContestFile(
        programFolder(), "diglogvhf2CW.txt",
        contest::digVhfText(kSender, *contest::digVhfSection(2), contestLog.records(0)));
  }
}
BENCHMARK(BM_DigVhfLog)->Unit(benchmark::kMillisecond);

}  // namespace
