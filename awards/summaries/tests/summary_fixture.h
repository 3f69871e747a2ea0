// The program folder of the summary tests: the award test folder with English texts, a DOK
// table made from rows and log QSOs given by the fields the summaries and lists read.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "awards/tests/award_fixture.h"
#include "platform/lang/texts.h"

namespace awards::summaries::testing {

// A log QSO: field name -> value; BAND as a number, DATUM as YYYYMMDD (default 20200101);
// "DELETED" marks the record deleted.
using LogRow = std::map<std::string, std::string>;

class SummaryTest : public awards::testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL")));
  }
  void TearDown() override {
    lang::unload();
    AwardTest::TearDown();
  }

  void addLog(const std::vector<LogRow>& rows) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const LogRow& row : rows) {
      log.append();
      log.fieldPut("DATUM", xbase::STOD("20200101"));
      log.fieldPut("QTHREF", "1");
      for (const auto& [field, value] : row) {
        if (field == "DELETED") continue;
        if (field == "BAND")
          log.fieldPut(field, std::stoi(value));
        else if (field == "DATUM")
          log.fieldPut(field, xbase::STOD(value));
        else
          log.fieldPut(field, value);
      }
      if (row.count("DELETED")) log.deleteRecord();
    }
  }

  // dok.dbf from rows {DOK, DXCC, DISTRICT, FLAGS}.
  void writeDoks(const std::vector<std::vector<std::string>>& rows) {
    ASSERT_TRUE(table::createTable(scratch_ / "dok.dbf", {{"DOK", 'C', 12, 0},
                                                          {"DOK_NAME", 'C', 50, 0},
                                                          {"DXCC", 'C', 5, 0},
                                                          {"DISTRICT", 'C', 3, 0},
                                                          {"FLAGS", 'C', 3, 0}}));
    table::WorkArea dok;
    dok.use(scratch_ / "dok.dbf", "", {.shared = false});
    for (const std::vector<std::string>& r : rows) {
      dok.append();
      dok.fieldPut("DOK", r[0]);
      dok.fieldPut("DXCC", r[1]);
      dok.fieldPut("DISTRICT", r[2]);
      dok.fieldPut("FLAGS", r[3]);
    }
  }

  std::string fileBytes(const std::string& name) const {
    std::ifstream in(scratch_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string golden(const std::string& name) {
    std::ifstream in(std::string(VELMAR_SOURCE_DIR "/awards/summaries/tests/golden/") + name,
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace awards::summaries::testing
