// A fresh settings record whose own station lies in Berlin (JO62QM, 13.4 E, 52.5 N); the
// settings and the named global store are emptied afterwards.
#pragma once

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "settings/settings.h"

namespace radio::testing {

class OwnStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::definitions() = settings::VEL_DEFINITIONS();
    settings::definitions().DEF_LOC = "JO62QM";
    settings::definitions().DEF_EIGLG = 13.4;
    settings::definitions().DEF_EIGBR = 52.5;
  }
  void TearDown() override {
    settings::definitions() = settings::VEL_DEFINITIONS();
    framework::AXITGLOBAL();
  }
};

}  // namespace radio::testing
