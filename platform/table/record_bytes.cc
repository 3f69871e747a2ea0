/*
 * Decodes fields from a scanned record's bytes with the work area's layout. view() must come
 * first: until then record_ is empty, and the size check returns an empty value for a field asked
 * by position.
 */
#include "platform/table/record_bytes.h"

#include "internal/field_codec.h"
#include "internal/table_file.h"
#include "platform/table/work_area.h"

namespace table {

int RecordBytes::fieldPos(std::string_view name) const {
  return area_.fieldPos(name);
}

const FieldDescriptor* RecordBytes::fieldInfo(int pos) const {
  return area_.fieldInfo(pos);
}

xbase::Value RecordBytes::fieldGet(int pos) const {
  const FieldDescriptor* f = fieldInfo(pos);
  // Bytes that stop short of the field's end give an empty value instead of a read past them.
  if (!f || record_.size() < f->offset + f->width) return {};
  // The text is already Windows-1252, whatever the table stores.
  return decodeField(*f, record_.data(), CodePage::kAnsi, area_.file()->memo());
}

xbase::Value RecordBytes::fieldGet(std::string_view name) const {
  const int pos = fieldPos(name);
  return pos ? fieldGet(pos) : area_.fieldGet(name);  // the area raises for an unknown name
}

std::string_view RecordBytes::fieldGetRaw(int pos) const {
  const FieldDescriptor* f = fieldInfo(pos);
  if (!f || record_.size() < f->offset + f->width) return {};
  return record_.substr(f->offset, f->width);
}

}  // namespace table
