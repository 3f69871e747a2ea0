// The award fields page as the entry window and its data page read and write the fifteen award
// values of the QSO being entered.
#pragma once

#include <string>

#include "platform/xbase/value.h"

namespace qso {

class AwardFields {
 public:
  virtual ~AwardFields() = default;
  // Award field n, 1 to 15; values pass unchanged.
  virtual std::string award(int n) const = 0;
  virtual void setAward(int n, const std::string& text) = 0;
};

// The award fields `page` is; null for none and for another page.
inline AwardFields* awardFieldsOf(xbase::Object* page) {
  return dynamic_cast<AwardFields*>(page);
}

}  // namespace qso
