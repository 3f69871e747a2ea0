// Feeds arbitrary bytes to the memory-variable file reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/table/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  table::MemFile mem =
      table::parseMemFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (mem.status == table::MemStatus::kOk) (void)mem.find("LOG_NAME");
  return 0;
}
