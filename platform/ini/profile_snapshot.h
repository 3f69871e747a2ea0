// A read-only snapshot of one profile file, parsed once, for readers that look up many keys of
// one file in a row (a whole configuration at start). Copies share the parsed content. Lookups
// follow the rules of profile.h: names match as sameName() says, the first of duplicate sections
// and of duplicate keys counts, values are trimmed and unquoted, and everything is UTF-8 here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

class Snapshot {
 public:
  // The content of the file at `path`; a missing or unreadable file gives an empty snapshot.
  // Kept from an earlier read while the file is unchanged (profile_cache.h).
  static Snapshot read(const std::string& path);
  // Parses file bytes (Windows-1252).
  explicit Snapshot(std::string_view bytes);

  // As readValue() on the file the snapshot was taken of.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // As readKeys().
  std::vector<std::string> keys(std::string_view section) const;
  // As readSections().
  std::vector<std::string> sections() const;

 private:
  struct Section {
    std::unordered_map<std::string, std::string> values;  // folded key -> raw value
    std::vector<std::string> keys;                        // key names in file order
  };
  const Section* find(std::string_view section) const;

  struct Content {
    std::unordered_map<std::string, Section> sections;  // folded section name -> its entries
    std::vector<std::string> names;                     // section names in file order
  };
  std::shared_ptr<const Content> content_;
};

}  // namespace ini
