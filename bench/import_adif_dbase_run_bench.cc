// The ADIF and dBase import runs headless, each over 100,000 QSOs that ask nothing, through the
// whole run (tags or fill steps, conversion, entity or country look-up, defaults) into a new
// import table (target < 3 s), with SQLite beside them as for the text run (goal <= 1.5). And the
// ADIF run's entity table, built from the reference tables (target < 200 ms).
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/import_run_measure.h"
#include "import/adif_entity_table.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportformating.h"
#include "platform/table/create.h"

namespace {

// Both runs write this many QSOs and pass the number to measureRuns, which reports an error unless
// the output table holds exactly as many records.
constexpr int kQsos = 100000;
const char* const kPrefixes[] = {"DL", "OE", "F", "G", "I", "EA", "ON", "PA", "SM", "OK"};
// Parallel to kPrefixes: a QSO takes its prefix and its DXCC tag from the same index, i % 10, so
// both arrays need the same order and length. Each code has three characters, as the written tag
// <DXCC:3> states.
const char* const kEntities[] = {"230", "206", "227", "223", "248",
                                 "281", "209", "263", "284", "503"};

// Prefix, digit and last two letters cycle independently. For i = 27 they are "PA", '1', 'B' and
// 'B', giving "PA1ABB". The combination repeats after 30,420 calls, so a run contains the same
// call more than once.
std::string call(int i) {
  return std::string(kPrefixes[i % 10]) + char('1' + i % 9) + "A" + char('A' + i % 26) +
         char('A' + i / 26 % 26);
}
// Pads to two characters for n from 0 to 99. The fixed tag lengths and the HHMM times depend on
// that width.
std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

void BM_ImportAdifEntityTable(benchmark::State& state) {
  bench::ImportProgram program;
  for (auto _ : state) {
    table::WorkArea area;
    if (!qsoimport::buildAdifEntityTable(program.folder.str() + "/", area, nullptr))
      state.SkipWithError("entity table not built");
  }
}
BENCHMARK(BM_ImportAdifEntityTable)->Unit(benchmark::kMillisecond);

void BM_ImportAdifRun(benchmark::State& state) {
  bench::ImportProgram program;
  const std::string input = program.folder.str() + "/in.adi";
  {
    // The block closes the stream, so the whole file is on disk before the import window is given
    // its path.
    std::ofstream out(input, std::ios::binary);
    out << "Benchmark file\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>BENCH <EOH>\r\n";
    for (int i = 0; i < kQsos; ++i) {
      const std::string c = call(i);
      // Each tag states the length of its value, so a changed value needs a changed number. STX
      // stays at three digits because i % 900 + 100 runs from 100 to 999. For i = 13 the date is
      // 20030215 and the time 1330.
      out << "<CALL:" << c.size() << ">" << c << " <QSO_DATE:8:D>2003" << twoDigits(i % 12 + 1)
          << "15 <TIME_ON:4>" << twoDigits(i % 24) << "30 <BAND:3>20m <FREQ:6>14.025 "
          << "<MODE:2>CW <RST_SENT:3>599 <STX:3>" << i % 900 + 100 << " <RST_RCVD:3>579 "
          << "<DXCC:3>" << kEntities[i % 10] << " <DOK:3>A" << twoDigits(i % 50)
          << " <APP_BENCH_X:2>ab <EOR>\r\n";
    }
  }
  qsoimport::QSOIMPORT* w = program.open("_IMPORTADIF", input);
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  bench::measureRuns(state, program, *w, kQsos);
}
// Manual time reports only the import itself; the SQLite comparison inside the same iteration is
// left out.
BENCHMARK(BM_ImportAdifRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ImportDbaseRun(benchmark::State& state) {
  bench::ImportProgram program;
  const std::string input = program.folder.str() + "/in.dbf";
  table::createTable(input, {{"CALL", 'C', 12},
                             {"QDATE", 'D', 8},
                             {"TIME", 'C', 4},
                             {"QRG", 'N', 10, 3},
                             {"MODE", 'C', 8},
                             {"ZONE", 'N', 2},
                             {"DOK", 'C', 12}});
  {
    table::WorkArea in;
    in.use(input, "", {.shared = false});
    for (int i = 0; i < kQsos; ++i) {
      in.append();
      // Positions count from 1 in the order of the createTable list above.
      in.fieldPut(1, xbase::Value(call(i)));
      in.fieldPut(2, xbase::Value(xbase::Date::fromYmd(2003, i % 12 + 1, 15)));
      in.fieldPut(3, xbase::Value(twoDigits(i % 24) + "30"));
      in.fieldPut(4, xbase::Value(14.025));
      in.fieldPut(5, xbase::Value("ssb"));
      in.fieldPut(6, xbase::Value(double(i % 40 + 1)));
      in.fieldPut(7, xbase::Value("A" + twoDigits(i % 50)));
    }
  }
  qsoimport::QSOIMPORT* w = program.open("_IMPORTDBF", input);
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  w->formatPage()->PUTTIMEFORM("HHMM");
  w->dbfPage()->SETDBFFILE(input);
  // The left names must match the fields created above; the right ones are the import's targets.
  w->dbfPage()->SETLVINPUTFIELDS({{"CALL", "Callsign"},
                                  {"QDATE", "Date"},
                                  {"TIME", "Begin_Time"},
                                  {"QRG", "Frequency"},
                                  {"MODE", "Mode"},
                                  {"ZONE", "CQ_Zone"},
                                  {"DOK", "DOK_/_DEPT"}});
  bench::measureRuns(state, program, *w, kQsos);
}
BENCHMARK(BM_ImportDbaseRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
