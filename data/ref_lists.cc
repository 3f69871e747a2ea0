/*
 * Describes the DOK, IOTA, station and member tables and answers the look-ups made on them. Each
 * server passes its definition to ReferenceServer and then opens its file in the program folder.
 * DIG_LIST is the exception in that it opens without an index, so orderByCall must succeed before
 * findDigMember can search the list by key. The station rules are plain functions on field values
 * and need no open table.
 */
#include "data/ref_lists.h"

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

constexpr table::FieldRow kDokFields[] = {
    {"DOK", 'C', 12, 0, "!!!!!!!!!!!!", "DOK"},
    {"DOK_NAME", 'C', 50, 0, "", "DOK-Name"},
    {"DXCC", 'C', 5, 0, "!!!!!", "DXCC"},
    {"DISTRICT", 'C', 3, 0, "!!!"},
    {"FLAGS", 'C', 3, 0, "!!!"},
};
// The key is 17 characters, 12 of DOK and 5 of DXCC. A DOK of three characters is followed by nine
// blanks before the DXCC part starts, so a search for both must pad the DOK first.
constexpr table::OrderRow kDokOrders[] = {{"DOK", true, true, "DOK+DXCC", ""}};
constexpr table::IndexRow kDokIndexes[] = {{"DOK.CDX", "", kDokOrders}};

constexpr table::FieldRow kIotaFields[] = {
    {"A", 'C', 1, 0, "!"},
    {"IOTA", 'C', 5, 0, "!!!!!"},
    {"DXCC", 'C', 20, 0, "XXXXXXXXXXXXXXXXXXXX"},
    {"IOTANAME", 'C', 78, 0},
    {"LA1", 'C', 7, 0},
    {"LA2", 'C', 7, 0},
    {"LO1", 'C', 7, 0},
    {"LO2", 'C', 7, 0},
};

// HOME_QTH has 2 characters here but 50 in the TX and ANT tables below, so the layouts are not
// interchangeable.
constexpr table::FieldRow kStationFields[] = {
    {"ID", 'C', 4, 0, "!!!!"},       {"STATION", 'C', 40, 0},          {"ANTENNE", 'C', 40, 0},
    {"LOW_QRG", 'C', 5, 0, "99999"}, {"HIGH_QRG", 'C', 5, 0, "99999"}, {"POWER", 'C', 4, 0, "9999"},
    {"ALL_CFG", 'C', 1, 0, "!"},     {"HOME_QTH", 'C', 2, 0, "99"},
};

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

constexpr table::FieldRow kDigFields[] = {
    {"DIGNR", 'C', 6, 0, "!!!!!!"},
    {"CALL_AKT", 'C', 10, 0, "!!!!!!!!!!"},
    {"VORNAME", 'C', 15, 0},
    {"DOK", 'C', 8, 0, "!!!!!!!!"},
    {"SK", 'C', 10, 0},
};

// Must equal the width of CALL_AKT in kDigFields: findDigMember compares the whole stored field
// with a key padded to this.
constexpr int kCallWidth = 10;  // CALL_AKT

// True for an empty string too; only spaces count as blank, not tabs.
bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

const table::ServerDefinition& dokDefinition() {
  static const table::ServerDefinition d{.className = "DOK_VO",
                                         .label = "DOK_vo",
                                         .fileName = "DOK.DBF",
                                         .order = 1,
                                         .fields = kDokFields,
                                         .indexes = kDokIndexes};
  return d;
}
const table::ServerDefinition& iotaDefinition() {
  static const table::ServerDefinition d{
      .className = "IOTA_VO", .label = "IOTA_vo", .fileName = "iota.dbf", .fields = kIotaFields};
  return d;
}
const table::ServerDefinition& rigFileDefinition() {
  static const table::ServerDefinition d{.className = "RIG_FILE_VO",
                                         .label = "rig_file_vo",
                                         .fileName = "Station.dbf",
                                         .fields = kStationFields};
  return d;
}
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
// The driver named here is not the one DIG_LIST opens with: its constructor sets "DBFCDX".
const table::ServerDefinition& digListDefinition() {
  static const table::ServerDefinition d{.className = "DIG_LIST_VO",
                                         .label = "DIG_LIST_vo",
                                         .fileName = "DIG_LIST.DBF",
                                         .driver = "DBFNTX",
                                         .fields = kDigFields};
  return d;
}

DOK::DOK(const xbase::Value&, const xbase::Value& share) : ReferenceServer(dokDefinition(), "DOK") {
  openInProgramFolder("dok.dbf", "dok.DBF", sharedUnlessFalse(share), {}, {}, "dok.CDX",
                      xbase::Value(std::string("dok")));
  // Called once the table has been opened; DOK, IOTA and DIG_LIST do this, RIG_FILE does not.
  passOverDeleted();
}

IOTA::IOTA(const xbase::Value&, const xbase::Value& share)
    : ReferenceServer(iotaDefinition(), "IOTA") {
  openInProgramFolder("iota.dbf", "iota.DBF", sharedUnlessFalse(share), {}, {}, "iota.CDX",
                      xbase::Value(std::string("iota")));
  passOverDeleted();
}

RIG_FILE::RIG_FILE(const xbase::Value& share) : ReferenceServer(rigFileDefinition(), "RIG_FILE") {
  // Sharing is set on the server beforehand, so the open call below is given no share value.
  setSharedMode(sharedUnlessFalse(share));
  openInProgramFolder("station.dbf", "station.DBF", {}, {}, {}, "station.CDX",
                      xbase::Value(std::string("station")));
}

DIG_LIST::DIG_LIST(const xbase::Value&, const xbase::Value& share)
    : ReferenceServer(digListDefinition(), "DIG_LIST") {
  std::string folder = programFolder();
  // Folder, file name and driver are set before init opens the table, and the driver replaces the
  // definition's "DBFNTX". No index is named, which leaves the list in record order until
  // orderByCall.
  setFolder(folder);
  setFileName("dig_list.dbf");
  setDriver(std::string("DBFCDX"));
  init(folder + "dig_list.DBF", sharedUnlessFalse(share));
  passOverDeleted();
}

// With limits "14000" and "14350", 14000, 14100 and 14350 fit and 14351 does not. A blank limit
// has the value 0, so a station with a blank HIGH_QRG fits no frequency above 0.
bool stationFits(std::string_view lowQrg, std::string_view highQrg, double frequency) {
  return xbase::VAL(lowQrg) <= frequency && xbase::VAL(highQrg) >= frequency;
}

bool stationOffered(std::string_view allCfg, std::string_view homeQth, bool byConfiguration,
                    std::string_view configurationNumber) {
  if (!byConfiguration || !blank(allCfg)) return true;
  // Compares only as many characters as the number has: "2" accepts a HOME_QTH of "2 ". An empty
  // number accepts every station, and a HOME_QTH shorter than the number accepts none.
  return homeQth.substr(0, configurationNumber.size()) == configurationNumber;
}

bool orderByCall(DIG_LIST& list) {
  if (!list.used()) return false;
  const std::string folder = programFolder();
  // The index file is attached first because setOrder picks "digcall" out of it. A missing index
  // shows in the result of setOrder.
  list.setIndex(folder + "dig_list.cdx");
  return list.setOrder(xbase::Value(std::string("digcall")), folder + "DIG_LIST.CDX");
}

// `list` must already be in the order "digcall", and `key` must carry its trailing blanks, as it
// is compared with the untrimmed field. The list is left on the record found, so each call starts
// with its own seek.
std::optional<DigMember> findDigMember(DIG_LIST& list, const std::string& key) {
  if (!list.seek(xbase::Value(key))) return std::nullopt;
  // Records of one callsign lie next to each other in this order, so the first different callsign
  // ends the search.
  for (; !list.eof() && list.get("CALL_AKT").asString() == key; list.skip()) {
    // A marked record is passed over, not taken as the answer: a later record of the same callsign
    // may have a blank SK.
    if (!blank(list.get("SK").asString())) continue;
    return DigMember{xbase::ALLTRIM(list.get("DIGNR").asString()),
                     xbase::ALLTRIM(list.get("VORNAME").asString()),
                     xbase::ALLTRIM(list.get("DOK").asString())};
  }
  return std::nullopt;
}

// Opens and closes the list for this single search; a caller with many callsigns saves that by
// keeping one DIG_LIST and using the other overload.
std::optional<DigMember> findDigMember(std::string_view callsign) {
  DIG_LIST list;
  if (!orderByCall(list)) return std::nullopt;
  // The whole key: a shorter callsign must not find a longer one that begins with it.
  std::optional<DigMember> member =
      findDigMember(list, xbase::PADR(xbase::UPPER(std::string(callsign)), kCallWidth));
  list.close();
  return member;
}

// The TX and ANT definitions get no class by name here; they are reached through their functions.
// The factories pass arguments by position: for DOK, IOTA and DIG_LIST the share value is the
// second, for RIG_FILE the first.
void registerListClasses() {
  for (const table::ServerDefinition* d :
       {&dokDefinition(), &iotaDefinition(), &rigFileDefinition(), &digListDefinition()})
    defineGeneratedClass(*d);
  using Args = std::span<const xbase::Value>;
  defineTableClass("DOK", dokDefinition(),
                   [](Args a) { return std::make_shared<DOK>(argAt(a, 0), argAt(a, 1)); });
  defineTableClass("IOTA", iotaDefinition(),
                   [](Args a) { return std::make_shared<IOTA>(argAt(a, 0), argAt(a, 1)); });
  defineTableClass("RIG_FILE", rigFileDefinition(),
                   [](Args a) { return std::make_shared<RIG_FILE>(argAt(a, 0)); });
  defineTableClass("DIG_LIST", digListDefinition(),
                   [](Args a) { return std::make_shared<DIG_LIST>(argAt(a, 0), argAt(a, 1)); });
}

// The steps depend on each other: the file is created from dokDefinition, opened, and only then
// indexed through the open area. An existing table returns at once, without a look at its index.
bool ensureDokTable() {
  const std::string table = os::programFolder() + "dok.dbf";
  if (os::fileExists(table)) return true;
  if (!table::createTable(table, table::structureOf(dokDefinition()))) return false;
  table::WorkArea area;
  area.use(table, "", table::OpenOptions{false, false});
  if (!area.used()) return false;
  // Both orders hold the same two fields in opposite sequence, one grouping records by DOK and the
  // other by DXCC. The name "dok" is the one the DOK server selects.
  return table::createOrders(area, os::programFolder() + "dok.CDX",
                             {table::OrderSpec("dok", "DOK+DXCC"),
                              table::OrderSpec("dxcc", "DXCC+DOK")}) == table::CreateResult::kOk;
}

}  // namespace data
