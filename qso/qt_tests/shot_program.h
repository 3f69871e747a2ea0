// The program folder of an offscreen picture: a scratch folder as program folder with the
// configuration "Shot" of ten bands (160 m to 6 m, nine or all ten searched) in the named store
// and the band table built from it; everything is put back when it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace qso::testing {

class ShotProgram {
 public:
  // `extra` is appended to the configuration file (further sections).
  explicit ShotProgram(bool sixMetresSearched = false, const std::string& extra = "")
      : previous_(os::programFolder()) {
    os::setProgramFolder(folder.str());
    std::filesystem::create_directories(folder.path() / "VelCfg");
    framework::setActiveConfiguration("Shot");
    folder.write("VelCfg/Shot.cfg",
                 std::string("[velmar_freq_values]\n"
                             "Band160m=160:1.8-2\nBand80m=80:3.5-3.8\nBand40m=40:7-7.2\n"
                             "Band30m=30:10.1-10.15\nBand20m=20:14-14.35\n"
                             "Band17m=17:18.068-18.168\nBand15m=15:21-21.45\n"
                             "Band12m=12:24.89-24.99\nBand10m=10:28-29.7\nBand6m=6:50-52\n"
                             "[velmar_search_bands]\nB1=160\nB2=80\nB3=40\nB4=30\nB5=20\n"
                             "B6=17\nB7=15\nB8=12\nB9=10\n") +
                     (sixMetresSearched ? "B10=6\n" : "") + extra);
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(settings::configurationPath()));
    radio::velBands().CREATEBANDSARRAY();
    settings::definitions() = settings::VEL_DEFINITIONS();
  }
  ~ShotProgram() {
    radio::velBands() = radio::VEL_BANDS();
    settings::definitions() = settings::VEL_DEFINITIONS();
    framework::AXITGLOBAL();
    os::setProgramFolder(previous_);
  }
  ShotProgram(const ShotProgram&) = delete;
  ShotProgram& operator=(const ShotProgram&) = delete;

  os::testing::ScratchFolder folder;

 private:
  std::string previous_;
};

}  // namespace qso::testing
