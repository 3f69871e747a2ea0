// A fresh settings record whose own station lies in Berlin (JO62QM, 13.4 E, 52.5 N); the
// settings and the named global store are emptied afterwards.
#pragma once

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "shell/store/settings.h"

namespace radio::testing {

class OwnStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::definitions() = shell::VEL_DEFINITIONS();
    shell::definitions().DEF_LOC = "JO62QM";
    shell::definitions().DEF_EIGLG = 13.4;
    shell::definitions().DEF_EIGBR = 52.5;
  }
  void TearDown() override {
    shell::definitions() = shell::VEL_DEFINITIONS();
    framework::AXITGLOBAL();
  }
};

}  // namespace radio::testing
