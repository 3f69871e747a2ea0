/*
 * Turns the raw bytes of an import file into UTF-8 lines and cuts single fields out of a line, by
 * column or by delimiter. Decoding comes first, because the column cutter steps through UTF-8
 * characters. The functions keep no state, so each field lookup scans its line from the start
 * again.
 */
#include "exchange/text_lines.h"

#include "platform/xbase/codepage.h"

namespace qsoimport {

// Checks each lead byte, its continuation bytes and the resulting code point. Windows-1252 text
// with accents usually fails here: "ä" is E4, which announces two continuation bytes, and a plain
// letter after it is none.
bool isUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int more = 0;
    char32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      more = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3;
      min = 0x10000;
    } else {
      return false;
    }
    // `i + more` is the index of the sequence's last byte, so a character cut off at the end of
    // the input fails before any read beyond it.
    if (i + more >= s.size()) return false;
    // Keeps the payload bits of the lead byte. For E2 82 AC, `more` is 2, the mask 0F leaves 2,
    // and the loop builds 20AC.
    char32_t code = c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      code = (code << 6) | (b & 0x3F);
    }
    // `min` rejects overlong forms: C0 80 would decode to 0, below 80. Surrogates and values above
    // 10FFFF are no characters either.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

std::string decodeImportText(std::string_view bytes) {
  if (isUtf8(bytes)) return std::string(bytes);
  return xbase::cp1252ToUtf8(bytes);
}

std::vector<std::string> splitImportLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(begin, i - begin));
    // Skips the LF of a CR LF pair, which would otherwise end a second, empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.emplace_back(text.substr(begin));
  return lines;
}

bool blankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string fixedField(std::string_view line, int start, int length) {
  if (length <= 0) return {};
  const std::size_t first = start <= 1 ? 0 : std::size_t(start - 1);
  const std::size_t from = xbase::byteOffset(line, first);
  if (from >= line.size()) return {};
  const std::string_view rest = line.substr(from);
  return std::string(rest.substr(0, xbase::byteOffset(rest, std::size_t(length))));
}

// Walks field by field up to the wanted one. With ";" and a double quote as text end, field 1 of
// "a;""b"x;c is a;"bx.
std::string delimitedField(std::string_view line, int field, std::string_view delimiter,
                           std::string_view textEnd) {
  const int wanted = field <= 1 ? 1 : field;
  std::size_t pos = 0;
  for (int n = 1;; ++n) {
    std::string value;
    const bool enclosed = !textEnd.empty() && line.substr(pos).starts_with(textEnd);
    if (enclosed) {
      pos += textEnd.size();
      for (;;) {
        const std::size_t end = line.find(textEnd, pos);
        if (end == std::string_view::npos) {
          value.append(line.substr(pos));
          pos = line.size();
          break;
        }
        value.append(line.substr(pos, end - pos));
        pos = end + textEnd.size();
        // A text end directly after another is a doubled one and stays in the value; anything else
        // means the field is closed.
        if (!line.substr(pos).starts_with(textEnd)) break;
        value.append(textEnd);
        pos += textEnd.size();
      }
    }
    const std::size_t next = delimiter.empty() ? std::string_view::npos : line.find(delimiter, pos);
    const std::size_t stop = next == std::string_view::npos ? line.size() : next;
    if (stop > pos) value.append(line.substr(pos, stop - pos));
    if (n == wanted) return value;
    if (next == std::string_view::npos) return {};
    // After a trailing delimiter `pos` equals the line's size, which substr still accepts, so the
    // last field is empty.
    pos = next + delimiter.size();
  }
}

}  // namespace qsoimport
