// The parts of a typed callsign: prefix part, base callsign and suffix part, with the part the
// operator marked by a leading "*" as the one that decides the entity; and the look-up key the
// analysis takes from the parts. The QSO entry window's rules, shared by the import so that both
// resolve a callsign alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace table {
class DbServer;
}

namespace radio {

inline const std::string kNoPrefix(8, ' ');  // PREFIX_CALL when there is no prefix part
inline const std::string kNoSuffix(6, ' ');  // SUFFIX_CALL when there is no suffix part

struct CallParts {
  std::string prefix = kNoPrefix;
  std::string call;
  std::string suffix = kNoSuffix;
  int starMark = 0;  // 0 none, 1 prefix, 2 base callsign, 3 suffix
  bool operator==(const CallParts&) const = default;
};

// Splits `text` (blanks around it removed, case kept). At most the first two "/" count. With one
// "/" the longer side is the base callsign (on equal lengths the first side is the prefix part);
// a leading "*" marks the part that decides, and every "*" of the marked part and of those behind
// it goes.
CallParts splitCall(std::string_view text);

// What decides the entity of a split callsign.
struct LookupKey {
  std::string key;       // text for the WPX and the entity look-up; empty after a cancelled choice
  int nvalid = 0;        // 1 prefix, 2 base callsign, 3 suffix; 0: unchanged
  bool athos = false;    // the fixed key of Mount Athos
  bool askUser = false;  // no rule decides: the operator picks a part
  bool wpxFromCall = false;  // the WPX comes from the base callsign, not from the key
};

// The key by the first rule that applies. A call/digit/suffix form ("LL1LL/4/P") is rearranged in
// `parts` (base callsign LL1LL, suffix "4/P", no prefix) before its key is built. A suffix that
// only says how the station works (P, A, M, AM, MM, QRP, QRPP, LH) or a district digit never
// asks.
LookupKey chooseLookupKey(CallParts& parts);

// The candidates of the prefix question, in the order offered: the prefix part, the base callsign
// and the suffix part as stored (the answer is compared with them), a blank one left out.
std::vector<std::string> prefixCandidates(const CallParts& parts);

// The index in prefixCandidates(parts) of the part the question highlights first, the one that
// locates the station: the suffix part when it is shaped like a prefix (a digit in it, or one or
// two characters) and the prefix search over `synonym` and `laz` finds it, as in W1ABC/KH6 or
// DL1ABC/F; else the base callsign, as in DL1ABC/XYZ, whose letters any search would match.
// Without both tables the base callsign; without a suffix part the first candidate. Moves `laz`
// as SRCH_DXC does.
int locatingCandidate(const CallParts& parts, table::DbServer* synonym, table::DbServer* laz);

// `call` with its district digit replaced by `digit`: the second character when it is a digit,
// else the third; unchanged when both or neither are digits.
std::string districtCall(std::string_view call, char digit);

}  // namespace radio
