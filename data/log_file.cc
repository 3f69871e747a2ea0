#include "data/log_file.h"

#include "data/log_location.h"
#include "data/log_record.h"
#include "platform/xbase/strings.h"

namespace data {

const table::ServerDefinition& logFileDefinition() {
  static const table::ServerDefinition d{
      .className = "LOGFILE_VO",
      .label = "Logfile_vo",
      .fileName = "VELMARW.DBF",
      .fields = logRecordFields(),
  };
  return d;
}

LOG_FILE::LOG_FILE(const xbase::Value& readOnly, const xbase::Value& shared)
    : TableServer(logFileDefinition(), "LOG_FILE") {
  std::string folder = GCLOGPATH(), name = GCLOGNAME();
  folder.resize(xbase::trimRight(folder).size());
  name.resize(xbase::trimRight(name).size());
  setFolder(folder);
  setFileName(name);
  setDriver(std::string("DBFCDX"));
  if (isTrue(readOnly)) setReadOnlyMode(true);
  init(logTablePath(), shared.isLogic() ? shared : xbase::Value(true));
  setIndex(logIndexPath());
  setOrder(xbase::Value(std::string("log1")));
}

void registerLogFileClasses() {
  defineGeneratedClass(logFileDefinition());
  defineTableClass("LOG_FILE", logFileDefinition(), [](std::span<const xbase::Value> args) {
    return std::make_shared<LOG_FILE>(argAt(args, 0), argAt(args, 1));
  });
}

}  // namespace data
