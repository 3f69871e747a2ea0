// The operator's equipment lists read from the program folder's station.dbf, tx.dbf and ant.dbf,
// in ID order (record order while the index file is missing), without records marked deleted,
// optionally limited to the active configuration.
#pragma once

#include <string_view>

#include "platform/xbase/value.h"

namespace qso {

enum class Equipment { kStation, kTransmitter, kAntenna };

// One row per record taken: {ID in capitals padded to 4, LOW_QRG, HIGH_QRG} and, but for
// antennas, POWER.
// With `byConfiguration` a record is taken when ALL_CFG is not blank or HOME_QTH names
// `configuration`: station.dbf holds one number, the others a list separated by ",". An empty
// list when the table is missing.
xbase::Array readEquipment(Equipment kind, bool byConfiguration, std::string_view configuration);

}  // namespace qso
