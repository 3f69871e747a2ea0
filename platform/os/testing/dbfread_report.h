// Reads a dBase table with an independent reader (python3-dbfread) for tests: the report holds
// one line per field ("NAME TYPE LENGTH DECIMALS"), then whatever `tail` writes (Python code run
// with `table` loaded and the report open as `out`). nullopt when python3 or dbfread is missing;
// a failed script gives the text "exit <status>".
#pragma once

#include <optional>
#include <string>

#include "platform/os/testing/python_script.h"
#include "platform/os/testing/scratch_folder.h"

namespace os::testing {

inline std::optional<std::string> dbfreadReport(const std::string& table, const std::string& folder,
                                                const std::string& tail = {}) {
  const std::string script = R"(
import sys
try:
    import dbfread
except ImportError:
    sys.exit(3)
table = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)
with open(sys.argv[2], 'w') as out:
    for f in table.fields:
        out.write('%s %s %d %d\n' % (f.name, f.type, f.length, f.decimal_count))
)" + tail;
  const std::string report = folder + "/dbfread-report.txt";
  const int status = runPythonScript(script, table, report, folder);
  if (status == 3 || status == -1) return std::nullopt;
  if (status != 0) return "exit " + std::to_string(status);
  return ScratchFolder::readFile(report);
}

}  // namespace os::testing
