// The synonym and prefix-pointer tables of a caller's servers held in memory for the prefix
// search: made by one walk of each table in its order and kept while neither table nor its
// orders change (table::changeStamp), so that a search costs a few look-ups and the one move of
// the prefix server to the record found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "radio/prefix.h"

namespace table {
class DbServer;
class WorkArea;
}  // namespace table

namespace radio {

class PrefixMap final : public PrefixTables {
 public:
  // The map of the servers' tables as they read now, made anew when one of them changed; null
  // when a server is closed, filtered or not on an order keyed by one text field of the search's
  // width (SYNONYME of 2, PREFIX of 6 characters), or its table cannot be read a second time: the
  // search then seeks. A scope on a server's order is not looked at: the servers of the prefix
  // search carry none. Valid until the next call.
  static PrefixMap* of(table::DbServer& synonym, table::DbServer& laz);

  // SRCH_DXC of a plain ASCII `call` over the map, without moving either server.
  std::uint32_t search(std::string_view call);

  // The replacement of a synonym; nullopt when there is none, and when it is not plain ASCII,
  // which the map does not give: then wideMet() tells.
  std::optional<std::string_view> seekSynonym(std::string_view key) override;
  // The record of the prefix (plain ASCII, at most 6 bytes); 0 when there is none. Moves nothing.
  std::uint32_t seekPrefix(std::string_view prefix) override;
  // Whether a look-up since the last call of this met a replacement beyond plain ASCII.
  bool wideMet() { return std::exchange(wideMet_, false); }

 private:
  // What a map was made from: the areas, their orders and deleted-record visibility, stamps.
  struct Source {
    const table::WorkArea* area = nullptr;
    int order = 0;
    bool deletedShown = false;
    std::uint64_t stamp = 0;
    bool operator==(const Source&) const = default;
  };
  struct Replacement {
    std::string text;
    bool wide = false;  // beyond plain ASCII
  };
  static std::optional<Source> sourceOf(table::WorkArea& area);
  bool load(table::DbServer& synonym, table::DbServer& laz);
  bool walk(table::WorkArea& synonymArea, table::WorkArea& lazArea, int synonymKey, int lazKey);

  // Keys of at most 8 bytes as words, each with a number; open addressing, at most half full.
  class Words {
   public:
    void clear();
    // The first number given to `word`; `number` when it is new.
    std::uint32_t insert(std::uint64_t word, std::uint32_t number);
    // 0 when `word` is not held (numbers are above 0).
    std::uint32_t find(std::uint64_t word) const;

   private:
    struct Slot {
      std::uint64_t word = 0;
      std::uint32_t number = 0;  // 0 for a free slot
    };
    std::size_t slotOf(std::uint64_t word) const;
    std::vector<Slot> slots_;  // a probe reads one slot for both
    std::size_t count_ = 0;
  };

  Source synonymSource_, lazSource_;
  std::string synonymPath_, lazPath_;  // the areas' tables
  Words synonymKeys_;                  // the key's two bytes: 1 + the place in synonyms_
  std::vector<Replacement> synonyms_;  // in the order's sequence
  Words prefixes_;                     // the key's six bytes: the record number
  // Of each first two bytes, the lengths of its keys (blanks at the end left out) as bits, so
  // that a search probes only the lengths some key has.
  std::vector<std::uint8_t> lengths_ = std::vector<std::uint8_t>(1 << 14, 0);
  bool wideMet_ = false;
};

}  // namespace radio
