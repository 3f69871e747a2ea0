// The result table servers of the awards, one class per result table (DXCCDPL ... DLDDIPL), each
// on its generated class (DXCCDPL_VO ... DLDDIPL_VO) with the field descriptions the grids and
// bound controls use. A server opens, in the program folder, the table whose file name the
// award's named global holds (GCDXCCFNAME ...), attaches the award's result index and starts in
// record order on the first record. Reads and writes use the file's own widths; the shorter
// description widths count only where a description is used. Only the sharing argument counts:
// file, read-only and driver are fixed.
#pragma once

#include <span>
#include <string_view>

#include "data/table_server.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/value.h"

namespace awards {

struct ResultServerSpec {
  std::string_view className;                 // DXCCDPL ...
  const table::ServerDefinition* definition;  // the generated class: DXCCDPL_VO ...
  std::string_view fileKey;    // the global of the table's file name: GCDXCCFNAME ...
  std::string_view indexFile;  // the result index in the program folder
  std::string_view tag;        // its one order, the status order: "dxcc" ...
};

// The thirteen servers: DXCC (all-band, 5-, 9-band), IOTA (all-band, 9-band), WAZ, WAS and WAC
// (all-band, 5-band), WAE (multi-band) and DLD.
std::span<const ResultServerSpec> resultServerSpecs();
// The spec of `className` (any letter case); null when none.
const ResultServerSpec* resultServerSpec(std::string_view className);

class AwardResultServer : public data::TableServer {
 public:
  // Opens shared unless `shared` is the logical FALSE. A table that cannot be opened (or an
  // empty global) leaves a server that is not used(), with no index attached; nothing is
  // reported.
  explicit AwardResultServer(const ResultServerSpec& spec, const xbase::Value& shared = {});

  const ResultServerSpec& spec() const { return spec_; }
  // Selects the status order by its tag name.
  bool selectStatusOrder() { return setOrder(xbase::Value(std::string(spec_.tag))); }

 private:
  const ResultServerSpec& spec_;
};

// Registers the generated classes and the thirteen servers for creation by name with the
// arguments (file, shared, read-only, driver).
void registerResultServerClasses();

}  // namespace awards
