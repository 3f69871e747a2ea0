// The log upkeep of the LoTW and QSL-image windows: a 10,000-record LoTW report booked into the
// generated log, the distances of that log recalculated, the QSL image editor opened on 50,000
// entries, searched with one keystroke and given 1,000 picked pictures, and the viewer's paint
// of a 2,000 x 1,300 JPEG card.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/cached_log.h"
#include "browse/search_box.h"
#include "data/side_tables.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/log_classes.h"
#include "log/qsl_image_window.h"
#include "maintenance/distance_recalc.h"
#include "maintenance/lotw_import.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/qslimageupdate.h"
#include "platform/gui/desktop.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using xbase::Value;

// A copy of the generated log that the runs may change, made once per program run.
const fs::path& logCopy() {
  // Both are function statics, so the first caller pays for the copying and later callers get the
  // same folder. What the import or the recalculation writes stays there for the benchmark that
  // runs next.
  static os::testing::ScratchFolder folder;
  static const fs::path copy = [] {
    const fs::path source = bench::cachedLog(bench::benchRecords());
    for (const char* f : {"log.dbf", "log.cdx"})
      fs::copy_file(source / f, folder.path() / f, fs::copy_options::overwrite_existing);
    return folder.path();
  }();
  return copy;
}

// Builds one ADIF field, with the value's length in bytes in its tag: CALL with DL1ABC gets the
// length 6. The caller trims padding first, or it would be counted and written too.
std::string adif(const char* name, const std::string& value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
}

// The report is made from the log's own records before the loop, so its entries name QSOs that are
// in the log; the loop times the import alone.
void BM_LotwReport10000(benchmark::State& state) {
  const fs::path dir = logCopy();
  const std::string report = (dir / "report.adi").string();
  {
    // The block closes the report and the log before the import opens them; without it the end of
    // the report could still sit in the stream's buffer.
    table::WorkArea log;
    log.use((dir / "log.dbf").string(), "", table::OpenOptions{true, true});
    std::ofstream out(report, std::ios::binary);
    out << "<APP_LoTW_NUMREC:5>10000\r\n<eoh>\r\n";
    // Spreads the entries over the log: 1,000,000 records give a step of 100 and so records 1,
    // 101, 201. Below 10,000 records the division gives 0, and the 1 keeps the loop moving.
    const std::uint32_t step = std::max<std::uint32_t>(1, log.lastRec() / 10000);
    for (std::uint32_t r = 1, n = 0; n < 10000 && r <= log.lastRec(); r += step, ++n) {
      log.goTo(r);
      const std::string time = log.fieldGet("AZEIT").asString();
      // Turns the log's texts into ADIF's: band 20 becomes 20M, and the time 12:34 loses its third
      // character and gains seconds, giving 123400.
      out << adif("CALL", xbase::TRIM(log.fieldGet("CALLSIGN").asString()))
          << adif("BAND", xbase::ALLTRIM(log.fieldGetRaw(log.fieldPos("BAND"))) + "M")
          << adif("MODE", "SSB") << adif("QSO_DATE", xbase::DTOS(log.fieldGet("DATUM").asDate()))
          << adif("TIME_ON", time.substr(0, 2) + time.substr(3, 2) + "00") << adif("QSL_RCVD", "Y")
          << adif("QSLRDATE", "20240301") << "<eor>\r\n";
    }
  }
  maintenance::LotwImportJob job;
  job.report = report;
  job.logTable = (dir / "log.dbf").string();
  job.logIndex = (dir / "log.cdx").string();
  // VAL reads the leading digits, so 20M from the report comes back as band code 20.
  job.bandCode = [](std::string_view name) { return int(xbase::VAL(name)); };
  int booked = 0;
  // Each pass imports the same report into the same copy, so later passes meet what the first one
  // left; the counter shows the last pass's number.
  for (auto _ : state) booked = maintenance::importLotwReport(job, {}).booked;
  state.counters["booked"] = booked;
}
BENCHMARK(BM_LotwReport10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecalculateDistances(benchmark::State& state) {
  const fs::path dir = logCopy();
  const std::vector<maintenance::HomeLocator> homes = {{"  ", "JO31LK"}};
  maintenance::RecalcOptions options;
  options.withoutLocator = true;
  options.overwrite = true;
  int changed = 0;
  for (auto _ : state) {
    table::WorkArea log;
    // Opened shared and writable, as the distances go back into the log. The opening is inside the
    // loop and counts towards the time.
    log.use((dir / "log.dbf").string(), "", table::OpenOptions{true, false});
    changed = maintenance::recalculateDistances(log, options, homes, {});
  }
  state.counters["changed"] = changed;
}
BENCHMARK(BM_RecalculateDistances)->Unit(benchmark::kMillisecond)->Iterations(1);

// A program folder whose QSL image index holds `entries` entries.
class ImageFolder {
 public:
  // The order matters: the folder and the active configuration are set and the file is written
  // before the INIFILE is made from configurationPath(), and MAKE_QI comes before the table is
  // opened.
  explicit ImageFolder(int entries) {
    os::setProgramFolder(scratch_.str());
    os::setWorkingFolder(scratch_.str());
    framework::setActiveConfiguration("Standard");
    scratch_.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    shell::registerProgramClasses();
    maintenance::registerMaintenanceClasses();
    data::MAKE_QI();
    table::WorkArea area;
    area.use(scratch_ / "QSLIMAGE.DBF", "", table::OpenOptions{false, false});
    for (int i = 0; i < entries; ++i) {
      // The running number keeps the keys distinct while the digit after Q varies: entry 4217
      // becomes Q7X4217.
      const std::string key = "Q" + std::to_string(i % 10) + "X" + std::to_string(i);
      area.append();
      area.fieldPut("CALLSIGN", Value(key));
      area.fieldPut("FILENAME", Value(key + ".jpg"));
    }
    // Made after the rows, so the appends have no order to keep up to date.
    table::createOrders(area, scratch_ / "QslImage.CDX", {{"QSLIMAGE", "CALLSIGN"}});
  }
  // Closes the windows first, while the globals and folders are still set; scratch_ goes last,
  // after this body.
  ~ImageFolder() {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder("");
  }

 private:
  os::testing::ScratchFolder scratch_;
};

std::shared_ptr<maintenance::QSLIMAGEUPDATE> openEditor() {
  auto editor = gui::create<maintenance::QSLIMAGEUPDATE>(nullptr);
  editor->show(gui::SW_SHOWNORMAL);
  return editor;
}

void BM_OpenQslImageEditor50000(benchmark::State& state) {
  gui::test::Driver driver;
  ImageFolder folder(50000);
  for (auto _ : state) {
    auto editor = openEditor();
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenQslImageEditor50000)->Unit(benchmark::kMillisecond);

void BM_QslImageSearchKeystroke(benchmark::State& state) {
  gui::test::Driver driver;
  ImageFolder folder(50000);
  auto editor = openEditor();
  editor->DATENSATZSUCHE();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied outside the timing, so that the key meets an empty box on each pass and the text
    // does not grow to qq, then qqq.
    editor->searchBox()->setText("");
    state.ResumeTiming();
    driver.typeKeys("q");
  }
  editor->destroy();
}
BENCHMARK(BM_QslImageSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The round number gives each pass new names, N0P0 to N0P999 and then N1P0 onwards, so no pass
// repeats an earlier picture. They are paths only; the files are not created here.
void BM_AddThousandPictures(benchmark::State& state) {
  gui::test::Driver driver;
  ImageFolder folder(50000);
  auto editor = openEditor();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> files;
    for (int i = 0; i < 1000; ++i)
      files.push_back("/cards/N" + std::to_string(round) + "P" + std::to_string(i) + ".jpg");
    ++round;
    driver.expectFileDialog(files);
    state.ResumeTiming();
    editor->QSLIMAGE_SELECT_PB();
  }
  editor->destroy();
}
BENCHMARK(BM_AddThousandPictures)->Unit(benchmark::kMillisecond);

// A `width` x `height` JPEG of colour bands, made with libjpeg.
void writeJpeg(const std::string& path, int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above, and they would overwrite a quality
  // set before them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(std::size_t(width) * 3);
  // The call to jpeg_write_scanlines advances next_scanline, which is both the loop counter and
  // the y of the pattern. The pixel at x 300, y 100 gets red 44, green 100 and blue 144.
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < width; ++x) {
      row[x * 3] = JSAMPLE(x % 256);
      row[x * 3 + 1] = JSAMPLE(cinfo.next_scanline % 256);
      row[x * 3 + 2] = JSAMPLE((x + cinfo.next_scanline) % 256);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

void BM_ViewerPaintsJpeg2000x1300(benchmark::State& state) {
  gui::test::Driver driver;
  ImageFolder folder(0);
  logbook::registerLogClasses();
  const std::string card = os::programFolder() + "/card.jpg";
  writeJpeg(card, 2000, 1300);
  auto viewer = gui::create<logbook::QSLIMAGE>(nullptr, card);
  viewer->setSize({800, 540});
  viewer->show(gui::SW_SHOWNORMAL);
  // Made after the resize and the show, so that the canvas matches the surface as it is painted;
  // the loop then times the painting alone.
  gui::RasterCanvas canvas(viewer->surface().size());
  for (auto _ : state) viewer->surface().paintTo(canvas);
  viewer->destroy();
}
BENCHMARK(BM_ViewerPaintsJpeg2000x1300)->Unit(benchmark::kMillisecond);

}  // namespace
