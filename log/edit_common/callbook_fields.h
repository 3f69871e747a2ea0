// What the callbook window's data write into a log record (or a copy of one), by the
// configuration's copy settings: QTH, name and locator each when its setting is on, the US state
// and county only for a station in the USA with its setting on, the QSL manager always, by the
// callbook copy rule every callbook user shares (exchange/callbook_copy.h).
#pragma once

#include <string>

namespace table {
class DbServer;
}

namespace logbook {

struct CallbookFields {
  std::string qth, name, locator, usState, usCounty, manager;
};

// Writes into the current record of `record`.
void putCallbookFields(table::DbServer& record, const CallbookFields& data, bool overwrite,
                       bool usStation);

}  // namespace logbook
