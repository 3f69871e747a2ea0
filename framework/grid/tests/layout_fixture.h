// A working folder with "VelCfg" and a program folder of its own holding a layout template, for
// the grid set-up's tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/global_store.h"
#include "framework/tests/program_folder_guard.h"
#include "framework/tests/scratch_working_folder.h"

namespace framework::testing {

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : program_(work_ / "prog") {
    work_.write("prog/velbrows.ini", "");
    work_.write("VelCfg/keep.txt", "");
  }
  void SetUp() override { AXITGLOBAL(); }
  void TearDown() override { AXITGLOBAL(); }

  void writeTemplate(const std::string& text) { work_.write("prog/velbrows.ini", text); }
  void writeLayout(const std::string& text) { work_.write("VelCfg/test.bro", text); }
  std::string read(const std::string& relative) const {
    std::ifstream in(work_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static constexpr const char* kLayout = "VelCfg\\test.bro";
  ScratchWorkingFolder work_;
  ProgramFolderGuard program_;
};

}  // namespace framework::testing
