#include "data/log_location.h"

#include <optional>

#include "data/table_server.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

struct LogLocation {
  std::optional<std::string> folder;
  std::string name = "VELMARW";
  xbase::Date first, last;
};

LogLocation& location() {
  static LogLocation l;
  return l;
}

std::string rtrimmed(std::string s) {
  s.resize(xbase::trimRight(s).size());
  return s;
}

}  // namespace

const std::string& GCLOGPATH() {
  LogLocation& l = location();
  if (!l.folder) l.folder = programFolder();
  return *l.folder;
}

const std::string& GCLOGNAME() {
  return location().name;
}

void setLogLocation(std::string folder, std::string name) {
  location().folder = std::move(folder);
  location().name = std::move(name);
}

std::string logPath() {
  return rtrimmed(GCLOGPATH()) + rtrimmed(GCLOGNAME());
}

std::string logTablePath() {
  return logPath() + ".DBF";
}

std::string logIndexPath() {
  return logPath() + ".CDX";
}

const xbase::Date& FIRST_QSO_DATE() {
  return location().first;
}

const xbase::Date& LAST_QSO_DATE() {
  return location().last;
}

void setQsoDates(xbase::Date first, xbase::Date last) {
  location().first = first;
  location().last = last;
}

}  // namespace data
