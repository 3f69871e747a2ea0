#include "data/log_convert.h"

#include <optional>

#include <array>
#include <vector>

#include "data/index_progress.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/sound.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace data {

using xbase::LEFT;
using xbase::RTRIM;
using xbase::SUBSTR;
using xbase::UPPER;

namespace {

void storeQsoCount(std::uint32_t count) {
  framework::SETGLOBAL(xbase::Symbol("GIQSOS"), xbase::Value(static_cast<double>(count)));
}

bool startsWith(const std::string& name, std::string_view prefix) {
  return UPPER(name).rfind(prefix, 0) == 0;
}

// Fields copied after the first 26 when the old log has more fields than the threshold.
struct FieldGroup {
  int threshold;
  std::vector<std::string_view> names;
};

const std::array<FieldGroup, 9>& fieldGroups() {
  static const std::array<FieldGroup, 9> groups = {{
      {26, {"WAE", "QSLMGR"}},
      {28, {"DISTRICT", "WPX"}},
      {30, {"IOTA", "POINTS"}},
      {32, {"SATMODE", "SATNAME", "QTHREF", "ITU"}},
      {36, {"QSLTYPE"}},
      {38, {"LOTW_STATE", "QSLRDATE"}},
      {40, {"USSTATE", "USCOUNTY"}},
      {42, {"TX", "ANT"}},
      {44,
       {"AWARD1", "AWARD2", "AWARD3", "AWARD4", "AWARD5", "AWARD6", "AWARD7", "AWARD8", "AWARD9",
        "AWARD10", "AWARD11", "AWARD12", "AWARD13", "AWARD14", "AWARD15"}},
  }};
  return groups;
}

// The first 26 fields; field 2 and field 12 are read by position whatever the old log calls them.
constexpr std::array<std::string_view, 26> kBaseFields = {
    "PREFIX", "CALLSIGN", "SUFFIX",  "DATUM", "AZEIT",   "EZEIT", "MODE", "FREQ", "ERPT",
    "GRPT",   "DOK",      "OP_NAME", "ORT",   "LOCATOR", "ZONE",  "DIG",  "BEM",  "PWR",
    "GQSL",   "EQSL",     "BAND",    "DXCC",  "CN",      "SPEZ",  "SQSL", "RIG"};

}  // namespace

std::vector<table::FieldSpec> currentLogLayout() {
  std::vector<table::FieldSpec> fields;
  for (const table::FieldRow& row : data::logRecordFields())
    fields.push_back({std::string(row.name), row.type, row.width, row.decimals});
  return fields;
}

namespace {

void copyRecord(table::WorkArea& from, table::WorkArea& to) {
  for (int pos = 1; pos <= static_cast<int>(kBaseFields.size()); ++pos)
    to.fieldPut(kBaseFields[pos - 1], from.fieldGet(pos));
  const int count = from.fcount();
  for (const FieldGroup& group : fieldGroups()) {
    if (count <= group.threshold) break;
    for (std::string_view name : group.names) to.fieldPut(name, from.fieldGet(name));
  }
  const UsStateCounty was = usStateFromSpez(from.fieldGet(24).asString());
  if (was.hasState) to.fieldPut("USSTATE", xbase::Value(was.state));
  if (was.hasCounty) to.fieldPut("USCOUNTY", xbase::Value(was.county));
  if (from.deleted()) to.deleteRecord();
}

// Every caller gives up on the log at a FALSE (the start ends, a dialog keeps the log in use):
// the operator learns why, and where the converted records are.
bool notConverted(const std::string& logFile, const std::string& workFile) {
  framework::showMessageBox(
      {lang::pick("Logdatei", "Log file"),
       lang::pick("Die Logdatei " + logFile +
                      " konnte nicht konvertiert werden und bleibt, wie sie war. Die "
                      "konvertierten QSOs stehen in " +
                      workFile + ".",
                  "The log file " + logFile +
                      " could not be converted and stays as it was. The converted QSOs are in " +
                      workFile + "."),
       gui::MB_ICONEXCLAMATION});
  return false;
}

bool fallBackToDefaultLog() {
  const std::string folder = os::programFolder();
  data::setLogLocation(folder, "VELMARW");
  if (os::fileExists(data::logTablePath())) return NOLOGFILEFOUND();
  framework::showMessageBox({"Error", "File VELMARW.DBF not found!", gui::MB_ICONEXCLAMATION});
  return false;
}

}  // namespace

UsStateCounty usStateFromSpez(std::string_view spez) {
  UsStateCounty result;
  const std::string value = RTRIM(spez);
  if (UPPER(LEFT(value, 4)) != "WAS.") return result;
  result.hasState = true;
  result.state = UPPER(SUBSTR(value, 5, 2));
  if (SUBSTR(value, 7, 1) == ":") {
    result.hasCounty = true;
    result.county = SUBSTR(value, 8);
  }
  return result;
}

namespace {

// The record count of a table that may serve as a log; none for any other file.
std::optional<std::uint32_t> logTableRecords(std::string_view file) {
  if (!os::fileExists(file)) return std::nullopt;
  table::WorkArea area;
  if (!area.tryUse(file, "_lg_struc", {.shared = true, .readOnly = true}, nullptr))
    return std::nullopt;
  const bool layout = area.fcount() >= 26 && startsWith(area.fieldName(1), "PREFIX") &&
                      startsWith(area.fieldName(7), "MODE") &&
                      startsWith(area.fieldName(24), "SPEZ");
  if (!layout) return std::nullopt;
  const std::string base = UPPER(os::FileSpec::parse(file).name);
  if (base == "ROUNDQSO" || base == "LOG_SAVE" || base == "VEL_SRCH") return std::nullopt;
  return area.lastRec();
}

}  // namespace

bool CHECK_LOGFILE_STRUCT(std::string_view file) {
  const std::optional<std::uint32_t> records = logTableRecords(file);
  if (records) storeQsoCount(*records);
  return records.has_value();
}

bool isLogTable(std::string_view file) {
  return logTableRecords(file).has_value();
}

bool CONVERT_LOGFILE_STRUCT(std::string_view folderText, std::string_view nameText) {
  const std::string folder(folderText);
  std::string name(nameText);
  std::string base = name;
  if (UPPER(xbase::RIGHT(name, 4)) == ".DBF")
    base = LEFT(name, xbase::LEN(name) - 4);
  else
    name += ".DBF";
  const std::string logFile = folder + name;
  const std::string workFile = folder + "__TEMP__.DBF";
  if (!os::fileExists(logFile)) return fallBackToDefaultLog();

  std::uint32_t records = 0;
  {
    table::WorkArea log;
    log.use(logFile, "_lg_cls", {.shared = true, .readOnly = true});
    if (log.fcount() < 26) {
      log.close();
      os::messageBeep(gui::MB_ICONEXCLAMATION);
      framework::showMessageBox({lang::pick("Logdatei", "Log file"),
                                 lang::pick("Die Logdatei kann nicht konvertiert werden!",
                                            "The log file cannot be converted!"),
                                 gui::MB_ICONEXCLAMATION});
      return false;
    }
    records = log.lastRec();
    if (log.fieldName(2) != "CALL" && log.fcount() >= data::kLogFieldCount) {
      storeQsoCount(records);
      return true;
    }
  }

  os::deleteFile(folder + base + ".CDX");
  os::deleteFile(workFile);
  if (xbase::Error error; !table::createTable(workFile, currentLogLayout(), &error)) {
    xbase::raise(error);
    return false;
  }
  {
    table::WorkArea converted;
    converted.use(workFile, "new_dbf", {.shared = false, .readOnly = false});
    table::WorkArea old;
    old.use(logFile, "old_dbf", {.shared = true, .readOnly = true});
    old.clearIndex();
    data::IndexProgress progress(nullptr, lang::text(2079), {}, records);
    // Deleted records are copied too, with their mark: every record in record order.
    std::uint32_t n = 0;
    for (std::uint32_t recno = 1; recno <= records; ++recno) {
      old.goTo(recno);
      converted.append();
      progress.UPDATEBAR(++n);
      progress.UPDATETEXT("Rec.# " + std::to_string(n));
      copyRecord(old, converted);
    }
    storeQsoCount(converted.lastRec());
    if (!converted.commit()) return notConverted(logFile, workFile);
  }
  // The old log stays as the backup until the converted copy has taken its place.
  const std::string backup = folder + base + ".BAK";
  if (os::replaceFile(workFile, logFile, backup) != 0) return notConverted(logFile, workFile);
  os::deleteFile(backup);
  return true;
}

bool NOLOGFILEFOUND() {
  framework::showMessageBox({"VELMAR", lang::text(2089), gui::MB_ICONINFORMATION});
  return true;
}

}  // namespace data
