/*
 * Turns QSO records already in memory into three paged text reports: the contest log, the callsign
 * list and the DXCC table. Each report grows line by line in one string and is returned whole.
 * Records are taken in the order given, so any sorting must come before the call. The log passes
 * through FdLogWriter, which keeps running totals and page state: qso() for each record, then
 * finish() once. Per-band figures sit in arrays indexed by the band's place in kFieldDayBands.
 */
#include "contest/fd_texts.h"

#include <algorithm>
#include <map>
#include <set>

#include "contest/text_lines.h"
#include "platform/xbase/strings.h"
#include "radio/distance.h"

namespace contest {

namespace {

using xbase::ALLTRIM;
using xbase::PADR;

constexpr int kLogLinesPerPage = 50;
constexpr int kCallRows = 50;
constexpr int kCallColumns = 4;
constexpr int kDxccRowsPerPage = 50;

// Turns a band in metres into an index for the per-band arrays: 160 gives 0, 10 gives 5. A band
// outside the list, such as 30, gives -1, so callers test the sign before casting to size_t.
int bandIndex(int band) {
  const auto* it = std::find(kFieldDayBands.begin(), kFieldDayBands.end(), band);
  return it == kFieldDayBands.end() ? -1 : static_cast<int>(it - kFieldDayBands.begin());
}

// ---- Contest log ----

// Not BandScore: the live scores declare one in this namespace.
struct FdBandTally {
  int qsos = 0;
  int points = 0;
  std::set<std::string> multipliers;  // DXCC values counted on the band
};

// The heading is held by reference, so it must outlive the writer.
class FdLogWriter {
 public:
  FdLogWriter(const FdHeading& heading, int band, FdLogKind kind, int pageTotal)
      : heading_(heading), band_(band), kind_(kind), pageTotal_(pageTotal) {}

  void qso(const FdQso& q, const CountryText& country) {
    const int index = bandIndex(q.band);
    if (index < 0) return;
    if (headerDue_) header();
    // Points are worked out here from cn and suffix; the stored q.points is not used.
    const int points = radio::CALC_FD_PUNKTE(q.cn, q.suffix);
    ++qsoTotal_;
    pointTotal_ += points;
    FdBandTally& score = bands_[static_cast<std::size_t>(index)];
    ++score.qsos;
    score.points += points;
    // insert().second is true only for the first QSO with this DXCC on this band, so the same
    // country counts again on another band. The blank test comes first and keeps empty values out
    // of the set.
    const bool multiplier = !blank(q.dxcc) && score.multipliers.insert(q.dxcc).second;
    if (multiplier) ++multiplierTotal_;

    std::string row = PADR(q.azeit, 5) + " " + PADR(fdCallText(q), 17) + " " + number(q.band, 4) +
                      " " + PADR(q.grpt, 7) + "  " + PADR(q.erpt, 7) + " ";
    // 28 blanks stand for 5 + 3 + 20 characters, which keeps the points column in place.
    row += multiplier ? PADR(q.dxcc, 5) + "   " + PADR(country(q.dxcc), 20) : std::string(28, ' ');
    row += "    " + std::to_string(points);
    out_ += line(row);
    // The line count moves on here only for a paged log. The other branch counts for a
    // single-header log, where finish() needs it just to know that rows exist.
    if (kind_ == FdLogKind::kPaged && ++linesOnPage_ == kLogLinesPerPage) {
      footer(true);
      ++page_;
      linesOnPage_ = 0;
      // The next header waits for the next QSO; written at once, it would leave an empty page
      // behind a full last one.
      headerDue_ = true;
    } else if (kind_ == FdLogKind::kSingleHeader) {
      ++linesOnPage_;
    }
  }

  std::string finish() {
    if (!headerWritten_) header();
    // A page closed by qso() has set the count back to 0, so a full last page gets no second
    // footer, nor does a log without rows.
    if (linesOnPage_ > 0) footer(kind_ == FdLogKind::kPaged);
    evaluation();
    // The text is moved out, so the writer is spent after this call.
    return std::move(out_);
  }

 private:
  void header() {
    out_ += line("IARU-REGION-1-FIELDDAY");
    out_ += kEol;
    out_ += line("Call sign: " + heading_.call);
    out_ += kEol;
    std::string date = "Date: " + heading_.date + "      Band: " +
                       (band_ == 0 ? std::string("Multi") : number(band_, 3) + " m");
    if (kind_ == FdLogKind::kPaged)
      date += std::string(20, ' ') + "Page " + number(page_, 3) + " of " + number(pageTotal_, 3);
    out_ += line(date);
    out_ += kEol;
    out_ += line("                             Report   Report");
    out_ += line("-UTC- Call sign         Band sent   received  Multi   Country            Points");
    out_ += line(std::string(79, '-'));
    headerDue_ = false;
    headerWritten_ = true;
  }

  void footer(bool withPrefixes) {
    out_ += line(std::string(79, '-'));
    std::string totals =
        "QSOs: " + std::to_string(qsoTotal_) + "          Points: " + std::to_string(pointTotal_);
    if (withPrefixes) totals += "          Prefixes: " + std::to_string(multiplierTotal_);
    out_ += line(totals);
    out_ += kFormFeed;
  }

  void evaluation() {
    out_ += kEol;
    out_ += kEol;
    out_ += line("IARU-REGION-1-FIELDDAY Evaluation");
    out_ += kEol;
    out_ += line("Band   QSOs     Points   Prefixes");
    out_ += line("----   ------   ------   --------");
    long long qsos = 0, points = 0, multipliers = 0;
    for (std::size_t i = 0; i < kFieldDayBands.size(); ++i) {
      const FdBandTally& b = bands_[i];
      const long long m = static_cast<long long>(b.multipliers.size());
      out_ += line(number(kFieldDayBands[i], 3) + "m   " + number(b.qsos, 6) + "   " +
                   number(b.points, 6) + "   " + number(m, 6));
      qsos += b.qsos;
      points += b.points;
      multipliers += m;
    }
    out_ += line(std::string(33, '-'));
    out_ += line("Total: " + number(qsos, 6) + "   " + number(points, 6) + "   " +
                 number(multipliers, 6));
    // The total multiplies the sums, not band by band: 100 points with 10 multipliers and 50 with
    // 5 give 150 * 15 = 2250.
    out_ += line("Total Points: " + number(points * multipliers, 8));
  }

  const FdHeading& heading_;
  const int band_;
  const FdLogKind kind_;
  const int pageTotal_;
  std::array<FdBandTally, kFieldDayBands.size()> bands_{};
  long long qsoTotal_ = 0, pointTotal_ = 0, multiplierTotal_ = 0;
  int page_ = 1;
  int linesOnPage_ = 0;
  bool headerDue_ = true;
  bool headerWritten_ = false;
  std::string out_;
};

// ---- Callsign list ----

using CallGrid = std::array<std::array<std::string, kCallColumns>, kCallRows>;

void clearGrid(CallGrid& grid) {
  for (auto& row : grid) row.fill(std::string(20, ' '));
}

std::string callPage(const FdHeading& heading, const CallGrid& grid, int page, int band) {
  std::string out = line("Call signs in alphabetical order");
  out += kEol;
  out += line("Call sign: " + heading.call);
  out += kEol;
  out += line("Date: " + heading.date + "    Band: " + number(band, 3) + " m" +
              std::string(29, ' ') + "Page: " + number(page, 2));
  out += kEol;
  out += line("Call sign            Call sign            Call sign            Call sign");
  out += line(std::string(80, '-'));
  for (const auto& row : grid) out += line(row[0] + " " + row[1] + " " + row[2] + " " + row[3]);
  out += line(std::string(80, '-'));
  out += kFormFeed;
  return out;
}

// ---- DXCC table ----

std::string dxccHeader(const FdHeading& heading, int page) {
  std::string out = line("Worked DXCC/WAE Countries");
  out += kEol;
  out += line("Call sign: " + heading.call);
  out += kEol;
  out += line("Date: " + heading.date + std::string(25, ' ') + "Page: " + number(page, 2));
  out += kEol;
  out += line("DXCC/WAE   160m   80m   40m   20m   15m   10m");
  out += line(std::string(45, '-'));
  return out;
}

std::string dxccClose(const std::array<int, kFieldDayBands.size()>& sums) {
  std::string out = line(std::string(45, '-'));
  std::string sum = "Sum:    ";
  for (int n : sums) sum += number(n, 6);
  out += line(sum);
  out += kFormFeed;
  return out;
}

}  // namespace

std::string fdCallText(const FdQso& qso) {
  std::string text = ALLTRIM(qso.callsign);
  // Other programs store the slash with the prefix or the suffix ("KH6/", "/P"): one slash.
  if (!blank(qso.prefix)) {
    const std::string prefix = ALLTRIM(qso.prefix);
    text = prefix + (prefix.ends_with('/') ? "" : "/") + text;
  }
  if (!blank(qso.suffix)) {
    const std::string suffix = ALLTRIM(qso.suffix);
    text += (suffix.starts_with('/') ? "" : "/") + suffix;
  }
  return text;
}

std::string fdLogText(const FdHeading& heading, int band, FdLogKind kind,
                      const std::vector<FdQso>& qsos, const CountryText& country) {
  // This count must use the same tests as the loop below and qso(), or the page total would not
  // match the pages written.
  const auto listed = std::count_if(qsos.begin(), qsos.end(), [band](const FdQso& q) {
    return bandIndex(q.band) >= 0 && (band == 0 || q.band == band);
  });
  // Rounds up: 101 QSOs give (101 + 49) / 50 = 3 pages, and no QSOs give 0, raised to 1.
  const int pageTotal =
      std::max(1, static_cast<int>((listed + kLogLinesPerPage - 1) / kLogLinesPerPage));
  FdLogWriter writer(heading, band, kind, pageTotal);
  for (const FdQso& q : qsos)
    if (band == 0 || q.band == band) writer.qso(q, country);
  return writer.finish();
}

std::string callListText(const FdHeading& heading, int band, const std::vector<FdQso>& qsos) {
  CallGrid grid;
  clearGrid(grid);
  std::string out;
  int page = 1, row = 0, column = 0;
  for (const FdQso& q : qsos) {
    // Cells fill downwards: QSO 51 goes to row 0 of column 1, and QSO 200 completes the page.
    grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = PADR(fdCallText(q), 20);
    if (++row == kCallRows) {
      row = 0;
      if (++column == kCallColumns) {
        out += callPage(heading, grid, page++, band);
        clearGrid(grid);
        column = 0;
      }
    }
  }
  // After exactly 200 QSOs both counters are 0 and the text is not empty, so nothing follows; with
  // no QSOs the empty text forces the blank page.
  if (row > 0 || column > 0 || out.empty()) out += callPage(heading, grid, page, band);
  return out;
}

std::string dxccTableText(const FdHeading& heading, const std::vector<FdQso>& qsos) {
  std::string out;
  int page = 1, rows = 0;
  std::array<int, kFieldDayBands.size()> sums{};
  // The index moves inside the body: past one blank record, or past a whole run of equal DXCC
  // values. Only neighbours are grouped, so unsorted input would give one value several rows.
  for (std::size_t i = 0; i < qsos.size();) {
    if (blank(qsos[i].dxcc)) {
      ++i;
      continue;
    }
    const std::string dxcc = qsos[i].dxcc;
    std::array<bool, kFieldDayBands.size()> worked{};
    for (; i < qsos.size() && qsos[i].dxcc == dxcc; ++i)
      if (const int index = bandIndex(qsos[i].band); index >= 0)
        worked[static_cast<std::size_t>(index)] = true;
    if (rows == 0) out += dxccHeader(heading, page);
    std::string row = PADR(dxcc, 10);
    for (std::size_t b = 0; b < worked.size(); ++b) {
      row += worked[b] ? "   X  " : "      ";
      sums[b] += worked[b] ? 1 : 0;
    }
    out += line(row);
    if (++rows == kDxccRowsPerPage) {
      out += dxccClose(sums);
      sums = {};
      rows = 0;
      ++page;
    }
  }
  if (out.empty()) out += dxccHeader(heading, page);
  // Without rows, page is still 1 only when the table is empty; after exactly 50 rows it is 2 and
  // the page is already closed.
  if (rows > 0 || page == 1) out += dxccClose(sums);
  return out;
}

}  // namespace contest
