// The CDX engine on a generated 1,000,000-QSO log: building the 13 log orders bottom-up from
// their keys, an exact seek of a key drawn from the whole log in log1, 1,000 cursor steps after a
// seek (the index alone: no record is read; table_compare_bench reads them), and single key
// changes in log1 (in the cache, and written under the update lock as a shared work area does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "internal/cdx_builder.h"
#include "internal/cdx_cursor.h"
#include "internal/cdx_update.h"
#include "platform/os/testing/scratch_folder.h"

namespace {

using namespace table::cdx;

constexpr std::uint32_t kRecords = 1000000;

// The fields the 13 log keys are made of, generated once.
struct Qso {
  std::string call, date, time, dxcc, zone, dok, locator, wpx, iota, wae, state, mode, band, qsl;
};

const std::vector<Qso>& qsos() {
  static const std::vector<Qso> all = [] {
    std::mt19937 rng(42);
    auto u = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    auto c = [&](unsigned n) { return 'A' + static_cast<int>(rng() % n); };
    const char* modes[] = {"SSB     ", "CW      ", "FT8     ", "RTTY    "};
    const char* bands[] = {"160", " 80", " 40", " 20", " 15", " 10", "  2"};
    const char* qsl = "NJEJ";
    std::vector<Qso> v(kRecords);
    char buf[32];
    for (auto& q : v) {
      std::snprintf(buf, sizeof buf, "%c%c%u%c%c%c", c(26), c(26), u(10), c(26), c(26), c(26));
      q.call = characterKey(buf, 10);
      std::snprintf(buf, sizeof buf, "20%02u%02u%02u", u(25), 1 + u(12), 1 + u(28));
      q.date = buf;
      std::snprintf(buf, sizeof buf, "%02u:%02u", u(24), u(60));
      q.time = buf;
      q.dxcc = characterKey(q.call.substr(0, 1 + rng() % 3), 5);
      std::snprintf(buf, sizeof buf, "%02u", 1 + u(40));
      q.zone = buf;
      q.dok = characterKey(
          rng() % 4 ? "" : std::string(1, 'A' + rng() % 26) + std::to_string(rng() % 50), 12);
      std::snprintf(buf, sizeof buf, "%c%c%u%u%c%c", c(18), c(18), u(10), u(10), c(24), c(24));
      q.locator = buf;
      q.wpx = characterKey(q.call.substr(0, 3), 5);
      q.iota = characterKey(rng() % 10 ? "" : "EU-" + std::to_string(rng() % 200), 5);
      q.wae = q.dxcc;
      q.state =
          rng() % 8 ? "  " : std::string(1, 'A' + rng() % 26) + std::string(1, 'A' + rng() % 26);
      q.mode = modes[rng() % 4];
      q.band = bands[rng() % 7];
      q.qsl = std::string(1, qsl[rng() % 4]);
    }
    return v;
  }();
  return all;
}

struct LogTag {
  const char* name;
  bool unique;
  std::size_t keyLength;
  std::string (*key)(const Qso&);
};

const LogTag kTags[] = {
    {"log1", false, 23, [](const Qso& q) { return q.call + q.date + q.time; }},
    {"log2", true, 17, [](const Qso& q) { return q.dxcc + q.band + q.qsl + q.mode; }},
    {"log3", true, 14, [](const Qso& q) { return q.zone + q.band + q.qsl + q.mode; }},
    {"log4", true, 29, [](const Qso& q) { return q.dok + q.dxcc + q.band + q.qsl + q.mode; }},
    {"log5", true, 18, [](const Qso& q) { return q.locator + q.band + q.qsl + q.mode; }},
    {"log6", true, 17, [](const Qso& q) { return q.wpx + q.band + q.qsl + q.mode; }},
    {"log7", true, 17, [](const Qso& q) { return q.iota + q.band + q.qsl + q.mode; }},
    {"log8", true, 22, [](const Qso& q) { return q.call + q.band + q.qsl + q.mode; }},
    {"log9", true, 16,
     [](const Qso& q) { return q.locator.substr(0, 4) + q.band + q.qsl + q.mode; }},
    {"log10", true, 17, [](const Qso& q) { return q.wae + q.band + q.qsl + q.mode; }},
    {"log11", true, 28, [](const Qso& q) { return q.call + q.dxcc + q.date + q.time; }},
    {"log12", false, 13, [](const Qso& q) { return q.call + q.band; }},
    {"log13", true, 14, [](const Qso& q) { return q.state + q.band + q.qsl + q.mode; }},
};

void buildLogCdx(const std::string& path) {
  const auto& log = qsos();
  std::vector<TagBuild> tags;
  for (const LogTag& t : kTags) {
    KeyList keys = collectKeys(t.keyLength, kRecords, [&](std::uint32_t r, std::string* key) {
      *key = t.key(log[r - 1]);
      return true;
    });
    tags.push_back(
        {{t.name, "KEY", "", t.unique, false, KeyType::kCharacter, t.keyLength}, std::move(keys)});
  }
  if (writeCdx(path, tags) != Status::kOk) std::abort();
}

void BM_BuildThirteenLogOrders(benchmark::State& state) {
  qsos();
  os::testing::ScratchFolder dir;
  for (auto _ : state) buildLogCdx(dir / "log.cdx");
}
BENCHMARK(BM_BuildThirteenLogOrders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One built file shared by the look-up benchmarks.
CdxFile& builtLog() {
  static os::testing::ScratchFolder dir;
  static std::unique_ptr<CdxFile> file = [] {
    buildLogCdx(dir / "log.cdx");
    Status st;
    return CdxFile::open(dir / "log.cdx", &st);
  }();
  return *file;
}

void BM_SeekLog1(benchmark::State& state) {
  CdxFile& file = builtLog();
  CdxCursor cursor(&file, *file.findTag("log1"), KeyType::kCharacter);
  const auto& log = qsos();
  std::mt19937 rng(1);
  // The keys made beforehand: the look-up alone is measured.
  std::vector<std::string> keys(1 << 16);
  for (auto& key : keys) {
    const Qso& q = log[rng() % kRecords];
    key = q.call + q.date + q.time;
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cursor.seek(keys[i++ % keys.size()]));
}
BENCHMARK(BM_SeekLog1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThousandCursorStepsAfterSeek(benchmark::State& state) {
  CdxFile& file = builtLog();
  CdxCursor cursor(&file, *file.findTag("log1"), KeyType::kCharacter);
  std::mt19937 rng(2);
  for (auto _ : state) {
    cursor.seek(std::string(1, static_cast<char>('A' + rng() % 25)));
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(cursor.next());
  }
}
BENCHMARK(BM_ThousandCursorStepsAfterSeek)->Unit(benchmark::kMicrosecond);

void BM_KeyCountTenThousandScope(benchmark::State& state) {
  CdxFile& file = builtLog();
  CdxCursor cursor(&file, *file.findTag("log1"), KeyType::kCharacter);
  for (auto _ : state)
    benchmark::DoNotOptimize(cursor.keyCount(std::string_view("DA"), std::string_view("DP")));
}
BENCHMARK(BM_KeyCountTenThousandScope)->Unit(benchmark::kMicrosecond);

// log1 alone in a file of its own, open for writing.
CdxFile& writableLog1() {
  static os::testing::ScratchFolder dir;
  static std::unique_ptr<CdxFile> file = [] {
    const auto& log = qsos();
    const LogTag& t = kTags[0];
    KeyList keys = collectKeys(t.keyLength, kRecords, [&](std::uint32_t r, std::string* key) {
      *key = t.key(log[r - 1]);
      return true;
    });
    std::vector<TagBuild> tags;
    tags.push_back(
        {{t.name, "KEY", "", false, false, KeyType::kCharacter, t.keyLength}, std::move(keys)});
    if (writeCdx(dir / "log1.cdx", tags) != Status::kOk) std::abort();
    Status st;
    auto cdx = CdxFile::open(dir / "log1.cdx", true, &st);
    // Every page in the cache, as after a while of use: the changes are measured, not reads.
    CdxCursor walk(cdx.get(), cdx->tags()[0], KeyType::kCharacter);
    for (bool ok = walk.goTop(); ok; ok = walk.next()) {
    }
    return cdx;
  }();
  return *file;
}

// One insert and one remove of a key of a new record at a random place among 1,000,000.
void BM_InsertRemoveLog1(benchmark::State& state) {
  CdxFile& file = writableLog1();
  const TagInfo& tag = file.tags()[0];
  const auto& log = qsos();
  std::mt19937 rng(3);
  for (auto _ : state) {
    const Qso& q = log[rng() % kRecords];
    std::string key = q.call + q.date + q.time;
    if (file.insertKey(tag, KeyType::kCharacter, key, kRecords + 1) != Status::kOk ||
        file.removeKey(tag, KeyType::kCharacter, key, kRecords + 1) != Status::kOk)
      state.SkipWithError("change failed");
  }
}
BENCHMARK(BM_InsertRemoveLog1)->Unit(benchmark::kMicrosecond);

// The same, each change under the update lock and written out at its unlock.
void BM_LockedInsertRemoveLog1(benchmark::State& state) {
  CdxFile& file = writableLog1();
  const TagInfo& tag = file.tags()[0];
  const auto& log = qsos();
  std::mt19937 rng(4);
  for (auto _ : state) {
    const Qso& q = log[rng() % kRecords];
    std::string key = q.call + q.date + q.time;
    bool ok = file.lockForUpdate() == Status::kOk &&
              file.insertKey(tag, KeyType::kCharacter, key, kRecords + 1) == Status::kOk &&
              file.unlockUpdate() == Status::kOk && file.lockForUpdate() == Status::kOk &&
              file.removeKey(tag, KeyType::kCharacter, key, kRecords + 1) == Status::kOk &&
              file.unlockUpdate() == Status::kOk;
    if (!ok) state.SkipWithError("change failed");
  }
}
BENCHMARK(BM_LockedInsertRemoveLog1)->Unit(benchmark::kMicrosecond);

// Appending 10,000 records in key order at the end of the tag: full pages, no page rewritten
// twice per split.
void BM_AppendAtTheEndLog1(benchmark::State& state) {
  CdxFile& file = writableLog1();
  const TagInfo& tag = file.tags()[0];
  std::uint32_t recno = kRecords + 10;
  for (auto _ : state) {
    char key[32];
    std::snprintf(key, sizeof key, "ZZ%021u", recno);
    if (file.insertKey(tag, KeyType::kCharacter, key, recno++) != Status::kOk)
      state.SkipWithError("change failed");
  }
  TagStats stats;
  if (checkTag(file, tag, KeyType::kCharacter, &stats) == Status::kOk)
    state.counters["leaves"] = static_cast<double>(stats.leaves);
}
BENCHMARK(BM_AppendAtTheEndLog1)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace
