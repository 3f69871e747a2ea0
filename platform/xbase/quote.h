// Literals for expression text built from values: a text typed by a user or read from a file
// enters expression text only through quote(), so no character of it can end the literal or
// change the expression around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xbase {

// The shortest literal that compiles back to exactly `text`: 'text' when it holds no "'", else
// "text" when it holds no '"', else a concatenation of such pieces in parentheses, so that it
// stands as one operand anywhere ("O'Brien" -> "O'Brien" in double quotes; a text with both kinds
// -> ('say "'+"it's"+'"')). Control characters (below 0x20, and 0x7F) become CHR(n) pieces, so a
// literal never spans lines. Every other character, non-ASCII included, stands as itself.
std::string quote(std::string_view text);

// The text of a literal as quote() writes it; nullopt for anything else. For checks and tests:
// expression text is read by the expression compiler.
std::optional<std::string> unquote(std::string_view literal);

}  // namespace xbase
