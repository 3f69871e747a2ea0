// Award evaluation runs measured alike by every award benchmark: the phases the run reports and
// the log records it read, per run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "awards/award_evaluation.h"
#include "platform/table/work_area.h"

namespace bench {

// Runs `run` per iteration and reports the phases of `evaluation` and the log reads.
inline void measureRuns(benchmark::State& state, const awards::AwardEvaluation& evaluation,
                        const std::function<bool()>& run) {
  double index = 0, pass = 0, result = 0;
  std::uint64_t reads = 0;
  for (auto _ : state) {
    const std::uint64_t before = table::WorkArea::recordReads();
    if (!run()) state.SkipWithError("the run failed");
    reads += table::WorkArea::recordReads() - before;
    index += evaluation.lastRunTimes().index;
    pass += evaluation.lastRunTimes().pass;
    result += evaluation.lastRunTimes().resultIndex;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["index_s"] = index / n;
  state.counters["pass_s"] = pass / n;
  state.counters["result_index_s"] = result / n;
  state.counters["log_reads"] = static_cast<double>(reads) / n;
}

}  // namespace bench
