// An editable view of one profile file: its lines in order, looked up by section and key and
// changed in place, so that every line the edits do not touch is written back as it was.
// All names and values are Windows-1252 bytes; names match as sameName() says, and the first of
// duplicate sections, and of duplicate keys within it, is the one read and written.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

class Document {
 public:
  // Takes the file content (possibly empty).
  explicit Document(std::string bytes);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The value of key in section, trimmed and unquoted; nullopt when either is missing.
  // Views stay valid while the document lives.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  // Key names of section in file order, each once, as first written; empty when missing.
  std::vector<std::string_view> keys(std::string_view section) const;
  // Section names in file order, each once, as first written.
  std::vector<std::string_view> sections() const;

  // Rewrites the key's line in place (keeping the key's spelling), or adds "key=value" after the
  // last entry of the section (after its header when it has none), or adds the section with the
  // entry at the end. REQUIRES: checkSection(section) and checkEntry(key, value) pass.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key's line. Returns false (and changes nothing) when there is none.
  bool eraseKey(std::string_view section, std::string_view key);
  // Removes the header and every line up to the next header, for every section of that name.
  // False when there is none.
  bool eraseSection(std::string_view section);

  // The file content: every line ended by CR LF.
  std::string bytes() const;

 private:
  struct Block {
    std::size_t header;  // index of the section's header line
    std::size_t end;     // index of the next header, or the line count
  };
  std::optional<Block> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Block& block, std::string_view key) const;
  std::string_view own(std::string line);

  std::string text_;                     // the file content the document was made from
  std::deque<std::string> added_;        // text of lines the edits made; stable addresses
  std::vector<std::string_view> lines_;  // every line, into text_ or added_, without line end
};

}  // namespace ini
