// The field-day text files as plain text, built from the QSOs the page read: the contest log of
// one band or of all bands (fdlog<band>.txt, fdlogall.txt, fdlog.txt), the callsign list of one
// band (CALL<band>.txt) and the worked DXCC table (DXCCFD.txt). Lines end with CR LF; a page ends
// with a form feed that has no line end of its own. Texts are UTF-8 here; the output file turns
// them into single bytes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace contest {

// The contest bands in metres, in the order of every evaluation.
inline constexpr std::array<int, 6> kFieldDayBands = {160, 80, 40, 20, 15, 10};

// One contest-log record as the contest files read it; texts as stored (blank-filled).
struct FdQso {
  std::string prefix, callsign, suffix;
  std::string azeit, grpt, erpt;
  std::string dxcc, cn;
  int band = 0;
  std::string locator, wpx;
  int points = 0;
  std::string date;  // DATUM as the program's date text, with a four-digit year
  std::string dig;
};

// What every page header shows: the sender callsign and the date text of the evaluation window.
struct FdHeading {
  std::string call;
  std::string date;
};

// The country text of a DXCC prefix as stored: 20 characters of the country name, or 20 question
// marks when no country table knows it.
using CountryText = std::function<std::string(const std::string& dxcc)>;

// Prefix, callsign and suffix joined with one "/" where present (trimmed), also when the prefix
// or the suffix is stored with its slash.
std::string fdCallText(const FdQso& qso);

enum class FdLogKind {
  kPaged,         // pages of 50 QSO lines, each with the full header and a footer
  kSingleHeader,  // one header, no page breaks (fdlog.txt)
};

// The contest log of `qsos` (in record order; QSOs of other bands are skipped). `band` is the
// chosen band in metres, 0 for all bands. The page total counts the listed QSOs; a header is
// written only for a page that holds QSO lines, or once when there are none. The "Prefixes:"
// figure is the running multiplier total, as QSOs and points are running totals.
std::string fdLogText(const FdHeading& heading, int band, FdLogKind kind,
                      const std::vector<FdQso>& qsos, const CountryText& country);

// The callsign list of `band` from the band's QSOs in callsign order: pages of four columns of 50.
// A list without QSOs is one page of blank rows; no blank page follows a full last page.
std::string callListText(const FdHeading& heading, int band, const std::vector<FdQso>& qsos);

// The worked DXCC table from the QSOs in the order of DXCC and band: one row per DXCC value (QSOs
// without one are left out), at most 50 rows per page, each page closed by its hyphen line and its
// own sums. A table without rows still gets the closing lines with zeros.
std::string dxccTableText(const FdHeading& heading, const std::vector<FdQso>& qsos);

}  // namespace contest
