/*
 * Adds one record to a work area for each non-empty line of a text file, either cut at fixed
 * widths or split at a separator. Both entry points open the file, pick the target fields, then
 * append a record and fill it through putText, line by line. The append comes before the puts
 * because fieldPut changes the area's current record. A file that cannot be opened ends the call
 * before the table is touched; a refused append or value raises out of the loop, and the records
 * appended until then are not taken back.
 */
#include "platform/table/text_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "internal/field_codec.h"
#include "platform/os/errors.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

// Lines of a text file, read in large pieces. A line longer than `maxLine` bytes is cut there (the
// rest cannot fill any field), so a file without line breaks costs no more memory than that.
class LineReader {
 public:
  // Borrows `file`: the TextFile that opened it closes it, so the reader must not outlive that
  // object.
  LineReader(std::FILE* file, std::size_t maxLine) : file_(file), maxLine_(maxLine) {}
  // Gives the next line without its line break, or false at the end. A last line without a break
  // still counts: "A", CR LF, "B" gives "A", then "B", then false. An empty line returns true with
  // `line` empty, so callers have to skip it themselves.
  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_ && !fill()) return any && !line.empty();
      char c = buffer_[pos_++];
      // The end-of-file byte drops what is left in the buffer and stops further reads; text before
      // it on the same line is still delivered.
      if (c == '\x1A') {
        ended_ = true;
        pos_ = end_;
        return !line.empty();
      }
      any = true;
      if (c == '\n') {
        // With `maxLine_` 10 and a line of 10 bytes, the CR is the 11th byte and was never stored,
        // so the last data byte is looked at here and kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      // Bytes past the limit are read and dropped, so the next call starts after the line break
      // and not in the middle of this line.
      if (line.size() < maxLine_) line.push_back(c);
    }
  }

 private:
  // Called once the buffer is used up. `ended_` stays set after the first empty read or an
  // end-of-file byte, so the file is not read again.
  bool fill() {
    if (ended_) return false;
    end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    pos_ = 0;
    if (end_ == 0) ended_ = true;
    return end_ > 0;
  }
  std::FILE* file_;
  std::size_t maxLine_;
  char buffer_[1 << 16];
  // The unread bytes are those from `pos_` up to `end_`; both start at 0, which makes the first
  // call of next() fill the buffer.
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false;
};

// The target fields the columns fill, memo fields left out.
std::vector<int> columnFields(const WorkArea& target, const FieldList& names) {
  std::vector<int> out;
  // A name the table lacks has position 0, for which fieldInfo gives null: it takes no column, and
  // the next name gets that place in the line.
  auto add = [&](int pos) {
    const FieldDescriptor* f = target.fieldInfo(pos);
    if (f && !isMemoType(*f) && f->type != '0') out.push_back(pos);
  };
  if (names.empty())
    for (int i = 1; i <= target.fcount(); ++i) add(i);
  else
    for (const auto& n : names) add(target.fieldPos(n));
  return out;
}

// Stores the column text `text` (Windows-1252) into field `pos` of the current record.
void putText(WorkArea& target, int pos, std::string_view text) {
  const FieldDescriptor* f = target.fieldInfo(pos);
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return;  // blank: the new record already is
  // `pos` comes from columnFields, so `f` is not null and memo types do not reach this switch.
  switch (f->type) {
    case 'C':
    case 'V':
      target.fieldPut(pos, xbase::cp1252ToUtf8(text));
      return;
    case 'D':
    case 'T':
      // Eight characters from the first non-blank one are used, so "20240131 12:00" stores the
      // date alone.
      target.fieldPut(pos, xbase::STOD(text.substr(first, 8)));
      return;
    case 'L': {
      // The first non-blank character decides; anything but T, t, Y or y stores false.
      char c = text[first];
      target.fieldPut(pos, c == 'T' || c == 't' || c == 'Y' || c == 'y');
      return;
    }
    default:  // numbers
      target.fieldPut(pos, xbase::VAL(text));
      return;
  }
}

// Owns the open file and closes it on each way out, also when a put or an append raises in the
// middle of the import.
struct TextFile {
  std::FILE* file = nullptr;
  ~TextFile() {
    if (file) std::fclose(file);
  }
};

bool openText(std::string_view name, TextFile& text, xbase::Error* error) {
  std::string path = tablePath(name, ".txt");
  text.file = std::fopen(path.c_str(), "rb");
  if (text.file) return true;
  // Saved at once, since the calls that build the error may set errno again.
  int err = errno;
  return failTableError(error, {.kind = xbase::ErrorKind::kOpenFailed,
                                .operation = "append",
                                .text = std::strerror(err),
                                .file = path,
                                .osCode = os::windowsError(err, path)});
}

// Turns a refused append into a raised error, so that no line's values are put into the record of
// the line before.
void appendLine(WorkArea& target) {
  if (!target.append())
    raiseTableError({.kind = xbase::ErrorKind::kLockFailed,
                     .operation = "append",
                     .text = "table locked by another user",
                     .file = target.path()});
}

// The fields of one delimited line.
std::vector<std::string> splitDelimited(std::string_view line, const DelimitedFormat& format) {
  std::vector<std::string> out;
  // When blanks separate the fields they cannot be trimmed: skipping them would swallow empty
  // columns.
  const bool trim = format.separator != ' ';
  std::size_t i = 0;
  for (;;) {
    std::string field;
    std::size_t start = i;
    if (trim)
      while (i < line.size() && line[i] == ' ') ++i;
    if (format.quote && i < line.size() && line[i] == format.quote) {
      // A separator inside the quotes is ordinary text here. For the line "a ""b"", c",5 the first
      // field is a "b", c and the second is 5. A quote that is not closed runs to the end of the
      // line.
      for (++i; i < line.size(); ++i) {
        if (line[i] != format.quote) {
          field.push_back(line[i]);
        } else if (i + 1 < line.size() && line[i + 1] == format.quote) {
          field.push_back(format.quote);
          ++i;
        } else {
          ++i;
          break;
        }
      }
      while (i < line.size() && line[i] != format.separator) ++i;  // after the closing quote
    } else {
      // Blanks passed over while looking for a quote are taken back; the trim below removes them
      // from the collected text.
      i = start;
      while (i < line.size() && line[i] != format.separator) field.push_back(line[i++]);
      if (trim) {
        std::size_t a = field.find_first_not_of(' ');
        field = a == std::string::npos ? std::string() : field.substr(a);
        field.resize(xbase::trimRight(field).size());
      }
    }
    out.push_back(std::move(field));
    // A separator at the very end leaves i equal to the line's size, so one more pass adds an
    // empty last field: "X," gives "X" and "".
    if (i >= line.size()) return out;
    ++i;  // the separator
  }
}

}  // namespace

bool appendFromSdf(WorkArea& target, std::string_view file, const FieldList& fields,
                   std::uint32_t* added, xbase::Error* error) {
  TextFile text;
  if (!openText(file, text, error)) return false;
  std::vector<int> columns = columnFields(target, fields);
  // The columns' total width is also the longest line worth keeping. With no usable column it is
  // 0: each line then reads as empty and no record is added.
  std::size_t width = 0;
  for (int pos : columns) width += target.fieldInfo(pos)->width;
  LineReader lines(text.file, width);
  std::uint32_t n = 0;
  for (std::string line; lines.next(line);) {
    // A line of blanks is not empty: it adds a blank record.
    if (line.empty()) continue;
    appendLine(target);
    std::size_t at = 0;
    for (int pos : columns) {
      std::size_t w = target.fieldInfo(pos)->width;
      // A short line ends the loop, and substr clips a partly filled column: with widths 10 and 3,
      // a line of 12 bytes gives the second field 2 bytes.
      if (at >= line.size()) break;
      putText(target, pos, std::string_view(line).substr(at, w));
      at += w;
    }
    ++n;
  }
  if (added) *added = n;
  return true;
}

bool appendFromDelimited(WorkArea& target, std::string_view file, const DelimitedFormat& format,
                         const FieldList& fields, std::uint32_t* added, xbase::Error* error) {
  TextFile text;
  if (!openText(file, text, error)) return false;
  std::vector<int> columns = columnFields(target, fields);
  // Quoting and separators take room: a line may be much longer than the record it fills.
  LineReader lines(text.file, std::size_t{16} << 20);
  std::uint32_t n = 0;
  for (std::string line; lines.next(line);) {
    if (line.empty()) continue;
    std::vector<std::string> values = splitDelimited(line, format);
    appendLine(target);
    for (std::size_t c = 0; c < columns.size() && c < values.size(); ++c)
      putText(target, columns[c], values[c]);
    ++n;
  }
  // Set only when the whole file has been taken in; a raised error leaves the caller's value as it
  // was.
  if (added) *added = n;
  return true;
}

}  // namespace table
