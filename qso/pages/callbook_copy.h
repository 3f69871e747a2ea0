// The callbook page as the entry window's F7, F8 and F9 have it copy what it shows into the form.
#pragma once

namespace qso {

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
