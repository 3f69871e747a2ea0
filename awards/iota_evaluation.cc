#include "awards/iota_evaluation.h"

#include <filesystem>
#include <map>

#include "data/award_tables.h"
#include "platform/lang/texts.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"

namespace awards {

bool IotaEvaluation::IOTACDB(std::string_view kind) {
  return createResultTables(programFile("IOTA_DPL.DBF"), data::iotaResultLayout(),
                            kind == "SB" ? "" : programFile("IOTAMBND.DBF"),
                            data::iotaMultiBandLayout());
}

bool IotaEvaluation::prepareResult(bool multiBand) {
  const std::string reference = programFile("iota.dbf");
  table::WorkArea groups;
  xbase::Error e;
  // Read before anything is replaced: without the groups there is no result to build.
  if (!groups.tryUse(reference, "iotaiot", {.shared = true, .readOnly = true}, &e))
    return fail(reference + ": " + e.description);
  groups.clearIndex();
  // A group removed in the IOTA editor is none any more, packed or not, as for its other readers.
  groups.setDeletedShown(false);
  struct Group {
    std::string dxcc, name;
  };
  std::map<std::string, Group> byReference;  // the first record of each reference
  for (groups.goTop(); !groups.eof(); groups.skip()) {
    const std::string ref = fieldText(groups, "IOTA");
    if (xbase::LEN(xbase::TRIM(ref)) != 5) continue;
    byReference.try_emplace(
        ref, Group{xbase::LEFT(fieldText(groups, "DXCC"), 10), fieldText(groups, "IOTANAME")});
  }
  groups.close();

  if (!IOTACDB(multiBand ? "MB" : "SB")) return false;
  const std::string file = programFile(multiBand ? "IOTAMBND.DBF" : "IOTA_DPL.DBF");
  table::WorkArea result;
  if (!result.tryUse(file, "IOTA_DPL", {.shared = false}, &e))
    return fail(file + ": " + e.description);
  for (const auto& [ref, group] : byReference) {
    result.append();
    result.fieldPut("IOTA", ref);
    result.fieldPut("DXCC", group.dxcc);
    result.fieldPut("IOTANAME", group.name);
  }
  return true;
}

}  // namespace awards
