// award_crosscheck <shipped data folder> <output folder> <QSOs>
//
// Makes a program folder in <output folder> with the shipped reference tables and templates and
// a generated log of <QSOs> QSOs (LOG.DBF), runs the DXCC, WAZ, WAC and WAE evaluations over it
// for every selection the cross-check covers, and keeps each result table as <run>.DBF with a
// line "<run>;<award>;<band item>;<mode item>;<lotw>;<ALL>;<DEL>;<CFMDACT>;<CFMDDEL>;<WRKDACT>;
// <WRKDDEL>;<MISSED>" in runs.txt. cross_check.py then checks them against the log alone.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "awards/dxcc_evaluation.h"
#include "awards/template_evaluation.h"
#include "awards/tests/award_log.h"
#include "awards/wae_evaluation.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "radio/bands.h"
#include "settings/config_file.h"

namespace fs = std::filesystem;

namespace {

// Paired by index with the edges in configure(), so both lists must keep the same order and
// length. The order also fixes the band item numbers used in main().
constexpr int kBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};

// The steps depend on each other: the configuration gets its name before configurationPath() is
// asked for, the file is closed so that its text is on disk before INIFILE opens it, and the band
// table is built last from the registered settings.
void configure(const fs::path& program) {
  fs::create_directories(program / "VelCfg");
  framework::setActiveConfiguration("Cross");
  std::ofstream config(program / "VelCfg" / "Cross.cfg");
  const char* edges[] = {"1.8-2",       "3.5-3.8",  "5.3-5.4",       "7-7.2",
                         "10.1-10.15",  "14-14.35", "18.068-18.168", "21-21.45",
                         "24.89-24.99", "28-29.7",  "50-52",         "144-146"};
  config << "[velmar_freq_values]\n";
  // For i = 5 this writes "Band20m=20:14-14.35".
  for (int i = 0; i < 12; ++i)
    config << "Band" << kBands[i] << "m=" << kBands[i] << ":" << edges[i] << "\n";
  config.close();
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                       std::make_shared<framework::INIFILE>(settings::configurationPath()));
  radio::velBands().CREATEBANDSARRAY();
}

// Needs lan.dbf in the program folder already, because the entities are drawn from it. Returns
// false when the log cannot be created, when the country table yields no entity or when the commit
// fails.
bool makeLog(const fs::path& program, std::uint32_t records) {
  const std::string path = (program / "LOG.DBF").string();
  if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) return false;
  const auto entities = awards::testing::awardEntities((program / "lan.dbf").string());
  if (entities.empty()) return false;
  table::WorkArea w;
  w.use(path, "", {.shared = false});
  // The fixed seed gives the same log for the same country table and record count, so two runs of
  // the tool can be compared.
  std::mt19937 rng(7);
  for (std::uint32_t r = 1; r <= records; ++r) {
    w.append();
    // Numbered from X1, so each call is unique and names its record.
    w.fieldPutRaw(w.fieldPos("CALLSIGN"), "X" + std::to_string(r));
    awards::testing::putAwardFields(w, rng, entities);
  }
  return w.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: award_crosscheck <shipped data folder> <output folder> <QSOs>\n";
    return 2;
  }
  const fs::path shipped = argv[1], program = argv[2];
  // The output folder is deleted with all it holds, so it must not be the shipped folder, which is
  // read just afterwards.
  fs::remove_all(program);
  fs::create_directories(program);
  // copy_file takes files, not folders; a subfolder in the shipped data would end the program with
  // an exception.
  for (const auto& f : fs::directory_iterator(shipped))
    fs::copy_file(f.path(), program / f.path().filename(), fs::copy_options::overwrite_existing);
  os::setProgramFolder(program.string());
  configure(program);
  data::setLogLocation(program.string() + "/", "LOG");
  if (!makeLog(program, static_cast<std::uint32_t>(std::stoul(argv[3])))) {
    std::cerr << "award_crosscheck: the log cannot be made\n";
    return 1;
  }
  std::ofstream runs(program / "runs.txt");
  int failed = 0;
  // Must be called right after its run: evaluations of one kind write to the same result file, and
  // the next would replace it. A failed run is reported and counted but gets no line in runs.txt,
  // and the remaining runs still take place.
  const auto keep = [&](const std::string& name, const std::string& award, int bandItem,
                        int modeItem, bool lotw, bool ok, const awards::EvaluationFields& f,
                        const std::string& result) {
    if (!ok || !fs::exists(program / result)) {
      std::cerr << "award_crosscheck: run " << name << " failed\n";
      ++failed;
      return;
    }
    fs::copy_file(program / result, program / (name + ".DBF"),
                  fs::copy_options::overwrite_existing);
    runs << name << ";" << award << ";" << bandItem << ";" << modeItem << ";" << lotw << ";"
         << f.ALLCOUNT << ";" << f.DELCOUNT << ";" << f.CFMDACTCOUNT << ";" << f.CFMDDELCOUNT << ";"
         << f.WRKDACTCOUNT << ";" << f.WRKDDELCOUNT << ";" << f.WRKDMISSEDCOUNT << "\n";
  };
  // Band items count from 1 into this list: item 1 is code 0, item 3 is -5 (5-Band), item 4 is -9
  // (9-Band), and the single bands start at item 5.
  std::vector<int> codes = {0, -1, -5, -9};
  for (int band : radio::velBands().GETACTIVEBANDS()) codes.push_back(band);
  // Four special codes, then 20 m as the sixth band, give item 10, which is codes[9].
  const int band20 = 4 + 6;  // 160 80 60 40 30 20
  for (const bool lotw : {false, true})
    for (const int bandItem : {1, 2, 3, 4, band20})
      for (int modeItem = 1; modeItem <= 5; ++modeItem) {
        // A new evaluation for each run, so no counts carry over. The names look like DXCC_3_2,
        // with an L appended when LoTW counts.
        awards::DxccEvaluation dxcc;
        dxcc.fields().BANDCODES = codes;
        const bool ok = dxcc.EVALUATEDXCC(bandItem, modeItem, "", lotw, "New", "");
        const std::string name =
            "DXCC_" + std::to_string(bandItem) + "_" + std::to_string(modeItem) + (lotw ? "L" : "");
        keep(name, "DXCC", bandItem, modeItem, lotw, ok, dxcc.fields(),
             bandItem == 3 || bandItem == 4 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF");
      }
  // Two codes suffice here: item 1 fills the single-band result table and item 2 the multi-band
  // one.
  const std::vector<int> templateCodes = {0, -5};
  for (const auto* award : {&awards::wazAward(), &awards::wacAward()})
    for (const int bandItem : {1, 2})
      for (int modeItem = 1; modeItem <= 6; ++modeItem) {
        awards::TemplateEvaluation run(*award);
        run.fields().BANDCODES = templateCodes;
        const bool ok = run.evaluate(bandItem, modeItem, false, "New", "");
        const std::string name(std::string(award->key) + "_" + std::to_string(bandItem) + "_" +
                               std::to_string(modeItem));
        keep(name, std::string(award->key), bandItem, modeItem, false, ok, run.fields(),
             std::string(bandItem == 2 ? award->multiResult : award->singleResult));
      }
  for (int modeItem = 1; modeItem <= 4; ++modeItem) {
    awards::WaeEvaluation wae;
    // The mode item goes in through the fields, as EVALUATEWAE is not given one.
    wae.fields().MODEITEM = modeItem;
    const bool ok = wae.EVALUATEWAE(1, "", false, "New", "");
    keep("WAE_1_" + std::to_string(modeItem), "WAE", 1, modeItem, false, ok, wae.fields(),
         "WAEMBND.DBF");
  }
  return failed ? 1 : 0;
}
