#include "radio/prefix.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "radio/prefix_map.h"
#include "radio/prefix_search.h"

namespace radio {
namespace {
namespace radio_prefix {

using prefix_search::trimRight;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool plainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool startsWithAny(std::string_view call, std::initializer_list<std::string_view> heads) {
  for (std::string_view head : heads)
    if (call.starts_with(head)) return true;
  return false;
}

// The KA2/KA5/KA8 and KC6 rules; the KA6 rule between them only when `ka6` is set.
std::string usRewrite(std::string call, bool ka6) {
  const std::size_t length = trimRight(call).size();
  if (length == 5 && startsWithAny(call, {"KA2", "KA5", "KA8"}))
    call = xbase::STUFF(call, 4, 3, "_US");
  if (ka6 && length == 5 && call.starts_with("KA6")) call = xbase::STUFF(call, 4, 3, "_US");
  if (length > 5 && call.starts_with("KC6")) call.replace(0, 3, "KA6");
  return call;
}

enum class Rewrite {
  kReplace,       // the first two characters become `text`
  kReplaceThenB,  // the same; then "_B" when the result's third character is "5"
  kPrefix,        // `text` goes in front of the call
};

struct UssrRow {
  std::initializer_list<std::string_view> heads;
  Rewrite rewrite;
  std::string_view text;
};

// The prefixes of the former USSR before 1994, and the pseudo prefixes of their entities then.
const UssrRow kUssrRows[] = {
    {{"EK", "ER", "EX", "EY", "EZ", "EM", "EN", "EO", "EU", "US", "RS", "RU", "RX"},
     Rewrite::kReplaceThenB,
     "_A"},
    {{"UU", "UV", "UW", "UX", "UZ", "4L", "EV", "EW", "UA", "UE"}, Rewrite::kReplace, "_A"},
    {{"RA", "RE", "RN", "RP", "RV", "RW", "RZ"}, Rewrite::kReplace, "_A"},
    {{"R1"}, Rewrite::kReplace, "U1"},
    {{"4J"}, Rewrite::kPrefix, "_"},
    {{"4K"}, Rewrite::kPrefix, "-"},
    {{"UK", "RK"}, Rewrite::kReplaceThenB, "_K"},
    {{"UL", "RL"}, Rewrite::kReplace, "_L"},
    {{"UB", "RB", "U5", "RR", "UR", "UT", "RT", "RY", "R5", "UY"}, Rewrite::kReplace, "_B"},
    {{"UC", "RC"}, Rewrite::kReplace, "_C"},
    {{"UD", "RD"}, Rewrite::kReplace, "_D"},
    {{"UF", "RF"}, Rewrite::kReplace, "_F"},
    {{"UG", "RG"}, Rewrite::kReplace, "_G"},
    {{"UH", "RH"}, Rewrite::kReplace, "_H"},
    {{"UI", "RI"}, Rewrite::kReplace, "_I"},
    {{"UJ", "RJ"}, Rewrite::kReplace, "_J"},
    {{"UM", "RM"}, Rewrite::kReplace, "_M"},
    {{"UN"}, Rewrite::kReplace, "_N"},
    {{"UP"}, Rewrite::kReplace, "LY"},
    {{"UO", "RO"}, Rewrite::kReplace, "_O"},
    {{"UQ", "RQ"}, Rewrite::kReplace, "YL"},
};

std::string ussrRewrite(std::string call) {
  if (call.size() < 2) return call;
  const std::string_view head = std::string_view(call).substr(0, 2);
  for (const UssrRow& row : kUssrRows) {
    bool match = false;
    for (std::string_view h : row.heads) match = match || h == head;
    if (!match) continue;
    if (row.rewrite == Rewrite::kPrefix) return std::string(row.text) + call;
    call.replace(0, 2, row.text);
    if (row.rewrite == Rewrite::kReplaceThenB && call.size() > 2 && call[2] == '5')
      call.replace(0, 2, "_B");
    return call;
  }
  return call;
}

}  // namespace radio_prefix
}  // namespace

std::optional<std::string_view> ServerPrefixTables::seekSynonym(std::string_view key) {
  if (!synonym_.seek(xbase::Value(key), false)) return std::nullopt;
  replacement_ = xbase::RTRIM(synonym_.fieldGet("ERSATZ").asString());
  return std::string_view(replacement_);
}

std::uint32_t ServerPrefixTables::seekPrefix(std::string_view prefix) {
  // Padded to the key's width, the seek matches whole keys only.
  if (!laz_.seek(xbase::Value(xbase::PADR(prefix, 6)), false)) return 0;
  return laz_.recNo();
}

std::uint32_t findPrefixRecord(std::string_view call, table::DbServer& synonym,
                               table::DbServer& laz, bool& moved) {
  std::uint32_t recno = 0;
  moved = false;
  bool searched = false;
  if (PrefixMap* map = radio_prefix::plainAscii(call) ? PrefixMap::of(synonym, laz) : nullptr) {
    recno = map->search(call);
    searched = !map->wideMet();
  }
  if (!searched) {
    ServerPrefixTables tables(synonym, laz);
    recno = SRCH_DXC(call, tables);
    moved = true;
  }
  table::tableSettings().softSeek = false;
  return recno;
}

std::uint32_t SRCH_DXC(std::string_view call, table::DbServer& synonym, table::DbServer& laz) {
  bool moved = false;
  const std::uint32_t recno = findPrefixRecord(call, synonym, laz, moved);
  if (!moved && recno != 0) laz.goTo(recno);
  table::tableSettings().softSeek = false;
  return recno;
}

std::uint32_t SRCH_DXC(std::string_view call, PrefixTables& tables) {
  return prefix_search::longestPrefix(call, tables);
}

namespace {
namespace radio_prefix {

// The special-callsign table read whole, kept while its file stays as it was: an import looks up
// every QSO's callsign, and opening the table with its index for each one cost far more than the
// look-up.
struct SpecialCallCache {
  std::string file;
  std::string folder;           // as the caller named it, before resolving
  std::uint64_t checkedIn = 0;  // the hold in which the file was last checked; 0: none
  struct stat stamp {};
  std::uint32_t width = 0;  // of the CALLSIGN field; 0 when the table has none
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // By callsign, blanks removed.
  std::unordered_map<std::string, SpecialCallsign, Hash, std::equal_to<>> entries;
  // Two bits of each entry's hash, at least 16 bits an entry: nearly every call looked up is not
  // listed, and the filter, unlike the entries, stays in the processor's cache.
  std::vector<std::uint64_t> filter;
  void fillFilter() {
    std::size_t bits = 64;
    while (bits < entries.size() * 16) bits *= 2;
    filter.assign(bits / 64, 0);
    for (const auto& entry : entries) {
      const std::size_t h = Hash{}(entry.first);
      for (std::size_t bit : {h & (bits - 1), (h >> 32) & (bits - 1)})
        filter[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
  }
  bool mayHold(std::size_t h) const {
    const std::size_t bits = filter.size() * 64;
    for (std::size_t bit : {h & (bits - 1), (h >> 32) & (bits - 1)})
      if (!(filter[bit / 64] & (std::uint64_t(1) << (bit % 64)))) return false;
    return true;
  }
};

bool sameStamp(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Reads the table in record order; the first entry of a callsign counts, as a seek finds it.
bool readSpecialCalls(const std::string& file, SpecialCallCache& cache) {
  try {
    table::WorkArea area;
    xbase::Error error;
    if (!area.tryUse(file, "", table::OpenOptions{true, true}, &error)) return false;
    const table::FieldDescriptor* field = area.fieldInfo(area.fieldPos("CALLSIGN"));
    cache.width = field ? field->width : 0;
    cache.entries.clear();
    if (!field) return true;
    const bool zn = area.fieldPos("ZN") > 0, itu = area.fieldPos("ITU") > 0,
               cn = area.fieldPos("CN") > 0;
    for (area.goTop(); !area.eof(); area.skip(1)) {
      SpecialCallsign found{xbase::RTRIM(area.fieldGet("DXCC").asString())};
      if (zn) found.zone = xbase::PADR(area.fieldGet("ZN").asString(), 2);
      if (itu) found.itu = xbase::PADR(area.fieldGet("ITU").asString(), 2);
      if (cn) found.continent = xbase::PADR(area.fieldGet("CN").asString(), 2);
      cache.entries.emplace(xbase::RTRIM(area.fieldGet("CALLSIGN").asString()), std::move(found));
    }
    cache.fillFilter();
    return true;
  } catch (const xbase::RuntimeError&) {
    // A damaged table counts as one that cannot be opened.
    return false;
  }
}

}  // namespace radio_prefix
}  // namespace

namespace {

int holdDepth = 0;
std::uint64_t holdNumber = 0;  // of the outermost hold alive, counted from 1

}  // namespace

SpecialCallsHeld::SpecialCallsHeld() {
  if (holdDepth++ == 0) ++holdNumber;
}

SpecialCallsHeld::~SpecialCallsHeld() {
  --holdDepth;
}

std::optional<SpecialCallsign> findSpecialCall(std::string_view call, std::string_view folder) {
  // A given folder is not copied: a run asks for every record.
  std::string programFolder;
  if (folder.empty()) programFolder = os::programFolder();
  const std::string_view dir = folder.empty() ? std::string_view(programFolder) : folder;
  static radio_prefix::SpecialCallCache cache;
  const bool held = holdDepth > 0;
  if (!(held && cache.checkedIn == holdNumber && cache.folder == dir)) {
    cache.checkedIn = 0;
    const data::ReferenceLayout& layout = data::lasLayout();
    const std::string file = os::resolvePath(os::joinNative(dir, layout.definition.fileName));
    struct stat now {};
    if (::stat(file.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return std::nullopt;
    // A file changed within the clock's last coarse tick may change again under the same stamp.
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &clock);
    const auto ns = [](const timespec& t) {
      return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    const bool settled = ns(clock) - std::max(ns(now.st_mtim), ns(now.st_ctim)) > 50000000;
    if (cache.file != file || !radio_prefix::sameStamp(cache.stamp, now) || !settled) {
      cache.file.clear();
      if (!radio_prefix::readSpecialCalls(file, cache)) return std::nullopt;
      cache.file = file;
      cache.stamp = now;
    }
    cache.folder.assign(dir);
    if (held) cache.checkedIn = holdNumber;
  }
  const std::string_view text = radio_prefix::trimRight(call);
  // A longer call cut to the key would match a callsign that is only its beginning.
  if (!cache.width || text.empty() || static_cast<std::uint32_t>(xbase::LEN(text)) > cache.width)
    return std::nullopt;
  if (!cache.mayHold(radio_prefix::SpecialCallCache::Hash{}(text))) return std::nullopt;
  const auto it = cache.entries.find(text);
  if (it == cache.entries.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FND_SPECIALCALL(std::string_view call, std::string_view folder) {
  std::optional<SpecialCallsign> found = findSpecialCall(call, folder);
  if (!found) return std::nullopt;
  return found->dxcc;
}

bool COUNTRY_ON_DATE(table::DbServer& la, xbase::Date date) {
  if (la.eof()) return false;
  if (xbase::RTRIM(la.fieldGet("WPR").asString()).empty()) return true;
  const xbase::Value ref = la.fieldGet("REF_LA");
  for (; !la.eof() && la.fieldGet("REF_LA") == ref; la.skip(1)) {
    const xbase::Date from = la.fieldGet("VON_DATUM").asDate();
    const xbase::Date until = la.fieldGet("BIS_DATUM").asDate();
    const bool started = from.empty() || date >= from;
    const bool valid = until.empty() ? started : started ? date <= until : date >= until;
    if (valid) return true;
  }
  return false;
}

std::string GUS_KA(std::string_view call, std::string_view date, bool& changed) {
  return GUS_KA(call, xbase::CTOD(date), changed);
}

std::string GUS_KA(std::string_view call, xbase::Date day, bool& changed) {
  std::string result(call);
  if (day < xbase::Date::fromYmd(1994, 1, 1)) {
    result = radio_prefix::ussrRewrite(std::move(result));
    if (result != call) changed = true;
  }
  return radio_prefix::usRewrite(std::move(result), day > xbase::Date::fromYmd(1972, 5, 14));
}

std::string CHECKUSA(std::string_view call) {
  return radio_prefix::usRewrite(std::string(call), false);
}

std::string FND_WPX(std::string_view call) {
  const std::string_view t = radio_prefix::trimRight(call);
  if (t.size() <= 1) return xbase::PADR(t.empty() ? "" : std::string(t) + "0", 5);
  for (std::size_t i = t.size() - 1; i >= 1; --i)
    if (radio_prefix::isDigit(t[i])) return xbase::PADR(t.substr(0, i + 1), 5);
  return xbase::PADR(std::string(t.substr(0, 2)) + "0", 5);
}

}  // namespace radio
