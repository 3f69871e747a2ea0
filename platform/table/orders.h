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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/unique_fd.h"
#include "platform/table/cdx_cursor.h"
#include "platform/table/cdx_file.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"

namespace table {

// A key computed natively instead of from the key text; gives a value as the text would.
using KeyFunction = std::function<xbase::Value(const xbase::RecordBinding& record)>;
// A FOR condition computed natively.
using RecordPredicate = std::function<bool(const xbase::RecordBinding& record)>;

// One tag of an attached bag, ready to compute keys.
struct Order {
  cdx::TagInfo tag;  // as stored; root offsets follow the file
  cdx::KeyType type = cdx::KeyType::kCharacter;
  xbase::Expression key;        // compiled key text (empty when nativeKey serves)
  xbase::Expression condition;  // compiled FOR text; empty: every record
  KeyFunction nativeKey;
  RecordPredicate nativeFor;
  std::uint64_t compiledFor = 0;  // schema generation the texts were compiled for; 0: never
  std::string error;              // why the texts do not compile; empty when they do

  bool maintainable() const { return error.empty(); }
  // Whether `record` belongs in the order and, when it does, its key bytes (keyLength, the
  // form the file stores). REQUIRES: compiled without error. Raises what the evaluation raises.
  bool keyOf(const xbase::RecordBinding& record, std::string* key) const;
  // The key bytes whatever the FOR condition says.
  std::string keyAlone(const xbase::RecordBinding& record) const;
};

// Converts the value of a key expression into stored key bytes of `type` and `length`: text in
// Windows-1252 cut or blank-padded, numbers and dates encoded, logicals "T"/"F".
std::string keyBytes(const xbase::Value& value, cdx::KeyType type, std::size_t length);

// An attached CDX file.
struct Bag {
  std::string path;                    // native path
  std::unique_ptr<cdx::CdxFile> file;  // writable unless the file is read-only to this process
  os::UniqueFd hold;  // carries the open marker: the bag cannot be erased while attached
  std::vector<Order> orders;
  std::uint64_t generation = 0;            // bagGeneration() of the path when this->file was opened
  const std::uint64_t* watched = nullptr;  // bagGenerationSlot() of the path, once looked up
};

// The native path of a bag name given to a work area on `tablePath`: a name without folder
// lies in the table default folder, one without extension gets ".cdx"; letter case is matched.
std::string bagPath(std::string_view name);
// The structural bag of a table: same folder and base name, ".cdx"; "" when there is none.
std::string structuralBagPath(const std::string& tablePath);
// The existing file beside a table with the same base name and `extension` in any letter case;
// "" when there is none.
std::string companionPath(const std::string& tablePath, std::string_view extension);
// Gives `bag` one order per tag of its file, none compiled yet.
void resetOrders(Bag& bag);

// Opens `path` as a bag (with its hold); null with *error filled (kOpenFailed for a missing or
// unreadable file, kCorrupt for a damaged one).
std::unique_ptr<Bag> openBag(const std::string& path, xbase::Error* error);

// Registers native functions for tag `tag` of the bag at `path` for this process (empty
// functions remove them).
void registerNatives(const std::string& path, std::string_view tag, KeyFunction key,
                     RecordPredicate condition);

// Erases the bag file `name` (bagPath rules). False with osCode 32 in *error while any work area
// of this process or another process has it attached; false with osCode 2 when missing.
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

}  // namespace table
