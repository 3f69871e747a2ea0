#include "log/export/export_formats.h"

#include <cstdio>

#include "log/export/export_fields.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"

namespace logbook {
namespace {

std::string rendering(const table::WorkArea& record, std::string_view field) {
  const xbase::Value v = record.fieldGet(field);
  if (v.isDate()) return xbase::DTOC(v.asDate());
  if (v.isNumber()) {
    const int width = field == "BAND" ? 3 : field == "POINTS" ? 6 : 8;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(v.asNumber()));
    return buf;
  }
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

std::string exportTextLine(const table::WorkArea& record, const ExportFlags& flags,
                           char separator) {
  std::string line = rendering(record, "PREFIX");
  for (std::string_view field : {"CALLSIGN", "SUFFIX"}) {
    line += separator;
    line += rendering(record, field);
  }
  const auto fields = exportFields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (!flags[k]) continue;
    line += separator;
    line += rendering(record, fields[k].field);
  }
  line += "\r\n";
  return line;
}

std::string exportUpfLine(const table::WorkArea& record) {
  const std::string iota = rendering(record, "IOTA");
  const std::string prefix = xbase::RTRIM(rendering(record, "PREFIX"));
  const std::string suffix = xbase::RTRIM(rendering(record, "SUFFIX"));
  std::string call = prefix.empty() ? std::string() : prefix + "/";
  call += xbase::RTRIM(rendering(record, "CALLSIGN"));
  if (!suffix.empty()) call += "/" + suffix;
  return xbase::LEFT(iota, 2) + "-" + xbase::RIGHT(iota, 3) + " " +
         xbase::PADR(xbase::LEFT(call, 14), 14) + " " + xbase::RTRIM(rendering(record, "BEM")) +
         "\r\n";
}

}  // namespace logbook
