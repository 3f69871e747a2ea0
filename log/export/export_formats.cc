/*
 * Turns one record into one line of the text export or of the IOTA-MEM file. Both formats go
 * through the same conversion of field values to text, and templates let them read either a
 * table's current record or the kept bytes of one. The text format looks its columns up once and
 * can then build many lines, in UTF-8 or Windows-1252; the IOTA-MEM line is made in UTF-8 only.
 */
#include "log/export/export_formats.h"

#include <cstdio>

#include "log/export/export_fields.h"
#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"

namespace logbook {
namespace {

std::string rendered(const xbase::Value& v, int width) {
  if (v.isDate()) return xbase::DTOC(v.asDate());
  if (v.isNumber()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(v.asNumber()));
    return buf;
  }
  return v.isString() ? v.asString() : std::string();
}

int numberWidth(std::string_view field) {
  return field == "BAND" ? 3 : field == "POINTS" ? 6 : 8;
}

template <class Record>
std::string rendering(const Record& record, std::string_view field) {
  return rendered(record.fieldGet(field), numberWidth(field));
}

}  // namespace

// The columns keep views of the field names, which point to literals and the static field table
// and so outlive this object.
TextLineFormat::TextLineFormat(const table::WorkArea& table, const ExportFlags& flags,
                               char separator, bool ansiTable)
    : separator_(separator) {
  auto add = [&](std::string_view field) {
    const int pos = table.fieldPos(field);
    const table::FieldDescriptor* info = table.fieldInfo(pos);
    columns_.push_back({field, pos, numberWidth(field), ansiTable && info && info->type == 'C'});
  };
  // These three come first whatever the flags say.
  for (std::string_view field : {"PREFIX", "CALLSIGN", "SUFFIX"}) add(field);
  const auto fields = exportFields();
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (flags[k]) add(fields[k].field);
}

std::string TextLineFormat::line(const table::WorkArea& record) const {
  return build(record, false);
}

std::string TextLineFormat::cp1252Line(const table::WorkArea& record) const {
  return build(record, true);
}

std::string TextLineFormat::cp1252Line(const table::RecordBytes& record) const {
  return build(record, true);
}

template <class Record>
std::string TextLineFormat::build(const Record& record, bool cp1252) const {
  std::string line;
  line.reserve(1024);
  const std::string separator =
      cp1252 ? std::string(1, separator_) : xbase::cp1252ToUtf8(std::string_view(&separator_, 1));
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) line += separator;
    const Column& c = columns_[i];
    // Stored bytes that are already Windows-1252 are copied without a detour through UTF-8.
    if (cp1252 && c.raw) {
      line += record.fieldGetRaw(c.pos);
      continue;
    }
    const std::string text =
        rendered(c.pos ? record.fieldGet(c.pos) : record.fieldGet(c.field), c.width);
    line += cp1252 ? xbase::utf8ToCp1252(text) : text;
  }
  line += "\r\n";
  return line;
}

std::string exportTextLine(const table::WorkArea& record, const ExportFlags& flags,
                           char separator) {
  return TextLineFormat(record, flags, separator).line(record);
}

namespace {

// Prefix and suffix bring their slash only when not blank: "F", "AB1CD" and "P" give "F/AB1CD/P".
// IOTA is used untrimmed, "EU005" becoming "EU-005".
template <class Record>
std::string upfLine(const Record& record) {
  const std::string iota = rendering(record, "IOTA");
  const std::string prefix = xbase::RTRIM(rendering(record, "PREFIX"));
  const std::string suffix = xbase::RTRIM(rendering(record, "SUFFIX"));
  std::string call = prefix.empty() ? std::string() : prefix + "/";
  call += xbase::RTRIM(rendering(record, "CALLSIGN"));
  if (!suffix.empty()) call += "/" + suffix;
  // The fixed width of the call makes the remarks start after 6 + 1 + 14 + 1 = 22 characters.
  return xbase::LEFT(iota, 2) + "-" + xbase::RIGHT(iota, 3) + " " +
         xbase::PADR(xbase::LEFT(call, 14), 14) + " " + xbase::RTRIM(rendering(record, "BEM")) +
         "\r\n";
}

}  // namespace

std::string exportUpfLine(const table::WorkArea& record) {
  return upfLine(record);
}

std::string exportUpfLine(const table::RecordBytes& record) {
  return upfLine(record);
}

}  // namespace logbook
