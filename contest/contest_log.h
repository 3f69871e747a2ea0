// The contest log and the country tables as the field-day page reads them. The log is opened
// shared and read-only under an alias of the page, without its own index file, which no
// evaluation touches; orders it needs are built into temporary index files in the program folder,
// which stay there after the run. GUI thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contest/fd_texts.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"

namespace gui {
class Window;
}

namespace contest {

class ContestEvalServices;

class ContestLog {
 public:
  // REQUIRES: `file` names a table the evaluation window accepted; a table that cannot be opened
  // raises the table layer's run-time error.
  ContestLog(std::string_view file, std::string_view alias);
  // The same, giving null and filling *error when the table cannot be opened.
  static std::unique_ptr<ContestLog> tryOpen(std::string_view file, std::string_view alias,
                                             xbase::Error* error);

  // Limits the records to the contest's days when `date` is a date "DD.MM.YYYY" (blanks
  // around it allowed): QSOs of that day and the next, as a contest of up to 48 hours has them.
  // Any other text leaves every QSO in, as before.
  void limitToContestDate(std::string_view date);

  // The records in time order (date, then begin time; record order among equals), deleted ones
  // included; `band` 0 takes every band.
  std::vector<FdQso> records(int band);
  // The records of the order `spec`, built into the index file `bag` (deleted first), which is
  // detached again afterwards and stays on disk. When the order cannot be built there are none,
  // and *built (when given) is false.
  std::vector<FdQso> recordsInOrder(const std::string& bag, const table::OrderSpec& spec,
                                    bool* built = nullptr);
  // The records of `band` in callsign order (prefix, then callsign; callBag()), and all records
  // in the order of DXCC and band (dxccBag()), both index files in the program folder.
  std::vector<FdQso> callOrder(int band, bool* built = nullptr);
  std::vector<FdQso> dxccOrder(bool* built = nullptr);
  static std::string callBag();
  static std::string dxccBag();

  // The record the work area stands on.
  FdQso current() const;

 private:
  ContestLog() = default;
  bool inPeriod() const;

  table::WorkArea area_;
  std::optional<xbase::Date> first_;  // the contest's first day; none: every QSO
};

// Start's common beginning on `page`: stores the log `window` accepted in `file` and opens it
// under `alias`. Null when none was accepted (told, and the focus sent to the log field) or the
// table cannot be opened (told with the table layer's reason); nothing else is then opened.
std::unique_ptr<ContestLog> openChosenLog(gui::Window& page, ContestEvalServices& window,
                                          std::string& file, std::string_view alias = "fd_log");

// The country text of a DXCC prefix: the first 20 characters of the country name of its
// first-land record in lan.dbf, else in la1n.dbf of the program folder, else 20 question marks.
// The look-up orders go into fdla_log.CDX and fdla1log.CDX there. A missing table knows nothing.
class CountryTables {
 public:
  CountryTables();
  std::string operator()(const std::string& dxcc);

 private:
  table::WorkArea lan_, la1n_;
};

// The contest log text of `qsos` with the country names of the program folder's tables.
std::string fdLogWithCountries(const FdHeading& heading, int band, FdLogKind kind,
                               const std::vector<FdQso>& qsos);

}  // namespace contest
