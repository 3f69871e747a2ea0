/*
 * Chooses the class behind a table's memo file: FptMemo opens kFpt files and creates new ones,
 * DbtMemo opens every other kind, and both are returned as a MemoStore.
 */
#include "internal/memo_open.h"

#include "internal/dbt_memo.h"
#include "internal/fpt_memo.h"

namespace table {

std::unique_ptr<MemoStore> openMemoStore(const std::string& path, MemoKind kind, bool readOnly,
                                         xbase::Error* error) {
  if (kind != MemoKind::kFpt) return DbtMemo::open(path, error);
  return FptMemo::open(path, readOnly, error);
}

std::unique_ptr<MemoStore> createFptStore(const std::string& path, std::uint16_t blockSize,
                                          xbase::Error* error) {
  return FptMemo::create(path, blockSize, error);
}

}  // namespace table
