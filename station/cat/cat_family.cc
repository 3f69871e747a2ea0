#include "station/cat/cat_family.h"

#include "platform/lang/texts.h"
#include "station/cat/icom_civ.h"

namespace station::cat {

namespace {

char familyLetter(const settings::VEL_DEFINITIONS& d) {
  return d.DEF_CPNY.empty() ? '\0' : d.DEF_CPNY.front();
}

}  // namespace

void CatSession::reportNoResponse() {
  showError(lang::pick("Transceiver reagiert nicht!", "Transceiver does not respond!"));
}

std::unique_ptr<CatFamily> makeCatFamily(const settings::VEL_DEFINITIONS& d) {
  switch (familyLetter(d)) {
    case 'I':
      return std::make_unique<IcomFamily>();
    default:
      return nullptr;
  }
}

bool polledFamily(const settings::VEL_DEFINITIONS& d) {
  return familyLetter(d) == 'Y';
}

}  // namespace station::cat
