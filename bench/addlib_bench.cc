// GetAwardToken on a field-wide list of 100 characters whose match is its last token, the case
// a report meets on every line of a long log.
#include <benchmark/benchmark.h>

#include <string>

#include "addlib/award_token.h"

namespace {

void BM_GetAwardToken100(benchmark::State& state) {
  const std::string list =
      "DL-001,DL-002,IOTA-EU005,WAE-DL,US-NY,DLD-A01,DL-003,DL-004,DL-005,DL-006,DL-007,DL-008,DL-"
      "9,DOK-B36";
  for (auto _ : state) benchmark::DoNotOptimize(addlib::getAwardToken(list, "DOK", ","));
  state.SetLabel(std::to_string(list.size()) + " characters");
}
BENCHMARK(BM_GetAwardToken100)->Unit(benchmark::kNanosecond);

}  // namespace
