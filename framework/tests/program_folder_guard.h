// Points the program folder elsewhere for the lifetime of the guard.
#pragma once

#include <string>

#include "platform/os/folders.h"

namespace framework::testing {

class ProgramFolderGuard {
 public:
  explicit ProgramFolderGuard(const std::string& folder) : saved_(os::programFolder()) {
    os::setProgramFolder(folder);
  }
  ~ProgramFolderGuard() { os::setProgramFolder(saved_); }
  ProgramFolderGuard(const ProgramFolderGuard&) = delete;
  ProgramFolderGuard& operator=(const ProgramFolderGuard&) = delete;

 private:
  std::string saved_;  // program folder before the guard
};

}  // namespace framework::testing
