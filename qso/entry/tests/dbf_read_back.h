// A record of a table as an independent dBase reader (python3-dbfread) sees it, so that tests
// check the written file rather than what our own engine reads back.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/os/file_ops.h"
#include "platform/os/process.h"

namespace qso::testing {

// Each field of record `recno` (1-based) of `folder`/`table` as "NAME" -> Python repr of its
// value, dates in ISO form. Empty, with `skipped` set, when python3 or the reader is missing.
inline std::map<std::string, std::string> readWithDbfread(const std::string& folder,
                                                          const std::string& table, int recno,
                                                          std::string* skipped) {
  std::map<std::string, std::string> fields;
  if (!os::fileExists("/usr/bin/python3")) {
    *skipped = "python3 is not installed";
    return fields;
  }
  const std::string script = folder + "/read_back.py";
  const std::string out = folder + "/read_back.txt";
  std::ofstream(script) << "import sys\n"
                           "try:\n"
                           "    import dbfread\n"
                           "except ImportError:\n"
                           "    sys.exit(3)\n"
                           "t = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)\n"
                           "r = t.records[int(sys.argv[3]) - 1]\n"
                           "with open(sys.argv[2], 'w') as out:\n"
                           "    for k, v in r.items():\n"
                           "        out.write('%s=%r\\n' % (k, v if not hasattr(v, 'isoformat') "
                           "else v.isoformat()))\n";
  os::Process reader = os::startProcess(
      {"/usr/bin/python3", script, folder + "/" + table, out, std::to_string(recno)});
  const int status = reader.wait();
  if (status == 3) {
    *skipped = "python3-dbfread is not installed";
    return fields;
  }
  EXPECT_EQ(status, 0);
  std::ifstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return fields;
}

}  // namespace qso::testing
