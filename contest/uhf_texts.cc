/*
 * Builds the complete text of a VHF/UHF contest log for one band in memory and leaves writing it
 * to the caller. The QSOs are run through in the order given: first for the log pages with their
 * page sums, then for the longest distance and the distance classes, and finally for their
 * locators, which become the list of worked squares. The points of a QSO serve as its distance in
 * kilometres throughout. The line widths are fixed, so texts are padded or cut to their column
 * before they are joined.
 */
#include "contest/uhf_texts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "contest/text_lines.h"
#include "platform/xbase/strings.h"

namespace contest {

namespace {

using xbase::PADR;
using xbase::RTRIM;

constexpr int kLinesPerPage = 50;
constexpr int kSquaresPerLine = 6;

// Each row holds the list value, the band code, the file label and the printed name. uhfBand()
// searches by the first of these, and the texts here print only the last.
constexpr UhfBand kBands[] = {
    {1, 2, "144M", "144 MHz"},  {3, 70, "430M", "430 MHz"},   {5, 23, "1C2G", "1.2 GHz"},
    {7, 13, "2C3G", "2.3 GHz"}, {9, 9, "3C4G", "3.4 GHz"},    {11, 5, "5C7G", "5.7 GHz"},
    {13, 3, "10G", "10 GHz"},   {15, 1, "24G", "24 GHz"},     {17, 600, "47G", "47 GHz"},
    {19, 400, "76G", "76 GHz"}, {21, 200, "135G", "135 GHz"}, {23, 100, "245G", "245 GHz"},
};

// The order must follow distanceClass(), whose result is the index into this table.
constexpr const char* kClassTexts[] = {
    "Number of QSOs between   1 Km und  99 Km :", "Number of QSOs between 100 Km und 199 Km :",
    "Number of QSOs between 200 Km und 299 Km :", "Number of QSOs between 300 Km und 399 Km :",
    "Number of QSOs between 400 Km und 499 Km :", "Number of QSOs with more than 500 Km     :",
};

// A joined call longer than 20 characters is cut, so the columns after it stay in place.
std::string callText(const FdQso& q) {
  return PADR(fdCallText(q), 20);
}

// The call sign and group lines both headers share.
std::string stationLines(const UhfHeading& h, const UhfBand& band) {
  return line("Call sign: " + PADR(h.call, 20) + "Locator: " + h.locator) +
         line("Evaluation Group: " + PADR(h.group, 2) + "              Band: " + band.name) +
         std::string(kEol);
}

std::string pageHeader(const UhfHeading& h, const UhfBand& band, int page) {
  return line("LOG sheet for UHF/VHF - Contests") + std::string(kEol) + stationLines(h, band) +
         line("Date: " + h.date + std::string(38, ' ') + "Page " + number(page, 3)) +
         std::string(kEol) + line("                           Report    Report") +
         line("-UTC- Call sign            sent      received   Locator    Points") +
         line(std::string(65, '-'));
}

// The form feed follows the CR LF of the sum line, so the next header begins on a new sheet.
std::string pageFooter(long long pagePoints) {
  return line(std::string(65, '-')) + line(std::string(53, ' ') + "Sum :" + number(pagePoints, 7)) +
         kFormFeed;
}

// Whole hundreds select the class: 99 gives 0, 100 gives 1, 450 gives 4. The clamp keeps 500 and
// above in class 5 and negative points in class 0, so the result is a valid index for the
// six-element arrays.
int distanceClass(int points) {
  return std::clamp(points / 100, 0, 5);
}

}  // namespace

// Counts QSOs per square, the first four characters of the locator, and sets squares to the number
// of different ones. The list is taken by value because it is filtered, changed and sorted in
// place.
std::string workedSquares(std::vector<std::string> locators, int& squares) {
  std::erase_if(locators, [](const std::string& l) { return blank(l); });
  // A square is the same in small letters ("jo31ab", as some programs write it).
  for (std::string& l : locators) l = xbase::UPPER(PADR(l, 6));
  // Sorting after the change to capitals puts equal squares next to each other; the loop below
  // counts runs and would list a square twice otherwise.
  std::stable_sort(locators.begin(), locators.end());
  squares = 0;
  if (locators.empty()) return line("No Locators worked");
  // The row already holds the current square; its count is added only when the next square begins
  // or the list ends.
  std::string out, current = locators.front().substr(0, 4), row = current;
  int count = 1, onLine = 1;
  squares = 1;
  for (std::size_t i = 1; i < locators.size(); ++i) {
    const std::string square = locators[i].substr(0, 4);
    if (square == current) {
      ++count;
      continue;
    }
    row += PADR(" (" + std::to_string(count) + ")", 7);
    current = square;
    count = 1;
    ++squares;
    // onLine includes the square about to be added, so the seventh one sends off the full row and
    // becomes the first of the next.
    if (++onLine > kSquaresPerLine) {
      out += line(row);
      row.clear();
      onLine = 1;
    }
    row += square;
  }
  // The last run has no following square to close it, so its count is added here, without padding.
  return out + line(row + " (" + std::to_string(count) + ")");
}

// The pointer refers to the constant table and stays valid; a value not in the table gives null,
// which the caller must check before using the band.
const UhfBand* uhfBand(int listValue) {
  for (const UhfBand& b : kBands)
    if (b.listValue == listValue) return &b;
  return nullptr;
}

std::string uhfLogText(const UhfHeading& heading, const UhfBand& band,
                       const std::vector<FdQso>& qsos) {
  std::string out;
  long long pointTotal = 0, pagePoints = 0;
  std::set<std::string> countries;
  int page = 1, linesOnPage = 0;
  // Written before the loop, so a band without QSOs still gets its page header.
  out += pageHeader(heading, band, page);
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const FdQso& q = qsos[i];
    if (!blank(q.dxcc)) countries.insert(q.dxcc);
    out += line(PADR(q.azeit, 5) + " " + callText(q) + " " + PADR(q.grpt, 7) + "   " +
                PADR(q.erpt, 7) + "    " + PADR(q.locator, 6) + "      " + number(q.points, 5));
    pointTotal += q.points;
    pagePoints += q.points;
    if (++linesOnPage == kLinesPerPage) {
      out += pageFooter(pagePoints);
      pagePoints = 0;
      linesOnPage = 0;
      // A new header only when another QSO follows; otherwise a log of exactly 50 would end with
      // an empty page.
      if (i + 1 < qsos.size()) out += pageHeader(heading, band, ++page);
    }
  }
  // A page that was just filled has its footer already and has set the line count back to 0.
  if (linesOnPage > 0) out += pageFooter(pagePoints);

  int longest = 0;
  std::string longestCall = "''";
  std::array<long long, 6> classCount{}, classPoints{};
  for (const FdQso& q : qsos) {
    // Comparing addresses names the first QSO even if it has 0 points. After that only a greater
    // distance replaces the call, so the earlier of two equal ones stays.
    if (&q == &qsos.front() || q.points > longest) longestCall = "'" + RTRIM(q.callsign) + "'";
    longest = std::max(longest, q.points);
    const auto c = static_cast<std::size_t>(distanceClass(q.points));
    ++classCount[c];
    classPoints[c] += q.points;
  }

  out += line("Evaluation for UHF/VHF Contests") + std::string(kEol) + stationLines(heading, band) +
         line("Date: " + heading.date) + std::string(kEol) +
         line("Worked squares with number of QSOs in ascending order") + std::string(kEol);
  int squares = 0;
  std::vector<std::string> locators;
  locators.reserve(qsos.size());
  for (const FdQso& q : qsos) locators.push_back(q.locator);
  // Has to run before the summary lines, since it sets the number of squares printed there.
  out += workedSquares(std::move(locators), squares);

  const long long count = static_cast<long long>(qsos.size());
  char average[32];
  // The width of 12 is part of the format, so the average needs no further alignment. An empty log
  // gives 0.00 instead of a division by zero.
  std::snprintf(average, sizeof average, "%12.2f",
                count == 0 ? 0.0 : static_cast<double>(pointTotal) / static_cast<double>(count));
  out += std::string(kEol) + std::string(kEol);
  out += line("Number of QSOs        :" + number(count, 10));
  out += line("Number of squares     :" + number(squares, 10));
  out += line("Number of countries   :" + number(static_cast<long long>(countries.size()), 10));
  out += line("Total points          :" + number(pointTotal, 10));
  out += kEol;
  out +=
      line("Maximum distance (Km) :     " + number(longest, 5) + " with callsign " + longestCall);
  out += line("Average distance (Km) :" + std::string(average));
  out += kEol;
  for (std::size_t c = 0; c < classCount.size(); ++c)
    out += line(kClassTexts[c] + number(classCount[c], 4) + " results in points" +
                number(classPoints[c], 8));
  out += kFormFeed;
  return out;
}

}  // namespace contest
