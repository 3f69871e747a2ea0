// A fixture log for the numeric statistics: the award test folder with English texts loaded and
// QSOs given by the fields the statistics read.
#pragma once

#include <string>
#include <vector>

#include "awards/tests/award_fixture.h"
#include "platform/lang/texts.h"

namespace awards::statistics::testing {

struct StatQso {
  std::string call;
  int band = 20;
  std::string eqsl = "N";
  std::string locator = "";
  std::string dok = "";
  std::string dxcc = "";
  std::string mode = "SSB";
  bool deleted = false;
};

class NumberStatTest : public awards::testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL")));
  }
  void TearDown() override {
    lang::unload();
    AwardTest::TearDown();
  }

  void addStatQsos(const std::vector<StatQso>& qsos) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const StatQso& q : qsos) {
      log.append();
      log.fieldPut("CALLSIGN", q.call);
      log.fieldPut("BAND", q.band);
      log.fieldPut("EQSL", q.eqsl);
      log.fieldPut("LOCATOR", q.locator);
      log.fieldPut("DOK", q.dok);
      log.fieldPut("DXCC", q.dxcc);
      log.fieldPut("MODE", q.mode);
      log.fieldPut("DATUM", xbase::STOD("20200101"));
      if (q.deleted) log.deleteRecord();
    }
  }
};

}  // namespace awards::statistics::testing
