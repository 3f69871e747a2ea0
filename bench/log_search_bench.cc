// The log search on the generated 1,000,000-QSO log (bench/qso_log.h, DL1ABC with 200 QSOs): from
// the form's texts through the run to the result table written, for the queries the orders answer
// and for a full pass (warm, and cold with the file's cached pages dropped first); a result of
// 100,000 hits sorted by two fields with the unique option; opening the search window; and the
// definitions window over 1,000 saved definitions.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "bench/qso_log.h"
#include "log/search/logsearch.h"
#include "log/search/result_table.h"
#include "log/search/saved_search_dialogs.h"
#include "log/search/search_definitions.h"
#include "log/search/search_run.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "radio/wildcard.h"
#include "shell/app.h"

namespace {

using logsearch::SearchTexts;

SearchTexts form(std::initializer_list<std::pair<std::string_view, std::string>> texts) {
  SearchTexts t = logsearch::clearedTexts();
  for (const auto& [control, text] : texts) t[logsearch::criterionIndex(control)] = text;
  return t;
}

os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder folder;
  return folder;
}

// One search as LS_START runs it, up to the result table written; the number of hits.
std::size_t search(const SearchTexts& texts, const logsearch::ResultRequest& request = {}) {
  static const std::string log = bench::qsoLog() + "LOG.DBF";
  const logsearch::SearchCriteria criteria = logsearch::prepareCriteria(texts);
  table::WorkArea area;
  area.use(log, "akt_log", {.shared = true, .readOnly = true});
  area.setIndex(bench::qsoLog() + "LOG.CDX");
  const std::vector<std::uint32_t> hits = logsearch::searchLog(area, criteria).records;
  if (!logsearch::buildResultTable(program().str() + "/", area, hits, request).ok) std::abort();
  return hits.size();
}

void runSearch(benchmark::State& state, const SearchTexts& texts) {
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  bench::qsoLog();  // made once, before any timing
  std::size_t hits = 0;
  for (auto _ : state) hits = search(texts);
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_CallsignWith200Qsos(benchmark::State& state) {
  runSearch(state, form({{"LS_CALL_VAR", "DL1ABC"}}));
}
BENCHMARK(BM_CallsignWith200Qsos)->Unit(benchmark::kMillisecond);

void BM_CallsignPrefix(benchmark::State& state) {
  runSearch(state, form({{"LS_CALL_VAR", "DL1*"}}));
}
BENCHMARK(BM_CallsignPrefix)->Unit(benchmark::kMillisecond);

void BM_CallsignAndDateRange(benchmark::State& state) {
  runSearch(state, form({{"LS_CALL_VAR", "DL1ABC"},
                         {"LS_ADATUM_VAR", "01.01.2000"},
                         {"LS_EDATUM_VAR", "31.12.2015"}}));
}
BENCHMARK(BM_CallsignAndDateRange)->Unit(benchmark::kMillisecond);

void BM_DxccNeverWorked(benchmark::State& state) {
  runSearch(state, form({{"LS_DXCC_VAR", "3Y/B"}}));
}
BENCHMARK(BM_DxccNeverWorked)->Unit(benchmark::kMillisecond);

void BM_RemarksFullPassWarm(benchmark::State& state) {
  runSearch(state, form({{"LS_BEM_VAR", "*IOTA*"}}));
}
BENCHMARK(BM_RemarksFullPassWarm)->Unit(benchmark::kMillisecond);

// The same with the log's cached pages dropped before each run (reported, no target).
void BM_RemarksFullPassCold(benchmark::State& state) {
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  const std::string log = bench::qsoLog() + "LOG.DBF";
  const SearchTexts texts = form({{"LS_BEM_VAR", "*IOTA*"}});
  for (auto _ : state) {
    state.PauseTiming();
    const int fd = ::open(log.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::fdatasync(fd);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
    state.ResumeTiming();
    search(texts);
  }
}
BENCHMARK(BM_RemarksFullPassCold)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 hits (every tenth QSO) sorted by callsign and date, one per callsign.
void BM_100kHitsSortedUnique(benchmark::State& state) {
  const std::string log = bench::qsoLog() + "LOG.DBF";
  std::vector<std::uint32_t> hits;
  for (std::uint32_t r = 1; r <= bench::qsoBenchRecords() && hits.size() < 100000; r += 10)
    hits.push_back(r);
  logsearch::ResultRequest request;
  request.unique = true;
  request.sort = {logsearch::SortChoice{1, false}, logsearch::SortChoice{2, true}, {}};
  for (auto _ : state) {
    table::WorkArea area;
    area.use(log, "akt_log", {.shared = true, .readOnly = true});
    if (!logsearch::buildResultTable(program().str() + "/", area, hits, request).ok) std::abort();
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_100kHitsSortedUnique)->Unit(benchmark::kMillisecond);

struct Windows {
  Windows() {
    shell::registerProgramClasses();
    logsearch::registerLogSearchClasses();
    radio::registerRadioFunctions();
    os::setProgramFolder(program().str() + "/");
  }
  gui::test::Driver driver;
};

Windows& windows() {
  static Windows w;
  return w;
}

void BM_OpenSearchWindow(benchmark::State& state) {
  windows();
  for (auto _ : state) {
    auto w = gui::create<logsearch::LOGSEARCH>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    w->destroy();
  }
}
BENCHMARK(BM_OpenSearchWindow)->Unit(benchmark::kMillisecond);

void BM_DefinitionsWindow1000(benchmark::State& state) {
  windows();
  const std::string table = logsearch::definitionsTable();
  std::filesystem::remove(table);
  logsearch::DefinitionForm definition;
  definition.texts = form({{"LS_CALL_VAR", "DL*"}, {"LS_BAND_VAR", "20"}});
  for (int i = 0; i < 1000; ++i)
    if (!logsearch::saveDefinition(table, "Search " + std::to_string(i), definition)) std::abort();
  auto owner = gui::create<logsearch::LOGSEARCH>(nullptr);
  for (auto _ : state) {
    auto d = gui::create<logsearch::LS_DEFINITIONS>(owner.get(), *owner);
    d->destroy();
  }
  owner->destroy();
}
BENCHMARK(BM_DefinitionsWindow1000)->Unit(benchmark::kMillisecond);

}  // namespace
