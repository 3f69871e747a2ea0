// Feeds arbitrary bytes to the import's ADIF reader: every record and tag is read within bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/adif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::size_t values = 0;
  qsoimport::readAdifRecords(file, [&](const std::vector<qsoimport::AdifTag>& tags) {
    for (const qsoimport::AdifTag& t : tags) values += t.value.size();
    return true;
  });
  // A byte becomes at most three in UTF-8: a value never reaches beyond its input.
  if (values > 3 * size) __builtin_trap();
  return 0;
}
