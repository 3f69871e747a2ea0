// Helpers of the data tests: a scratch folder that is the program folder and the log folder of
// one test, and tables created from a server definition.
#pragma once

#include <string>

#include "data/log_location.h"
#include "data/table_server.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/table_settings.h"

namespace data::testing {

class DataFolder {
 public:
  DataFolder() : previous_(os::programFolder()) {
    os::setProgramFolder(dir_.str());
    setLogLocation(dir_.str() + "/", "VELMARW");
  }
  ~DataFolder() {
    os::setProgramFolder(previous_);
    setLogLocation(previous_, "VELMARW");
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const os::testing::ScratchFolder& dir() const { return dir_; }
  std::string operator/(const std::string& name) const { return dir_ / name; }

  // Creates `name` in the folder with the definition's fields; returns its path.
  std::string create(const std::string& name, const table::ServerDefinition& definition) const {
    std::string path = dir_ / name;
    table::createTable(path, table::structureOf(definition));
    return path;
  }

 private:
  os::testing::ScratchFolder dir_;
  std::string previous_;
};

}  // namespace data::testing
