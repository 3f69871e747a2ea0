// A log written through LOG_FILE, read back by an independent dBase reader (python3-dbfread).
#include <gtest/gtest.h>

#include <sstream>

#include "data/log_database.h"
#include "data/log_file.h"
#include "data/log_record.h"
#include "data/tests/data_fixture.h"
#include "platform/os/process.h"

namespace data {
namespace {

// Writes one line per field ("NAME TYPE LENGTH DECIMALS") and then the first record's CALLSIGN
// and BAND to the report file; exit status 3 when dbfread is missing.
constexpr const char* kScript = R"(
import sys
try:
    import dbfread
except ImportError:
    sys.exit(3)
table = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)
with open(sys.argv[2], 'w') as out:
    for f in table.fields:
        out.write('%s %s %d %d\n' % (f.name, f.type, f.length, f.decimal_count))
    r = table.records[0]
    out.write('%s|%s\n' % (r['CALLSIGN'], r['BAND']))
)";

TEST(IndependentReaderTest, ReportsTheFiftyNineLogFields) {
  registerLogDatabaseClasses();
  testing::DataFolder folder;
  folder.create("VELMARW.DBF", logFileDefinition());
  {
    LOG_FILE log;
    ASSERT_TRUE(log.used());
    ASSERT_TRUE(log.append());
    log.put("CALLSIGN", xbase::Value("DL1ABC"));
    log.put("BAND", xbase::Value(20.0));
    log.commit();
  }
  std::string report = folder / "report.txt";
  int status = -1;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    os::Process p =
        os::startProcess({python, "-c", kScript, folder / "VELMARW.DBF", report}, folder / "");
    if (!p.started()) continue;
    status = p.wait();
    if (status == 0) break;
  }
  if (status == 3) GTEST_SKIP() << "python3-dbfread is not installed";
  ASSERT_EQ(status, 0);

  std::istringstream in(os::testing::ScratchFolder::readFile(report));
  std::string line;
  for (const table::FieldRow& f : logRecordFields()) {
    ASSERT_TRUE(std::getline(in, line));
    std::ostringstream expected;
    expected << f.name << ' ' << f.type << ' ' << f.width << " 0";
    EXPECT_EQ(line, expected.str());
  }
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "DL1ABC|20");
  EXPECT_FALSE(std::getline(in, line));
}

}  // namespace
}  // namespace data
