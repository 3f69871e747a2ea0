// The classic string functions of the runtime, on UTF-8 text.
//
// Every length and position counts characters, not bytes; positions are 1-based. A character is
// one Windows-1252 character (see codepage.h: a byte that is not valid UTF-8 counts as the 1252
// character of that byte). Counts and positions past either end are clamped, never an error:
// LEFT("ab", 5) is "ab", SUBSTR("ab", 9) is "". ASCII text takes byte-wise fast paths because
// these functions run per record in index builds.
#pragma once

#include <string>
#include <string_view>

namespace xbase {

int LEN(std::string_view s);

// The first / last n characters (all of s when it is shorter; "" when n <= 0).
std::string LEFT(std::string_view s, int n);
std::string RIGHT(std::string_view s, int n);

// From position start on (1-based), to the end or at most count characters. start 0 counts as 1;
// a negative start counts from the end (-1 is the last character). count <= 0 gives "".
std::string SUBSTR(std::string_view s, int start);
std::string SUBSTR(std::string_view s, int start, int count);

// Trailing / leading / both blanks (the space character only) removed. TRIM is RTRIM.
std::string TRIM(std::string_view s);
std::string RTRIM(std::string_view s);
std::string LTRIM(std::string_view s);
std::string ALLTRIM(std::string_view s);

// s without the trailing characters that are in chars. Compared byte by byte, so chars holds ASCII
// characters only (no UTF-8 sequence ends in an ASCII byte). The result views s.
std::string_view trimRight(std::string_view s, std::string_view chars = " ");

// Case mapping of the Windows-1252 letters: a-z, à-þ (not ÷), š, œ, ž, ÿ and their capitals.
// ß and every other character stay as they are.
std::string UPPER(std::string_view s);
std::string LOWER(std::string_view s);

// s made exactly n characters long (n <= 0 gives ""): filled with fill on the right (PADR), on
// the left (PADL) or on both sides, the odd one on the right (PADC). Longer text keeps its first
// n characters in all three.
std::string PADR(std::string_view s, int n, char32_t fill = U' ');
std::string PADL(std::string_view s, int n, char32_t fill = U' ');
std::string PADC(std::string_view s, int n, char32_t fill = U' ');

std::string REPLICATE(std::string_view s, int times);
std::string SPACE(int n);

// Character position (1-based) of the first / last occurrence of needle in s; 0 when there is
// none or needle is empty. Case counts.
int AT(std::string_view needle, std::string_view s);
int RAT(std::string_view needle, std::string_view s);

// Replaces occurrences of search by replace, left to right without overlap, beginning with the
// first-th occurrence (1-based) and replacing at most count of them (count < 0: all).
std::string STRTRAN(std::string_view s, std::string_view search, std::string_view replace = {},
                    int first = 1, int count = -1);

// s with `remove` characters from position start (1-based) replaced by insert.
std::string STUFF(std::string_view s, int start, int remove, std::string_view insert);

// The character of Windows-1252 byte code (taken modulo 256).
std::string CHR(int code);
// The Windows-1252 byte of the first character; 0 for "", 63 ('?', what a table would store) for
// a character that 1252 cannot hold.
int ASC(std::string_view s);

// Tests of the first character ("" gives false). Letters are the letters of Windows-1252: a-z,
// A-Z, À-ÿ without × and ÷, ƒ, Š, Œ, Ž, š, œ, ž, Ÿ, ª, µ and º. ISUPPER holds for the capitals
// that LOWER maps.
bool ISDIGIT(std::string_view s);
bool ISALPHA(std::string_view s);
bool ISUPPER(std::string_view s);

// First letter of every word upper case, the rest lower case. A word is a run of letters and
// digits: "dl1abc mUNICH" -> "Dl1abc Munich", "op name" -> "Op Name".
std::string PROPER(std::string_view s);

// Single characters, for callers that walk text themselves.
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);
bool isLetter(char32_t c);

}  // namespace xbase
