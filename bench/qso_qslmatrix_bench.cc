// The QSL matrix window on the generated 1,000,000-QSO log (bench/qso_log.h): one fill (FINDIT)
// of each of the nine kinds with four mode rows, the log opened and closed as each fill does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/qso_log.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "qso/pages/qslmatrix.h"
#include "qso/pages/qslmatrixmode.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// Holds a log, a configuration and a matrix window wired to its entry fields, all set up in the
// constructor, so that the timed loop has only the fill left to do.
struct MatrixHost {
  explicit MatrixHost(os::testing::ScratchFolder& program) {
    shell::registerProgramClasses();
    qso::registerQsoClasses();
    os::setProgramFolder(program.str());
    bench::useBenchConfiguration(program);
    // Ten mode slots, of which the four filled ones give the matrix its four mode rows.
    qso::PUTQSLMATRIXVALUES({"SSB", "CW", "FT8", "RTTY", "", "", "", "", "", ""});
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SDXC = d.DEF_SWPX = d.DEF_SWAZ = d.DEF_SCALL = d.DEF_SIOTA = d.DEF_SDOK = d.DEF_SLOC =
        d.DEF_SSQR = true;
    data::setLogLocation(bench::qsoLog(), "LOG");
    owner = gui::create<gui::Window>(nullptr);
    // Each pair is the matrix method that takes an entry control and the text put in that control
    // first. The callsign has no control here and goes in as text through PUTCALL.
    const std::pair<const char*, const char*> fields[] = {
        {"PUTDXCC", "DL   "}, {"PUTWAE", "DL   "}, {"PUTWAZ", "14"},    {"PUTDOK", "A1"},
        {"PUTLOC", "JO62QM"}, {"PUTWPX", "DL1  "}, {"PUTIOTA", "EU-10"}};
    matrix = gui::create<qso::QSLMATRIX>(owner.get());
    for (const auto& [method, text] : fields) {
      edits.push_back(gui::create<gui::Edit>(owner.get(), 0));
      edits.back()->setTextValue(text);
      xbase::send(*matrix, Symbol(method), {Value::checked(*edits.back())});
    }
    // Padded to ten characters, the same text qsoLog writes into CALLSIGN.
    matrix->PUTCALL("DL1ABC    ");
  }
  std::shared_ptr<gui::Window> owner;
  std::vector<std::shared_ptr<gui::Edit>> edits;
  std::shared_ptr<qso::QSLMATRIX> matrix;
};

// Made once and left for the process's end, as the windows' statics outlive the benchmarks.
MatrixHost& host() {
  // Must come before the host, whose constructor writes the configuration into this folder.
  static os::testing::ScratchFolder program;
  static MatrixHost* h = new MatrixHost(program);
  return *h;
}

// The kind is chosen by sending its button's name once, before the read counter is sampled, so
// neither the time nor records_read includes that step.
void BM_FinditOneKind(benchmark::State& state) {
  MatrixHost& h = host();
  const char* buttons[] = {"DXCCPB", "WAZPB",  "DOKPB",    "LOCPB", "WPXPB",
                           "IOTAPB", "CALLPB", "SQUAREPB", "WAEPB"};
  // Kinds start at 2, so kind 2 takes buttons[0] (DXCCPB) and kind 10 takes buttons[8] (WAEPB).
  const auto kind = static_cast<std::uint16_t>(state.range(0));
  xbase::send(*h.matrix, Symbol(buttons[kind - 2]));
  const std::uint64_t readsBefore = table::WorkArea::recordReads();
  for (auto _ : state) h.matrix->FINDIT();
  // Average per fill: 600 reads over 200 iterations give 3.
  state.counters["records_read"] =
      static_cast<double>(table::WorkArea::recordReads() - readsBefore) /
      static_cast<double>(state.iterations());
  // The label joins the first row's cells after its leading one, as the last fill left them.
  std::string first;
  const xbase::Array& row = h.matrix->rows().items()[0].asArray();
  for (std::size_t i = 1; i < row.size(); ++i) first += row.items()[i].asString();
  state.SetLabel(std::string(buttons[kind - 2]) + " " + first);
}
// Both ends are included, giving nine runs; a wider range would index past the button names.
BENCHMARK(BM_FinditOneKind)->DenseRange(2, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
