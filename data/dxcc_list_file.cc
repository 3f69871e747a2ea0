#include "data/dxcc_list_file.h"

#include <filesystem>
#include <string_view>

#include "platform/os/paths.h"
#include "platform/table/append_from.h"
#include "platform/table/copy_to.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace data {

namespace {

// The field order of the list; lan.dbf gives the types and widths.
const table::FieldList kListFields = {"DXCC", "DEL_CTRY", "LAND",       "ZN",  "CN",     "ZEIT",
                                      "ITU",  "OBLAST",   "OBLASTNAME", "WAE", "LAENGE", "BREITE"};

bool firstLand(table::WorkArea& area) {
  const std::string dxcc = area.fieldGet("DXCC").asString();
  return dxcc.find_first_not_of(' ') != std::string::npos &&
         area.fieldGet("FIRST_LAND").asNumber() == 1;
}

void raiseIfFailed(bool ok, xbase::Error& error) {
  if (!ok) xbase::raiseError(std::move(error));
}

}  // namespace

void CREATEDXCCFILE(const std::string& folder) {
  const std::string table = folder + "LADXCC.DBF";
  for (std::string_view name : {"LADXCC.DBF", "LADXCC.CDX"}) {
    std::error_code ec;
    std::filesystem::remove(os::resolvePath(folder + std::string(name)), ec);
  }
  const table::TransferOptions entities{kListFields, firstLand};
  xbase::Error error;
  {
    table::WorkArea lan;
    lan.use(folder + "LAN", "DXCCLA", {.shared = true});
    raiseIfFailed(table::copyTo(lan, table, entities, &error), error);
  }
  table::WorkArea list;
  list.use(table, "ladxcc", {.shared = true});
  raiseIfFailed(table::appendFrom(list, folder + "LA1N", entities, nullptr, &error), error);
  list.goTop();
  if (table::createOrder(list, folder + "LADXCC.CDX", {"LADXCC", "DXCC", {}, true}, {}, &error) !=
      table::CreateResult::kOk)
    xbase::raiseError(std::move(error));
  list.close();
}

}  // namespace data
