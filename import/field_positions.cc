#include "import/field_positions.h"

#include <algorithm>
#include <cstdint>

#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

bool plainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

void FieldPositions::reset(const table::WorkArea* area) {
  area_ = area;
  positions_.clear();
  recent_.fill({});
}

int FieldPositions::lookUp(const table::WorkArea& area, std::string_view name) {
  if (&area != area_) return area.fieldPos(name);
  int pos = 0;
  if (const auto it = positions_.find(name); it != positions_.end()) {
    pos = it->second;
  } else {
    pos = area.fieldPos(name);
    positions_.emplace(std::string(name), pos);
  }
  // Longer names (no field has one) are looked up in the map each time.
  if (Recent& r = recentFor(name.data()); name.size() <= r.name.size()) {
    r.at = name.data();
    r.size = name.size();
    std::copy(name.begin(), name.end(), r.name.begin());
    r.pos = pos;
  }
  return pos;
}

xbase::Value FieldPositions::get(const table::WorkArea& area, std::string_view name) {
  const int pos = (*this)(area, name);
  return pos ? area.fieldGet(pos) : area.fieldGet(name);
}

void FieldPositions::put(table::WorkArea& area, std::string_view name, const xbase::Value& value) {
  const int pos = (*this)(area, name);
  if (pos)
    putAt(area, pos, value);
  else
    area.fieldPut(name, value);
}

void FieldPositions::putAt(table::WorkArea& area, int pos, const xbase::Value& value) {
  if (!value.isString() || !putPlainText(area, pos, value.asString())) area.fieldPut(pos, value);
}

bool FieldPositions::putPlainText(table::WorkArea& area, int pos, std::string_view text) {
  const table::FieldDescriptor* f = area.fieldInfo(pos);
  if (!f || f->type != 'C' || !plainAscii(text)) return false;
  area.fieldPutRaw(pos, text);
  return true;
}

bool FieldPositions::plainText(const table::WorkArea& area, std::string_view name,
                               std::string& out) {
  const int pos = (*this)(area, name);
  const table::FieldDescriptor* f = pos ? area.fieldInfo(pos) : nullptr;
  if (!f || f->type != 'C') return false;
  const std::string_view bytes = area.fieldBytes(pos);
  if (!plainAscii(bytes)) return false;
  out.assign(xbase::trimRight(bytes));
  return true;
}

bool FieldPositions::blank(const table::WorkArea& area, std::string_view name) {
  const int pos = (*this)(area, name);
  const table::FieldDescriptor* f = pos ? area.fieldInfo(pos) : nullptr;
  // Text, numbers and dates of blanks decode to blank, zero and empty; text with anything else
  // decodes to something else.
  if (f && (f->type == 'C' || f->type == 'N' || f->type == 'D')) {
    const std::string_view bytes = area.fieldBytes(pos);
    if (xbase::trimRight(bytes).empty()) return true;
    if (f->type == 'C') return false;
    // Without a digit from 1 to 9 a number reads as zero ("   0", "0.00").
    if (f->type == 'N' && bytes.find_first_not_of(" 0.+-") == std::string_view::npos) return true;
  }
  const xbase::Value v = get(area, name);
  if (v.isString()) return xbase::trimRight(v.asString()).empty();
  if (v.isNumber()) return v.asNumber() == 0;
  if (v.isDate()) return v.asDate().empty();
  return v.isNil();
}

}  // namespace qsoimport
