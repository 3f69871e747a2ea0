// The fields of one record given as its stored bytes, as table::RawScan gives them (deletion
// byte first, text in Windows-1252), read with the layout of the table a work area holds: the
// values the area's fieldGet and fieldGetRaw give on that record, without moving the area or
// reading the table file. Lets a pass that kept records from a scan format them later in any
// order.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace table {

class WorkArea;
struct FieldDescriptor;

class RecordBytes {
 public:
  // REQUIRES: area.used() while the object is read.
  explicit RecordBytes(const WorkArea& area) : area_(area) {}

  // Reads `record` from now on. REQUIRES: record.size() == area.recordLength(); the bytes
  // outlive their use.
  void view(std::string_view record) { record_ = record; }
  std::string_view bytes() const { return record_; }  // the record viewed

  int fieldPos(std::string_view name) const;        // 0 when there is no such field or alias
  const FieldDescriptor* fieldInfo(int pos) const;  // null outside 1..fcount
  // Outside the fields: NIL. A memo field's text is read from the table's memo file.
  xbase::Value fieldGet(int pos) const;
  // An unknown name raises kNoVariable, as the area's fieldGet does.
  xbase::Value fieldGet(std::string_view name) const;
  // The stored bytes of a field ("" outside the fields).
  std::string_view fieldGetRaw(int pos) const;

 private:
  const WorkArea& area_;
  std::string_view record_;
};

}  // namespace table
