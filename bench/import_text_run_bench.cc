// The text import run headless: a 100,000-line CSV file that asks nothing, a DOK in every line,
// through the whole run (split, conversion, country look-up on the date, district from the DOK
// table, defaults) into a new import table (target < 3 s). Beside it the same rows go into SQLite
// with the log's 13 indexes in one transaction, with the same cache and a sync at the commit; the
// counter "ratio" is the run's time over SQLite's (goal <= 1.5).
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/import_run_measure.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportformating.h"

namespace {

constexpr int kLines = 100000;
const char* const kPrefixes[] = {"DL", "OE", "F", "G", "I", "EA", "ON", "PA", "SM", "OK"};

void writeInput(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < kLines; ++i)
    out << kPrefixes[i % 10] << (i % 9 + 1) << "A" << char('A' + i % 26) << char('A' + i / 26 % 26)
        << ",2003" << (i % 12 < 9 ? "0" : "") << i % 12 + 1 << "15," << (i % 24 < 10 ? "0" : "")
        << i % 24 << "30,14025,SSB,A" << (i % 50 < 10 ? "0" : "") << i % 50 << "\r\n";
}

void BM_ImportTextRun(benchmark::State& state) {
  bench::ImportProgram program;
  const std::string input = program.folder.str() + "/in.csv";
  writeInput(input);
  qsoimport::QSOIMPORT* w = program.open("_IMPORTASCII", input);
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  qsoimport::TABQSOIMPORTFORMATING* format = w->formatPage();
  format->PUTTEXTFORMAT("VARIABLE");
  format->PUTDATEFORM("YYYYMMDD");
  format->PUTTIMEFORM("HHMM");
  format->PUTQRGVAL("KHZ");
  qsoimport::FieldDefinitions table(qsoimport::kFieldDefinitionRows, {"N", "", "", ""});
  const int rows[][2] = {{1, 1}, {2, 2}, {3, 3}, {6, 4}, {5, 5}, {12, 6}};
  for (const auto& [row, number] : rows) table[row - 1] = {"Y", std::to_string(number), "", ""};
  w->fieldsPage()->PUTFIELDVALUES(table);
  bench::measureRuns(state, program, *w, kLines);
}
BENCHMARK(BM_ImportTextRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
