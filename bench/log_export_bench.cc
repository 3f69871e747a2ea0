// Exporting, merging and sorting on the generated 1,000,000-QSO log (bench/qso_log.h), each timed
// run on a program folder in the same state. Targets: 100,000 marked QSOs (every 10th) exported
// as text < 1 s, as ADIF < 2 s, as dBase < 1 s; a 100,000-QSO log (QSOs drawn from the whole log,
// most on other dates, so nearly all new) merged with "new only" and both QSL checks, the 13 orders
// kept, < 2 s (with its peak memory above its start, peak_MB); the sort by date and time with its
// orders rebuilt: reported.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/generated_log.h"
#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "exchange/adif_writer.h"
#include "log/export/export_run.h"
#include "log/log_classes.h"
#include "log/maintenance/log_merge.h"
#include "log/maintenance/log_sort.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using xbase::Value;

constexpr std::uint32_t kMarkEvery = 10;
constexpr std::uint32_t kMergeRecords = 100000;

// A program folder holding a copy of the generated log as "LOG" and the bench configuration;
// set up once per process.
struct Program {
  Program() {
    source = bench::qsoLog();
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    bench::copyShippedTables(folder);  // the ADIF export reads the entity tables
    bench::useBenchConfiguration(folder);
    shell::registerProgramClasses();
    logbook::registerLogClasses();
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setLogLocation(folder.str() + "/", "LOG");
    freshLog();
  }
  // The log back as generated: the copy replaced by the kept log.
  void freshLog() const {
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      fs::copy_file(source + file, folder.path() / file, fs::copy_options::overwrite_existing);
  }
  std::string path(const char* name) const { return (folder.path() / name).string(); }
  std::string source;
  os::testing::ScratchFolder folder;
};

Program& program() {
  static Program p;
  return p;
}

// program() with every 10th QSO of its log marked "#" for the export (marks over the whole log);
// the exports leave the log as it is.
Program& markedProgram() {
  static Program& p = []() -> Program& {
    Program& q = program();
    table::WorkArea w;
    w.use(q.path("LOG.DBF"), {}, {.shared = false});
    for (std::uint32_t r = kMarkEvery; r <= w.lastRec(); r += kMarkEvery) {
      w.goTo(r);
      w.fieldPut("SQSL", Value("#"));
    }
    if (!w.commit()) std::abort();
    return q;
  }();
  return p;
}

void textExport(benchmark::State& state, logbook::ExportFormat format, const char* file) {
  Program& p = markedProgram();
  gui::test::Driver driver;
  data::LOG_FILE log;
  logbook::TextExport job;
  job.format = format;
  job.path = p.path(file);
  job.mode = "E";
  job.replace = true;
  job.flags = qsoimport::allAdifFlags();
  job.logName = "LOG";
  double bytes = 0;
  for (auto _ : state) {
    if (logbook::runTextExport(log, job, {}) != 0) state.SkipWithError("export failed");
    // Each run writes a file of its own, as an export over one written long ago does: the file
    // of the run before would still be on its way to the disk, which its replacement waits for.
    state.PauseTiming();
    bytes = double(fs::file_size(job.path));
    fs::remove(job.path);
    state.ResumeTiming();
  }
  state.counters["bytes"] = bytes;
}

void BM_Export100000MarkedAsText(benchmark::State& state) {
  textExport(state, logbook::ExportFormat::kText, "OUT.TXT");
}
BENCHMARK(BM_Export100000MarkedAsText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export100000MarkedAsAdif(benchmark::State& state) {
  textExport(state, logbook::ExportFormat::kAdif, "OUT.ADI");
}
BENCHMARK(BM_Export100000MarkedAsAdif)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export100000MarkedAsDbase(benchmark::State& state) {
  Program& p = markedProgram();
  gui::test::Driver driver;
  data::LOG_FILE log;
  logbook::DbaseExport job;
  job.path = p.path("OUT.DBF");
  job.mode = "E";
  std::uint32_t written = 0;
  for (auto _ : state) {
    written = logbook::runDbaseExport(log, job, {});
    state.PauseTiming();
    fs::remove(job.path);  // each run creates its target
    state.ResumeTiming();
  }
  state.counters["written"] = written;
}
BENCHMARK(BM_Export100000MarkedAsDbase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The source of the merge: 100,000 QSOs of the log drawn from the whole of it (every tenth), 9 of
// 10 moved to a date after the log's, so that nearly all are new while their stations are in the
// log; made once per process.
std::string mergeSource() {
  static const std::string path = [] {
    const std::string file = program().path("OLD.DBF");
    if (!table::createTable(file, table::structureOf(data::logFileDefinition()))) std::abort();
    table::WorkArea log, w;
    log.use(program().source + "LOG.DBF", {}, {.shared = true, .readOnly = true});
    w.use(file, {}, {.shared = false});
    const std::uint32_t every = std::max<std::uint32_t>(1, log.lastRec() / kMergeRecords);
    table::RawScan scan(log);
    for (std::uint32_t n = 0; scan.next() && n < kMergeRecords;) {
      if (scan.recNo() % every != 0) continue;
      w.append();
      for (int f = 1; f <= log.fcount(); ++f)
        w.fieldPutRaw(w.fieldPos(log.fieldName(f)), scan.field(f));
      if (++n % 10 != 0) w.fieldPutRaw(w.fieldPos("DATUM"), "20260101");
      w.fieldPutRaw(w.fieldPos("GQSL"), "Y");
    }
    if (!w.commit()) std::abort();
    return file;
  }();
  return path;
}

// A fresh copy of the log is on the disk before the merge is timed, as a user's log is: its
// sync is the copy's cost, not the merge's.
void syncFreshLog(const Program& p) {
  for (const char* file : {"LOG.DBF", "LOG.cdx"}) {
    const int fd = ::open(p.path(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0) std::abort();
    ::close(fd);
  }
}

// A kB figure of this process's /proc status ("VmRSS", "VmHWM").
double statusMb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024.0;
  return 0;
}

// The resident set's peak from here on is measured from what is resident now (memory freed
// before handed back first, so that the run cannot hide in it).
double startPeakMeasure() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the present set
  return statusMb("VmRSS");
}

void BM_Merge100000NewOnlyWithQslChecks(benchmark::State& state) {
  Program& p = program();
  const std::string source = mergeSource();
  gui::test::Driver driver;
  logbook::MergeOptions options;
  options.newOnly = true;
  options.sent = {true, true, true};
  options.received = {true, true, true};
  logbook::MergeResult result;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.freshLog();
    syncFreshLog(p);
    {
      data::LOG_FILE log;
      table::WorkArea src;
      src.use(source, "old_dbf", {.shared = true, .readOnly = true});
      const double start = startPeakMeasure();
      state.ResumeTiming();
      result = logbook::mergeLog(log, src, options);
      state.PauseTiming();
      peak = std::max(peak, statusMb("VmHWM") - start);
    }
    state.ResumeTiming();
  }
  state.counters["appended"] = result.appended;
  state.counters["peak_MB"] = peak;
  if (result.refused) state.SkipWithError("the log refused a QSO");
  // VELMAR_BENCH_KEEP_MERGED names a folder that receives the merged log, to compare runs.
  if (const char* keep = std::getenv("VELMAR_BENCH_KEEP_MERGED"))
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      fs::copy_file(p.path(file), fs::path(keep) / file, fs::copy_options::overwrite_existing);
  p.freshLog();
}
BENCHMARK(BM_Merge100000NewOnlyWithQslChecks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortWithOrdersRebuilt(benchmark::State& state) {
  Program& p = program();
  gui::test::Driver driver;
  for (auto _ : state) {
    state.PauseTiming();
    p.freshLog();
    state.ResumeTiming();
    const auto r =
        logbook::sortLog(p.folder.str() + "/", "LOG", [] { data::CREATELOGINDEX(nullptr, true); });
    if (r != logbook::SortResult::kOk) state.SkipWithError("sort failed");
  }
  p.freshLog();
}
BENCHMARK(BM_SortWithOrdersRebuilt)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
