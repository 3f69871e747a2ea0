#include "import/adif_entity_table.h"

#include "platform/table/append_from.h"
#include "platform/table/copy_to.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

bool fail(xbase::Error* error, const std::string& file) {
  if (error && error->fileName.empty()) error->fileName = file;
  return false;
}

}  // namespace

bool buildAdifEntityTable(const std::string& folder, table::WorkArea& area, xbase::Error* error) {
  area.close();
  const std::string target = folder + "ADIFDXC.DBF";
  table::TransferOptions options;
  options.fields = {"DXCC", "CN", "ZN", "ITU", "WAE", "ADIF_NBR"};
  // A record struck off in the country editor stays in the file until a pack can have the
  // table; its entity number must not answer for the live one.
  options.condition = [](table::WorkArea& a) {
    return !a.deleted() && !xbase::TRIM(a.fieldGet("DXCC").asString()).empty() &&
           a.fieldGet("FIRST_LAND").asNumber() == 1;
  };
  {
    table::WorkArea countries;
    const std::string lan = folder + "lan.dbf";
    if (!countries.tryUse(lan, "LA_DB", {.shared = true, .readOnly = true}, error))
      return fail(error, lan);
    if (!table::copyTo(countries, target, options, error)) return fail(error, target);
  }
  // The old index describes the old records.
  table::eraseBag(folder + "ADIFDXC.CDX");
  if (!area.tryUse(target, "Adif_DB", {.shared = false}, error)) return fail(error, target);
  const std::string special = folder + "la1n.dbf";
  if (!table::appendFrom(area, special, options, nullptr, error)) {
    area.close();
    return fail(error, special);
  }
  if (table::createOrder(area, folder + "ADIFDXC.CDX", table::OrderSpec("ADIFDXC", "ADIF_NBR"), {},
                         error) != table::CreateResult::kOk) {
    area.close();
    return fail(error, folder + "ADIFDXC.CDX");
  }
  area.goTop();
  return true;
}

}  // namespace qsoimport
