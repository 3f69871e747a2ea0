#include "data/station_convert.h"

#include "data/ref_lists.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/append_from.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace data {

namespace {

void fileFailed(const char* operation, const std::string& file, int code) {
  xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kWriteFailed,
                            .subsystem = "VELMAR",
                            .operation = operation,
                            .osCode = code,
                            .fileName = file});
}

// `file` made empty in the program folder with the order `tag` on ID in `index`.
bool createEmpty(const table::ServerDefinition& d, const char* file, const char* index,
                 const char* tag) {
  const std::string folder = os::programFolder();
  if (os::fileExists(folder + file)) return true;
  if (!table::createTable(folder + file, table::structureOf(d))) return false;
  table::WorkArea area;
  area.use(folder + file, "", table::OpenOptions{false, false});
  return area.used() && table::createOrders(area, folder + index, {table::OrderSpec(tag, "ID")}) ==
                            table::CreateResult::kOk;
}

}  // namespace

bool createMissingEquipmentTables() {
  bool ok = createEmpty(rigFileDefinition(), "station.dbf", "station.CDX", "station");
  ok = createEmpty(rigTxFileDefinition(), "TX.DBF", "TX.CDX", "tx") && ok;
  return createEmpty(rigAntFileDefinition(), "ANT.DBF", "ANT.CDX", "ant") && ok;
}

const std::vector<table::FieldSpec>& stationStructure() {
  static const std::vector<table::FieldSpec> fields = {
      {"ID", 'C', 4, 0},      {"STATION", 'C', 40, 0}, {"ANTENNE", 'C', 40, 0},
      {"LOW_QRG", 'C', 5, 0}, {"HIGH_QRG", 'C', 5, 0}, {"POWER", 'C', 4, 0},
      {"ALL_CFG", 'C', 1, 0}, {"HOME_QTH", 'C', 2, 0}};
  return fields;
}

bool CONVERT_STATION_STRUCT() {
  const std::string folder = os::programFolder();
  const std::string station = folder + "STATION.DBF";
  const std::string work = folder + "_STN_.DBF";
  const std::string backup = folder + "_STATION.DBF";
  if (!os::fileExists(station)) return true;
  {
    table::WorkArea old;
    old.use(station, "OldStation", {.shared = true, .readOnly = false});
    if (old.fcount() >= static_cast<int>(stationStructure().size())) return true;
  }

  os::deleteFile(work);
  os::deleteFile(folder + "STATION.CDX");
  if (xbase::Error error; !table::createTable(work, stationStructure(), &error)) {
    xbase::raise(error);
    return true;
  }
  {
    table::WorkArea fresh;
    fresh.use(work, "NewStation", {.shared = false, .readOnly = false});
    xbase::Error error;
    if (!table::appendFrom(fresh, station, {}, nullptr, &error)) {
      xbase::raise(error);
      return true;
    }
  }
  // The old table goes only once its backup exists; the new one takes its place in one step.
  if (const int code = os::copyFile(station, backup, true); code != 0) {
    fileFailed("COPY FILE", backup, code);
    return true;
  }
  if (const int code = os::replaceFile(work, station, {}); code != 0)
    fileFailed("RENAME FILE", station, code);
  return true;
}

}  // namespace data
