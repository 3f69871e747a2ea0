// The report engine on generated logs: a 10,000-QSO logbook laid out and written as PDF through
// the desktop back end (offscreen), the first page of its preview, and a 1,000,000-QSO log
// filtered to one year through the report's filter, which reads only that year's keys of the
// date order. Tables are made once per run in a scratch folder; VELMAR_REPORT_BENCH_RECORDS sets
// the size of the large log (default 1,000,000).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generated_log.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/raster_canvas.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/report/pdf_output.h"
#include "platform/report/rp_report.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"

namespace {

// The source name Vel_Srch is the key by which the benchmarks tie a generated table to this form,
// and the fields in the expressions must exist in makeLog's structure. The full-width fields of
// 190 are A4's 210 less two margins of 10. With 277 left of the height of 297, at most 55 detail
// rows of 5 fit on a page, so 10,000 QSOs need at least 182 pages.
const char* kForm = R"F(report title="Logbook"
page size=A4 margins=10,10,10,10
font name=body face=Arial size=9
source name=Vel_Srch
variable name=myCALL value="DL0XX"
band title height=12
  field at=0,0 size=190,8 expr="'Logbook of ' + myCALL"
band header height=6
  text at=0,0 size=30,5 value="Call"
  text at=30,0 size=20,5 value="Date"
  text at=50,0 size=15,5 value="UTC"
  text at=65,0 size=15,5 value="Band"
  text at=80,0 size=20,5 value="Mode"
band detail height=5
  field at=0,0 size=30,5 expr="CALLSIGN"
  field at=30,0 size=20,5 expr="DToS(DATUM)"
  field at=50,0 size=15,5 expr="AZEIT"
  field at=65,0 size=15,5 expr="BAND"
  field at=80,0 size=20,5 expr="MODE"
  field at=100,0 size=20,5 expr="LOCATOR"
band footer height=6
  field at=0,0 size=190,5 align=right expr="'Page ' + LTrim(Str(PAGENO))"
)F";

// Created on first use and kept until the process ends, so the tables and the form stay available
// to every benchmark and to repeated calls of the same one.
os::testing::ScratchFolder& folder() {
  static os::testing::ScratchFolder dir;
  return dir;
}

// A log-shaped table of `records` generated QSOs with the order DATE on DTOS(DATUM).
std::string makeLog(const std::string& name, std::uint32_t records) {
  const std::string path = folder() / (name + ".dbf");
  // The widths add up to 77 bytes, 78 with the deletion flag of a DBF record, so a million QSOs
  // make a table of about 78 MB.
  table::createTable(path, {{"CALLSIGN", 'C', 10},
                            {"DATUM", 'D', 8},
                            {"AZEIT", 'C', 5},
                            {"MODE", 'C', 8},
                            {"BAND", 'N', 3},
                            {"DXCC", 'C', 5},
                            {"WPX", 'C', 5},
                            {"WAE", 'C', 5},
                            {"ZONE", 'C', 2},
                            {"DOK", 'C', 12},
                            {"LOCATOR", 'C', 6},
                            {"IOTA", 'C', 5},
                            {"USSTATE", 'C', 2},
                            {"EQSL", 'C', 1}});
  table::WorkArea w;
  w.use(path, "", {false, false});
  bench::appendGeneratedQsos(w, records);
  // Built after the rows are in, in one pass. DTOS gives yyyymmdd, so the text order of the keys
  // is the date order and the QSOs of one year lie next to each other.
  table::createOrder(w, folder() / (name + ".cdx"), {"DATE", "DTOS(DATUM)"});
  // Closed before returning, because the report opens the table itself by its name in the folder.
  w.close();
  return path;
}

// The form is written once, on the first call; later calls return the same path.
const std::string& formPath() {
  static const std::string path = [] {
    folder().write("log.rpt", kForm);
    return folder() / "log.rpt";
  }();
  return path;
}

// The platform variable must be set before the Qt application is constructed, which happens on the
// first call only. The last argument 1 replaces a value from the environment, so no display is
// needed. Qt expects argc and argv to live as long as the application, hence the statics.
gui::qt::Screen& screen() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char* argv[] = {nullptr};
  static gui::qt::Screen s(argc, argv);
  return s;
}

// The static makes the table once, however often the library repeats this function. The returned
// path is not used: the report finds the table through the name "log10k". The report is
// constructed inside the loop, so its set-up is part of the time.
void BM_LogbookPdf10k(benchmark::State& state) {
  static const std::string log = makeLog("log10k", 10000);
  screen();
  for (auto _ : state) {
    report::RpReport r(nullptr, formPath(), folder().str(), {{"Vel_Srch", "log10k"}});
    // SkipWithError does not leave the loop by itself, so the break is needed; it also keeps
    // lastDocument() from being read after a failed print.
    if (!r.Print("VELMAR Report", folder() / "VELPRINT.PRN", "VELMAR Logbook", "")) {
      state.SkipWithError("no PDF written");
      break;
    }
    state.counters["pages"] = double(r.lastDocument()->pages.size());
  }
}
BENCHMARK(BM_LogbookPdf10k)->Unit(benchmark::kMillisecond);

// Uses a table of its own, so it also works when a benchmark filter leaves the PDF run out.
void BM_FirstPreviewPage(benchmark::State& state) {
  static const std::string log = makeLog("log10k_preview", 10000);
  for (auto _ : state) {
    report::RpReport r(nullptr, formPath(), folder().str(), {{"Vel_Srch", "log10k_preview"}});
    auto doc = r.layOutPages(1);
    gui::RasterCanvas canvas({600, 850});
    // The scale fits the page width to the canvas: with a width of 210 it is about 2.86 pixels per
    // unit, and a height of 297 becomes about 849, just inside the 850.
    report::drawPage(doc->pages[0], doc->page, canvas, 600.0 / doc->page.width);
    benchmark::DoNotOptimize(canvas.pixel(10, 10));
  }
}
BENCHMARK(BM_FirstPreviewPage)->Unit(benchmark::kMillisecond);

void BM_OneYearOfAMillionQsos(benchmark::State& state) {
  const char* n = std::getenv("VELMAR_REPORT_BENCH_RECORDS");
  // Unset gives 1,000,000. A set value is raised to at least 1,000: "500" gives 1,000, and so does
  // text that is no number, which atoi reads as 0. It is read once per process, matching the table
  // that is made once.
  static const std::uint32_t records = n ? std::max(1000, std::atoi(n)) : 1000000;
  static const std::string log = makeLog("log1m", records);
  // Here the source also names the index file and its order DATE, which the filter needs to reach
  // the year by key. The report is built once outside the loop, so only the layout is timed.
  report::RpReport r(nullptr, formPath(), folder().str(),
                     {{"Vel_Srch", "log1m", "log1m.cdx", "DATE"}});
  // Both ends are inclusive, and comparing yyyymmdd as text is the same as comparing dates. The
  // expression is the one the DATE order is keyed on.
  r.FilterExpression("DToS(datum) >= '20240101' .and. DToS(datum) <= '20241231'");
  for (auto _ : state) {
    // The count runs on for the whole process, so the difference from this starting value is what
    // one layout read. The counters are overwritten each time and show the last iteration.
    const auto reads = table::WorkArea::recordReads();
    auto doc = r.layOutPages();
    state.counters["pages"] = double(doc->pages.size());
    state.counters["records read"] = double(table::WorkArea::recordReads() - reads);
  }
}
BENCHMARK(BM_OneYearOfAMillionQsos)->Unit(benchmark::kMillisecond);

}  // namespace
