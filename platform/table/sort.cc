/*
 * Sorts in memory and copies in a second walk: the first walk gathers a key string and record
 * number for each record that meets the condition, the second visits those numbers in sorted order
 * and appends each record to the new table. Each key field is turned into bytes whose plain
 * comparison gives its order, so several fields can be joined in one string, the first weighing
 * most.
 */
#include "platform/table/sort.h"

#include <algorithm>
#include <cstring>

#include "internal/dbf_header.h"
#include "internal/field_codec.h"
#include "internal/raw_scan.h"
#include "internal/table_file.h"
#include "internal/transfer.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

struct Key {
  int pos;
  bool numeric;
};

// Eight bytes that compare as the numbers do.
void appendOrderedNumber(std::string& out, double v) {
  if (v == 0) v = 0;  // -0 sorts as 0
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  // Setting the sign bit puts positives above negatives; inverting a negative makes larger
  // magnitudes sort lower. The top bytes of 1 go from 3FF0 to BFF0, of -1 from BFF0 to 400F, of -2
  // from C000 to 3FFF.
  bits = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
  // High byte first, as strings compare from the front.
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>(bits >> shift));
}

}  // namespace

bool sortTo(WorkArea& source, std::string_view file, const SortOptions& options,
            xbase::Error* error) {
  if (options.keys.empty())
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "sort",
                     .text = "no sort key",
                     .file = source.path()});
  std::vector<Key> keys;
  for (const auto& name : options.keys) {
    int pos = source.fieldPos(name);
    const FieldDescriptor* f = source.fieldInfo(pos);
    if (!f || isMemoType(*f))
      raiseTableError({.kind = xbase::ErrorKind::kArgument,
                       .operation = "sort",
                       .text = "not a sort key: " + name,
                       .file = source.path()});
    bool numeric = std::strchr("NFIYB", f->type) != nullptr;
    keys.push_back({pos, numeric});
  }
  const CodePage page = source.file()->codePage();

  struct Entry {
    std::string key;
    std::uint32_t recno;
  };
  std::vector<Entry> entries;
  transfer::forEach(source, transfer::navigationWalk(), options.transfer.condition, [&] {
    Entry e{{}, source.recNo()};
    for (const Key& k : keys) {
      if (k.numeric)
        appendOrderedNumber(e.key, source.fieldGet(k.pos).asNumber());
      else
        e.key += ansiBytes(source.fieldGetRaw(k.pos), page);
    }
    entries.push_back(std::move(e));
  });
  // Stable, so that records with equal keys keep the sequence of the first walk.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<std::uint32_t> order;
  order.reserve(entries.size());
  for (const auto& e : entries) order.push_back(e.recno);
  entries.clear();

  transfer::NewTable out(file);
  if (!out.create(transfer::fieldSpecsOf(source, options.transfer.fields), error)) return false;
  transfer::RecordCopier copier(source, out.area());
  // The condition is empty here because the first walk has already applied it.
  transfer::forEach(source, transfer::listWalk(std::move(order)), {},
                    [&] { copier.appendCurrent(); });
  source.goTo(0);
  return out.install(error);
}

}  // namespace table
