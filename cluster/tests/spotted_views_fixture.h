// The spot list in a program folder with a small log, the additional-DXCC table and a band table
// of 80, 40, 20 and 15 m (80, 40 and 20 m packet search bands), for the spotted-entity views.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browse/colour_classes.h"
#include "cluster/cluster_classes.h"
#include "cluster/spot_list.h"
#include "cluster/testing/spotted_log.h"
#include "data/log_location.h"
#include "platform/os/folders.h"
#include "platform/os/sound.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace cluster::testing {

inline constexpr const char* kBandConfig =
    "[velmar_freq_values]\n"
    "Band80m=80:3.5-3.8\nBand40m=40:7.0-7.2\nBand20m=20:14.0-14.35\nBand15m=15:21.0-21.45\n"
    "[packet_search_bands]\nBand1=80\nBand2=40\nBand3=20\n";

class SpottedViewsTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    registerClusterClasses();
    browse::registerBrowseColourClasses();
    auto& def = settings::definitions();
    def.DEF_MAXDX = 50;
    def.DEF_ADD_DXSPOT_REM = false;
    def.DEF_ROTOR_IF = 0;
    def.DEF_PRPWCBAND = false;
    prefix_ = folder.str() + "/";
    // The layout file is named relative to the working folder.
    os::setWorkingFolder(folder.str());
    // The shipped tables give way to the test's own (the band plan: no seed bands join it).
    for (const char* shipped : {"la2.dbf", "la2.cdx", "LA2.DBF", "LA2.CDX", "velfreq.ini"})
      std::filesystem::remove(folder / shipped);
    ASSERT_TRUE(writeAdditionalDxcc(prefix_, {{"RAEU", "UA"}}));
    ASSERT_TRUE(writeSpottedLog(
        prefix_, {qso("DL1AA", "DL", 20, "SSB", "N"), qso("DL2AA", "DL", 20, "SSB", "R"),
                  qso("DL1AA", "DL", 40, "CW", "N"), qso("DL3AA", "DL", 15, "SSB", "E"),
                  qso("RA1AA", "RAEU", 40, "CW", "N"), qso("UA2AA", "UA", 20, "SSB", "N"),
                  qso("OH1AA", "OH", 20, "USB", "E"), qso("W1AA", "K", 80, "CW", "N", "5"),
                  qso("G1AA", "G", 40, "SSB", "R", "14", "EU005")}));
    data::setLogLocation(prefix_, "VELMARW");
    configure("");
    os::defaultSoundSink().clear();
  }

  // The configuration: the band table and `extra` lines (which continue the search-band section
  // until they open another).
  void configure(const std::string& extra) {
    folder.write("VelCfg/Standard.cfg", kBandConfig + extra);
    radio::velBands().CREATEBANDSARRAY();
  }
  std::string configText() const { return folder.read("VelCfg/Standard.cfg"); }

  PKTNEWDXCC& openList() {
    const xbase::Value made = xbase::createInstance(xbase::Symbol("PKTNEWDXCC"), {shell->value()});
    auto* w = made.objectAs<PKTNEWDXCC>();
    EXPECT_NE(w, nullptr);
    w->show(gui::SW_SHOWNORMAL);
    return *w;
  }
  static SpotTexts spot(std::string call, std::string qrg, std::string dxcc,
                        std::string zone = "14", std::string comment = "CQ") {
    return {call, qrg, "1234Z", dxcc, zone, "28", "Country", " 45", "DL1ABC", comment, "N"};
  }
  template <class W>
  W* child(const char* className) const {
    return dynamic_cast<W*>(shell->GETCHILD(xbase::Symbol(className)));
  }
  static bool enabled(const PKTNEWDXCC& w, std::string_view name) {
    return w.control(name)->isEnabled();
  }
  // The tones sounded since the last clear, as {frequency, duration}.
  static std::vector<std::pair<int, int>> tones() {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kTone)
        out.emplace_back(e.frequencyHz, e.durationMs);
    return out;
  }

 private:
  std::string prefix_;
};

}  // namespace cluster::testing
