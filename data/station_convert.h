// The station, transceiver and antenna tables of the program folder: made when missing, and the
// station table brought to its eight fields.
#pragma once

#include <string>
#include <vector>

#include "platform/table/create.h"

namespace data {

// ID C4, STATION C40, ANTENNE C40, LOW_QRG C5, HIGH_QRG C5, POWER C4, ALL_CFG C1, HOME_QTH C2.
const std::vector<table::FieldSpec>& stationStructure();

// A station table of fewer than eight fields is rebuilt in that structure through "_STN_.DBF",
// records carried over by field name; the old table stays as "_STATION.DBF" and STATION.CDX is
// erased. The old table is replaced only after its backup copy was written. A missing table is
// nothing to convert. Returns TRUE; failures go to the run-time error handler.
bool CONVERT_STATION_STRUCT();

// Creates each of station.dbf, TX.DBF and ANT.DBF that is missing from the program folder: empty,
// in its eight (station) or seven fields, with its index file and the order on ID. Existing
// tables are left alone. True when all three exist afterwards.
bool createMissingEquipmentTables();

}  // namespace data
