#include "radio/prefix_map.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/table/change_stamp.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix_search.h"

namespace radio {
namespace {

bool plainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A key of at most 8 bytes, blank-padded to `width`, as one word. Put together in a register:
// bytes stored one by one and read back as a word would stall the read.
std::uint64_t packed(std::string_view key, std::size_t width) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < width && i < 8; ++i) {
    const auto byte = static_cast<unsigned char>(i < key.size() ? key[i] : ' ');
    word |= std::uint64_t{byte} << (8 * i);
  }
  return word;
}

// The first two bytes of a plain ASCII key as one number (a second byte of a shorter key as a
// blank).
std::size_t firstTwo(std::string_view key) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::size_t>(i < key.size() ? key[i] : ' ') & 0x7F;
  };
  return byte(0) << 7 | byte(1);
}

std::size_t trimmedSize(std::string_view key) {
  std::size_t n = key.size();
  while (n > 0 && key[n - 1] == ' ') --n;
  return n;
}

// The field position of the controlling order's key when it is one text field of `width`
// characters; 0 otherwise.
int keyField(table::WorkArea& area, std::uint32_t width) {
  const std::optional<table::OrderInfo> info = area.orderInfo();
  if (!info || info->keyType != 'C' || info->keyLength != width) return 0;
  const int pos = area.fieldPos(xbase::ALLTRIM(info->keyExpr));
  const table::FieldDescriptor* field = area.fieldInfo(pos);
  return field && field->type == 'C' && field->width == width ? pos : 0;
}

// A second, read-only view of a server's table in the same order and with the same visibility
// of deleted records, walked for a map without moving the server.
bool openLike(table::WorkArea& area, table::WorkArea& copy) {
  const std::optional<table::OrderInfo> info = area.orderInfo();
  xbase::Error error;
  if (!info || !copy.tryUse(area.path(), "", {.shared = true, .readOnly = true}, &error))
    return false;
  copy.clearIndex();
  if (!copy.setIndex(info->bag) || !copy.setOrder(info->name, info->bag)) return false;
  copy.setDeletedShown(area.deletedShown().value_or(table::deletedVisible()));
  return true;
}

}  // namespace

void PrefixMap::Words::clear() {
  slots_.assign(64, Slot{});
  count_ = 0;
}

std::size_t PrefixMap::Words::slotOf(std::uint64_t word) const {
  return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

std::uint32_t PrefixMap::Words::insert(std::uint64_t word, std::uint32_t number) {
  if (slots_.empty()) clear();
  std::size_t slot = slotOf(word);
  for (; slots_[slot].number != 0; slot = (slot + 1) & (slots_.size() - 1))
    if (slots_[slot].word == word) return slots_[slot].number;
  slots_[slot] = {word, number};
  if (2 * ++count_ > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.number != 0) insert(s.word, s.number);
  }
  return number;
}

std::uint32_t PrefixMap::Words::find(std::uint64_t word) const {
  if (slots_.empty()) return 0;
  for (std::size_t slot = slotOf(word); slots_[slot].number != 0;
       slot = (slot + 1) & (slots_.size() - 1))
    if (slots_[slot].word == word) return slots_[slot].number;
  return 0;
}

std::optional<PrefixMap::Source> PrefixMap::sourceOf(table::WorkArea& area) {
  if (!area.used() || area.order() == 0 || !area.dbFilter().empty()) return std::nullopt;
  return Source{&area, area.order(), area.deletedShown().value_or(table::deletedVisible()),
                table::changeStamp(area)};
}

PrefixMap* PrefixMap::of(table::DbServer& synonym, table::DbServer& laz) {
  // A few pairs of servers are in use at a time (the entry window, an import, the spot monitor).
  static std::vector<std::unique_ptr<PrefixMap>> maps;
  const std::optional<Source> synonymNow = sourceOf(synonym.area());
  const std::optional<Source> lazNow = sourceOf(laz.area());
  if (!synonymNow || !lazNow) return nullptr;
  const auto sameFiles = [&](const PrefixMap& map) {
    return map.synonymPath_ == synonym.area().path() && map.lazPath_ == laz.area().path();
  };
  const auto reload = [&](PrefixMap& map) {
    map.synonymSource_ = *synonymNow;
    map.lazSource_ = *lazNow;
    map.synonymPath_ = synonym.area().path();
    map.lazPath_ = laz.area().path();
    return map.load(synonym, laz);
  };
  for (auto& map : maps)
    if (map->synonymSource_.area == synonymNow->area && map->lazSource_.area == lazNow->area) {
      if (map->synonymSource_ == *synonymNow && map->lazSource_ == *lazNow && sameFiles(*map))
        return map.get();
      return reload(*map) ? map.get() : nullptr;
    }
  if (maps.size() == 4) maps.erase(maps.begin());
  auto map = std::make_unique<PrefixMap>();
  if (!reload(*map)) return nullptr;
  maps.push_back(std::move(map));
  return maps.back().get();
}

bool PrefixMap::load(table::DbServer& synonym, table::DbServer& laz) {
  synonymKeys_.clear();
  synonyms_.clear();
  prefixes_.clear();
  std::fill(lengths_.begin(), lengths_.end(), 0);
  // A map that cannot be made is made again at the next search: its stamps stay apart.
  synonymSource_.stamp = lazSource_.stamp = ~std::uint64_t{0};
  const int synonymKey = keyField(synonym.area(), 2), lazKey = keyField(laz.area(), 6);
  if (!synonymKey || !lazKey || !walk(synonym.area(), laz.area(), synonymKey, lazKey)) return false;
  // Taken once the second views are closed, which may move the stamps themselves.
  synonymSource_.stamp = table::changeStamp(synonym.area());
  lazSource_.stamp = table::changeStamp(laz.area());
  return true;
}

bool PrefixMap::walk(table::WorkArea& synonymArea, table::WorkArea& lazArea, int synonymKey,
                     int lazKey) {
  table::WorkArea synonyms, prefixes;
  if (!openLike(synonymArea, synonyms) || !openLike(lazArea, prefixes)) return false;
  const int replacement = synonyms.fieldPos("ERSATZ");
  // The first record of a key in the order's sequence is the one a seek finds. A key beyond
  // plain ASCII never equals a search's, which the map serves only for plain ASCII calls.
  for (synonyms.goTop(); !synonyms.eof(); synonyms.skip()) {
    const std::string key = synonyms.fieldGetRaw(synonymKey);
    if (!plainAscii(key)) continue;
    const auto number = static_cast<std::uint32_t>(synonyms_.size() + 1);
    if (synonymKeys_.insert(packed(key, 2), number) != number) continue;
    Replacement r{xbase::RTRIM(synonyms.fieldGet(replacement).asString())};
    r.wide = !plainAscii(r.text);
    synonyms_.push_back(std::move(r));
  }
  for (prefixes.goTop(); !prefixes.eof(); prefixes.skip()) {
    const std::string key = prefixes.fieldGetRaw(lazKey);
    if (!plainAscii(key) || prefixes.recNo() == 0) continue;
    prefixes_.insert(packed(key, 6), prefixes.recNo());
    lengths_[firstTwo(key)] |= static_cast<std::uint8_t>(1u << trimmedSize(key));
  }
  return true;
}

std::optional<std::string_view> PrefixMap::seekSynonym(std::string_view key) {
  const std::uint32_t number = synonymKeys_.find(packed(key, 2));
  if (number == 0) return std::nullopt;
  const Replacement& r = synonyms_[number - 1];
  if (r.wide) {
    wideMet_ = true;
    return std::nullopt;
  }
  return std::string_view(r.text);
}

std::uint32_t PrefixMap::seekPrefix(std::string_view prefix) {
  if (!(lengths_[firstTwo(prefix)] >> trimmedSize(prefix) & 1)) return 0;
  return prefixes_.find(packed(prefix, 6));
}

std::uint32_t PrefixMap::search(std::string_view call) {
  return prefix_search::longestPrefix(call, *this);
}

}  // namespace radio
