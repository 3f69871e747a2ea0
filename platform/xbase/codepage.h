// Conversion between the code pages of files (Windows-1252, OEM 437/850) and UTF-8 in memory,
// plus the small UTF-8 helpers every string function needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xbase {

// Decodes Windows-1252 bytes. Lossless for all 256 byte values: the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 ... U+009D, so binary field and
// memo content survives a round trip.
std::string cp1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1252. A character the code page cannot hold becomes '?' and sets
// *lossy (when given); the writer that meets it reports it.
std::string utf8ToCp1252(std::string_view text, bool* lossy = nullptr);

// The Windows-1252 byte of a code point, or -1 when the code page has none. This byte value is
// the collation order of every text comparison and index key.
int cp1252Code(char32_t c);
char32_t cp1252Char(unsigned char byte);

enum class OemPage { kCp437, kCp850 };
std::string oemToUtf8(std::string_view bytes, OemPage page = OemPage::kCp850);
std::string utf8ToOem(std::string_view text, OemPage page = OemPage::kCp850, bool* lossy = nullptr);

// Whether the bytes hold at least one character beyond ASCII and are well-formed UTF-8 all
// through. Windows-1252 text with letters such as "\xE4" next to ASCII is never well-formed, so
// this tells text saved as UTF-8 from text in the code page.
bool isUtf8BeyondAscii(std::string_view bytes);

// Reads one character at byte offset pos and advances pos. A byte that does not start a valid
// UTF-8 sequence is read as the Windows-1252 character of that byte.
char32_t nextChar(std::string_view s, std::size_t& pos);
void appendChar(std::string& out, char32_t c);

// Number of characters (not bytes).
std::size_t charCount(std::string_view s);
// Byte offset of character index n (0-based); s.size() when n is past the end.
std::size_t byteOffset(std::string_view s, std::size_t n);

std::u32string toChars(std::string_view s);
std::string fromChars(std::u32string_view chars);

}  // namespace xbase
