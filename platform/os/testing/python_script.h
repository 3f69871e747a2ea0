// Runs a Python script for the independent readers of the tests: /usr/bin/python3 first (it has
// the Debian packages), else python3 on the PATH.
#pragma once

#include <string>

#include "platform/os/process.h"

namespace os::testing {

// The script's exit status with its two arguments, or -1 when no python3 could be started.
inline int runPythonScript(const std::string& script, const std::string& first,
                           const std::string& second, const std::string& folder) {
  int status = -1;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    os::Process p = os::startProcess({python, "-c", script, first, second}, folder + "/");
    if (!p.started()) continue;
    status = p.wait();
    if (status == 0) break;
  }
  return status;
}

}  // namespace os::testing
