#include <benchmark/benchmark.h>

#include <string>

#include "platform/xbase/compare.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace {

void BM_Dtos(benchmark::State& state) {
  xbase::Date d = xbase::Date::fromYmd(2024, 3, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(xbase::DTOS(d));
    d += 1;
  }
}
BENCHMARK(BM_Dtos);

// Two 20-character keys that differ only in their last character: the slowest case.
void BM_CompareText20Ascii(benchmark::State& state) {
  std::string a = "DL1ABC    2024031512", b = "DL1ABC    2024031513";
  for (auto _ : state) {
    benchmark::DoNotOptimize(xbase::compareText(a, b));
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_CompareText20Ascii);

void BM_CompareText20Umlauts(benchmark::State& state) {
  std::string a = "Gr\u00F6\u00DFe M\u00FCnchen \u00E4\u00F6\u00FC \u00A0x", b = a;
  b.back() = 'y';
  for (auto _ : state) {
    benchmark::DoNotOptimize(xbase::compareText(a, b));
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_CompareText20Umlauts);

void BM_TextExactEquals20(benchmark::State& state) {
  std::string a = "DL1ABC    2024031512", b = a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xbase::textExactEquals(a, b));
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_TextExactEquals20);

// The same comparison through Value, as the expression evaluator will make it.
void BM_CompareValue20(benchmark::State& state) {
  xbase::Value a("DL1ABC    2024031512"), b("DL1ABC    2024031513");
  for (auto _ : state) benchmark::DoNotOptimize(xbase::compare(a, xbase::CompareOp::kLess, b));
}
BENCHMARK(BM_CompareValue20);

}  // namespace
