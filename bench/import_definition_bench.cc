// Loading an import definition file into the pages of the import window, the 232-control field
// page included (target < 50 ms), headless through the test driver.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/import_program.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfilenames.h"

namespace {

using xbase::Symbol;

const char* const kEvents[] = {"_IMPORTASCII", "_IMPORTDBF"};

void BM_ImportDefinitionLoad(benchmark::State& state) {
  bench::ImportProgram program;
  gui::test::Driver& driver = program.driver;
  driver.chooseMenuItem(*program.shell, Symbol(kEvents[state.range(0)]));
  auto* w = dynamic_cast<qsoimport::QSOIMPORT*>(driver.find(Symbol("QSOIMPORT")));
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  // A file with every section, saved from the pages as they stand.
  const std::string file = program.folder.str() + "/bench.fdn";
  driver.expectFileDialog({file}, true);
  w->QSOIMPSAVEPB();
  for (auto _ : state) {
    driver.expectFileDialog({file});
    w->fileNamesPage()->QSOIMPDEFFILEPB();
  }
}
BENCHMARK(BM_ImportDefinitionLoad)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
