// Feeds arbitrary bytes to the import's ADIF reader, also as a UTF-16 file made UTF-8 first, and
// asks whether they end inside a record: every record and tag is read within bounds.
#include <cstddef>
#include <cstdint>
#include <string>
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
  (void)qsoimport::adifEndsInsideRecord(file);
  std::string wide(file);
  if (qsoimport::utf16ToUtf8(wide)) {
    qsoimport::readAdifRecords(wide, [](const std::vector<qsoimport::AdifTag>&) { return true; });
    (void)qsoimport::adifEndsInsideRecord(wide);
  }
  return 0;
}
