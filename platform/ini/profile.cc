/*
 * Reads and edits INI profile files by path. Reads hand the caller's names to a Snapshot as given.
 * Writes and deletions first turn names into trimmed Windows-1252 bytes, and writes also convert
 * and check the values. Then they pass an edit function to one shared read, edit and replace
 * routine. All conversion and checking comes before that routine, so a rejected argument never
 * touches the file.
 */
#include "platform/ini/profile.h"

#include <functional>

#include "platform/ini/profile_cache.h"
#include "platform/ini/profile_document.h"
#include "platform/ini/profile_file.h"
#include "platform/ini/profile_format.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/xbase/codepage.h"

namespace ini {
namespace {

// The Windows-1252 form of a name or value, or nullopt when a character has none.
std::optional<std::string> toFile(std::string_view text) {
  bool lossy = false;
  std::string bytes = xbase::utf8ToCp1252(text, &lossy);
  if (lossy) return std::nullopt;
  return bytes;
}

// Blanks are trimmed from names only: " Color " and "Color" give the same key, while toFile leaves
// the blanks of a value alone.
std::optional<std::string> toFileName(std::string_view name) {
  return toFile(trimBlanks(name));
}

// The Windows-1252 form of entries, each checked as writeValue checks it.
std::error_code toFileEntries(std::span<const std::pair<std::string, std::string>> entries,
                              std::vector<std::pair<std::string, std::string>>& out) {
  out.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    auto fileKey = toFileName(key);
    auto fileValue = toFile(value);
    // Both parts must convert before checkEntry, which takes the file's bytes. On an error `out`
    // may already hold earlier entries, so callers must drop it.
    if (!fileKey || !fileValue) return std::make_error_code(std::errc::illegal_byte_sequence);
    if (auto ec = checkEntry(*fileKey, *fileValue)) return ec;
    out.emplace_back(*std::move(fileKey), *std::move(fileValue));
  }
  return {};
}

// Applies edit to the file's document and replaces the file when the content changed. edit
// returns false when it changed nothing.
std::error_code change(const std::string& path, const std::function<bool(Document&)>& edit) {
  std::string bytes;
  std::error_code ec = readWholeFile(path, bytes);
  // A missing file counts as empty, so a first write can create it; any other read error ends
  // here, before content that could not be read is replaced.
  if (ec && ec != std::errc::no_such_file_or_directory) return ec;
  Document document(fromFileBytes(bytes));
  if (!edit(document)) return {};
  std::string updated = document.bytes();
  // Rewriting a value that is already there ends here without a write. The test of `ec` keeps a
  // missing file from passing as unchanged when the edited document is empty too.
  if (!ec && updated == bytes) return {};
  forgetCachedFile(path);
  return replaceWholeFile(path, updated);
}

}  // namespace

std::optional<std::string> readValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
  return Snapshot::read(path).value(section, key);
}

std::vector<std::string> readKeys(const std::string& path, std::string_view section) {
  return Snapshot::read(path).keys(section);
}

std::vector<std::string> readSections(const std::string& path) {
  return Snapshot::read(path).sections();
}

std::error_code writeValue(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view value) {
  // The pair owns copies of both views and outlives the call that the one-element span is passed
  // to.
  const std::pair<std::string, std::string> entry(key, value);
  return writeValues(path, section, std::span(&entry, 1));
}

std::error_code writeValues(const std::string& path, std::string_view section,
                            std::span<const std::pair<std::string, std::string>> entries) {
  auto fileSection = toFileName(section);
  if (!fileSection) return std::make_error_code(std::errc::illegal_byte_sequence);
  std::vector<std::pair<std::string, std::string>> fileEntries;
  if (auto ec = toFileEntries(entries, fileEntries)) return ec;
  if (auto ec = checkSection(*fileSection)) return ec;
  return change(path, [&](Document& document) {
    for (const auto& [key, value] : fileEntries) document.set(*fileSection, key, value);
    // Always reports a change; the byte comparison in change() decides whether the file is
    // written.
    return true;
  });
}

std::error_code deleteKey(const std::string& path, std::string_view section, std::string_view key) {
  auto fileSection = toFileName(section);
  auto fileKey = toFileName(key);
  if (!fileSection || !fileKey) return {};  // no such name can be in the file
  return change(path,
                [&](Document& document) { return document.eraseKey(*fileSection, *fileKey); });
}

std::error_code deleteSection(const std::string& path, std::string_view section) {
  auto fileSection = toFileName(section);
  // A deletion treats an unconvertible name as absent and succeeds, where a write reports
  // illegal_byte_sequence.
  if (!fileSection) return {};
  return change(path, [&](Document& document) { return document.eraseSection(*fileSection); });
}

std::error_code replaceSection(const std::string& path, std::string_view section,
                               std::span<const std::pair<std::string, std::string>> entries) {
  auto fileSection = toFileName(section);
  if (!fileSection) return std::make_error_code(std::errc::illegal_byte_sequence);
  if (auto ec = checkSection(*fileSection)) return ec;
  std::vector<std::pair<std::string, std::string>> fileEntries;
  if (auto ec = toFileEntries(entries, fileEntries)) return ec;
  return change(path, [&](Document& document) {
    // With no such section and no entries this stays false, so a missing file is not created.
    // Entries a=1, a=2 leave a=2, as the second set finds the key made by the first.
    bool changed = document.eraseSection(*fileSection);
    for (const auto& [key, value] : fileEntries) {
      document.set(*fileSection, key, value);
      changed = true;
    }
    return changed;
  });
}

}  // namespace ini
