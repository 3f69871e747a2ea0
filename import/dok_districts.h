// The districts of DOKs from the program folder's DOK table, opened once for a whole import run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace table {
class DbServer;
}

namespace qsoimport {

class DokDistricts {
 public:
  // Opens dok.dbf shared with its order "dok"; a table that does not open answers "" always.
  DokDistricts();
  ~DokDistricts();
  // DISTRICT of the entry keyed by the DOK padded to 12 and the DXCC padded to 5; "" for none.
  std::string find(std::string_view dok, std::string_view dxcc);

 private:
  std::unique_ptr<table::DbServer> table_;
  bool ready_ = false;
};

}  // namespace qsoimport
