// STR and VAL run per record in index builds and imports: each well under 1 µs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/xbase/numbers.h"

namespace {

void BM_StrFieldWidth(benchmark::State& state) {
  // With width 3 the number is padded on the left, giving one blank and then 20.
  double band = 20;
  for (auto _ : state) benchmark::DoNotOptimize(xbase::STR(band, 3));
}
BENCHMARK(BM_StrFieldWidth);

void BM_StrWithDecimals(benchmark::State& state) {
  // Four decimals make 14.0250, seven characters, so nine blanks fill the width of 16.
  double freq = 14.025;
  for (auto _ : state) benchmark::DoNotOptimize(xbase::STR(freq, 16, 4));
}
BENCHMARK(BM_StrWithDecimals);

void BM_StrDefaultLayout(benchmark::State& state) {
  // A third has no finite decimal form, so the default layout has to round it.
  double x = 1.0 / 3;
  for (auto _ : state) benchmark::DoNotOptimize(xbase::STR(x));
}
BENCHMARK(BM_StrDefaultLayout);

void BM_ValInteger(benchmark::State& state) {
  std::string text = "   100";
  for (auto _ : state) benchmark::DoNotOptimize(xbase::VAL(text));
}
BENCHMARK(BM_ValInteger);

void BM_ValDecimal(benchmark::State& state) {
  // VAL skips the leading blanks and stops at the text after the number, giving 14.025.
  std::string text = "  14.0250 MHz";
  for (auto _ : state) benchmark::DoNotOptimize(xbase::VAL(text));
}
BENCHMARK(BM_ValDecimal);

}  // namespace
