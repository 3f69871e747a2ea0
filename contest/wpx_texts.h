// The WPX contest files as plain text: the log sheet (WPXLOG.txt) of every QSO with its new
// prefix and QSO points in pages of 50 lines with running totals, and the check list
// (WPXCHECK.txt) of the distinct prefixes, 300 to a page in columns of 50. Lines end with CR LF;
// a page ends with a form feed. Texts are UTF-8 here.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/fd_texts.h"

namespace contest {

// The own station the QSO points are reckoned from: DXCC (up to five characters) and continent.
struct WpxStation {
  std::string dxcc;
  std::string continent;
};

// The QSO points of `qso` (0 to 6): 1 for the own DXCC, the same-continent value (2 and 1, or 4
// and 2 for North America) or 6 and 3 for other continents, on 160/80/40 m and 20/15/10 m; 0 on
// any other band.
int wpxPoints(const WpxStation& station, const FdQso& qso);
int wpxPoints(const WpxStation& station, int band, std::string_view dxcc, std::string_view cn);

// The log sheet of `qsos` in record order. `progress` (may be empty) hears the number of QSOs
// done after each line. An empty log is one page head without lines or foot.
std::string wpxLogText(const FdHeading& heading, const WpxStation& station,
                       const std::vector<FdQso>& qsos,
                       const std::function<void(std::size_t done)>& progress = {});

// The check list of the prefixes (as stored, five characters) of `qsos`: each distinct non-blank
// prefix once, in ascending order. Without prefixes it is one page of blank rows; no blank page
// follows a full last page.
std::string wpxCheckText(const FdHeading& heading, const std::vector<FdQso>& qsos);

// One check-list page: 50 rows of six cells of five characters, in columns top to bottom.
using WpxCheckCells = std::array<std::array<std::string, 6>, 50>;
std::string wpxCheckPage(const FdHeading& heading, const WpxCheckCells& cells, int page);

}  // namespace contest
