#include "contest/wpx_texts.h"

#include <algorithm>
#include <array>
#include <set>

#include "contest/text_lines.h"
#include "platform/xbase/strings.h"

namespace contest {

namespace {

using xbase::PADR;

constexpr int kWpxLinesPerPage = 50;
constexpr std::size_t kCheckRows = std::tuple_size_v<WpxCheckCells>;
constexpr std::size_t kPrefixesPerPage = kCheckRows * 6;

std::string wpxCallText(const FdQso& q) {
  return PADR(fdCallText(q), 17);
}

std::string logHead(const FdHeading& h, int page, int pages) {
  return line("CQ World Wide WPX Contest") + std::string(kEol) + line("Call sign: " + h.call) +
         std::string(kEol) +
         line("Date: " + h.date + std::string(24, ' ') + "Page " + number(page, 3) + " of " +
              number(pages, 4)) +
         std::string(kEol) + line("                                Report    Report") +
         line("-UTC-  Band  Call sign          sent      received   Multi  Points") +
         line(std::string(66, '-'));
}

std::string logFoot(long long prefixes, long long points) {
  return line(std::string(66, '-')) +
         line("Prefixes: " + number(prefixes, 5) + "         Points: " + number(points, 10)) +
         kFormFeed;
}

}  // namespace

std::string wpxCheckPage(const FdHeading& h, const WpxCheckCells& cells, int page) {
  std::string out = line("WPX list in alphabetical order") + std::string(kEol) +
                    line("Call sign: " + h.call) + std::string(kEol) +
                    line("Date: " + h.date + std::string(33, ' ') + "Page " + number(page, 3)) +
                    std::string(kEol) +
                    line("WPX        WPX        WPX        WPX        WPX        WPX") +
                    line(std::string(60, '-'));
  for (const auto& row : cells) {
    std::string text = row[0];
    for (std::size_t c = 1; c < row.size(); ++c) text += std::string(6, ' ') + row[c];
    out += line(text);
  }
  return out + line(std::string(60, '-')) + kFormFeed;
}

int wpxPoints(const WpxStation& station, int band, std::string_view dxcc, std::string_view cn) {
  const bool low = band == 160 || band == 80 || band == 40;
  const bool high = band == 20 || band == 15 || band == 10;
  if (!low && !high) return 0;
  if (PADR(station.dxcc, 5) == PADR(dxcc, 5)) return 1;
  const bool northAmerica = PADR(station.continent, 2) == "NA";
  if (PADR(cn, 2) == PADR(station.continent, 2))
    return low ? (northAmerica ? 4 : 2) : (northAmerica ? 2 : 1);
  return low ? 6 : 3;
}

int wpxPoints(const WpxStation& station, const FdQso& qso) {
  return wpxPoints(station, qso.band, qso.dxcc, qso.cn);
}

std::string wpxLogText(const FdHeading& heading, const WpxStation& station,
                       const std::vector<FdQso>& qsos,
                       const std::function<void(std::size_t done)>& progress) {
  const int pages =
      std::max(1, static_cast<int>((qsos.size() + kWpxLinesPerPage - 1) / kWpxLinesPerPage));
  std::set<std::string> seen;
  long long prefixes = 0, points = 0;
  int page = 1, linesOnPage = 0;
  std::string out = logHead(heading, page, pages);
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const FdQso& q = qsos[i];
    const std::string wpx = PADR(q.wpx, 5);
    const bool first = seen.insert(wpx).second;
    if (first && !blank(wpx)) ++prefixes;
    const int qsoPoints = wpxPoints(station, q);
    points += qsoPoints;
    out +=
        line(PADR(q.azeit, 5) + "  " + number(q.band, 4) + "  " + wpxCallText(q) + "  " +
             PADR(q.grpt, 7) + "   " + PADR(q.erpt, 7) + "    " +
             (first ? wpx : std::string(5, ' ')) + std::string(7, ' ') + std::to_string(qsoPoints));
    if (progress) progress(i + 1);
    if (++linesOnPage == kWpxLinesPerPage) {
      out += logFoot(prefixes, points);
      linesOnPage = 0;
      if (i + 1 < qsos.size()) out += logHead(heading, ++page, pages);
    }
  }
  if (linesOnPage > 0) out += logFoot(prefixes, points);
  return out;
}

std::string wpxCheckText(const FdHeading& heading, const std::vector<FdQso>& qsos) {
  std::set<std::string> distinct;
  for (const FdQso& q : qsos)
    if (!blank(q.wpx)) distinct.insert(PADR(q.wpx, 5));
  const std::vector<std::string> prefixes(distinct.begin(), distinct.end());
  std::string out;
  int page = 1;
  for (std::size_t start = 0; start < prefixes.size() || start == 0; start += kPrefixesPerPage) {
    WpxCheckCells cells;
    for (auto& row : cells) row.fill(std::string(5, ' '));
    for (std::size_t i = start; i < std::min(prefixes.size(), start + kPrefixesPerPage); ++i) {
      const std::size_t k = i - start;
      cells[k % kCheckRows][k / kCheckRows] = prefixes[i];
    }
    out += wpxCheckPage(heading, cells, page++);
  }
  return out;
}

}  // namespace contest
