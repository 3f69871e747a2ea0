// A small log for the screenshots of the log windows: 30 QSOs of seven callsigns on 20 m in
// May 2024, record 4 deleted, a remark on every fifth, with the log's orders.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace logbook::testing {

inline void writeLog(const std::string& folder) {
  const std::string file = folder + "/VELMARW.DBF";
  ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
  table::WorkArea log;
  log.use(file, "", table::OpenOptions{false, false});
  const char* calls[] = {"DL1ABC", "K1ZZ", "F5AA", "JA1XYZ", "VK2AB", "G3ABC", "OE5XYZ"};
  const char* modes[] = {"SSB", "CW", "FT8"};
  for (int r = 1; r <= 30; ++r) {
    ASSERT_TRUE(log.append());
    log.fieldPut(log.fieldPos("CALLSIGN"), xbase::Value(calls[r % 7]));
    log.fieldPut(log.fieldPos("DATUM"), xbase::Value(xbase::Date::fromYmd(2024, 5, 1) + r));
    log.fieldPut(log.fieldPos("AZEIT"), xbase::Value("18:" + std::to_string(10 + r)));
    log.fieldPut(log.fieldPos("MODE"), xbase::Value(modes[r % 3]));
    log.fieldPut(log.fieldPos("FREQ"), xbase::Value("14.070"));
    log.fieldPut(log.fieldPos("BAND"), xbase::Value(20.0));
    log.fieldPut(log.fieldPos("OP_NAME"), xbase::Value("Op " + std::to_string(r)));
    log.fieldPut(log.fieldPos("BEM"), xbase::Value(r % 5 ? "" : "IOTA EU-005"));
    if (r == 4) log.deleteRecord();
  }
  ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
}

}  // namespace logbook::testing
