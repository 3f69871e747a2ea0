// Compiles arbitrary bytes as expression text and evaluates what compiles against a log record.
// A compile error or a run-time error is a normal outcome; a crash, a leak or a hang is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xbase/error_handler.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/tests/log_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbase;
  static const auto record = testing::blankLogRecord();
  static const Scope scope = [] {
    Scope s;
    s.set(Symbol("nBand"), Value(20));
    s.set(Symbol("cMode"), Value("SSB"));
    return s;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Context context{record.get(), &scope};
  for (const CompileOptions& options :
       {CompileOptions{.schema = testing::logSchema().get()}, CompileOptions{}, layoutOptions()}) {
    CompileResult r = tryCompile(text, options);
    if (!r.ok()) continue;
    trapError([&] {
      Value v = r.expression.evaluate(context);
      if (v.isCodeBlock()) v.eval();
    });
    r.expression.keyShape();
  }
  return 0;
}
