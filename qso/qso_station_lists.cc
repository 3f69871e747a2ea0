#include "qso/qso_station_lists.h"

#include "data/ref_lists.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Value;

constexpr int kIdWidth = 4;

std::string text(const table::WorkArea& area, std::string_view field) {
  const Value v = area.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

// Whether a comma-separated list of configuration numbers names `configuration`.
bool listNames(std::string_view homeQth, std::string_view configuration) {
  const std::string items = xbase::STRTRAN(homeQth, " ", "");
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = items.find(',', start);
    const std::string item = items.substr(start, comma - start);
    if (data::stationOffered(" ", item, true, configuration)) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

}  // namespace

xbase::Array readEquipment(Equipment kind, bool byConfiguration, std::string_view configuration) {
  static constexpr const char* kFiles[] = {"station.dbf", "tx.dbf", "ant.dbf"};
  static constexpr const char* kIndexes[] = {"station.cdx", "tx.cdx", "ant.cdx"};
  xbase::Array rows;
  table::WorkArea area;
  xbase::Error error;
  if (!area.tryUse(os::programFolder() + kFiles[int(kind)], {}, {.shared = true, .readOnly = true},
                   &error))
    return rows;
  // An editor marks records deleted long before it packs; they are gone for every reader.
  area.setDeletedShown(false);
  // ID order; a missing index (it is built at the next start) leaves record order.
  area.setIndex(os::programFolder() + kIndexes[int(kind)], &error);
  const std::string number = xbase::ALLTRIM(configuration);
  for (area.goTop(); !area.eof(); area.skip()) {
    const std::string allCfg = text(area, "ALL_CFG");
    const std::string homeQth = text(area, "HOME_QTH");
    const bool taken =
        kind == Equipment::kStation
            ? data::stationOffered(allCfg, homeQth, byConfiguration, configuration)
            : !byConfiguration || !xbase::ALLTRIM(allCfg).empty() || listNames(homeQth, number);
    if (!taken) continue;
    // The entry window's ID fields show capitals: an ID typed in small letters into the
    // transceiver or antenna table (which take them) must match what a pick puts there.
    xbase::Array row{Value(xbase::PADR(xbase::UPPER(text(area, "ID")), kIdWidth)),
                     Value(text(area, "LOW_QRG")), Value(text(area, "HIGH_QRG"))};
    if (kind != Equipment::kAntenna) row.items().push_back(Value(text(area, "POWER")));
    rows.items().push_back(Value(row));
  }
  area.close();
  return rows;
}

void TABQSOIN::FILLRIGARR() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  refs.RIG_LIST = readEquipment(Equipment::kStation, def.DEF_SELRIG, def.DEF_CFGNBR);
}

void TABQSOIN::FILLTXARR() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  refs.TX_LIST = readEquipment(Equipment::kTransmitter, def.DEF_SELRIG, def.DEF_CFGNBR);
}

void TABQSOIN::FILLANTARR() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  refs.ANT_LIST = readEquipment(Equipment::kAntenna, def.DEF_SELRIG, def.DEF_CFGNBR);
}

}  // namespace qso
