// The table engine on the 59-field log layout: bulk append, sequential scan, field reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace {

std::vector<table::FieldSpec> logLayout() {
  std::vector<table::FieldSpec> f = {
      {"PREFIX", 'C', 8, 0},   {"CALLSIGN", 'C', 10, 0}, {"SUFFIX", 'C', 6, 0},
      {"DATUM", 'D', 8, 0},    {"AZEIT", 'C', 5, 0},     {"EZEIT", 'C', 5, 0},
      {"MODE", 'C', 8, 0},     {"FREQ", 'C', 16, 0},     {"ERPT", 'C', 7, 0},
      {"GRPT", 'C', 7, 0},     {"DOK", 'C', 12, 0},      {"OP_NAME", 'C', 15, 0},
      {"ORT", 'C', 25, 0},     {"LOCATOR", 'C', 6, 0},   {"ZONE", 'C', 2, 0},
      {"DIG", 'C', 6, 0},      {"BEM", 'C', 50, 0},      {"PWR", 'C', 4, 0},
      {"GQSL", 'C', 1, 0},     {"EQSL", 'C', 1, 0},      {"BAND", 'N', 3, 0},
      {"DXCC", 'C', 5, 0},     {"CN", 'C', 2, 0},        {"SPEZ", 'C', 30, 0},
      {"SQSL", 'C', 1, 0},     {"RIG", 'C', 4, 0},       {"WAE", 'C', 5, 0},
      {"QSLMGR", 'C', 8, 0},   {"DISTRICT", 'C', 3, 0},  {"WPX", 'C', 5, 0},
      {"IOTA", 'C', 5, 0},     {"POINTS", 'N', 6, 0},    {"SATMODE", 'C', 2, 0},
      {"SATNAME", 'C', 10, 0}, {"QTHREF", 'C', 2, 0},    {"ITU", 'C', 2, 0},
      {"QSLTYPE", 'C', 1, 0},  {"QSONBR", 'N', 8, 0},    {"LOTW_STATE", 'C', 1, 0},
      {"QSLRDATE", 'D', 8, 0}, {"USSTATE", 'C', 2, 0},   {"USCOUNTY", 'C', 22, 0},
      {"TX", 'C', 4, 0},       {"ANT", 'C', 4, 0}};
  for (int i = 1; i <= 15; ++i) f.push_back({"AWARD" + std::to_string(i), 'C', 10, 0});
  return f;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Appends n typical QSOs to an exclusive table and commits once.
void fillLog(const std::string& path, int n) {
  table::createTable(path, logLayout());
  table::WorkArea w;
  w.use(path, {}, {false, false});
  const xbase::Date day = xbase::Date::fromYmd(2024, 5, 1);
  for (int i = 0; i < n; ++i) {
    w.append();
    w.fieldPut(2, "DL" + std::to_string(i % 10000) + "ABC");
    w.fieldPut(4, day + i % 365);
    w.fieldPut(5, "12:34");
    w.fieldPut(7, "SSB");
    w.fieldPut(8, "14.205");
    w.fieldPut(9, "59");
    w.fieldPut(10, "57");
    w.fieldPut(13, "München");
    w.fieldPut(14, "JO62QM");
    w.fieldPut(21, 20);
    w.fieldPut(22, "DL");
    w.fieldPut(38, i + 1);
  }
  w.commit();
}

void BM_AppendMillionLogRecords(benchmark::State& state) {
  for (auto _ : state) {
    Folder dir;
    fillLog(dir.file("log.dbf"), static_cast<int>(state.range(0)));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendMillionLogRecords)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SequentialScan(benchmark::State& state) {
  Folder dir;
  std::string path = dir.file("log.dbf");
  fillLog(path, static_cast<int>(state.range(0)));
  table::WorkArea w;
  w.use(path);
  for (auto _ : state) {
    std::size_t n = 0;
    for (w.goTop(); !w.eof(); w.skip()) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequentialScan)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A shared scan that reads one field of every record, as a browse or count does.
void BM_SharedScanReadingAField(benchmark::State& state) {
  Folder dir;
  std::string path = dir.file("log.dbf");
  fillLog(path, static_cast<int>(state.range(0)));
  table::WorkArea w;
  w.use(path);
  for (auto _ : state) {
    double sum = 0;
    for (w.goTop(); !w.eof(); w.skip()) sum += w.fieldGet(21).asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SharedScanReadingAField)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_FieldGetC10(benchmark::State& state) {
  Folder dir;
  std::string path = dir.file("log.dbf");
  fillLog(path, 10);
  table::WorkArea w;
  w.use(path);
  for (auto _ : state) benchmark::DoNotOptimize(w.fieldGet(2));
}
BENCHMARK(BM_FieldGetC10);

// Two processes appending to one shared table, 10,000 records each, as the concurrency test
// does: measured here in one process with one record lock per append.
void BM_SharedAppend(benchmark::State& state) {
  Folder dir;
  std::string path = dir.file("log.dbf");
  table::createTable(path, logLayout());
  table::WorkArea w;
  w.use(path);
  for (auto _ : state) {
    w.append();
    w.fieldPut(38, 1);
  }
  w.commit();
}
BENCHMARK(BM_SharedAppend);

}  // namespace
