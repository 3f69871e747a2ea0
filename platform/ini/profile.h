// The private-profile operations: read and write values by section and key in an INI file on a
// path that is already resolved (mapping Windows names to paths is the caller's job).
//
// A read looks at the file's identity and times and reads it again only when they moved (the
// parsed file is kept: profile_cache.h); every change reads it afresh and replaces it atomically,
// so two users of one file, in one process or in two, always see the last value written and never
// half a file.
// Names and values are UTF-8 here and Windows-1252 in the file. Names match ignoring the case of
// Windows-1252 letters and keep the spelling they were first written with; blanks around names
// are ignored. Lines the call does not touch (comments, blank lines, unknown lines, the order of
// keys and sections) are written back as they were; every line is written with CR LF.
// There is no limit on the length of values or of name lists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace ini {

// The value of key in section, without the blanks around it and, when it is wholly enclosed in
// single or double quotes, without them. nullopt when the file, the section or the key is missing
// or the file cannot be read. The first of duplicate sections, and of duplicate keys, counts.
std::optional<std::string> readValue(const std::string& path, std::string_view section,
                                     std::string_view key);

// The key names of section in file order, each once as first written; empty when the file or
// the section is missing or the section has no keys.
std::vector<std::string> readKeys(const std::string& path, std::string_view section);

// The section names of the file in file order, each once as first written; empty when none.
std::vector<std::string> readSections(const std::string& path);

// Writes key=value into section: an existing key is rewritten in place keeping its spelling, a
// new key goes after the last entry of its section, a new section (with the key) at the end of
// the file, a missing file is created (its folder is not). The value is written as given: no
// quotes are added. Returns an empty code on success, else the reason, and the file is then
// unchanged: the file's own errors (ENOENT, ENOTDIR, EACCES, EROFS, ENOSPC, ...), EINVAL for a
// name or value that would not read back (a line break, ']' in a section, '=' in a key, a key
// beginning with ';' or '['), EILSEQ for a character Windows-1252 cannot hold.
[[nodiscard]] std::error_code writeValue(const std::string& path, std::string_view section,
                                         std::string_view key, std::string_view value);

// writeValue for each entry in order, in one atomic change (and one write of the file, none when
// nothing changed). On any failure the file is unchanged.
[[nodiscard]] std::error_code writeValues(
    const std::string& path, std::string_view section,
    std::span<const std::pair<std::string, std::string>> entries);

// Removes the line of key in section. Success, with the file untouched, when there is no such key.
[[nodiscard]] std::error_code deleteKey(const std::string& path, std::string_view section,
                                        std::string_view key);

// Removes the header of section and every line up to the next header, and so every further
// section of that name. Success, with the file untouched, when there is no such section.
[[nodiscard]] std::error_code deleteSection(const std::string& path, std::string_view section);

// Leaves the file as deleteSection followed by writeValue for each entry in order would, in one
// atomic change: the section, when it has entries, stands at the end of the file with them. The
// checks and results are writeValue's; on any failure the file is unchanged.
[[nodiscard]] std::error_code replaceSection(
    const std::string& path, std::string_view section,
    std::span<const std::pair<std::string, std::string>> entries);

}  // namespace ini
