// Pattern matching with "*" and "?" for the log search, the token look-up its result indexes are
// keyed on, and the split of an import field definition.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace radio {

// Whether `text` matches `pattern`: "?" stands for exactly one character, "*" for any number,
// none included; letter case counts. Literal parts compare as the runtime's "=" does, so the last
// literal part also matches texts that go on after it (DL1 matches DL1ABC) and an empty pattern
// matches only an empty text; a final "?" fixes the length.
bool WILDMATCH(std::string_view text, std::string_view pattern);

// Whether the whole of `text` matches the whole of `pattern`, byte by byte ("*" any run of bytes,
// "?" exactly one): for single-byte text such as a record's Windows-1252 bytes. A pattern without
// wildcards matches only an identical text.
bool wholeMatchBytes(std::string_view text, std::string_view pattern);

// The first field of `list` (fields split at `separator`, not trimmed) that, upper-cased, begins
// with `value` (which is not upper-cased), padded or cut to 20 characters; 20 blanks when the
// list ends or an empty field comes first.
std::string FND_TOKEN(std::string_view list, std::string_view value,
                      std::string_view separator = ",");

// The index key expression that gives each record FND_TOKEN of `field` for the search text (its
// trailing blanks and every "*" removed) with `separator` ("," when empty). The user's texts
// enter the expression only as quoted literals.
std::string fndTokenKey(std::string_view field, std::string_view searchText,
                        std::string_view separator);

// Registers FND_TOKEN (key width 20) and ADIF_MODE (the ADIF mode of a submode, "" for any other
// text: the award mode conditions of stored index orders call it) with the runtime's function
// registry, so index expressions can call them. The start-up calls it once; calling it again
// does no harm.
void registerRadioFunctions();

// The first four comma-separated fields of an import field definition ("" for a missing one);
// an empty definition gives "N" and three empty texts.
std::array<std::string, 4> SEPDEFSTRING(std::string_view definition);

}  // namespace radio
