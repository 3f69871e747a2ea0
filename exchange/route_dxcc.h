// The country a QSL card goes to, for the print order of QSL labels: the QSL manager's country
// when the QSO names one, else the home country of a callsign worked under a prefix, else the
// QSO's own DXCC, each found from the reference tables as of the QSO date. Used by the QSL windows
// and the search result editor. GUI thread only.
#pragma once

#include <memory>
#include <string>

namespace data {
class LA;
class LAZ;
class SYNONYM;
}  // namespace data

namespace table {
class DbServer;
}

namespace qsl {

class RouteDxcc {
 public:
  // Opens the country, prefix-pointer and synonym tables of the program folder, related.
  RouteDxcc();
  ~RouteDxcc();
  // Closes the tables that are open.
  void close();

  // DXCCMGR of every record of the open work table `work` (the log fields and DXCCMGR): from
  // DXCC, then the home call's country when there is a prefix, then, with `manager`, the
  // manager's when QSLMGR holds a callsign, also as "via <callsign>" (not a way of sending such
  // as "BURO"); a look-up that finds nothing leaves the value before it.
  void fill(table::DbServer& work, bool manager);
  // The country of `callsign` on the work table's QSO date into its DXCCMGR; nothing when none.
  void findPrefix(table::DbServer& work, const std::string& callsign);
  // Whether the country table, from its record on, holds a record of `reference` valid on the
  // work table's QSO date; it stays on that record.
  bool countryValid(table::DbServer& work, const std::string& reference);

 private:
  std::unique_ptr<data::LA> countries_;
  std::unique_ptr<data::LAZ> prefixes_;
  std::unique_ptr<data::SYNONYM> synonyms_;
};

}  // namespace qsl
