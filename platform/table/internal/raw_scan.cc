#include "internal/raw_scan.h"

#include <algorithm>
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

namespace {
// Records per block read: large enough that a pass costs few reads, small enough to stay in cache.
constexpr std::uint32_t kBlockRecords = 256;
}  // namespace

RawScan::RawScan(WorkArea& area)
    : area_(area),
      headerLength_(area.headerLength()),
      recordLength_(area.recordLength()),
      map_(area.file()->codePage() != CodePage::kAnsi ? mapOf(area.file()->codePage()).data()
                                                      : nullptr) {
  area.skip(0);  // writes a changed record buffer
  for (const auto& f : area.file()->header().fields)
    if (f.type == 'C' || f.type == 'V') textFields_.push_back(&f);
}

void RawScan::convert(char* record) const {
  if (!map_) return;
  for (const FieldDescriptor* f : textFields_)
    for (std::uint32_t i = 0; i < f->width; ++i) {
      char& b = record[f->offset + i];
      b = map_[static_cast<unsigned char>(b)];
    }
}

bool RawScan::next() {
  std::uint32_t recno = recno_ + 1;
  if (recno >= blockFirst_ + blockCount_ || recno < blockFirst_) {
    TableFile& file = *area_.file();
    if (recno > file.recordCount() && recno > file.refreshCount()) return false;
    std::uint32_t n = std::min(kBlockRecords, file.recordCount() - recno + 1);
    block_.resize(std::size_t{n} * recordLength_);
    blockCount_ = file.readFreshRun(recno, n, block_.data());
    blockFirst_ = recno;
    if (blockCount_ == 0) {
      current_ = {};
      return false;
    }
    for (std::uint32_t i = 0; i < blockCount_; ++i)
      convert(block_.data() + std::size_t{i} * recordLength_);
  }
  recno_ = recno;
  current_ = std::string_view(block_.data() + std::size_t{recno - blockFirst_} * recordLength_,
                              recordLength_);
  return true;
}

bool RawScan::read(std::uint32_t recno) {
  TableFile& file = *area_.file();
  if (recno == 0 || (recno > file.recordCount() && recno > file.refreshCount())) return false;
  block_.resize(recordLength_);
  blockFirst_ = blockCount_ = 0;
  if (!file.readRecord(recno, block_.data())) {
    current_ = {};
    return false;
  }
  convert(block_.data());
  recno_ = recno;
  current_ = std::string_view(block_.data(), recordLength_);
  return true;
}

std::uint32_t RawScan::fieldOffset(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  return f ? f->offset : 0;
}

std::string_view RawScan::field(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  if (!f || current_.empty()) return {};
  return current_.substr(f->offset, f->width);
}

std::string RawScan::text(int pos) const {
  return textFromFile(field(pos), CodePage::kAnsi);
}

}  // namespace table
