// Fuzzes the DBF header parser and the decoding of records: any input either parses into a header
// whose fields lie inside its records, or is refused; decoding never reads outside the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "internal/dbf_format.h"
#include "internal/dbf_header.h"
#include "internal/field_codec.h"
#include "platform/xbase/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace table;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  // What an open reads: the fixed part, then as much of the header as it claims and the file has.
  std::string_view head = file.substr(0, dbf::kHeaderSize);
  if (head.size() == dbf::kHeaderSize)
    head = file.substr(0, dbf::get16(data + dbf::kHeaderLengthOffset));
  std::string why;
  auto header = parseDbfHeader(head, size, &why);
  if (!header) return 0;
  if (header->headerLength > size || header->recordLength == 0) std::abort();
  for (const auto& f : header->fields)
    if (f.offset == 0 || f.offset + f.width > header->recordLength) std::abort();

  // A copy of each record, sized exactly, so the sanitizer sees any read beyond it.
  const CodePage page = header->codePage();
  std::size_t at = header->headerLength;
  for (int n = 0; n < 64 && at + header->recordLength <= size; ++n, at += header->recordLength) {
    std::string record(file.substr(at, header->recordLength));
    for (const auto& f : header->fields) {
      if (isMemoType(f)) {
        memoBlock(f, record.data());
        continue;
      }
      try {
        decodeField(f, record.data(), page, nullptr);
      } catch (const xbase::RuntimeError&) {
        // A refused value is a fine answer; only a crash is not.
      }
    }
  }
  return 0;
}
