#include "data/log_copies.h"

#include <array>

#include "data/log_record.h"
#include "platform/table/work_area.h"

namespace data {
namespace {

constexpr LogFieldChange kPostponeChanges[] = {
    {"DATUM", "99.99.9999"},
    {"DIG", "999999"},
    {"ITU", "!!"},
    {"QTHREF", "!!"},
    {"USSTATE", ""},
    {"USCOUNTY", ""},
    {"OP_NAME", "!XXXXXXXXXXXXXX", "Name"},
};

constexpr LogFieldChange kSearchChanges[] = {
    {"DATUM", "99.99.9999"}, {"DIG", "999999"}, {"PWR", "!!!!"}, {"USSTATE", ""}, {"USCOUNTY", ""},
};

std::span<const table::FieldRow> fieldsWith(std::array<table::FieldRow, kLogFieldCount>& rows,
                                            std::span<const LogFieldChange> changes) {
  logRecordWith(changes, rows);
  return rows;
}

}  // namespace

const table::ServerDefinition& postponeFileDefinition() {
  static std::array<table::FieldRow, kLogFieldCount> rows;
  static const table::ServerDefinition d{
      .className = "QSOPOSTPONEFILE_VO",
      .label = "QsoPostponeFile_vo",
      .fileName = "Roundqso.dbf",
      .fields = fieldsWith(rows, kPostponeChanges),
  };
  return d;
}

const table::ServerDefinition& searchFileDefinition() {
  static std::array<table::FieldRow, kLogFieldCount> rows;
  static const table::ServerDefinition d{
      .className = "SEARCH_FILE_VO",
      .label = "Search_file_vo",
      .fileName = "VEL_SRCH.DBF",
      .fields = fieldsWith(rows, kSearchChanges),
  };
  return d;
}

QSOPOSTPONEFILE::QSOPOSTPONEFILE(const xbase::Value& readOnly)
    : TableServer(postponeFileDefinition(), "QSOPOSTPONEFILE") {
  setFolder(programFolder());
  setFileName("roundqso");
  setDriver(std::string("DBFCDX"));
  setSharedMode(false);
  if (isTrue(readOnly)) setReadOnlyMode(true);
  init(programFolder() + "ROUNDQSO.DBF");
}

SEARCH_FILE::SEARCH_FILE(const xbase::Value& readOnly)
    : TableServer(searchFileDefinition(), "SEARCH_FILE") {
  setFolder(programFolder());
  setFileName("VEL_SRCH");
  setDriver(std::string("DBFCDX"));
  setSharedMode(true);
  if (isTrue(readOnly)) setReadOnlyMode(true);
  init(programFolder() + "VEL_SRCH.DBF");
}

void ROUNDQSOZAP() {
  table::WorkArea area;
  area.use(programFolder() + "ROUNDQSO", "RUNDE", table::OpenOptions{.shared = false});
  area.zap();
  area.close();
}

void registerLogCopyClasses() {
  defineGeneratedClass(postponeFileDefinition());
  defineGeneratedClass(searchFileDefinition());
  defineTableClass("QSOPOSTPONEFILE", postponeFileDefinition(),
                   [](std::span<const xbase::Value> args) {
                     return std::make_shared<QSOPOSTPONEFILE>(argAt(args, 0));
                   });
  defineTableClass("SEARCH_FILE", searchFileDefinition(), [](std::span<const xbase::Value> args) {
    return std::make_shared<SEARCH_FILE>(argAt(args, 0));
  });
}

}  // namespace data
