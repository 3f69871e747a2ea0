#include "station/equipment_tables.h"

namespace station {
namespace {

constexpr table::FieldRow kTxFields[] = {
    {"ID", 'C', 4, 0, "", "Id"},
    {"STATION", 'C', 40, 0, "", "Station"},
    {"LOW_QRG", 'C', 5, 0, "", "Low Qrg"},
    {"HIGH_QRG", 'C', 5, 0, "", "High Qrg"},
    {"POWER", 'C', 4, 0, "", "Power"},
    {"ALL_CFG", 'C', 1, 0, "!", "All Cfg"},
    {"HOME_QTH", 'C', 50, 0, "", "Home Qth"},
};

constexpr table::FieldRow kAntFields[] = {
    {"ID", 'C', 4, 0, "", "Id"},
    {"ANTENNE", 'C', 40, 0, "", "Antenne"},
    {"LOW_QRG", 'C', 5, 0, "", "Low Qrg"},
    {"HIGH_QRG", 'C', 5, 0, "", "High Qrg"},
    {"POWER", 'C', 4, 0, "", "Power"},
    {"ALL_CFG", 'C', 1, 0, "!", "All Cfg"},
    {"HOME_QTH", 'C', 50, 0, "", "Home Qth"},
};

}  // namespace

const table::ServerDefinition& rigTxFileDefinition() {
  static const table::ServerDefinition d{.className = "RIG_TX_FILE_VO",
                                         .label = "Rig_TX_File_vo",
                                         .fileName = "TX.DBF",
                                         .fields = kTxFields};
  return d;
}

const table::ServerDefinition& rigAntFileDefinition() {
  static const table::ServerDefinition d{.className = "RIG_ANT_FILE_VO",
                                         .label = "Rig_Ant_File_vo",
                                         .fileName = "ANT.DBF",
                                         .fields = kAntFields};
  return d;
}

RIG_TX_FILE::RIG_TX_FILE(const xbase::Value& shared)
    : ReferenceServer(rigTxFileDefinition(), "RIG_TX_FILE") {
  openInProgramFolder("tx.dbf", "tx.DBF", data::sharedUnlessFalse(shared), {}, {}, "tx.CDX",
                      xbase::Value(std::string("tx")));
}

RIG_ANT_FILE::RIG_ANT_FILE(const xbase::Value& shared)
    : ReferenceServer(rigAntFileDefinition(), "RIG_ANT_FILE") {
  openInProgramFolder("ant.dbf", "ant.DBF", data::sharedUnlessFalse(shared), {}, {}, "ant.CDX",
                      xbase::Value(std::string("ant")));
}

void registerEquipmentTableClasses() {
  using Args = std::span<const xbase::Value>;
  for (const table::ServerDefinition* d : {&rigTxFileDefinition(), &rigAntFileDefinition()})
    data::defineGeneratedClass(*d);
  data::defineTableClass("RIG_TX_FILE", rigTxFileDefinition(),
                         [](Args a) { return std::make_shared<RIG_TX_FILE>(data::argAt(a, 0)); });
  data::defineTableClass("RIG_ANT_FILE", rigAntFileDefinition(),
                         [](Args a) { return std::make_shared<RIG_ANT_FILE>(data::argAt(a, 0)); });
}

}  // namespace station
