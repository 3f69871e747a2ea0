// A log written through LOG_FILE, read back by an independent dBase reader (python3-dbfread).
#include <gtest/gtest.h>

#include <sstream>

#include "data/log_database.h"
#include "data/log_file.h"
#include "data/log_record.h"
#include "data/tests/data_fixture.h"
#include "platform/os/testing/dbfread_report.h"

namespace data {
namespace {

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
  const std::optional<std::string> report = os::testing::dbfreadReport(
      folder / "VELMARW.DBF", folder / "",
      "    r = table.records[0]\n    out.write('%s|%s\\n' % (r['CALLSIGN'], r['BAND']))\n");
  if (!report) GTEST_SKIP() << "python3-dbfread is not installed";
  std::istringstream in(*report);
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
