// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/os/testing/scratch_folder.h"

namespace ini {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace();
    folder_ = scratch_->str();
  }
  void TearDown() override { scratch_.reset(); }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  static void writeBytes(const std::string& file, const std::string& bytes) {
    os::testing::ScratchFolder::writeFile(file, bytes);
  }
  static std::string readBytes(const std::string& file) {
    return os::testing::ScratchFolder::readFile(file);
  }
  // Names in the folder; a failed write must leave no temporary file behind.
  std::size_t entryCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++n;
    return n;
  }

  std::optional<os::testing::ScratchFolder> scratch_;
  std::string folder_;
};

}  // namespace ini
