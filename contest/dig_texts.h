// The DIG QSO party files as plain text: the short-wave log (QSO pages, DIG numbers, worked
// entities, summary) and the VHF log of one band (QSO pages, worked squares, DIG numbers,
// summary). A QSO with a DIG number is worth 10 points on short wave, any other 1; on VHF a QSO
// brings its stored points. DIG numbers are compared and listed without surrounding blanks. Lines
// end with CR LF; a page ends with a form feed. Texts are UTF-8 here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "contest/fd_texts.h"

namespace contest {

// The short-wave bands of the DIG QSO party, in the order of every list.
inline constexpr std::array<int, 5> kDigBands = {80, 40, 20, 15, 10};

// What the summary sheet and the entity list show of the sender.
struct DigSender {
  std::string call = {}, dig = {}, locator = {}, date = {};
  std::string name = {}, street = {}, zip = {}, city = {}, country = {};
  bool certificate = false;
};

// A section: its title, its file below the program folder and the band its QSOs must be on (0:
// the five short-wave bands).
struct DigSection {
  const char* title;
  const char* file;
  int band;
};
// Short wave 1 (phone) and 2 (CW); VHF 1 to 4 (2 m mixed and CW, 70 cm mixed and CW). Null for
// any other number.
const DigSection* digShortwaveSection(int section);
const DigSection* digVhfSection(int section);

// A stored DIG number as it is compared and listed.
std::string digNumber(std::string_view stored);

// The whole short-wave file from the contest log's records in record order. Records on other
// bands are left out of lines, counts and the page count; a log without any QSO on the bands is
// one page head, an empty DIG page, the entity list head and a summary of zeros.
std::string digShortwaveText(const DigSender& sender, const DigSection& section,
                             const std::vector<FdQso>& qsos);
// The whole VHF file of `section`'s band, likewise.
std::string digVhfText(const DigSender& sender, const DigSection& section,
                       const std::vector<FdQso>& qsos);

// The DIG number pages of `numbers`, in the given order: eight columns of 50 to a page, down
// each column. No numbers give one page of blank rows; no blank page follows a full one.
std::string digNumberPages(const std::vector<std::string>& numbers);
// One such page; a cell shows its number from its first column, cut to nine characters.
using DigGrid = std::array<std::array<std::string, 8>, 50>;
std::string digNumberPage(const DigGrid& grid);

// The worked entities per short-wave band from all records (any order): one row per non-blank
// DXCC, an X under each band it was worked on, 50 rows to a page with that page's sums. Without
// entities it is page 1's head alone.
std::string digEntityList(const FdHeading& heading, const std::vector<FdQso>& qsos);

}  // namespace contest
