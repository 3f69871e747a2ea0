// Arrays of values, nested arrays included, as a binary string and as a file behind the magic
// "Velmar-Array".
//
// Format (integers 32-bit little-endian, text in Windows-1252 without terminator):
//   file     "Velmar-Array", then one block
//   block    element count N, then N elements
//   element  payload length L, type code T, L bytes of payload
// Type codes: 0 NIL (no payload), 1 integer (4 bytes, signed), 2 date ("YYYYMMDD", 8 blanks for
// the empty date), 3 number (decimal text: an integer in plain digits, any other number with a
// point or an exponent, in as few digits as read back the same value), 5 array (a nested block), 7
// string, 8 logical ("T" or "F"), 10 symbol (its name); read only: 17 text up to its terminator,
// read as a string, and any other code, read as a string of the payload. Numbers that are integers
// within 32 bits are written with code 1, all others with code 3. Characters Windows-1252 cannot
// hold are written as "?".
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace framework {

inline constexpr std::string_view kArrayMagic = "Velmar-Array";
// Deepest nesting written or read; deeper arrays (an array that contains itself among them) are
// refused like objects.
inline constexpr int kMaxArrayDepth = 256;

// The block of `array`. An element that is an object, a code block or an array nested too
// deeply raises a run-time error (operation ARRAY2BIN) and, when the handler lets the program go
// on, is written as NIL.
std::string ARRAY2BIN(const xbase::Array& array);

// The array of a block. Bytes after the last element are ignored. A block that does not follow
// the format raises the run-time error "Illegal binary array format" (operation BIN2ARRAY) and,
// when the handler lets the program go on, gives the array as far as it was decoded (the other
// elements NIL), or NIL when not even its element count could be read. Never reads past `block`.
xbase::Value BIN2ARRAY(std::string_view block);

// Replaces the content of the file (Windows form or native path) by the magic and ARRAY2BIN of
// the array, in one step: a failed write leaves the old file as it was. TRUE when written.
bool ARRAY2FILE(std::string_view fileName, const xbase::Array& array);

// The array stored in the file: NIL without an error when the file is missing, empty or does not
// begin with the magic; NIL with a run-time error naming the reason when a folder, FIFO, device
// or a file beyond any array's size is in its place (none of it is read); otherwise BIN2ARRAY of
// the rest, errors included.
xbase::Value FILE2ARRAY(std::string_view fileName);

}  // namespace framework
