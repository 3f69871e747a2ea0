// A fresh temporary folder per test, made the working folder, with a drive map into it:
// C: is the folder itself, D: its "d" subfolder, A: a removable "floppy" subfolder (absent until
// a test creates it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/os/drives.h"
#include "platform/os/testing/denied_as_root.h"
#include "platform/os/testing/scratch_folder.h"

namespace os::testing {

class FileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace();
    root_ = scratch_->str();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    std::filesystem::create_directory(root_ + "/d");
    DriveMap map;
    map.set('C', root_);
    map.set('D', root_ + "/d");
    map.set('A', root_ + "/floppy", true);
    guard_.emplace(std::move(map));
  }

  void TearDown() override {
    guard_.reset();
    std::filesystem::current_path(saved_);
    scratch_.reset();
  }

  // Native path of a name below the folder.
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  void write(const std::string& relative, const std::string& content = "") const {
    scratch_->write(relative, content);
  }

  std::string read(const std::string& relative) const { return scratch_->read(relative); }

  bool exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(at(relative)));
  }

  std::string root_;  // the test's folder, canonical

 private:
  std::optional<ScratchFolder> scratch_;
  std::filesystem::path saved_;
  std::optional<DriveMapGuard> guard_;
};

}  // namespace os::testing
