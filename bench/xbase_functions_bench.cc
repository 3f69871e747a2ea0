// Calls through the function table run per record in index builds and per row in grid colour
// conditions; the table's argument checks and Value wrapping must stay small next to the
// string and number work itself (a log key evaluates in well under 300 ns).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/xbase/functions.h"

namespace {

using xbase::Value;

void run(benchmark::State& state, const char* name, std::vector<Value> args) {
  const xbase::FunctionDef* f = xbase::findFunction(xbase::Symbol(name));
  for (auto _ : state) benchmark::DoNotOptimize(f->call(args));
}

void BM_StrOfBandField(benchmark::State& state) {
  run(state, "STR", {Value(xbase::Number{20, false, 3, 0})});
}
BENCHMARK(BM_StrOfBandField);

void BM_LeftOfLocator(benchmark::State& state) {
  run(state, "LEFT", {Value("JO62QM"), Value(4)});
}
BENCHMARK(BM_LeftOfLocator);

void BM_DtosOfDate(benchmark::State& state) {
  run(state, "DTOS", {Value(xbase::Date::fromYmd(2024, 3, 15))});
}
BENCHMARK(BM_DtosOfDate);

void BM_FindFunction(benchmark::State& state) {
  xbase::Symbol name("Str");
  for (auto _ : state) benchmark::DoNotOptimize(xbase::findFunction(name));
}
BENCHMARK(BM_FindFunction);

}  // namespace
