#include "internal/raw_scan.h"

#include <array>

#include "internal/field_codec.h"
#include "internal/table_file.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"

namespace table {
namespace {

using ByteMap = std::array<char, 256>;

ByteMap oemToAnsiMap(CodePage page) {
  ByteMap map;
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string ansi = textToFile(textFromFile(one, page), CodePage::kAnsi);
    map[static_cast<std::size_t>(b)] = ansi.size() == 1 ? ansi[0] : '?';
  }
  return map;
}

const ByteMap& mapOf(CodePage page) {
  static const ByteMap m437 = oemToAnsiMap(CodePage::kOem437);
  static const ByteMap m850 = oemToAnsiMap(CodePage::kOem850);
  return page == CodePage::kOem437 ? m437 : m850;
}

void convertInPlace(char* bytes, std::size_t n, CodePage page) {
  const ByteMap& map = mapOf(page);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = map[static_cast<unsigned char>(bytes[i])];
}

}  // namespace

std::string ansiBytes(std::string_view stored, CodePage page) {
  std::string out(stored);
  if (page != CodePage::kAnsi) convertInPlace(out.data(), out.size(), page);
  return out;
}

RawScan::RawScan(WorkArea& area)
    : area_(area),
      headerLength_(area.headerLength()),
      recordLength_(area.recordLength()),
      convert_(area.file()->codePage() != CodePage::kAnsi) {
  area.skip(0);  // writes a changed record buffer
  for (const auto& f : area.file()->header().fields)
    if (f.type == 'C' || f.type == 'V') textFields_.push_back(&f);
  record_.reserve(recordLength_);
}

bool RawScan::next() {
  TableFile& file = *area_.file();
  std::uint32_t recno = recno_ + 1;
  if (recno > file.recordCount() && recno > file.refreshCount()) return false;
  record_.resize(recordLength_);
  if (!file.readRecord(recno, record_.data())) {
    record_.clear();
    return false;
  }
  recno_ = recno;
  if (convert_)
    for (const FieldDescriptor* f : textFields_)
      convertInPlace(record_.data() + f->offset, f->width, file.codePage());
  return true;
}

std::uint32_t RawScan::fieldOffset(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  return f ? f->offset : 0;
}

std::string_view RawScan::field(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  if (!f || record_.empty()) return {};
  return std::string_view(record_.data() + f->offset, f->width);
}

std::string RawScan::text(int pos) const {
  return textFromFile(field(pos), CodePage::kAnsi);
}

}  // namespace table
