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

namespace os::testing {

class FileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::filesystem::temp_directory_path() / "velmar-os-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = std::filesystem::canonical(tmpl).string();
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
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Native path of a name below the folder.
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  void write(const std::string& relative, const std::string& content = "") const {
    std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
    std::ofstream(at(relative), std::ios::binary) << content;
  }

  std::string read(const std::string& relative) const {
    std::ifstream in(at(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  bool exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(at(relative)));
  }

  static bool isRoot() { return ::geteuid() == 0; }

  std::string root_;  // the test's folder, canonical

 private:
  std::filesystem::path saved_;
  std::optional<DriveMapGuard> guard_;
};

}  // namespace os::testing
