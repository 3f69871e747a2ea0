// The web spot page: the spot block cut out of a fetched page, the lines that are new since the
// previous fetch, and one page line turned into a cluster-style "DX DE" line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cluster {

// The address to fetch and the one GETHOSTADDR reports: a leading "http://" or "https://" (any
// case) is dropped from the host address and kept as the scheme; without one the scheme is
// "http://". Blanks around the setting are no part of it.
struct WebAddress {
  std::string scheme = "http://";
  std::string host;  // CHOSTADDR
  std::string url() const { return scheme + host; }
};
WebAddress webAddress(std::string_view setting);

// The timer's minutes: the interval is a 32-bit count of milliseconds.
std::uint32_t clampedPollMinutes(std::uint32_t minutes);

// What one page may hand on: far more spots than a spot page shows, each as long as a telnet
// line may be.
inline constexpr std::size_t kMaxPageLines = 1000;
inline constexpr std::size_t kMaxPageLine = 1024;

// The block between the first and the second "<br>" (after the first when there is no second;
// the whole page when there is none), split at every LF; CRs stay in the lines. At most
// kMaxPageLines lines, each cut to kMaxPageLine; `cut`, when given, tells whether anything was
// dropped.
std::vector<std::string> spotBlockLines(std::string_view page, bool* cut = nullptr);

// Which lines of a fetched block go to the pipeline, oldest first (the page lists the newest
// first), and what is remembered for the next fetch.
struct PageStep {
  std::vector<std::string> lines;       // in the order to pass them on
  std::vector<std::string> remembered;  // ALASTPAGE afterwards
};
// `fetched` false (a failed fetch) keeps the remembered page and passes nothing. Otherwise the
// lines above the first that begins with the remembered first line that is not blank; when that
// line is gone, the lines the remembered page did not hold; when nothing is remembered yet, the
// whole block. Blank lines (blanks, tabs and CRs only) are never passed.
PageStep newPageLines(const std::vector<std::string>& remembered,
                      const std::vector<std::string>& block, bool fetched);

// BLDDXSPOT: the 78-character spot line of one page line, "" for an empty or blank line. Columns
// past the end of the line read as empty.
std::string BLDDXSPOT(std::string_view line);

}  // namespace cluster
