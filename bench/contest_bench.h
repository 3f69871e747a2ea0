// What the contest benchmarks share: a program folder with a generated contest log, and writing a
// result file into its contest/ as the evaluation pages do, replacing an earlier one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "contest/output_file.h"
#include "data/log_file.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

// Makes `name` below the temporary folder afresh, with contest.dbf of `qsos` records on the log
// layout (`fill` writes the fields of record n), and makes it the program folder. Returns its path
// with a closing slash.
inline std::string makeContestFolder(const std::string& name, int qsos,
                                     const std::function<void(table::WorkArea&, int n)>& fill) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(os::tempFolder()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = dir.string() + "/";
  table::createTable(path + "contest.dbf", table::structureOf(data::logFileDefinition()));
  {
    table::WorkArea area;
    area.use(path + "contest.dbf", {}, {.shared = false});
    for (int n = 0; n < qsos; ++n) {
      area.append();
      fill(area, n);
    }
  }
  os::setProgramFolder(path);
  return path;
}

inline void writeContestFile(const std::string& folder, const std::string& name,
                             const std::string& text) {
  contest::OpenOutcome out =
      contest::openOutputFile(folder + "contest/" + name, [] { return true; });
  out.file->write(text);
  out.file->close();
}
