// The transceiver table (tx.dbf) and the antenna table (ant.dbf) of the program folder, each with
// its index file and the order on ID. The station table's server is data's RIG_FILE.
#pragma once

#include "data/ref_lists.h"

namespace station {

// tx.DBF with tx.CDX, order "tx" current; shared unless `shared` is FALSE.
class RIG_TX_FILE : public data::ReferenceServer {
 public:
  explicit RIG_TX_FILE(const xbase::Value& shared = {});
};

// ant.DBF with ant.CDX, order "ant" current; shared unless `shared` is FALSE.
class RIG_ANT_FILE : public data::ReferenceServer {
 public:
  explicit RIG_ANT_FILE(const xbase::Value& shared = {});
};

// Registers RIG_TX_FILE_VO, RIG_ANT_FILE_VO and the two classes by name.
void registerEquipmentTableClasses();

}  // namespace station
