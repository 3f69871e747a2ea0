/*
 * Opens the transceiver and antenna tables of the program folder, each with its index file and
 * current order, and makes both servers available to code that creates objects by class name,
 * passing on the first creation argument as the shared setting.
 */
#include "station/equipment_tables.h"

namespace station {
RIG_TX_FILE::RIG_TX_FILE(const xbase::Value& shared)
    : ReferenceServer(data::rigTxFileDefinition(), "RIG_TX_FILE") {
  openInProgramFolder("tx.dbf", "tx.DBF", data::sharedUnlessFalse(shared), {}, {}, "tx.CDX",
                      xbase::Value(std::string("tx")));
}

RIG_ANT_FILE::RIG_ANT_FILE(const xbase::Value& shared)
    : ReferenceServer(data::rigAntFileDefinition(), "RIG_ANT_FILE") {
  openInProgramFolder("ant.dbf", "ant.DBF", data::sharedUnlessFalse(shared), {}, {}, "ant.CDX",
                      xbase::Value(std::string("ant")));
}

void registerEquipmentTableClasses() {
  using Args = std::span<const xbase::Value>;
  // Uses the same definitions as the constructors above, so the generated classes and the opened
  // tables share one field list.
  for (const table::ServerDefinition* d :
       {&data::rigTxFileDefinition(), &data::rigAntFileDefinition()})
    data::defineGeneratedClass(*d);
  data::defineTableClass("RIG_TX_FILE", data::rigTxFileDefinition(),
                         [](Args a) { return std::make_shared<RIG_TX_FILE>(data::argAt(a, 0)); });
  data::defineTableClass("RIG_ANT_FILE", data::rigAntFileDefinition(),
                         [](Args a) { return std::make_shared<RIG_ANT_FILE>(data::argAt(a, 0)); });
}

}  // namespace station
