// A program folder of its own with VelCfg and the active configuration "Test" whose INIFILE is
// in the named store, as start-up leaves them; the named store is emptied afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/error_log.h"
#include "settings/config_file.h"
#include "settings/secrets.h"
#include "settings/settings.h"

namespace settings::testing {

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgramFolder_ = os::programFolder();
    os::setProgramFolder(scratch_.str());
    std::filesystem::create_directories(scratch_.path() / "VelCfg");
    framework::setActiveConfiguration("Test");
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(configurationPath()));
    xbase::setErrorLogPath(scratch_ / "error.log");
  }
  void TearDown() override {
    xbase::setErrorLogPath("");
    framework::AXITGLOBAL();
    os::setProgramFolder(previousProgramFolder_);
  }

  // Replaces the configuration file.
  void writeConfig(const std::string& text) const { scratch_.write("VelCfg/Test.cfg", text); }
  std::string configText() const { return scratch_.read("VelCfg/Test.cfg"); }
  std::string errorLog() const { return scratch_.read("error.log"); }

  os::testing::ScratchFolder scratch_;
  std::string previousProgramFolder_;
};

}  // namespace settings::testing
