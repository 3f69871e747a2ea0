// Feeds arbitrary bytes to the memo readers as an FPT and as a DBT file: every memo reachable by
// walking the file, and pointers taken from the input, must read or fail cleanly.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "internal/dbt_memo.h"
#include "internal/fpt_format.h"
#include "internal/fpt_memo.h"

namespace {

const std::string& scratchFile() {
  static const std::string path = [] {
    char name[] = "/tmp/velmar-fpt-fuzz-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    static std::string kept = name;
    atexit([] { unlink(kept.c_str()); });
    return kept;
  }();
  return path;
}

bool store(const std::uint8_t* data, std::size_t size) {
  FILE* out = fopen(scratchFile().c_str(), "wb");
  if (!out) return false;
  bool ok = fwrite(data, 1, size, out) == size;
  return fclose(out) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!store(data, size)) return 0;
  if (auto fpt = table::FptMemo::open(scratchFile(), true, nullptr)) {
    std::uint64_t block = table::fpt::firstDataBlock(fpt->blockSize());
    for (int i = 0; i < 64 && block <= 0xFFFFFFFFu; ++i) {
      auto memo = fpt->read(static_cast<std::uint32_t>(block));
      if (!memo) break;
      block += table::fpt::blocksFor(memo->size(), fpt->blockSize());
    }
    for (std::size_t at = 0; at + 4 <= size && at < 64; at += 4) {
      (void)fpt->readMemoBlock(table::fpt::getBE32(data + at));
    }
  }
  if (auto dbt = table::DbtMemo::open(scratchFile(), nullptr)) {
    for (std::uint32_t block = 0; block < 8; ++block) (void)dbt->read(block);
    if (size >= 4) (void)dbt->read(table::fpt::getBE32(data));
  }
  return 0;
}
