// A fixture log for the QSO charts: the award test folder with English texts loaded, QSOs given
// by the fields the charts read, and the log read in date order as the statistics read it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "awards/statistics/tests/number_fixture.h"
#include "platform/table/order_create.h"

namespace awards::statistics::testing {

struct ChartQso {
  std::string date = "20030315";  // YYYYMMDD
  int band = 20;
  std::string mode = "SSB";
  std::string cn = "EU";
  std::string locator = "";
  int points = 0;
  std::string qthref = "1";
  bool deleted = false;
};

class ChartTest : public NumberStatTest {
 protected:
  void addChartQsos(const std::vector<ChartQso>& qsos) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const ChartQso& q : qsos) {
      log.append();
      log.fieldPut("CALLSIGN", "DL1ABC");
      log.fieldPut("DATUM", xbase::STOD(q.date));
      log.fieldPut("BAND", q.band);
      log.fieldPut("MODE", q.mode);
      log.fieldPut("CN", q.cn);
      log.fieldPut("LOCATOR", q.locator);
      log.fieldPut("POINTS", q.points);
      log.fieldPut("QTHREF", q.qthref);
      if (q.deleted) log.deleteRecord();
    }
  }

  // The log with a DATUM order of its own in control.
  std::unique_ptr<table::WorkArea> dateOrdered() {
    auto log = std::make_unique<table::WorkArea>();
    log->use(data::logTablePath(), "", {.shared = true});
    EXPECT_EQ(
        table::createOrder(*log, scratch_ / "BYDATE.CDX", table::OrderSpec("BYDATE", "DATUM")),
        table::CreateResult::kOk);
    return log;
  }
};

}  // namespace awards::statistics::testing
