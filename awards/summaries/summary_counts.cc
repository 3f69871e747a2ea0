#include "awards/summaries/summary_counts.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "awards/statistics/number_count.h"
#include "platform/table/raw_scan.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"

namespace awards::summaries {
namespace {

// What one entity or DOK has on a band or in a mode: nothing, only worked, confirmed.
enum Mark : std::uint8_t { kNone = 0, kWorked = 1, kConfirmed = 2 };

void raise(std::uint8_t& mark, Mark to) {
  mark = std::max<std::uint8_t>(mark, to);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string countsPadded(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

int bandIndex(const std::vector<int>& bands, int band) {
  const auto it = std::find(bands.begin(), bands.end(), band);
  return it == bands.end() ? -1 : static_cast<int>(it - bands.begin());
}

void add(EntityCounts& c, std::uint8_t mark, bool deleted) {
  if (mark == kConfirmed) ++(deleted ? c.dcfm : c.acfm);
  if (mark == kWorked) ++(deleted ? c.dwkd : c.awkd);
}

// The mode row (1 phone .. 4 satellite) of a trimmed MODE; 0 for none.
class ModeGroups {
 public:
  explicit ModeGroups(const ModeList& modes) {
    static const char* const kEmpty[] = {"SSB", "CW", "RTTY", "SAT"};
    for (int g = 0; g < 4; ++g) {
      for (const std::string& name : modeGroup(modes, g + 1))
        names_[g].push_back(xbase::utf8ToCp1252(name));
      if (names_[g].empty()) names_[g].push_back(kEmpty[g]);
    }
  }
  int rowOf(std::string_view mode) {
    const auto [it, added] = cache_.try_emplace(std::string(mode), 0);
    if (added)
      for (int g = 0; g < 4 && !it->second; ++g)
        if (inModeGroup(mode, names_[g])) it->second = g + 1;
    return it->second;
  }

 private:
  std::array<std::vector<std::string>, 4> names_;
  std::unordered_map<std::string, int> cache_;
};

}  // namespace

bool cardReceived(std::string_view eqsl) {
  return statistics::isCardReceived(trimmed(eqsl));
}

int storedNumber(std::string_view stored) {
  int n = 0;
  bool digits = false;
  for (char ch : stored) {
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
    digits = true;
  }
  return digits ? n : -1;
}

bool sameHomeQth(std::string_view storedQthref, std::string_view homeQth) {
  return trimmed(storedQthref) == trimmed(homeQth);
}

bool inCountry(std::string_view storedDxcc, std::string_view prefix) {
  const std::string_view p = trimmed(prefix);
  if (p.starts_with("DL")) return storedDxcc.substr(0, 2) == "DL";
  return countsPadded(storedDxcc, 5) == countsPadded(p, 5);
}

DxccSummary countDxccSummary(table::WorkArea& log, const DxccSummaryRun& run) {
  const std::size_t nBands = run.bands.size();
  const std::size_t nEntities = run.entities.size();
  // The entities a stored DXCC counts for: its own and the one it is the additional code of.
  std::unordered_map<std::string, std::vector<std::size_t>> owners;
  for (std::size_t e = 0; e < nEntities; ++e) {
    const std::string& code = run.entities[e].code;
    owners[code].push_back(e);
    const auto extra = std::find_if(run.additional.begin(), run.additional.end(),
                                    [&](const AdditionalCode& a) { return a.code == code; });
    if (extra != run.additional.end() && extra->addCode != code)
      owners[extra->addCode].push_back(e);
  }
  std::vector<std::uint8_t> bandMarks(nEntities * nBands);
  std::vector<std::uint8_t> modeMarks(nEntities * kModeRows);
  ModeGroups groups(run.modes);

  const int dxccPos = log.fieldPos("DXCC"), bandPos = log.fieldPos("BAND"),
            eqslPos = log.fieldPos("EQSL"), modePos = log.fieldPos("MODE");
  const bool hideDeleted = !table::deletedVisible();
  table::RawScan scan(log);
  std::string code;
  while (scan.next()) {
    if (hideDeleted && !scan.live()) continue;
    code.assign(scan.field(dxccPos));
    const auto found = owners.find(code);
    if (found == owners.end()) continue;
    const int band = storedNumber(scan.field(bandPos));
    if (band <= 0) continue;
    const int b = bandIndex(run.bands, band);
    if (b < 0) continue;
    const Mark mark = cardReceived(scan.field(eqslPos)) ? kConfirmed : kWorked;
    const int group = groups.rowOf(trimmed(scan.field(modePos)));
    for (std::size_t e : found->second) {
      raise(bandMarks[e * nBands + static_cast<std::size_t>(b)], mark);
      raise(modeMarks[e * kModeRows], mark);
      if (group) raise(modeMarks[e * kModeRows + static_cast<std::size_t>(group)], mark);
    }
  }

  DxccSummary out;
  out.bands.resize(nBands);
  for (std::size_t e = 0; e < nEntities; ++e) {
    const int flag = run.entities[e].deleted;
    if (flag == 0) ++out.active;
    if (flag == 1) ++out.deleted;
    for (std::size_t b = 0; b < nBands; ++b)
      add(out.bands[b], bandMarks[e * nBands + b], flag == 1);
    for (std::size_t m = 0; m < kModeRows; ++m)
      add(out.modes[m], modeMarks[e * kModeRows + m], flag == 1);
  }
  return out;
}

DokSummary countDokSummary(table::WorkArea& log, const DokSummaryRun& run) {
  const std::size_t nBands = run.bands.size();
  const std::size_t nDoks = run.doks.size();
  std::unordered_map<std::string, std::size_t> dokIndex;
  for (std::size_t d = 0; d < nDoks; ++d) dokIndex.try_emplace(countsPadded(run.doks[d], 12), d);
  std::array<std::string, 6> modes;
  for (std::size_t m = 0; m < 6; ++m) modes[m] = countsPadded(xbase::utf8ToCp1252(run.modes[m]), 8);
  const std::optional<std::string> homeQth =
      run.homeQth ? std::optional(xbase::utf8ToCp1252(*run.homeQth)) : std::nullopt;
  const std::string prefix = xbase::utf8ToCp1252(run.prefix);

  std::vector<std::uint8_t> bandMarks(nDoks * nBands);
  std::vector<std::uint8_t> modeMarks(nDoks * 6);
  const int dxccPos = log.fieldPos("DXCC"), dokPos = log.fieldPos("DOK"),
            prefixPos = log.fieldPos("PREFIX"), qthPos = log.fieldPos("QTHREF"),
            modePos = log.fieldPos("MODE"), eqslPos = log.fieldPos("EQSL"),
            bandPos = log.fieldPos("BAND");
  const bool hideDeleted = !table::deletedVisible();
  table::RawScan scan(log);
  std::string dok;
  while (scan.next()) {
    if (hideDeleted && !scan.live()) continue;
    if (!inCountry(scan.field(dxccPos), prefix)) continue;
    if (trimmed(scan.field(prefixPos)).size()) continue;
    if (homeQth && !sameHomeQth(scan.field(qthPos), *homeQth)) continue;
    dok.assign(scan.field(dokPos));
    if (trimmed(dok).empty()) continue;
    const auto found = dokIndex.find(dok);
    if (found == dokIndex.end()) continue;
    const std::size_t d = found->second;
    const Mark mark = cardReceived(scan.field(eqslPos)) ? kConfirmed : kWorked;
    const std::string_view mode = scan.field(modePos);
    const auto m = std::find(modes.begin(), modes.end(), mode);
    if (m != modes.end())
      raise(modeMarks[d * 6 + static_cast<std::size_t>(m - modes.begin())], mark);
    const int b = bandIndex(run.bands, storedNumber(scan.field(bandPos)));
    if (b >= 0) raise(bandMarks[d * nBands + static_cast<std::size_t>(b)], mark);
  }

  DokSummary out;
  out.bandConfirmed.resize(nBands);
  out.bandWorked.resize(nBands);
  for (std::size_t d = 0; d < nDoks; ++d) {
    for (std::size_t m = 0; m < 6; ++m) {
      out.modeConfirmed[m] += modeMarks[d * 6 + m] == kConfirmed;
      out.modeWorked[m] += modeMarks[d * 6 + m] == kWorked;
    }
    for (std::size_t b = 0; b < nBands; ++b) {
      out.bandConfirmed[b] += bandMarks[d * nBands + b] == kConfirmed;
      out.bandWorked[b] += bandMarks[d * nBands + b] == kWorked;
    }
  }
  return out;
}

}  // namespace awards::summaries
