// Compiling and evaluating run-time expression text: index keys and colour conditions.
#include <benchmark/benchmark.h>

#include "platform/xbase/expression.h"
#include "platform/xbase/tests/log_fixture.h"
#include "platform/xbase/tests/test_server.h"

namespace xbase {
namespace {

void BM_CompileLog2Key(benchmark::State& state) {
  CompileOptions options{.schema = testing::logSchema().get()};
  // Index 1 is the second key, as the list counts from 0. Its text is compiled afresh in every
  // iteration.
  const std::string& text = testing::logKeys()[1].text;
  for (auto _ : state) benchmark::DoNotOptimize(Expression::compile(text, options));
}
BENCHMARK(BM_CompileLog2Key);

// Argument: the key number, 1-13.
void BM_EvaluateLogKey(benchmark::State& state) {
  auto record = testing::sampleLogRecord("R");
  // Compiled once before the loop, which then times evaluation alone. Key number 1 reads index 0
  // and 13 reads index 12; an argument of 0 would wrap to a huge index.
  Expression key =
      Expression::compile(testing::logKeys()[static_cast<std::size_t>(state.range(0) - 1)].text,
                          {.schema = testing::logSchema().get()});
  // The context gets a plain pointer, so record has to stay alive through the loop.
  Context context{record.get()};
  for (auto _ : state) benchmark::DoNotOptimize(key.evaluate(context));
}
BENCHMARK(BM_EvaluateLogKey)->DenseRange(1, 13);

void BM_ColourConditionOnField(benchmark::State& state) {
  auto record = testing::sampleLogRecord("R");
  // The bare name eqsl is resolved through the log's schema given in the options.
  Expression condition =
      Expression::compile("eqsl='E' .or. eqsl='R'", layoutOptions(testing::logSchema().get()));
  Context context{record.get()};
  for (auto _ : state) benchmark::DoNotOptimize(condition.test(context));
}
BENCHMARK(BM_ColourConditionOnField);

// A grid colour condition per row, through the data server's accessor by name.
void BM_ColourConditionOnServer(benchmark::State& state) {
  testing::TestServer::define({"EQSL"});
  auto record = testing::sampleLogRecord("R");
  auto server = std::make_shared<testing::TestServer>();
  server->row = record.get();
  Scope scope;
  // The name bound here is the one the condition's text uses before the colon.
  scope.set(Symbol("Server"), Value(server));
  Expression condition =
      Expression::compile("Server:eqsl='E' .or. Server:eqsl='R'", layoutOptions());
  // No record is given, so the field can be reached only through the scope's Server.
  Context context{nullptr, &scope};
  for (auto _ : state) benchmark::DoNotOptimize(condition.test(context));
}
BENCHMARK(BM_ColourConditionOnServer);

}  // namespace
}  // namespace xbase
