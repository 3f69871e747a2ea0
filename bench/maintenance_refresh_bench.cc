// The log refresh headless (the test driver as host): a 100,000-QSO log with its 13 orders
// refreshed with DXCC, band, RIG, ANT + TX and upper case on the shipped country tables (target
// < 2 s; the 1,000,000-QSO log < 20 s), the 100,000-QSO log refreshed with manager, district, DIG,
// two member lists and the callbook step on the CD fakes (target < 20 s), and the per-record event
// pass of a run while nothing is pending (target < 5 µs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/cached_log.h"
#include "browse/entity_chooser.h"
#include "data/log_location.h"
#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "lookups/cbsearch.h"
#include "lookups/testing/callbook_fakes.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using xbase::Value;

// A description table of `definition` with a few ranges, as an operator keeps them.
void writeDescriptions(const std::string& file, const table::ServerDefinition& definition) {
  if (!table::createTable(file, table::structureOf(definition))) std::abort();
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  const char* ranges[][3] = {
      {"LW", "0.1", "1"}, {"HF1", "1.8", "14.35"}, {"HF2", "18", "30"}, {"VHF", "50", "148"}};
  for (const auto& r : ranges) {
    area.append();
    area.fieldPut("ID", Value(r[0]));
    area.fieldPut("LOW_QRG", Value(r[1]));
    area.fieldPut("HIGH_QRG", Value(r[2]));
  }
}

// A program folder with the shipped country tables, the band table and the three description
// tables, the refresh classes registered, a driver as host.
struct RefreshProgram {
  RefreshProgram() {
    program = scratch.str() + "/";
    os::setProgramFolder(program);
    os::setWorkingFolder(scratch.str());
    shell::registerProgramClasses();
    maintenance::registerMaintenanceClasses();
    for (const char* name : {"lan.dbf", "lan.cdx", "laz.dbf", "laz.cdx", "synonym.dbf",
                             "synonym.cdx", "la1n.dbf", "lawprn.cdx"})
      fs::copy_file(fs::path(VELMAR_BUILD_RESOURCES) / name, program + name);
    fs::copy_file(VELMAR_SOURCE_DIR "/resources/velfreq.ini", program + "velfreq.ini");
    radio::velBands().CREATESTANDARDBANDSARRAY();
    writeDescriptions(program + "station.dbf", data::rigFileDefinition());
    writeDescriptions(program + "ant.dbf", data::rigAntFileDefinition());
    writeDescriptions(program + "tx.dbf", data::rigTxFileDefinition());
    for (const char* name : {"RIG_ANT_FILE", "RIG_TX_FILE"}) {
      const std::string file = std::string(name) == "RIG_ANT_FILE" ? "ant.dbf" : "tx.dbf";
      xbase::defineClass<table::DbServer>(name).factory([file] {
        auto server = std::make_shared<table::DbServer>();
        server->init(Value(os::programFolder() + file), Value(true));
        return server;
      });
    }
    data::setLogLocation(program, "VELMARW");
  }
  ~RefreshProgram() {
    gui::destroyAllWindows();
    os::setProgramFolder("");
  }
  os::testing::ScratchFolder scratch;
  std::string program;
  gui::test::Driver driver;
};

// A table of `fields` with `rows` (field, value pairs) and the orders of `index`.
void writeTable(const std::string& file, const std::vector<table::FieldSpec>& fields,
                const std::vector<std::vector<std::pair<const char*, const char*>>>& rows,
                const std::string& index, const std::vector<table::OrderSpec>& orders) {
  if (!table::createTable(file, fields)) std::abort();
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const auto& row : rows) {
    area.append();
    for (const auto& [name, value] : row) area.fieldPut(name, Value(value));
  }
  if (table::createOrders(area, index, orders) != table::CreateResult::kOk) std::abort();
}

// The district table, the DIG list, two member lists and the callbook CD fakes.
void addLookUpData(RefreshProgram& p) {
  writeTable(p.program + "dok.dbf",
             {{"DOK", 'C', 12, 0}, {"DXCC", 'C', 5, 0}, {"DISTRICT", 'C', 3, 0}},
             {{{"DOK", "P01"}, {"DXCC", "DL"}, {"DISTRICT", "P"}}}, p.program + "dok.CDX",
             {{"dok", "DOK+DXCC"}});
  writeTable(p.program + "dig_list.dbf",
             {{"DIGNR", 'C', 6, 0},
              {"CALL_AKT", 'C', 10, 0},
              {"SK", 'C', 10, 0},
              {"VORNAME", 'C', 15, 0},
              {"DOK", 'C', 12, 0}},
             {{{"DIGNR", "  2222"}, {"CALL_AKT", "DL1ABC"}}}, p.program + "dig_list.cdx",
             {{"digcall", "CALL_AKT"}});
  fs::create_directories(p.program + "MemberFiles");
  const std::vector<table::FieldSpec> member = {{"CALL", 'C', 10, 0},
                                                {"NR", 'C', 6, 0},
                                                {"NAME", 'C', 15, 0},
                                                {"DOK", 'C', 12, 0},
                                                {"BEMERKUNG", 'C', 20, 0}};
  for (const char* name : {"CLUB", "OTHER"})
    writeTable(p.program + "MemberFiles/" + name + ".DBF", member,
               {{{"CALL", "DL1ABC"}, {"NR", "123"}, {"NAME", "Hans"}}},
               p.program + "MemberFiles/" + name + ".CDX", {{"CALL", "CALL"}});
  writeTable(p.program + "MEMBRDAT.DBF",
             {{"FILE_NAME", 'C', 20, 0},
              {"SEARCH_MEM", 'C', 1, 0},
              {"MEMBERTEXT", 'C', 10, 0},
              {"TO_FIELD", 'C', 1, 0},
              {"COPY_NAME", 'C', 1, 0},
              {"COPY_DOK", 'C', 1, 0},
              {"COPY_REM", 'C', 1, 0},
              {"COPY_NBR", 'C', 1, 0},
              {"TONE", 'C', 1, 0}},
             {{{"FILE_NAME", "CLUB"},
               {"SEARCH_MEM", "J"},
               {"MEMBERTEXT", "ABC"},
               {"TO_FIELD", "1"},
               {"COPY_NBR", "X"}},
              {{"FILE_NAME", "OTHER"},
               {"SEARCH_MEM", "J"},
               {"MEMBERTEXT", "OTH"},
               {"TO_FIELD", "A"},
               {"COPY_NAME", "X"},
               {"COPY_NBR", "X"}}},
             p.program + "MEMBRDAT.CDX", {{"FILE", "FILE_NAME"}});
  data::FILLMGDARRAY();
  lookups::registerCallbookEngine();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = true;
  d.DEF_CD_QRZ_INST = false;
  d.DEF_CD_SORDER = "101202303";
  framework::SETGLOBAL(xbase::Symbol("GCCD_PATH"), Value(p.program + "cd/"));
}

void BM_RefreshWholeLog(benchmark::State& state) {
  const std::uint32_t records = static_cast<std::uint32_t>(state.range(0));
  const bool lookUps = state.range(1) != 0;
  const std::string source = bench::cachedLog(records);
  RefreshProgram p;
  auto racb = std::make_shared<lookups::testing::TableRacb>();
  auto hamCall = std::make_shared<lookups::testing::TableHamCall>();
  racb->answers["dl1abc"] = lookups::testing::racbAnswer({{2, "HANS MEIER, BERLIN"}});
  hamCall->answers["K1ZZ"] = lookups::testing::hamCallAnswer({{4, "MAX"}, {11, "BOSTON"}});
  radio::CallbookLibraryGuard libraries(racb, hamCall);
  if (lookUps) addLookUpData(p);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* name : {"log.dbf", "log.cdx"})
      fs::copy_file(fs::path(source) / name, p.program + name,
                    fs::copy_options::overwrite_existing);
    auto w = gui::create<maintenance::REFRESHLOGFILE>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    for (const char* box : {"DXCCCB", "BANDCB", "RIGCB", "ANTTXCB", "QSODATAUPPERCB"})
      p.driver.run([&] { w->button(box)->click(); });
    if (lookUps)
      for (const char* box : {"QSLMGRCB", "DISCB", "DIGCB", "INCMGDCB", "CALLBOOKCB", "NAMECB",
                              "QTHCB", "LOCATORCB", "USSTATECB", "QSLMGRCDCB"})
        p.driver.run([&] { w->button(box)->click(); });
    // A QSO of a group with additional entities takes the first.
    w->setChooserWaitHook([](gui::Window& chooser) {
      if (auto* c = dynamic_cast<browse::EntityChooser*>(&chooser))
        gui::postMessage(*c->grid(), gui::WM_KEYDOWN, gui::VK_F12);
    });
    w->control("LOGFILESLE")->setCaption(p.program + "log.dbf");
    p.driver.expectMessageBox({"", ""});
    state.ResumeTiming();
    p.driver.run([&] { w->button("STARTPB")->click(); });
    state.PauseTiming();
    w->destroy();
    p.driver.drain();
    // The refreshed log, for comparing two builds.
    if (const char* keep = std::getenv("VELMAR_REFRESH_KEEP"))
      for (const char* name : {"log.dbf", "log.cdx"})
        fs::copy_file(p.program + name, fs::path(keep) / name,
                      fs::copy_options::overwrite_existing);
    state.ResumeTiming();
  }
  state.counters["QSOs"] = records;
}
BENCHMARK(BM_RefreshWholeLog)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_RefreshEventPassIdle(benchmark::State& state) {
  RefreshProgram p;
  auto w = gui::create<maintenance::REFRESHLOGFILE>(nullptr);
  w->show(gui::SW_SHOWNORMAL);
  int n = 0;
  for (auto _ : state) w->UPDATEQSONR(std::to_string(++n));
}
BENCHMARK(BM_RefreshEventPassIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
