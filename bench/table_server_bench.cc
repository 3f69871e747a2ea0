// The table server on the 59-field log layout: field reads by name through the class registry
// and through FIELDGET, and movements that notify a bound client.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/table/dbserver.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/xbase/object_model.h"

namespace {

using Folder = os::testing::ScratchFolder;

// The three statics build on one another in order: rows is copied from fields, and d takes rows.
// They are made on the first call, and every later call returns the same definition.
const table::ServerDefinition& logDefinition() {
  static const std::vector<table::FieldSpec> fields = table::testing::logLayout();
  static const std::vector<table::FieldRow> rows = [] {
    std::vector<table::FieldRow> r;
    for (const auto& f : fields) r.push_back({f.name, f.type, f.width, f.decimals});
    return r;
  }();
  static const table::ServerDefinition d{
      .className = "BENCHLOG_VO", .label = "Logfile_vo", .fileName = "log.dbf", .fields = rows};
  return d;
}

// Each benchmark makes its own before its timed loop, so filling the table is not measured. The
// members exist before the constructor body runs: server is built from the definition alone and
// opens the table only at init. Being declared after dir, it is also destroyed before the folder.
struct OpenServer {
  OpenServer() {
    table::registerServerClasses();
    table::defineServerClass(logDefinition());
    std::string path = dir / "log.dbf";
    table::createTable(path, table::testing::logLayout());
    {
      // The inner block ends this work area before the server opens the same path.
      table::WorkArea w;
      w.use(path, {}, {false, false});
      for (int i = 0; i < 10000; ++i) {
        w.append();
        // Fields are put by position here. The texts run from DL0ABC to DL9999ABC.
        w.fieldPut(2, "DL" + std::to_string(i) + "ABC");
        w.fieldPut(21, 20);
      }
      w.commit();
    }
    server.init(path);
    server.goTop();
  }
  Folder dir;
  table::DbServer server{logDefinition()};
};

void BM_ServerAccessorByName(benchmark::State& state) {
  OpenServer s;
  // Made once outside the loop, so only the access by name is timed.
  const xbase::Symbol callsign("CALLSIGN");
  for (auto _ : state) benchmark::DoNotOptimize(xbase::get(s.server, callsign));
}
BENCHMARK(BM_ServerAccessorByName);

void BM_ServerFieldGetByName(benchmark::State& state) {
  OpenServer s;
  const xbase::Value callsign("CALLSIGN");
  for (auto _ : state) benchmark::DoNotOptimize(s.server.fieldGet(callsign));
}
BENCHMARK(BM_ServerFieldGetByName);

void BM_ServerSkipWithBoundClient(benchmark::State& state) {
  OpenServer s;
  int seen = 0;
  s.server.clients().add([&](int, const xbase::Value&) { ++seen; });
  for (auto _ : state) {
    s.server.skip();
    // Starting on the first of 10,000 records, every 10,000th skip runs off the end, and that
    // iteration also pays for goTop.
    if (s.server.eof()) s.server.goTop();
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ServerSkipWithBoundClient);

}  // namespace
