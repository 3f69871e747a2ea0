// The prefix search over the generated reference tables: 100,000 mixed callsigns per iteration,
// with the country table related as the callers relate it. The counter us_per_call is the time
// of one search (target: under 1 µs). The tables are looked for in resources/data beside the bench
// folder of the build (the refdata_tables target), or in the folder named by VELMAR_REFDATA.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "radio/prefix.h"
#include "radio/prefix_map.h"
#include "radio/tests/prefix_tables.h"

namespace {

std::string tablesFolder() {
  if (const char* folder = std::getenv("VELMAR_REFDATA")) return std::string(folder) + "/";
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  return (exe.parent_path().parent_path() / "resources" / "data").string() + "/";
}

// Calls of every continent, portable prefixes, former-USSR blocks, exact-call heads and a few
// that match nothing, each with a random tail.
std::vector<std::string> mixedCalls(std::size_t count) {
  static const char* const kHeads[] = {
      "DL1", "G3",  "F5",  "I2",  "EA3", "OH2", "SM5", "UA3", "RA3", "UR5", "OK1", "9A1",
      "HB9", "PA3", "W1",  "W6",  "K4",  "N2",  "VE3", "XE1", "KL7", "KP4", "PY2", "LU1",
      "CE3", "ZS6", "5Z4", "CN8", "JA1", "BY1", "VU2", "UA9", "UA0", "R9",  "HL1", "4X1",
      "VK2", "ZL1", "DU1", "KH6", "3DA", "VP8", "KC4", "QQ9", "0Z",  "EA8", "A61", "RK0"};
  std::mt19937 random(14);
  std::uniform_int_distribution<std::size_t> head(0, std::size(kHeads) - 1);
  std::uniform_int_distribution<int> letter('A', 'Z'), length(1, 4);
  std::vector<std::string> calls;
  calls.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string call = kHeads[head(random)];
    for (int n = length(random); n > 0; --n) call += static_cast<char>(letter(random));
    calls.push_back(std::move(call));
  }
  return calls;
}

void BM_SrchDxc(benchmark::State& state) {
  radio::testing::PrefixServers servers;
  if (!servers.open(tablesFolder())) {
    state.SkipWithError(("no reference tables in " + tablesFolder()).c_str());
    return;
  }
  const std::vector<std::string> calls = mixedCalls(100000);
  std::size_t found = 0;
  std::chrono::duration<double, std::micro> spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& call : calls) {
      std::uint32_t recno = radio::SRCH_DXC(call, servers.synonym, servers.laz);
      benchmark::DoNotOptimize(recno);
      found += recno != 0;
    }
    spent += std::chrono::steady_clock::now() - start;
  }
  // The counters from the plain values, before anything may have touched them.
  const double searches = static_cast<double>(state.iterations()) * calls.size();
  state.counters["us_per_call"] = spent.count() / searches;
  state.counters["found_share"] = static_cast<double>(found) / searches;
  state.SetItemsProcessed(static_cast<std::int64_t>(searches));
}
BENCHMARK(BM_SrchDxc)->Unit(benchmark::kMillisecond);

// The same calls looked up in the tables held in memory, the check that they are current
// included, without the move of the prefix server and its relation: what of BM_SrchDxc is the
// search's own.
void BM_SrchDxcWithoutTheMove(benchmark::State& state) {
  radio::testing::PrefixServers servers;
  if (!servers.open(tablesFolder()) || !radio::PrefixMap::of(servers.synonym, servers.laz)) {
    state.SkipWithError(("no reference tables in " + tablesFolder()).c_str());
    return;
  }
  const std::vector<std::string> calls = mixedCalls(100000);
  std::chrono::duration<double, std::micro> spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& call : calls) {
      std::uint32_t recno = radio::PrefixMap::of(servers.synonym, servers.laz)->search(call);
      benchmark::DoNotOptimize(recno);
    }
    spent += std::chrono::steady_clock::now() - start;
  }
  state.counters["us_per_call"] =
      spent.count() / (static_cast<double>(state.iterations()) * calls.size());
}
BENCHMARK(BM_SrchDxcWithoutTheMove)->Unit(benchmark::kMillisecond);

}  // namespace
