// Conversion between a field's bytes in a record and the Value a program sees, with the table's
// code page applied at this boundary and nowhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "internal/dbf_header.h"
#include "platform/xbase/value.h"

namespace table {

class MemoStore;

// Text of the table's code page to UTF-8 and back. Characters the code page cannot hold become
// '?'.
// True when `text` holds only ASCII bytes, which every code page of ours keeps as they are.
bool plainAscii(std::string_view text);
std::string textFromFile(std::string_view bytes, CodePage page);
std::string textToFile(std::string_view utf8, CodePage page);

// The value of field `f` in `record` (the whole record, deletion byte first):
// C text padded to the width; N/F a Number carrying the field's width and decimals (blanks read
// 0); D a Date (blanks: the empty date); L TRUE for T/t/Y/y; M the memo text from `memo` (the
// empty memo reads ""); I (1-8 bytes, scaled by its decimals), B (8 bytes), Y numbers; T and @
// the date part of the stamp.
// Raises kReadFailed when a memo is needed and `memo` is null or cannot read the block.
xbase::Value decodeField(const FieldDescriptor& f, const char* record, CodePage page,
                         MemoStore* memo);

// Stores `value` into field `f` of `record`. C text is converted, cut to the width and padded
// with blanks; N right-aligned with the field's decimals; D "YYYYMMDD" or blanks; L "T"/"F";
// M written to `memo` and its block stored. NIL stores the blank value.
// Raises kTypeError for a value of the wrong type, kOverflow (nothing changed) for a number that
// does not fit the width, kWriteFailed when the memo cannot be written.
void encodeField(const FieldDescriptor& f, const xbase::Value& value, char* record, CodePage page,
                 MemoStore* memo);

// The blank value of a field as stored by a new record (blanks for every type but I/B/Y/T,
// which are binary zeros).
void blankField(const FieldDescriptor& f, char* record);

// The stamp of T or @ field `f` in `record` as a number of days: Julian day plus the fraction of
// the day its milliseconds make (0 for an empty stamp).
double stampDays(const FieldDescriptor& f, const char* record);

// The memo block a memo field holds (0 = the empty memo, as a blank field holds); nullopt when
// the field holds anything but digits and blanks (a damaged pointer).
std::optional<std::uint32_t> memoPointer(const FieldDescriptor& f, const char* record);
// memoPointer, with a damaged pointer taken as no memo: for writes, which replace it.
std::uint32_t memoBlock(const FieldDescriptor& f, const char* record);

bool isMemoType(const FieldDescriptor& f);

}  // namespace table
