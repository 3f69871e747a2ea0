// The result table servers of the award windows (DXCCDPL ... WAEDIPLMBAND): each opens, in the
// program folder, the table whose file name the named global store holds under its award's key,
// adds the award's result index (the status order the evaluation built) and starts in record
// order. A plain server over whatever fields the table has: the multi-band tables differ in
// their band blocks.
#pragma once

#include <span>
#include <string_view>

#include "platform/table/dbserver.h"
#include "platform/xbase/value.h"

namespace awards {

struct ResultServerSpec {
  std::string_view className;  // DXCCDPL ...
  std::string_view fileKey;    // the global of the table's file name: GCDXCCFNAME ...
  std::string_view indexFile;  // the result index in the program folder: DxccDipl.CDX ...
};

// The twelve servers in the order of the result windows.
std::span<const ResultServerSpec> resultServerSpecs();
// The spec of `className` (any letter case); null when none.
const ResultServerSpec* resultServerSpec(std::string_view className);

class AwardResultServer : public table::DbServer {
 public:
  // Opens shared unless `shared` is the logical FALSE. A table that cannot be opened leaves a
  // server that is not used(); nothing is reported.
  AwardResultServer(const ResultServerSpec& spec, const xbase::Value& shared = {});
  xbase::Symbol className() const override { return className_; }

 private:
  xbase::Symbol className_;
};

// Registers the twelve classes for creation by name with the optional "shared" argument.
void registerResultServerClasses();

}  // namespace awards
