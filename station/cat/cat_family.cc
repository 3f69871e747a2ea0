/*
 * Picks the protocol family from the first character of the configured maker and supplies what the
 * families share: the splitting of pending characters into answers and the error box for a silent
 * transceiver.
 */
#include "station/cat/cat_family.h"

#include "platform/lang/texts.h"
#include "station/cat/icom_civ.h"
#include "station/cat/kenwood_ascii.h"
#include "station/cat/yaesu_ascii.h"
#include "station/cat/yaesu_byte.h"

namespace station::cat {

namespace {

char familyLetter(const settings::VEL_DEFINITIONS& d) {
  // An empty maker gives '\0', which no case matches: makeCatFamily then returns null and
  // polledFamily false.
  return d.DEF_CPNY.empty() ? '\0' : d.DEF_CPNY.front();
}

}  // namespace

void CatSink::reportNoResponse() {
  showError(lang::pick("Transceiver reagiert nicht!", "Transceiver does not respond!"));
}

void drainAnswers(CatSession& s, char end, const std::function<void(std::string_view)>& answer) {
  std::string list;
  while (auto c = s.take()) {
    list += static_cast<char>(*c);
    // With ';' as `end`, pending "AB;CD;E" makes two calls, "AB;" and "CD;", and the E goes with
    // the local list.
    if (static_cast<char>(*c) != end) continue;
    answer(list);
    list.clear();
  }
}

std::unique_ptr<CatFamily> makeCatFamily(const settings::VEL_DEFINITIONS& d) {
  switch (familyLetter(d)) {
    case 'I':
      return std::make_unique<IcomFamily>();
    case 'K':
    case 'E':
      return std::make_unique<KenwoodFamily>();
    case 'Y':
      if (yaesuAsciiModel(d.DEF_ADDR)) return std::make_unique<YaesuAsciiFamily>();
      return std::make_unique<YaesuByteFamily>();
    default:
      return nullptr;
  }
}

bool polledFamily(const settings::VEL_DEFINITIONS& d) {
  return familyLetter(d) == 'Y';
}

}  // namespace station::cat
