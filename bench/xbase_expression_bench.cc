// Compiling and evaluating run-time expression text: index keys and colour conditions.
#include <benchmark/benchmark.h>

#include "platform/xbase/expression.h"
#include "platform/xbase/tests/log_fixture.h"

namespace xbase {
namespace {

std::unique_ptr<MemoryRecord> sampleRecord() {
  auto r = testing::blankLogRecord();
  r->set(Symbol("CALLSIGN"), Value("DL1ABC    "));
  r->set(Symbol("DXCC"), Value("DL   "));
  r->set(Symbol("BAND"), Value(Number{20, false, 3, 0}));
  r->set(Symbol("MODE"), Value("SSB     "));
  r->set(Symbol("DATUM"), Value(Date::fromYmd(2024, 3, 15)));
  r->set(Symbol("AZEIT"), Value("12:00"));
  r->set(Symbol("EQSL"), Value("R"));
  r->set(Symbol("LOCATOR"), Value("JO31AB"));
  return r;
}

void BM_CompileLog2Key(benchmark::State& state) {
  CompileOptions options{.schema = testing::logSchema().get()};
  const std::string& text = testing::logKeys()[1].text;
  for (auto _ : state) benchmark::DoNotOptimize(Expression::compile(text, options));
}
BENCHMARK(BM_CompileLog2Key);

// Argument: the key number, 1-13.
void BM_EvaluateLogKey(benchmark::State& state) {
  auto record = sampleRecord();
  Expression key =
      Expression::compile(testing::logKeys()[static_cast<std::size_t>(state.range(0) - 1)].text,
                          {.schema = testing::logSchema().get()});
  Context context{record.get()};
  for (auto _ : state) benchmark::DoNotOptimize(key.evaluate(context));
}
BENCHMARK(BM_EvaluateLogKey)->DenseRange(1, 13);

void BM_ColourConditionOnField(benchmark::State& state) {
  auto record = sampleRecord();
  Expression condition =
      Expression::compile("eqsl='E' .or. eqsl='R'", layoutOptions(testing::logSchema().get()));
  Context context{record.get()};
  for (auto _ : state) benchmark::DoNotOptimize(condition.test(context));
}
BENCHMARK(BM_ColourConditionOnField);

}  // namespace
}  // namespace xbase
