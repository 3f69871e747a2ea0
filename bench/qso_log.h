// The generated log of the QSO data page's and the award evaluations' benchmarks: twelve bands, a
// home entity with 300,000 QSOs and a callsign with 200, award fields around that entity
// (awards/tests/award_log.h, from the shipped country table), with the thirteen log orders, made
// once and kept between runs;
// the configuration of those bands; and the window that hosts the QSO data page on that log.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "awards/tests/award_log.h"
#include "bench/generated_log.h"
#include "bench/kept_log.h"
#include "data/dxcc_list_file.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/config_file.h"

namespace bench {

inline constexpr int kBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};
// VELMAR_BENCH_RECORDS, else 1,000,000, as the other benchmarks size their log.
inline std::uint32_t qsoBenchRecords() {
  const char* n = std::getenv("VELMAR_BENCH_RECORDS");
  return n ? static_cast<std::uint32_t>(std::max(1000, std::atoi(n))) : 1000000;
}

// The generated QSOs with twelve bands, every third-and-a-bit QSO from the home entity "DL" and
// every 5,000th with DL1ABC; made once with the thirteen log orders and kept like cachedLog.
inline std::string qsoLog() {
  namespace fs = std::filesystem;
  const std::uint32_t records = qsoBenchRecords();
  char band[8];
  // Read only when the log is made.
  std::vector<awards::testing::AwardEntity> entities;
  std::mt19937 rng(7);
  return keptGeneratedLog(
      "qso-award-log", records,
      [&](table::WorkArea& w, std::uint32_t r) {
        if (entities.empty())
          entities = awards::testing::awardEntities(
              (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources" /
               "data" / "lan.dbf")
                  .string());
        awards::testing::putAwardFields(w, rng, entities, 0);
        std::snprintf(band, sizeof band, "%3d", kBands[(r * 7) % 12]);
        w.fieldPutRaw(w.fieldPos("BAND"), band);
        if (r % 10 < 3) {
          w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
          w.fieldPutRaw(w.fieldPos("WAE"), "DL   ");
          w.fieldPutRaw(w.fieldPos("ZONE"), "14");
          w.fieldPutRaw(w.fieldPos("CN"), "EU");
          w.fieldPutRaw(w.fieldPos("USSTATE"), "  ");
        }
        if (r % (records / 200) == 1) {
          w.fieldPutRaw(w.fieldPos("CALLSIGN"), "DL1ABC    ");
          w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
        }
      },
      true);
}

// Copies the shipped reference tables, generated beside the benchmarks' build folder, into the
// program folder and writes the entity list from them, as the program's start does.
inline void copyShippedTables(const os::testing::ScratchFolder& program) {
  namespace fs = std::filesystem;
  const fs::path shipped =
      fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources" / "data";
  if (fs::exists(shipped))
    for (const auto& f : fs::directory_iterator(shipped))
      fs::copy_file(f.path(), program.path() / f.path().filename(),
                    fs::copy_options::overwrite_existing);
  data::CREATEDXCCFILE(program.str() + "/");
}

// The configuration "Bench" in `program`'s VelCfg with the twelve bands, nine of them searched,
// made the active one with its file in the named store and the band table built from it.
inline void useBenchConfiguration(const os::testing::ScratchFolder& program) {
  std::filesystem::create_directories(program.path() / "VelCfg");
  framework::setActiveConfiguration("Bench");
  std::string config = "[velmar_freq_values]\n";
  const char* edges[] = {"1.8-2",       "3.5-3.8",  "5.3-5.4",       "7-7.2",
                         "10.1-10.15",  "14-14.35", "18.068-18.168", "21-21.45",
                         "24.89-24.99", "28-29.7",  "50-52",         "144-146"};
  for (int i = 0; i < 12; ++i)
    config += "Band" + std::to_string(kBands[i]) + "m=" + std::to_string(kBands[i]) + ":" +
              edges[i] + "\n";
  config += "[velmar_search_bands]\n";
  for (int b : {160, 80, 40, 30, 20, 17, 15, 12, 10})
    config += "Band" + std::to_string(b) + "=" + std::to_string(b) + "\n";
  program.write("VelCfg/Bench.cfg", config);
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                       std::make_shared<framework::INIFILE>(settings::configurationPath()));
  radio::velBands().CREATEBANDSARRAY();
}

// A program folder of its own with the bench configuration on the generated log; made once per
// process and kept to its end.
inline os::testing::ScratchFolder& qsoLogProgram() {
  static os::testing::ScratchFolder* folder = [] {
    auto* f = new os::testing::ScratchFolder;
    os::setProgramFolder(f->str());
    useBenchConfiguration(*f);
    data::setLogLocation(qsoLog(), "LOG");
    return f;
  }();
  return *folder;
}

// The QSO data page as the benchmarks host it: in a window with the 24 entry controls it reads,
// on the log set by data::setLogLocation.
struct QsoPageHost {
  // Gives `window` the entry controls (mode SSB, locator JO62QM and `texts`, by control number),
  // then the page on them with the log open.
  void host(gui::Window& window, std::initializer_list<std::pair<int, const char*>> texts = {}) {
    xbase::Array controls;
    for (int i = 0; i < 24; ++i) {
      edits.push_back(gui::create<gui::Edit>(&window, 0));
      controls.items().push_back(xbase::Value::checked(*edits.back()));
    }
    edits[2]->setTextValue("SSB");      // mode
    edits[12]->setTextValue("JO62QM");  // locator
    for (const auto& [n, text] : texts) edits[n]->setTextValue(text);
    page = gui::create<qso::TABQSOIN>(&window);
    page->PUT_CALLOBJ(controls);
    log = std::make_shared<data::LOG_FILE>(xbase::Value(true));
    page->PUT_QSODB(log.get());
  }
  std::vector<std::shared_ptr<gui::Edit>> edits;
  std::shared_ptr<qso::TABQSOIN> page;
  std::shared_ptr<data::LOG_FILE> log;
};

}  // namespace bench
