/*
 * Turns an entry status into its stored text and back, and folds per-band counts into one status.
 * classifyStatus recognises the leading characters that statusText writes, so a new wording must
 * be matched in both.
 */
#include "awards/award_status.h"

#include "platform/lang/texts.h"

namespace awards {

std::string statusText(EntryStatus status) {
  switch (status) {
    case EntryStatus::kConfirmed:
      return lang::pick("bestätigt", " confirmed");
    case EntryStatus::kWorked:
      return lang::pick("gearbeitet", " worked");
    case EntryStatus::kMissing:
      break;
  }
  return lang::pick("kein QSO", "\u00A0no QSO");
}

EntryStatus classifyStatus(std::string_view text) {
  if (text.starts_with("b") || text.starts_with(" c")) return EntryStatus::kConfirmed;
  if (text.starts_with("g") || text.starts_with(" w")) return EntryStatus::kWorked;
  return EntryStatus::kMissing;
}

EntryStatus combineBands(int bands, int confirmed, int worked, bool anyBand) {
  // Without anyBand, 3 bands with 2 confirmed and 1 worked fail here but give 2 + 1 == 3 below, so
  // worked; with anyBand they are confirmed.
  if (anyBand ? confirmed > 0 : confirmed == bands) return EntryStatus::kConfirmed;
  if (anyBand ? worked > 0 : confirmed + worked == bands) return EntryStatus::kWorked;
  return EntryStatus::kMissing;
}

std::string statusMbText(EntryStatus status) {
  return status == EntryStatus::kConfirmed ? "C" : status == EntryStatus::kWorked ? "W" : "\u00A0";
}

std::string countText(long count) {
  return std::to_string(count);
}

}  // namespace awards
