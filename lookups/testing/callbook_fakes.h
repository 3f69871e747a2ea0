// Callbook CD libraries for tests: each answers from a table of callsigns, and the answers are
// built from field numbers. Header-only, test code only.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "radio/callbook.h"

namespace lookups::testing {

// The RACB library; it is asked with the callsign in lower case.
class TableRacb : public radio::RacbLibrary {
 public:
  std::map<std::string, std::string> answers;
  bool installed() const override { return true; }
  void cGetVersionNr(std::uint16_t* v) override { *v = 9; }
  void cCheckDatabaseFormat(const char*, std::uint16_t* a, std::uint16_t*) override { *a = 0; }
  void cGetCallInfo(const char*, const char* call, char* buffer, std::uint16_t* status) override {
    auto it = answers.find(call);
    if (it == answers.end()) return;
    std::memset(buffer, 0, kAnswerSize);
    std::memcpy(buffer, it->second.data(), std::min(it->second.size(), kAnswerSize - 1));
    *status = kStatusFound;
  }
};

class TableHamCall : public radio::HamCallLibrary {
 public:
  std::map<std::string, std::string> answers;
  int LookupCallSign(const char*, const char* call, int size, char* buffer) override {
    auto it = answers.find(call);
    if (it == answers.end()) return 0;
    std::memcpy(buffer, it->second.data(), std::min<std::size_t>(it->second.size(), size));
    return static_cast<int>(it->second.size());
  }
};

// A RACB answer: field n introduced by the control byte n.
inline std::string racbAnswer(const std::map<int, std::string>& fields) {
  std::string out;
  for (auto& [n, text] : fields) out += static_cast<char>(n) + text;
  return out;
}

// A HamCall answer: field 1 first, field n after the tag byte 180 + n; the reader keeps a field
// only when a tag byte follows it, so the answer ends with one.
inline std::string hamCallAnswer(std::map<int, std::string> fields) {
  std::string out = fields[1];
  for (auto& [n, text] : fields)
    if (n > 1) out += static_cast<char>(180 + n) + text;
  return out + '\xff';
}

// A manager file of the RACB CD: header record with the layout mark at offset 29, then records
// of (callsign, manager, text, date) as length-prefixed fields.
inline std::string managerFile(bool info, const std::vector<std::vector<std::string>>& records,
                               int forcedLength = -1) {
  const std::size_t size = info ? 53 : 37;
  std::string file(size, '\0');
  file.replace(29, 4, info ? "Info" : "Date");
  for (const auto& r : records) {
    std::string rec(size, ' ');
    auto put = [&](std::size_t at, const std::string& text) {
      rec[at] = static_cast<char>(forcedLength >= 0 ? forcedLength : int(text.size()));
      rec.replace(at + 1, text.size(), text);
    };
    put(0, r[0]);
    put(14, r[1]);
    if (info) {
      put(28, r[2]);
      put(44, r[3]);
    } else {
      put(28, r[3]);
    }
    file += rec;
  }
  return file;
}

}  // namespace lookups::testing
