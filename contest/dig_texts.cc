/*
 * Builds both logs as one growing string. Each log filters the records by band, then pagedLines
 * calls its head, row and foot callbacks; the row callback prints a QSO and at the same time adds
 * it to the totals and to the set of DIG numbers. The page feet read these sums while they grow,
 * and the number pages and the summary sheet need them complete, so the QSO pages have to be built
 * first. Between them come the entity list on short wave and the worked squares on VHF.
 */
#include "contest/dig_texts.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "contest/text_lines.h"
#include "contest/uhf_texts.h"
#include "platform/xbase/strings.h"

namespace contest {

namespace {

using xbase::PADR;
using xbase::RTRIM;

constexpr std::size_t kLinesPerPage = 50;
constexpr std::size_t kEntityRowsPerPage = 50;

// The mode stands only in the title and the file name; in this code the band alone decides which
// QSOs a section lists.
constexpr DigSection kShortwave[] = {
    {"Shortwave, Mode = Fone", "contest/diglogSwFone.txt", 0},
    {"Shortwave, Mode = CW", "contest/diglogSwCW.txt", 0},
};
constexpr DigSection kVhf[] = {
    {"VHF 2 meter, Mode = Mixed", "contest/diglogvhf2Mixed.txt", 2},
    {"VHF 2 meter, Mode = CW", "contest/diglogvhf2CW.txt", 2},
    {"VHF 70 cm, Mode = Mixed", "contest/diglogvhf70Mixed.txt", 70},
    {"VHF 70 cm, Mode = CW", "contest/diglogvhf70CW.txt", 70},
};

// The result also indexes the per-band counters and marks: 20 gives 2, while 30 gives -1, which a
// caller must rule out before indexing.
int digBandIndex(int band) {
  const auto* it = std::find(kDigBands.begin(), kDigBands.end(), band);
  return it == kDigBands.end() ? -1 : static_cast<int>(it - kDigBands.begin());
}

std::string dashes(std::size_t n, char c = '-') {
  return line(std::string(n, c));
}

// The DIG column of a QSO line: five characters, or all six of a six-digit number.
std::string digColumn(const FdQso& q) {
  // PADR cuts as well as pads, so a fixed width of 5 would lose the end of a longer number. "42"
  // gets three blanks, "123456" keeps its six characters and pushes the rest of the line one place
  // to the right.
  const std::string d = digNumber(q.dig);
  return PADR(d, std::max<std::size_t>(5, d.size()));
}

std::string callColumn(const FdQso& q) {
  return PADR(fdCallText(q), 17);
}

// Pages of 50 QSO lines: `head` before the first line of a page (once when there are none),
// `row` for each QSO, `foot` after the 50th line of a page and after the last.
std::string pagedLines(std::size_t count, const std::function<std::string(int, int)>& head,
                       const std::function<std::string(std::size_t)>& row,
                       const std::function<std::string()>& foot) {
  // Rounds up: 50 QSOs give (50 + 49) / 50 = 1 page, 51 give 2. The maximum makes an empty log
  // read "of 1" instead of "of 0".
  const int pages =
      static_cast<int>(std::max<std::size_t>(1, (count + kLinesPerPage - 1) / kLinesPerPage));
  // Without rows the foot is skipped too, and with it the sum line and the form feed, so the next
  // part follows directly on this head.
  if (count == 0) return head(1, pages);
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kLinesPerPage == 0) out += head(static_cast<int>(i / kLinesPerPage) + 1, pages);
    out += row(i);
    // The second test closes a last page that is not full. As both tests share one condition, a
    // log of exactly 50 QSOs still gets a single foot.
    if ((i + 1) % kLinesPerPage == 0 || i + 1 == count) out += foot();
  }
  return out;
}

// The report caption starts after 35 blanks because that is what precedes the sent column in the
// rows of both logs: date 10, time 5 and call 17, each followed by a blank. If one of these widths
// changes, the caption and the column titles have to move with it.
std::string pageHead(const DigSection& section, int blanks, std::string_view report,
                     std::string_view columns, std::size_t width, int page, int pages) {
  return line("DIG-QSO-PARTY " + std::string(section.title)) + std::string(kEol) +
         line(std::string(std::size_t(blanks), ' ') + "Page " + number(page, 3) + " of " +
              number(pages, 3)) +
         std::string(kEol) + line(std::string(35, ' ') + std::string(report)) + line(columns) +
         dashes(width);
}

// The sheet's opening, shared by both logs: title, sender, address and certificate wish.
std::string senderBlock(const DigSender& s, const DigSection& section) {
  return line("DIG-QSO-PARTY " + std::string(section.title)) + std::string(kEol) + dashes(40) +
         line("Call sign: " + s.call) + line("DIG      : " + RTRIM(s.dig)) +
         line("Locator  : " + s.locator) + line("Date     : " + s.date) + std::string(kEol) +
         dashes(40) + std::string(kEol) + line("Name and address:") + std::string(kEol) +
         line(s.name) + line(s.street) + line(RTRIM(s.zip) + " " + s.city) + line(s.country) +
         std::string(kEol) +
         line(s.certificate ? "I want to have a certificate" : "I don't need a certificate") +
         std::string(kEol);
}

// The result points into `qsos`, so that vector must outlive it and must not be changed meanwhile.
std::vector<const FdQso*> onBands(const std::vector<FdQso>& qsos, int band) {
  std::vector<const FdQso*> kept;
  for (const FdQso& q : qsos)
    if (band == 0 ? digBandIndex(q.band) >= 0 : q.band == band) kept.push_back(&q);
  return kept;
}

// The set keeps a number once however often it was worked. Blank numbers stay out, as the size of
// the set is a factor in the scores.
void addDig(std::set<std::string>& digs, const FdQso& q) {
  std::string d = digNumber(q.dig);
  if (!d.empty()) digs.insert(std::move(d));
}

}  // namespace

// Sections count from 1 and the table from 0. The range test comes first, so 0 or 3 never reaches
// the index; the pointer leads to static data and needs no release.
const DigSection* digShortwaveSection(int section) {
  return section >= 1 && section <= 2 ? &kShortwave[section - 1] : nullptr;
}

const DigSection* digVhfSection(int section) {
  return section >= 1 && section <= 4 ? &kVhf[section - 1] : nullptr;
}

std::string digNumber(std::string_view stored) {
  return xbase::ALLTRIM(stored);
}

std::string digNumberPage(const DigGrid& grid) {
  std::string out =
      line("DIGs in ascending order") + std::string(kEol) +
      line("DIG       DIG       DIG       DIG       DIG       DIG       DIG       DIG") +
      dashes(76);
  for (const auto& row : grid) {
    std::string text;
    // Leading blanks go before the cut to nine, otherwise they would use up places of the number.
    // Nine characters and the separating blank make the ten-character step of the title line.
    for (std::size_t c = 0; c < row.size(); ++c)
      text += (c ? " " : "") + PADR(xbase::LTRIM(row[c]), 9);
    out += line(text);
  }
  return out + kFormFeed;
}

std::string digNumberPages(const std::vector<std::string>& numbers) {
  constexpr std::size_t kRows = std::tuple_size_v<DigGrid>;
  constexpr std::size_t kPerPage = kRows * std::tuple_size_v<DigGrid::value_type>;
  std::string out;
  // The test for 0 gives an empty list its one page. With 400 numbers the loop ends after the
  // first page, as 400 is not below 400; 401 numbers make a second.
  for (std::size_t start = 0; start < numbers.size() || start == 0; start += kPerPage) {
    DigGrid grid;
    for (std::size_t i = start; i < std::min(numbers.size(), start + kPerPage); ++i) {
      const std::size_t k = i - start;
      // Fills down the columns: k = 53 lands in row 3 of column 1, both counted from 0.
      grid[k % kRows][k / kRows] = numbers[i];
    }
    out += digNumberPage(grid);
  }
  return out;
}

std::string digEntityList(const FdHeading& heading, const std::vector<FdQso>& qsos) {
  std::map<std::string, std::array<bool, kDigBands.size()>> entities;
  for (const FdQso& q : qsos) {
    if (blank(q.dxcc)) continue;
    // The row is created before the band is looked at, so an entity worked only on other bands is
    // still listed, without an X. Padding the key to five makes entries that differ only in
    // trailing blanks one entity.
    auto& marks = entities[PADR(q.dxcc, 5)];
    if (const int b = digBandIndex(q.band); b >= 0) marks[std::size_t(b)] = true;
  }
  std::string out;
  std::array<long long, kDigBands.size()> sums{};
  auto head = [&](int page) {
    out += line("DIG-QSO-PARTY worked DXCC/WAE Countries") + std::string(kEol) +
           line("Call sign: " + heading.call) + std::string(kEol) +
           line("Date: " + heading.date + std::string(25, ' ') + "Page: " + number(page, 2)) +
           std::string(kEol) + line("DXCC/WAE    80m   40m   20m   15m   10m") + dashes(40);
    // Clearing here limits each foot to the rows of its own page.
    sums.fill(0);
  };
  auto foot = [&] {
    std::string text = "Sum:    ";
    for (long long s : sums) text += number(s, 6);
    out += dashes(40) + line(text) + kFormFeed;
  };
  head(1);
  std::size_t rows = 0;
  for (const auto& [dxcc, marks] : entities) {
    // The next head waits until a further row exists, so 50 entities leave no empty second page.
    // At rows = 50 it is page 50 / 50 + 1 = 2.
    if (rows > 0 && rows % kEntityRowsPerPage == 0)
      head(static_cast<int>(rows / kEntityRowsPerPage) + 1);
    std::string row = PADR(dxcc, 10);
    for (std::size_t b = 0; b < marks.size(); ++b) {
      row += marks[b] ? "   X  " : std::string(6, ' ');
      sums[b] += marks[b];
    }
    out += line(row);
    if (++rows % kEntityRowsPerPage == 0 || rows == entities.size()) foot();
  }
  return out;
}

std::string digShortwaveText(const DigSender& sender, const DigSection& section,
                             const std::vector<FdQso>& qsos) {
  const std::vector<const FdQso*> listed = onBands(qsos, 0);
  struct Band {
    long long qsos = 0, points = 0;
    std::set<std::string> entities;
  };
  std::array<Band, kDigBands.size()> bands;
  std::set<std::string> digs;
  long long qsoTotal = 0, pointTotal = 0;

  std::string out = pagedLines(
      listed.size(),
      [&](int page, int pages) {
        return pageHead(section, 62, "---Report--",
                        "---Date--- -UTC- Call sign         sent   rcvd   Band   Points   Multi  "
                        "  DIG",
                        78, page, pages);
      },
      [&](std::size_t i) {
        const FdQso& q = *listed[i];
        const bool hasDig = !digNumber(q.dig).empty();
        const int points = hasDig ? 10 : 1;
        addDig(digs, q);
        ++qsoTotal;
        pointTotal += points;
        // The index cannot be -1 here, because onBands with band 0 kept only records whose band is
        // in kDigBands.
        Band& band = bands[std::size_t(digBandIndex(q.band))];
        ++band.qsos;
        band.points += points;
        // An entity counts once per band, and the row where it first appears shows it in the Multi
        // column. The same entity worked twice on 20 m and once on 40 m gives two multipliers; a
        // blank DXCC is tested first and never enters the set.
        const bool multiplier = !blank(q.dxcc) && band.entities.insert(PADR(q.dxcc, 5)).second;
        return line(PADR(q.date, 10) + " " + PADR(q.azeit, 5) + " " + callColumn(q) + " " +
                    PADR(q.grpt, 6) + " " + PADR(q.erpt, 6) + " " + number(q.band, 4) +
                    std::string(7, ' ') + number(points, 2) + std::string(3, ' ') +
                    (multiplier ? PADR(q.dxcc, 5) + "    " : std::string(9, ' ')) + digColumn(q));
      },
      [&] {
        // These are running totals from the first page on, not page sums: with 120 QSOs the three
        // feet show 50, 100 and 120.
        return dashes(78) +
               line("QSOs: " + number(qsoTotal, 6) + std::string(36, ' ') +
                    "Points:" + number(pointTotal, 7) +
                    "      DIGs: " + number(static_cast<long long>(digs.size()), 4)) +
               kFormFeed;
      });

  out += digNumberPages({digs.begin(), digs.end()});
  out += digEntityList({sender.call, sender.date}, qsos);

  const long long digCount = static_cast<long long>(digs.size());
  out += senderBlock(sender, section) + dashes(40) + std::string(kEol) + std::string(kEol) +
         line("Anzahl DIGs: " + number(digCount, 5)) + std::string(kEol) +
         line("Band     QSOs     Points   Prefixes") + dashes(35);
  long long qsoSum = 0, pointSum = 0, multiplierSum = 0;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const long long multipliers = static_cast<long long>(bands[b].entities.size());
    out += line(number(kDigBands[b], 3) + "m   " + number(bands[b].qsos, 6) + "   " +
                number(bands[b].points, 8) + "   " + number(multipliers, 6));
    qsoSum += bands[b].qsos;
    pointSum += bands[b].points;
    multiplierSum += multipliers;
  }
  // Multipliers of all bands and the different DIG numbers are added before multiplying. Two QSOs
  // on 20 m with different DIG numbers and one on 40 m without, all with one entity, give 21
  // points, 2 multipliers and 2 DIGs: 21 x (2 + 2) = 84.
  out += dashes(35) +
         line("Total: " + number(qsoSum, 6) + "   " + number(pointSum, 8) + "   " +
              number(multiplierSum, 6)) +
         dashes(35) + line("Total Points: " + number(pointSum * (multiplierSum + digCount), 10)) +
         dashes(35, '=') +
         line("(Calculation: " + std::to_string(pointSum) + " x (" + std::to_string(multiplierSum) +
              " + " + std::to_string(digCount) + "))") +
         kFormFeed;
  return out;
}

std::string digVhfText(const DigSender& sender, const DigSection& section,
                       const std::vector<FdQso>& qsos) {
  const std::vector<const FdQso*> listed = onBands(qsos, section.band);
  std::set<std::string> digs;
  long long qsoTotal = 0, pointSum = 0, largest = 0;

  std::string out = pagedLines(
      listed.size(),
      [&](int page, int pages) {
        return pageHead(
            section, 60, "--Report--",
            "---Date--- -UTC- Call sign         sent  rcvd  Band  DIG   Locator    Points", 76,
            page, pages);
      },
      [&](std::size_t i) {
        const FdQso& q = *listed[i];
        addDig(digs, q);
        ++qsoTotal;
        pointSum += q.points;
        // The stored points also serve as the distance: the summary prints their maximum and their
        // average in Km.
        largest = std::max<long long>(largest, q.points);
        return line(PADR(q.date, 10) + " " + PADR(q.azeit, 5) + " " + callColumn(q) + " " +
                    PADR(q.grpt, 5) + " " + PADR(q.erpt, 5) + " " + number(q.band, 4) + "  " +
                    digColumn(q) + " " + PADR(q.locator, 6) + std::string(6, ' ') +
                    number(q.points, 5));
      },
      [&] {
        return dashes(76) +
               line("QSOs: " + number(qsoTotal, 6) + std::string(35, ' ') +
                    "DIGs: " + number(static_cast<long long>(digs.size()), 4) +
                    "    Points: " + number(pointSum, 7)) +
               kFormFeed;
      });

  std::vector<std::string> locators;
  locators.reserve(listed.size());
  for (const FdQso* q : listed) locators.push_back(q->locator);
  int squares = 0;
  out += line("Worked squares with number of QSOs in ascending order") + std::string(kEol);
  out += workedSquares(std::move(locators), squares);
  // The form feed depends on the count workedSquares left in `squares`; with none, the DIG numbers
  // follow on the same page.
  if (squares > 0) out += kFormFeed;

  out += digNumberPages({digs.begin(), digs.end()});

  const long long digCount = static_cast<long long>(digs.size());
  char average[32];
  // The test avoids a division by zero for a log without QSOs on the band, which shows 0.00. 1000
  // points from 3 QSOs show 333.33.
  std::snprintf(average, sizeof average, "%12.2f",
                qsoTotal ? static_cast<double>(pointSum) / static_cast<double>(qsoTotal) : 0.0);
  // Squares are shown but do not enter the score: 1000 points with 4 DIGs give 4000, and without a
  // DIG number the total is 0.
  out +=
      senderBlock(sender, section) + dashes(35) +
      line("Number of QSOs        :" + number(qsoTotal, 12)) +
      line("Number of squares     :" + number(squares, 12)) +
      line("Maximum distance (Km) :       " + number(largest, 5)) +
      line("Average distance (Km) :" + std::string(average)) + dashes(35) +
      line("Number of DIGs        :" + number(digCount, 12)) +
      line("Number of QSO points  :" + number(pointSum, 12)) + dashes(35) +
      line("Total Points          :" + number(pointSum * digCount, 12)) + dashes(35, '=') +
      line("(Calculation: " + std::to_string(pointSum) + " x " + std::to_string(digCount) + ")") +
      kFormFeed;
  return out;
}

}  // namespace contest
