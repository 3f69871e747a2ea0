/*
 * Parses profile bytes once into hash maps keyed by folded names, then answers lookups from them
 * without touching the file. Names and values stay in Windows-1252 inside; callers' names are
 * converted on the way in and results on the way out. Beside each map a vector keeps file order
 * and spelling, which the map would lose.
 */
#include "platform/ini/profile_snapshot.h"

#include <utility>

#include "platform/ini/profile_cache.h"
#include "platform/ini/profile_format.h"
#include "platform/xbase/codepage.h"

namespace ini {
namespace {

// The folded Windows-1252 form of a name given in UTF-8; nullopt when it cannot be in a file.
std::optional<std::string> fileName(std::string_view name) {
  // A name with a character outside the code page matches nothing, rather than being looked up in
  // an altered form.
  bool lossy = false;
  std::string bytes = xbase::utf8ToCp1252(trimBlanks(name), &lossy);
  if (lossy) return std::nullopt;
  return foldName(trimBlanks(bytes));
}

}  // namespace

Snapshot Snapshot::read(const std::string& path) {
  return cachedSnapshot(path);
}

Snapshot::Snapshot(std::string_view bytes) {
  auto content = std::make_shared<Content>();
  // For "[s] k=1 [S] k=2 j=3", one item per line, the second header folds to "s" and is not added,
  // so current becomes null and both k=2 and j=3 are skipped. Pointers to unordered_map elements
  // survive rehashing, so current stays valid as sections are added.
  Section* current = nullptr;  // null outside a section and inside a repeated one
  for (std::string_view text : splitLines(bytes)) {
    Line line = parseLine(text);
    if (line.kind == LineKind::kSection) {
      auto [at, added] = content->sections.try_emplace(foldName(line.name));
      current = added ? &at->second : nullptr;
      if (added) content->names.emplace_back(line.name);
    } else if (line.kind == LineKind::kEntry && current) {
      if (current->values.try_emplace(foldName(line.name), std::string(line.value)).second)
        current->keys.emplace_back(line.name);
    }
  }
  content_ = std::move(content);
}

// The result points into content_ and must not outlive the last snapshot sharing it.
const Snapshot::Section* Snapshot::find(std::string_view section) const {
  auto name = fileName(section);
  if (!name) return nullptr;
  auto at = content_->sections.find(*name);
  return at == content_->sections.end() ? nullptr : &at->second;
}

std::optional<std::string> Snapshot::value(std::string_view section, std::string_view key) const {
  const Section* entries = find(section);
  auto name = fileName(key);
  if (!entries || !name) return std::nullopt;
  auto at = entries->values.find(*name);
  if (at == entries->values.end()) return std::nullopt;
  // Values are stored with their quotes and lose them only here.
  return xbase::cp1252ToUtf8(unquote(at->second));
}

std::vector<std::string> Snapshot::keys(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* entries = find(section))
    for (const std::string& name : entries->keys) names.push_back(xbase::cp1252ToUtf8(name));
  return names;
}

std::vector<std::string> Snapshot::sections() const {
  std::vector<std::string> names;
  names.reserve(content_->names.size());
  for (const std::string& name : content_->names) names.push_back(xbase::cp1252ToUtf8(name));
  return names;
}

}  // namespace ini
