#include "import/field_positions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

// Whether number field bytes `bytes` are a plain decimal number with a digit from 1 to 9 (blanks
// around it, a sign, a point): such a number decodes to itself, which is not zero.
bool plainNonZeroNumber(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) ++i;
  bool nonZero = false, point = false, digits = false;
  for (; i < bytes.size() && bytes[i] != ' '; ++i) {
    const char c = bytes[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      nonZero |= c != '0';
    } else {
      return false;
    }
  }
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  return digits && nonZero && i == bytes.size();
}

// The bytes the table's encoding gives whole number `n` in number field `f` without decimals,
// into `out`; false when another path must write it (a fraction is rounded as the encoding
// rounds it; too wide a number is the encoding's error).
bool wholeNumberBytes(const table::FieldDescriptor& f, double n, char (&out)[24],
                      std::size_t& size) {
  if (f.decimals != 0 || !(std::fabs(n) < 1e18) || f.width > sizeof out) return false;
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, std::llround(n)).ptr;
  const auto length = std::size_t(end - digits);
  if (length > f.width) return false;
  size = f.width;
  std::memset(out, ' ', f.width - length);
  std::memcpy(out + f.width - length, digits, length);
  return true;
}

}  // namespace

void FieldPositions::reset(const table::WorkArea* area) {
  area_ = area;
  positions_.clear();
  resolved_.fill({});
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

FieldPositions::Slot FieldPositions::slot(const table::WorkArea& area, std::string_view name) {
  const int pos = (*this)(area, name);
  return {pos, pos ? area.fieldInfo(pos) : nullptr};
}

FieldPositions::Slot FieldPositions::resolve(const table::WorkArea& area, LogField field) {
  const Slot found = slot(area, logFieldName(field));
  if (&area == area_) resolved_[std::size_t(field)] = {found, true};
  return found;
}

xbase::Value FieldPositions::get(const table::WorkArea& area, std::string_view name) {
  return getAt(area, slot(area, name), name);
}

xbase::Value FieldPositions::getAt(const table::WorkArea& area, Slot at, std::string_view name) {
  return at.pos ? area.fieldGet(at.pos) : area.fieldGet(name);
}

void FieldPositions::put(table::WorkArea& area, std::string_view name, const xbase::Value& value) {
  putSlot(area, slot(area, name), name, value);
}

void FieldPositions::putSlot(table::WorkArea& area, Slot at, std::string_view name,
                             const xbase::Value& value) {
  if (at.pos)
    putAt(area, at, value);
  else
    area.fieldPut(name, value);
}

void FieldPositions::putAt(table::WorkArea& area, Slot at, const xbase::Value& value) {
  if (const table::FieldDescriptor* f = at.info) {
    if (value.isString()) {
      if (putPlainText(area, at, value.asString())) return;
    } else if (value.isNumber() && (f->type == 'N' || f->type == 'F')) {
      char bytes[24];
      std::size_t size = 0;
      if (wholeNumberBytes(*f, value.asNumber(), bytes, size)) {
        area.fieldPutRaw(at.pos, std::string_view(bytes, size));
        return;
      }
    } else if (value.isDate() && f->type == 'D' && f->width == 8) {
      area.fieldPutRaw(at.pos, xbase::DTOS(value.asDate()));
      return;
    }
  }
  area.fieldPut(at.pos, value);
}

bool FieldPositions::plainText(const table::WorkArea& area, std::string_view name,
                               std::string& out) {
  return plainTextAt(area, slot(area, name), out);
}

bool FieldPositions::plainTextAt(const table::WorkArea& area, Slot at, std::string& out) {
  const table::FieldDescriptor* f = at.info;
  if (!f || f->type != 'C') return false;
  const std::string_view bytes = area.fieldBytes(at.pos);
  if (!plainAscii(bytes)) return false;
  out.assign(xbase::trimRight(bytes));
  return true;
}

bool FieldPositions::blank(const table::WorkArea& area, std::string_view name) {
  return blankAt(area, slot(area, name), name);
}

bool FieldPositions::blankAt(const table::WorkArea& area, Slot at, std::string_view name) {
  const table::FieldDescriptor* f = at.info;
  // Text, numbers and dates of blanks decode to blank, zero and empty; text with anything else
  // decodes to something else.
  if (f && (f->type == 'C' || f->type == 'N' || f->type == 'D')) {
    const std::string_view bytes = area.fieldBytes(at.pos);
    if (allBlanks(bytes)) return true;
    if (f->type == 'C') return false;
    // Without a digit from 1 to 9 a number reads as zero ("   0", "0.00"), with one as itself.
    if (f->type == 'N' && bytes.find_first_not_of(" 0.+-") == std::string_view::npos) return true;
    if (f->type == 'N' && plainNonZeroNumber(bytes)) return false;
  }
  const xbase::Value v = getAt(area, at, name);
  if (v.isString()) return xbase::trimRight(v.asString()).empty();
  if (v.isNumber()) return v.asNumber() == 0;
  if (v.isDate()) return v.asDate().empty();
  return v.isNil();
}

}  // namespace qsoimport
