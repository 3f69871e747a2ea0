// The index orders of a work area: the bags (CDX files) attached to it, their tags compiled
// against the area's fields, and which order controls navigation.
//
// Order numbers count the tags of every attached bag in attach order, then tag order, from 1;
// 0 is natural record order. Tag and bag names compare without regard to case; a bag is named by
// its file name with or without folder and extension (".cdx" added).
//
// A tag's key and FOR texts are compiled on first use against the area's schema, field aliases
// included, and again after an alias was added. A text that does not compile (a memory variable,
// a function this process lacks) leaves the tag readable with the key type guessed from its
// length; writing through an area that has it attached raises an error naming the tag. Native key
// functions and predicates given when an order was created serve every work area of this process
// that attaches the bag; other processes compile the stored texts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/binding.h"
#include "platform/xbase/error.h"

namespace table {

// A key computed natively instead of from the key text; gives a value as the text would.
using KeyFunction = std::function<xbase::Value(const xbase::RecordBinding& record)>;
// A FOR condition computed natively.
using RecordPredicate = std::function<bool(const xbase::RecordBinding& record)>;

// The native path of a bag name given to a work area on `tablePath`: a name without folder
// lies in the table default folder, one without extension gets ".cdx"; letter case is matched.
std::string bagPath(std::string_view name);

// Registers native functions for tag `tag` of the bag at `path` for this process (empty
// functions remove them).
void registerNatives(const std::string& path, std::string_view tag, KeyFunction key,
                     RecordPredicate condition);

// Erases the bag file `name` (bagPath rules). False with osCode 32 in *error while any work area
// of this process or another process has it attached; false with osCode 2 when missing. The
// structural bag of a table takes the table's structural-index flag with it.
bool eraseBag(std::string_view name, xbase::Error* error = nullptr);

// What ORDERINFO tells about one order.
struct OrderInfo {
  int number = 0;
  std::string name;  // as stored (upper case)
  std::string bag;   // native path of its bag
  std::string keyExpr, forExpr;
  bool unique = false;
  bool descending = false;
  char keyType = 'C';
  std::size_t keyLength = 0;
};

// What ORDERINFO would tell about each tag of the bag file `name` (a native path, its letter case
// matched to the file on disk), without a work area; nullopt when the file is missing or damaged.
std::optional<std::vector<OrderInfo>> bagOrders(const std::string& name);

}  // namespace table
