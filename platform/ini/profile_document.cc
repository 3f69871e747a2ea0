/*
 * Keeps a profile file as a list of line views and answers each lookup by parsing those lines
 * again, so there is no index that an edit could leave stale. findSection() gives a section's
 * range, findKey() searches within it, and value(), set() and eraseKey() build on the two. Edits
 * replace, insert or drop elements of lines_, with new text stored through own(), and bytes()
 * joins the result. A Block or line index holds only until lines_ next changes.
 */
#include "platform/ini/profile_document.h"

#include <unordered_set>
#include <utility>

#include "platform/ini/profile_format.h"

namespace ini {

// The views in lines_ point into text_, so text_ has to be filled first. Members are initialised
// in the order of their declaration, which puts text_ before lines_.
Document::Document(std::string bytes) : text_(std::move(bytes)), lines_(splitLines(text_)) {}

std::optional<Document::Block> Document::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line line = parseLine(lines_[i]);
    if (line.kind != LineKind::kSection || !sameName(line.name, section)) continue;
    // Any header ends the block, even one of the same name. With five lines and headers at 0 and
    // 3, the blocks are {0, 3} and {3, 5}.
    std::size_t end = i + 1;
    while (end < lines_.size() && parseLine(lines_[end]).kind != LineKind::kSection) ++end;
    return Block{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> Document::findKey(const Block& block, std::string_view key) const {
  for (std::size_t i = block.header + 1; i < block.end; ++i) {
    Line line = parseLine(lines_[i]);
    if (line.kind == LineKind::kEntry && sameName(line.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> Document::value(std::string_view section,
                                                std::string_view key) const {
  auto block = findSection(section);
  if (!block) return std::nullopt;
  auto at = findKey(*block, key);
  if (!at) return std::nullopt;
  return unquote(parseLine(lines_[*at]).value);
}

namespace {

// Remembers names already met, ignoring case as sameName() does.
class NameSet {
 public:
  bool insert(std::string_view name) { return seen_.insert(foldName(name)).second; }

 private:
  std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string_view> Document::keys(std::string_view section) const {
  std::vector<std::string_view> names;
  auto block = findSection(section);
  if (!block) return names;
  NameSet seen;
  for (std::size_t i = block->header + 1; i < block->end; ++i) {
    Line line = parseLine(lines_[i]);
    if (line.kind == LineKind::kEntry && seen.insert(line.name)) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string_view> Document::sections() const {
  std::vector<std::string_view> names;
  NameSet seen;
  for (std::string_view text : lines_) {
    Line line = parseLine(text);
    if (line.kind == LineKind::kSection && seen.insert(line.name)) names.push_back(line.name);
  }
  return names;
}

// A deque leaves its elements where they are when it grows at the end, so earlier views stay
// valid. A vector would move short strings, whose characters can lie inside the string object.
// Replaced text stays in added_ for the same reason.
std::string_view Document::own(std::string line) {
  return added_.emplace_back(std::move(line));
}

void Document::set(std::string_view section, std::string_view key, std::string_view value) {
  auto block = findSection(section);
  if (!block) {
    lines_.push_back(own(sectionLine(section)));
    lines_.push_back(own(entryLine(key, value)));
    return;
  }
  if (auto at = findKey(*block, key)) {
    std::string_view spelling = parseLine(lines_[*at]).name;
    lines_[*at] = own(entryLine(spelling, value));
    return;
  }
  // Blank lines and comments before the next header stay behind the new entry. With the header at
  // 0, an entry at 1, a blank line at 2 and the next header at 3, after is 1 and the new line goes
  // in at 2.
  std::size_t after = block->header;
  for (std::size_t i = block->header + 1; i < block->end; ++i)
    if (parseLine(lines_[i]).kind == LineKind::kEntry) after = i;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                own(entryLine(key, value)));
}

bool Document::eraseKey(std::string_view section, std::string_view key) {
  auto block = findSection(section);
  if (!block) return false;
  auto at = findKey(*block, key);
  if (!at) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

bool Document::eraseSection(std::string_view section) {
  // Every copy of a section that a hand edit left twice goes: a later copy, unread while the
  // first stood, must not come back in its place with old values.
  bool erased = false;
  // Each pass removes at least the header it found, so the loop ends.
  while (auto block = findSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(block->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(block->end));
    erased = true;
  }
  return erased;
}

std::string Document::bytes() const {
  std::size_t size = 0;
  for (std::string_view line : lines_) size += line.size() + kLineEnd.size();
  std::string out;
  out.reserve(size);
  for (std::string_view line : lines_) out.append(line).append(kLineEnd);
  return out;
}

}  // namespace ini
