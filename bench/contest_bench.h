// What the contest benchmarks share: writing a result file into contest/ of a program folder as
// the evaluation pages do, replacing an earlier one.
#pragma once

#include <string>

#include "contest/output_file.h"

inline void writeContestFile(const std::string& folder, const std::string& name,
                             const std::string& text) {
  contest::OpenOutcome out =
      contest::openOutputFile(folder + "contest/" + name, [] { return true; });
  out.file->write(text);
  out.file->close();
}
