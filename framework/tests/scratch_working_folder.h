// A scratch folder that is the working folder for the lifetime of the fixture.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"

namespace framework::testing {

class ScratchWorkingFolder : public os::testing::ScratchFolder {
 public:
  ScratchWorkingFolder() : previous_(os::workingFolder()) {
    if (os::setWorkingFolder(str()) != 0) throw std::runtime_error("cannot enter scratch folder");
  }
  ~ScratchWorkingFolder() { os::setWorkingFolder(previous_); }

 private:
  std::string previous_;  // working folder before the fixture
};

}  // namespace framework::testing
