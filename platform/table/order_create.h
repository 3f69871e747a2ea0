// Creating index orders over a work area's table, and rebuilding the attached ones.
//
// A build reads every record in record order (deleted ones included, the filter and scopes of
// the area ignored), sorts the keys and writes the tag bottom-up. On a shared table it holds the
// whole-file lock for the build, so no record changes under it. A tag of the same name (in any
// letter case) in the bag is replaced in its place; the other tags are kept. The bag file is
// replaced in one step, so readers see the old file or the new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/orders.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

struct OrderSpec {
  OrderSpec() = default;
  OrderSpec(std::string tag, std::string keyText, std::string forText = {}, bool unique = false)
      : tag(std::move(tag)),
        keyText(std::move(keyText)),
        forText(std::move(forText)),
        unique(unique) {}

  std::string tag;            // 1-10 characters
  std::string keyText;        // stored with the tag; compiled against the area's fields and aliases
  KeyFunction key;            // optional: computes the key instead of keyText (same values)
  std::string forText;        // stored with the tag; empty: every record
  RecordPredicate condition;  // optional: decides instead of forText (same records)
  bool unique = false;        // one entry per key: the first record in record order
  bool descending = false;
};

// Called once per record visited with the running count; false stops the build.
using BuildProgress = std::function<bool(std::uint32_t count)>;

// The bytes of keys a build holds in memory; a larger build sorts its keys in runs spilled to an
// unnamed temporary file beside the bag and merges them as it writes. Process-wide; returns the
// budget it replaces (tests set a small one).
inline constexpr std::size_t kDefaultBuildBudget = std::size_t{160} << 20;
std::size_t setOrderBuildBudget(std::size_t bytes);

enum class CreateResult {
  kOk,
  kConditionFailed,  // the FOR text does not compile (no native predicate given)
  kCreateFailed,     // key text, bag file, lock or key evaluation failed
  kStopped,          // the progress callback said stop; the bag is unchanged
};

// Builds `specs` into the bag `bag` (bagPath rules; empty: the table's structural bag, created
// when missing) in one pass over the table. A new bag that `bag` names as the table's structural
// one in other letters is created as other engines look for it: the table's base name and
// ".cdx". A structural bag sets the table's has-index flag, whatever mode the area has. On kOk the
// bag is attached to `area` (if it was not), the first new order controls and the area stands on
// its top; native functions are kept for this process. Refused with kCreateFailed (osCode 32 in
// *error) while another work area of this process or another process has the bag attached, and when
// the whole-file lock of a shared table cannot be had. *error describes every failure.
CreateResult createOrders(WorkArea& area, std::string_view bag, const std::vector<OrderSpec>& specs,
                          const BuildProgress& progress = {}, xbase::Error* error = nullptr);
// Builds `specs` into the bag as createOrders does, for a table the area only reads (a
// read-only medium, another program's list): the table is not locked, and the area keeps its
// order and position. The bag is written but not attached; a bag the area already holds is
// reread. Results and errors as createOrders, less the table lock's.
CreateResult writeOrders(WorkArea& area, std::string_view bag, const std::vector<OrderSpec>& specs,
                         const BuildProgress& progress = {}, xbase::Error* error = nullptr);
// Removes what builds of the bag `bag` (bagPath rules) left when their process was killed: the
// files beside it named as the bag plus a dot and six letters or digits that no running build
// holds (builds of any process hold theirs while they write). Every build sweeps its own bag
// first. Returns how many files were removed.
int removeIndexLeftovers(std::string_view bag);

// Keys a caller gathered itself, in one pass of its own over the table: `keys` holds
// recnos.size() keys of the order's key length back to back, best in stored order (ascending
// bytes, equal keys by record number; others are sorted first), `recnos` their records.
struct GatheredKeys {
  std::string keys;
  std::vector<std::uint32_t> recnos;
};

// Builds the one order `spec` into the bag from `keys` instead of reading the table, and
// otherwise as createOrders; the stored texts and native functions, which must give the same
// keys, are spec's. On a shared table the area must hold its file lock from before the keys were
// read until this returns, so that they still match the records; kCreateFailed otherwise.
CreateResult createOrderFromKeys(WorkArea& area, std::string_view bag, const OrderSpec& spec,
                                 GatheredKeys keys, xbase::Error* error = nullptr);

inline CreateResult createOrder(WorkArea& area, std::string_view bag, const OrderSpec& spec,
                                const BuildProgress& progress = {}, xbase::Error* error = nullptr) {
  return createOrders(area, bag, {spec}, progress, error);
}

}  // namespace table
