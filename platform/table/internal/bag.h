// An index bag attached to a work area: its CDX file and the orders compiled from its tags.
// Order numbering, name rules and native functions are described in orders.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/cdx_cursor.h"
#include "internal/cdx_file.h"
#include "internal/key_plan.h"
#include "platform/os/unique_fd.h"
#include "platform/table/orders.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"

namespace table {

// One tag of an attached bag, ready to compute keys.
struct Order {
  cdx::TagInfo tag;  // as stored; root offsets follow the file
  cdx::KeyType type = cdx::KeyType::kCharacter;
  xbase::Expression key;        // compiled key text (empty when nativeKey serves)
  xbase::Expression condition;  // compiled FOR text; empty: every record
  KeyFunction nativeKey;
  RecordPredicate nativeFor;
  // The key computed from stored bytes where the key text has a shape it covers; null otherwise.
  std::shared_ptr<const KeyPlan> plan;
  std::uint64_t compiledFor = 0;  // schema generation the texts were compiled for; 0: never
  std::string error;              // why the texts do not compile; empty when they do
  int stampField = -1;  // the T field a date-time key names (its value holds only the date)

  bool maintainable() const { return error.empty(); }
  // Whether `record` belongs in the order and, when it does, its key bytes (keyLength, the
  // form the file stores). REQUIRES: compiled without error. Raises what the evaluation raises.
  bool keyOf(const xbase::RecordBinding& record, std::string* key) const;
  // The key bytes whatever the FOR condition says.
  std::string keyAlone(const xbase::RecordBinding& record) const;
  // The date-time key of stampField. REQUIRES: stampField >= 0.
  std::string stampKey(const xbase::RecordBinding& record) const;
};

// The T field (0-based) that the key text `keyExpr` names alone, or -1.
int stampFieldOf(const xbase::Schema& schema, std::string_view keyExpr);

// Converts the value of a key expression into stored key bytes of `type` and `length`: text in
// Windows-1252 cut or blank-padded, numbers and dates encoded, logicals "T"/"F".
std::string keyBytes(const xbase::Value& value, cdx::KeyType type, std::size_t length);

// An attached CDX file.
struct Bag {
  Bag() = default;
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  // The file goes first: changes it still holds go in as it closes, and their followers are
  // found through the orders (see CdxFile::queueLeave).
  ~Bag() { file.reset(); }

  std::string path;                    // native path
  std::unique_ptr<cdx::CdxFile> file;  // writable unless the file is read-only to this process
  os::UniqueFd hold;  // carries the open marker: the bag cannot be erased while attached
  std::vector<Order> orders;
  std::uint64_t generation = 0;            // bagGeneration() of the path when this->file was opened
  const std::uint64_t* watched = nullptr;  // bagGenerationSlot() of the path, once looked up
  std::uint64_t foreignSeen = 0;           // file->foreignChangeCount() the records were checked at
};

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

}  // namespace table
