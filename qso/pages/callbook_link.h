// The callbook page as its own folder reaches it: the data page has it search a callsign, the
// entry window's F7, F8 and F9 have it copy what it shows into the form.
#pragma once

#include <string>

namespace qso {

class CallbookSearch {
 public:
  virtual ~CallbookSearch() = default;
  // Searches the installed sources for `call`; the DIG member of `call` (seven characters).
  virtual void CD_SRCH(const std::string& call) = 0;
  virtual void GET_DIG(const std::string& call) = 0;
};

class CallbookCopy {
 public:
  virtual ~CallbookCopy() = default;
  // Replace (F8) or complete (F7) the QSO's fields with the shown values, complete the DIG
  // fields (F9); `refocus` gives the focus back to the current entry field.
  virtual void CD_FELDER_ALL(bool refocus) = 0;
  virtual void CD_FELDER_SEL(bool refocus) = 0;
  virtual void DIG_FELDER_SEL(bool refocus) = 0;
};

}  // namespace qso
