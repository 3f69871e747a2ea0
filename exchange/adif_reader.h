// Reading an ADIF file for the import: the file divided into header and records, and a record
// into its tags. Pure text work; storing a tag is the import window's (CONVADIF2DBF).
//
// Records: "<EOH>" (any case) drops everything read before it; "<EOR>" (any case) ends a record;
// text after the last "<EOR>" is no record. Tags are read forward, each value taken by its
// declared length, so a "<" inside a value stays in the value. A length that cannot be right
// (beyond the record, or ending inside the head of a later tag) ends the value at the first tag
// inside it, so that the tags after it are kept; in a UTF-8 file, a length counted in characters
// (as some programs write it) is taken as such where the bytes it counts end inside the text.
// Any input is read within its bounds.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qsoimport {

// One tag: the name upper-cased without blanks, the value cut to its length (UTF-8, CR and LF
// removed). Tags without ">", without ":" or with length 0 are not listed.
struct AdifTag {
  std::string name;
  std::string value;
  bool operator==(const AdifTag&) const = default;
};

// The tags of one record's text (without its "<EOR>"), in file order. Values of a file that is
// not UTF-8 are read as Windows-1252.
std::vector<AdifTag> adifTags(std::string_view record, bool utf8);

// A file that begins with a UTF-16 byte order mark (some editors save "Unicode" text so) made
// UTF-8 in place; a character it cannot decode becomes U+FFFD. False, and `file` unchanged, for
// any other file.
bool utf16ToUtf8(std::string& file);

// Calls `onRecord` with the tags of each record of `file`, in file order, until it returns false.
// Returns the number of records handed over.
int readAdifRecords(std::string_view file,
                    const std::function<bool(const std::vector<AdifTag>&)>& onRecord);

// True when the text after the last "<EOR>" or "<EOH>" of `file` holds a tag: the file ends
// inside a record, which is no record of the file.
bool adifEndsInsideRecord(std::string_view file);

// The same as readAdifRecords, `onRecord` called on this thread, while a thread of its own reads
// the tags of the records after it (a few hundred ahead): a large file's reading and the storing
// of its records overlap. `file` must stay as it is until this returns. A file smaller than
// adifBytesToReadAhead(), or no thread to be had, is read here.
int readAdifRecordsAhead(std::string_view file,
                         const std::function<bool(const std::vector<AdifTag>&)>& onRecord);
// 1 MiB; a test lowers it to take the reading thread on a small file.
std::size_t& adifBytesToReadAhead();

}  // namespace qsoimport
