// The start-up read of a configuration: 300 values of distinct keys from a 600-line file,
// each read opening and parsing the file afresh. Target: well under 20 ms for all 300.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ini/profile.h"

namespace {

struct Fixture {
  Fixture() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmar-ini-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    file = folder + "/standard.cfg";
    // 20 sections of 29 keys, with a comment and a blank line each: 20 * 31 = 620 lines.
    std::ofstream out(file, std::ios::binary);
    for (int s = 0; s < 20; ++s) {
      out << "[velmar_section_" << s << "]\r\n; settings of page " << s << "\r\n";
      for (int k = 0; k < 29; ++k) {
        out << "Setting_" << k << "=C:\\VELMAR\\VALUE\\" << s * 100 + k << "\r\n";
        if (s % 2 == 0 && k < 15)
          keys.push_back({"VELMAR_SECTION_" + std::to_string(s), "setting_" + std::to_string(k)});
        else if (s % 2 == 1 && k >= 14)
          keys.push_back({"Velmar_Section_" + std::to_string(s), "SETTING_" + std::to_string(k)});
      }
      out << "\r\n";
    }
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
  std::string folder, file;
  std::vector<std::pair<std::string, std::string>> keys;  // 300 distinct keys, mixed case
};

void BM_Read300KeysFrom600LineFile(benchmark::State& state) {
  Fixture fixture;
  if (fixture.keys.size() != 300) state.SkipWithError("fixture does not hold 300 keys");
  for (auto _ : state) {
    for (const auto& [section, key] : fixture.keys)
      benchmark::DoNotOptimize(ini::readValue(fixture.file, section, key));
  }
}
BENCHMARK(BM_Read300KeysFrom600LineFile)->Unit(benchmark::kMillisecond);

void BM_RewriteOneKeyIn600LineFile(benchmark::State& state) {
  Fixture fixture;
  int i = 0;
  for (auto _ : state) {
    if (ini::writeValue(fixture.file, "velmar_section_10", "Setting_3", std::to_string(i++)))
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_RewriteOneKeyIn600LineFile)->Unit(benchmark::kMicrosecond);

}  // namespace
