/*
 * Describes the award result tables and opens them through server classes created by name. Field
 * lists feed one definition per table, and each server row joins a definition to the global with
 * the file name, the index and its tag. Registration goes over both lists, and a factory hands its
 * row to the constructor, which reads the global, opens the table and attaches the index. The
 * global must therefore be set before a server is created. A failed open ends the constructor
 * early and leaves an unused server.
 */
#include "awards/results/result_servers.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "framework/global_store.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {

using table::FieldRow;
using table::ServerDefinition;

// The callsign columns of the matrix tables: only these (besides the unit key and, in some,
// STATUSMB) are described; the rest of a band block is reached by name.
constexpr FieldRow kCall160{"CALL160", 'C', 10};
constexpr FieldRow kCall80{"CALL80", 'C', 10};
constexpr FieldRow kCall40{"CALL40", 'C', 10};
constexpr FieldRow kCall30{"CALL30", 'C', 10};
constexpr FieldRow kCall20{"CALL20", 'C', 10};
constexpr FieldRow kCall17{"CALL17", 'C', 10};
constexpr FieldRow kCall15{"CALL15", 'C', 10};
constexpr FieldRow kCall12{"CALL12", 'C', 10};
constexpr FieldRow kCall10{"CALL10", 'C', 10};

// The same callsign column described eight characters wide (IOTA, WAZ and WAS matrices).
constexpr FieldRow narrow(FieldRow row) {
  // The row arrives by value, so the shared ten-character constant stays as it is for the tables
  // that use it unchanged.
  row.width = 8;
  return row;
}

constexpr FieldRow kStatusMb{"STATUSMB", 'C', 1};

// An all-band table: `head`, then the entry fields with the description widths of prefix,
// suffix and mode given.
template <std::size_t N>
constexpr std::array<FieldRow, N + 8> allBand(const FieldRow (&head)[N], int prefix, int suffix,
                                              int mode) {
  // The head rows come first and the eight entry rows follow. With the three rows of kDxccHead the
  // result has eleven, and PREFIX_ lands at index 3.
  std::array<FieldRow, N + 8> rows{};
  for (std::size_t i = 0; i < N; ++i) rows[i] = head[i];
  const FieldRow entry[] = {{"PREFIX_", 'C', prefix}, {"CALL_", 'C', 10},  {"SUFFIX_", 'C', suffix},
                            {"DATE_", 'D', 8},        {"TIME_", 'C', 5},   {"BAND_", 'N', 3},
                            {"MODE_", 'C', mode},     {"DSTATUS", 'C', 10}};
  // The 8 must match both the length of entry and the N + 8 of the result type. A field added to
  // entry needs all three changed.
  for (std::size_t i = 0; i < 8; ++i) rows[N + i] = entry[i];
  return rows;
}

constexpr FieldRow kDxccHead[] = {{"DXCC", 'C', 5}, {"LAND_", 'C', 30}, {"DEL_CTRY", 'N', 1}};
// Widths 8, 6 and 6 for prefix, suffix and mode. IOTA, WAZ and WAS take the narrower 5, 3 and 5.
constexpr auto kDxcc = allBand(kDxccHead, 8, 6, 6);
constexpr FieldRow kDxcc5[] = {{"DXCC", 'C', 5}, kCall80, kCall40, kCall20, kCall15, kCall10};
constexpr FieldRow kDxcc9[] = {{"DXCC", 'C', 5}, kCall160, kCall80, kCall40, kCall30,
                               kCall20,          kCall17,  kCall15, kCall12, kCall10};
constexpr FieldRow kIotaHead[] = {{"IOTA", 'C', 5}, {"DXCC", 'C', 10}, {"IOTANAME", 'C', 78}};
constexpr auto kIota = allBand(kIotaHead, 5, 3, 5);
constexpr FieldRow kIota9[] = {{"IOTA", 'C', 5}, narrow(kCall160), narrow(kCall80), narrow(kCall40),
                               narrow(kCall30),  narrow(kCall20),  narrow(kCall17), narrow(kCall15),
                               narrow(kCall12),  narrow(kCall10)};
constexpr FieldRow kWazHead[] = {{"WAZ", 'C', 2}, {"WAZNAME", 'C', 30}, {"DEL_CTRY", 'N', 1}};
constexpr auto kWaz = allBand(kWazHead, 5, 3, 5);
// The help context is normally formed from the definition's label and the field name, which would
// give WazDipl5_vo_STATUSMB. This row names another one, so it is spelled out instead of using
// kStatusMb.
constexpr FieldRow kWaz5[] = {
    {"WAZ", 'C', 2},
    narrow(kCall80),
    narrow(kCall40),
    narrow(kCall20),
    narrow(kCall15),
    narrow(kCall10),
    {.name = "STATUSMB", .type = 'C', .width = 1, .helpContext = "WazDipl9_vo_STATUSMB"}};
constexpr FieldRow kWasHead[] = {{"WAS", 'C', 2}, {"WASNAME", 'C', 20}, {"DISTRICT", 'C', 1}};
constexpr auto kWas = allBand(kWasHead, 5, 3, 5);
constexpr FieldRow kWas5[] = {{"WAS", 'C', 2}, {"WASNAME", 'C', 20}, {"DISTRICT", 'C', 1},
                              narrow(kCall80), narrow(kCall40),      narrow(kCall20),
                              narrow(kCall15), narrow(kCall10),      kStatusMb};
// MODE_ as wide as the log's MODE: a narrower description would cut the modes it shows.
constexpr FieldRow kWacHead[] = {{"WAC", 'C', 2}, {"WACNAME", 'C', 20}};
constexpr auto kWac = allBand(kWacHead, 8, 6, 8);
constexpr FieldRow kWac5[] = {
    {"WAC", 'C', 2}, {"WACNAME", 'C', 20}, kCall80, kCall40, kCall20, kCall15, kCall10, kStatusMb};
// The nine bands of the DXCC matrix and three more, 6, 2 and 70, at the full width of ten.
constexpr FieldRow kWae[] = {{"WAE", 'C', 5},
                             kCall160,
                             kCall80,
                             kCall40,
                             kCall30,
                             kCall20,
                             kCall17,
                             kCall15,
                             kCall12,
                             kCall10,
                             {"CALL6", 'C', 10},
                             {"CALL2", 'C', 10},
                             {"CALL70", 'C', 10}};
// Written out in full because these columns differ from the common entry fields: the call is
// CALLSIGN_, there is no PREFIX_, and GQSL_ is added.
constexpr FieldRow kDld[] = {{"DOK", 'C', 8},   {"DOKNAME_", 'C', 40},  {"BAND_", 'C', 5},
                             {"MODE_", 'C', 6}, {"CALLSIGN_", 'C', 10}, {"SUFFIX_", 'C', 6},
                             {"DATE_", 'D', 8}, {"TIME_", 'C', 5},      {"GQSL_", 'C', 1},
                             {"DXCC", 'C', 5},  {"DSTATUS", 'C', 10}};

constexpr ServerDefinition generated(std::string_view className, std::string_view label,
                                     std::string_view file, std::span<const FieldRow> fields) {
  // Members not named here keep their defaults, so the index list of each definition is empty. The
  // fields are only a view, which is why the arrays above are static constants.
  return {.className = className, .label = label, .fileName = file, .fields = fields};
}

// The server rows below refer to these by position, so a new definition belongs at the end. One
// put in the middle would shift the servers after it to the wrong fields. The file names are
// defaults: a server replaces its own with the name from the global.
constexpr ServerDefinition kDefinitions[] = {
    generated("DXCCDPL_VO", "DxccDpl_vo", "Dxcc_dpl.dbf", kDxcc),
    generated("DXCCDIPL5BND_VO", "DxccDipl5Bnd_vo", "Dxccmbnd.dbf", kDxcc5),
    generated("DXCCDIPL9BND_VO", "DxccDipl9Bnd_vo", "Dxccmbnd.dbf", kDxcc9),
    generated("IOTADIPL_VO", "IOTADipl_vo", "Iota_dpl.dbf", kIota),
    generated("IOTADIPL9BND_VO", "IotaDipl9Bnd_vo", "Iotambnd.dbf", kIota9),
    generated("WAZDIPL_VO", "WazDipl_vo", "Wazsb.dbf", kWaz),
    generated("WAZDIPL5_VO", "WazDipl5_vo", "Wazmb.dbf", kWaz5),
    generated("WASDIPL_VO", "WasDipl_vo", "was_dpl.dbf", kWas),
    generated("WASDIPL5_VO", "WasDipl5_vo", "wasmbnd.dbf", kWas5),
    generated("WACDIPL_VO", "WacDipl_vo", "WAC_DPL.DBF", kWac),
    generated("WACDIPL5_VO", "WacDipl5_vo", "WACMBND.DBF", kWac5),
    generated("WAEDIPLMBAND_VO", "WaeDiplMBand_vo", "Waembnd.dbf", kWae),
    generated("DLDDIPL_VO", "DLDDipl_vo", "dld_dpl.dbf", kDld),
};

// Servers of one award share the global and the index file, as the three DXCC rows do. The global
// thus names one table at a time, and the server created must suit the table last evaluated.
constexpr ResultServerSpec kSpecs[] = {
    {"DXCCDPL", &kDefinitions[0], "GCDXCCFNAME", "DxccDipl.CDX", "dxcc"},
    {"DXCCDIPL5BND", &kDefinitions[1], "GCDXCCFNAME", "DxccDipl.CDX", "dxcc"},
    {"DXCCDIPL9BND", &kDefinitions[2], "GCDXCCFNAME", "DxccDipl.CDX", "dxcc"},
    {"IOTADPL", &kDefinitions[3], "GCIOTAFNAME", "IotaDipl.CDX", "iota"},
    {"IOTADIPL9BND", &kDefinitions[4], "GCIOTAFNAME", "IotaDipl.CDX", "iota"},
    {"WAZDIPL", &kDefinitions[5], "GCWAZFNAME", "WazDipl.CDX", "waz"},
    {"WAZDIPL5BND", &kDefinitions[6], "GCWAZFNAME", "WazDipl.CDX", "waz"},
    {"WASDIPL", &kDefinitions[7], "GCWASFNAME", "WasDipl.CDX", "was"},
    {"WASDIPL5BND", &kDefinitions[8], "GCWASFNAME", "WasDipl.CDX", "was"},
    {"WACDIPL", &kDefinitions[9], "GCWACFNAME", "WacDipl.CDX", "wac"},
    {"WACDIPL5BND", &kDefinitions[10], "GCWACFNAME", "WacDipl.CDX", "wac"},
    {"WAEDIPLMBAND", &kDefinitions[11], "GCWAEFNAME", "WaeDipl.CDX", "wae"},
    {"DLDDIPL", &kDefinitions[12], "GCDLDFNAME", "DldDipl.CDX", "DOK"},
};

}  // namespace

std::span<const ResultServerSpec> resultServerSpecs() {
  return kSpecs;
}

const ResultServerSpec* resultServerSpec(std::string_view className) {
  // The names in the list are upper case already, so only the argument is converted, once before
  // the loop.
  const std::string wanted = xbase::UPPER(className);
  for (const ResultServerSpec& s : kSpecs)
    if (wanted == s.className) return &s;
  return nullptr;
}

// The row is kept as a reference, not copied. It has to outlive the server, as the rows of the
// static list do.
AwardResultServer::AwardResultServer(const ResultServerSpec& spec, const xbase::Value& shared)
    : data::TableServer(*spec.definition, spec.className), spec_(spec) {
  const xbase::Value name = framework::GETGLOBAL(xbase::Symbol(spec.fileKey));
  // A global that was never set is not a string and counts as empty, the same as one holding only
  // blanks.
  const std::string file = name.isString() ? xbase::TRIM(name.asString()) : std::string();
  // No table named: nothing to open (the start windows always name one).
  if (file.empty()) return;
  const std::string folder = data::programFolder();
  setFolder(folder);
  setFileName(file);
  setDriver(std::string("DBFCDX"));
  // Only a real logical value decides. Nil or a value of another type means shared.
  setSharedMode(shared.isLogic() ? shared : xbase::Value(true));
  // The open happens here with nothing but the path, so driver and sharing mode have to be set
  // before this call.
  init(folder + file);
  // An index attached to a table that is not there would only make later calls fail oddly.
  if (!used()) return;
  setIndex(folder + std::string(spec.indexFile));
  // Switches the attached index off again for the start. The rows appear as the evaluation wrote
  // them until selectStatusOrder is called.
  setOrder(xbase::Value(0.0));
  goTop();
}

void registerResultServerClasses() {
  // The generated classes come first because each server class below is defined on one of them.
  for (const ServerDefinition& d : kDefinitions) data::defineGeneratedClass(d);
  for (const ResultServerSpec& spec : kSpecs) {
    data::defineTableClass(spec.className, *spec.definition,
                           [&spec](std::span<const xbase::Value> args) {
                             // The arguments count from zero: file, shared, read-only, driver.
                             // Position 1 is the sharing mode, and the other three are ignored. A
                             // call without arguments opens shared.
                             return std::make_shared<AwardResultServer>(spec, data::argAt(args, 1));
                           });
  }
}

}  // namespace awards
