// Calls by name as every window message makes them.
#include <benchmark/benchmark.h>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// Holds the method and the property that the benchmarks reach by name. count_ is public because
// registerClasses, a free function, takes its address.
class Window : public xbase::Object {
 public:
  Symbol className() const override {
    static const Symbol name("BENCHWINDOW");
    return name;
  }
  int setCount(int n) { return count_ = n; }
  int count_ = 0;
};

// Adds no method or property of its own, so SETCOUNT and COUNT on a Page have to be found through
// the inherited BENCHWINDOW.
class Page : public Window {
 public:
  Symbol className() const override {
    static const Symbol name("BENCHPAGE");
    return name;
  }
};

// Every benchmark calls this first, so the definitions are repeated within one process. The parent
// is defined before the class that names it.
void registerClasses() {
  xbase::defineClass<Window>("BENCHWINDOW")
      .method("SETCOUNT", &Window::setCount)
      .property("COUNT", &Window::count_);
  xbase::defineClass<Page>("BENCHPAGE").inherits("BENCHWINDOW");
}

void BM_SendInheritedWithIntegerArgument(benchmark::State& state) {
  registerClasses();
  Page page;
  const Symbol method("SETCOUNT");
  const Value args[] = {7};
  for (auto _ : state) benchmark::DoNotOptimize(xbase::send(page, method, args));
}
BENCHMARK(BM_SendInheritedWithIntegerArgument);

void BM_SendIfPresentAbsent(benchmark::State& state) {
  registerClasses();
  Page page;
  // Neither class registered above defines this name, so the loop times a lookup that finds
  // nothing.
  const Symbol method("REGISTERCHILD");
  for (auto _ : state) benchmark::DoNotOptimize(xbase::sendIfPresent(page, method));
}
BENCHMARK(BM_SendIfPresentAbsent);

void BM_GetProperty(benchmark::State& state) {
  registerClasses();
  Page page;
  const Symbol property("COUNT");
  for (auto _ : state) benchmark::DoNotOptimize(xbase::get(page, property));
}
BENCHMARK(BM_GetProperty);

}  // namespace
