// The servers of the DOK table (dok.dbf), the IOTA table (iota.dbf), the station table
// (station.dbf) and the club member list (dig_list.dbf), all in the program folder, with the
// look-ups their users make: the station that fits a frequency and the member of a callsign.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/ref_servers.h"

namespace data {

const table::ServerDefinition& dokDefinition();         // DOK_VO
const table::ServerDefinition& iotaDefinition();        // IOTA_VO
const table::ServerDefinition& rigFileDefinition();     // RIG_FILE_VO
const table::ServerDefinition& rigTxFileDefinition();   // RIG_TX_FILE_VO
const table::ServerDefinition& rigAntFileDefinition();  // RIG_ANT_FILE_VO
const table::ServerDefinition& digListDefinition();     // DIG_LIST_VO

// dok.DBF, dok.CDX, order "dok" (DOK+DXCC); shared unless FALSE. The file argument is ignored.
class DOK : public ReferenceServer {
 public:
  explicit DOK(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// Creates dok.dbf of the program folder empty, with dok.CDX and its orders "dok" (DOK+DXCC) and
// "dxcc" (DXCC+DOK), when the table is missing: no DOK list ships. True when the table exists
// afterwards; an existing table is left as it is.
bool ensureDokTable();

// iota.DBF, iota.CDX, order "iota"; shared unless FALSE. The file argument is ignored.
class IOTA : public ReferenceServer {
 public:
  explicit IOTA(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// station.DBF with station.CDX, order "station" (ID) current. Shared unless FALSE.
class RIG_FILE : public ReferenceServer {
 public:
  explicit RIG_FILE(const xbase::Value& share = {});
};

// dig_list.DBF without an index file: users attach dig_list.cdx themselves. Shared unless
// FALSE. The file argument is ignored.
class DIG_LIST : public ReferenceServer {
 public:
  explicit DIG_LIST(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// Whether a station's frequency range holds `frequency`: the numeric values of LOW_QRG and
// HIGH_QRG, both limits included.
bool stationFits(std::string_view lowQrg, std::string_view highQrg, double frequency);
// Whether a station is offered: always while stations are not chosen by configuration;
// otherwise when ALL_CFG is not blank or HOME_QTH begins with the configuration's number.
bool stationOffered(std::string_view allCfg, std::string_view homeQth, bool byConfiguration,
                    std::string_view configurationNumber);

struct DigMember {
  std::string number;     // DIGNR
  std::string firstName;  // VORNAME
  std::string dok;        // DOK
};
// The member of `callsign` (without prefix or suffix): the first record of that callsign in the
// order "digcall" whose silent-key mark SK is blank. Nothing when the callsign has no such
// record, or the table or its index is missing. Values trimmed.
std::optional<DigMember> findDigMember(std::string_view callsign);
// For many look-ups on one open list: attaches the list's indexes and selects "digcall"; false
// when the table or the order is missing.
bool orderByCall(DIG_LIST& list);
// The same rule on `list` ordered by orderByCall, for `key`: a callsign as stored (10 characters).
std::optional<DigMember> findDigMember(DIG_LIST& list, const std::string& key);

// Registers the generated classes, their description classes and DOK, IOTA, RIG_FILE and
// DIG_LIST by name.
void registerListClasses();

}  // namespace data
