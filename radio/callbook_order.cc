/*
 * Picks the sources ranked 1 and 2 out of the order text and puts the remaining one last.
 */
#include "radio/callbook_order.h"

#include <string>

namespace radio {

std::vector<CallbookSource> callbookDisplayOrder(std::string_view order) {
  std::string text(order.empty() ? std::string_view("101202303") : order);
  int first = 0, second = 0;
  // Groups start at 0, 3 and 6, and an incomplete one is ignored. "301102203" gives first 3 and
  // second 1, hence online, RACB, HamCall.
  for (std::size_t at = 0; at + 2 < text.size() && at <= 6; at += 3) {
    int source = text[at] - '0';
    if (text[at + 2] == '1') first = source;
    if (text[at + 2] == '2') second = source;
  }
  // A second rank that is missing or equals the first takes the other branch, so three different
  // sources still come out.
  switch (first) {
    case kRacbSource:
      return second == kBuckSource
                 ? std::vector<CallbookSource>{kRacbSource, kBuckSource, kOnlineSource}
                 : std::vector<CallbookSource>{kRacbSource, kOnlineSource, kBuckSource};
    case kBuckSource:
      return second == kRacbSource
                 ? std::vector<CallbookSource>{kBuckSource, kRacbSource, kOnlineSource}
                 : std::vector<CallbookSource>{kBuckSource, kOnlineSource, kRacbSource};
    case kOnlineSource:
      return second == kRacbSource
                 ? std::vector<CallbookSource>{kOnlineSource, kRacbSource, kBuckSource}
                 : std::vector<CallbookSource>{kOnlineSource, kBuckSource, kRacbSource};
    default:
      return {};
  }
}

}  // namespace radio
