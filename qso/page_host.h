// What the entry window's side pages (tab pages 2 to 11) ask of the QSO entry window they lie in,
// beyond its tab icons (EntryForm): the field last edited, the callsign, page and focus moves, and
// the values they hand back into the form. CALLINPUT implements it; a page finds it through
// pageHostOf() on the window its owners lead to. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace table {
class DbServer;
}

namespace qso {

class PageHost {
 public:
  virtual ~PageHost() = default;

  // The entry field that had the focus last; null before any.
  virtual gui::Window* GETCUREDITFIELD() const = 0;
  // The callsign field's text.
  virtual std::string CALL_VAR() const = 0;
  // Page 1 to the front; the focus to `control` (an entry field) when it is one.
  virtual void SELTAB() = 0;
  virtual void SELTABCI(const xbase::Value& control) = 0;
  // The additional entity's values chosen on the additional-DXCC page.
  virtual void SETQSOADDVAL(const xbase::Value& values) = 0;
  // The QSL letters follow the worked band and the language again.
  virtual void UPDATE_QSL_FIELDS() = 0;
  // Distance and beam of the callbook's or the locator page's locator.
  virtual void SETQRB_BEAM(const std::string& dist, const std::string& beam) = 0;
  // A manager named by a callbook CD, and a manager into the QSL-manager field.
  virtual void PUT_MGRCD_INFO(const std::string& manager, const std::string& note,
                              const std::string& date, const std::string& address) = 0;
  virtual void PUTQSLMGR(const std::string& manager) = 0;
  // The locator page's locator into the locator field.
  virtual void PUTLOCATOR(const std::string& locator) = 0;
  // The QSL-manager working table the window fills for the callsign; null while it has none.
  virtual table::DbServer* GETVELQSLMGRDB() const = 0;
  // The postponed-QSO table the window holds (null while none), and a postponed QSO's values
  // back into the form.
  virtual table::DbServer* GETPOSTPONEDB() const = 0;
  virtual void PUTPOSTPONEDQSODATA(const xbase::Array& values) = 0;
  // The previous-QSO copy: its switches, then an earlier QSO's values into the switched-on fields.
  virtual void FILL_PFCOPY(const xbase::Array& flags, bool on, bool emptyOnly) = 0;
  virtual void PUTPREVIOUSQSODATA(const xbase::Array& values) = 0;
  // What the callbook page found for the callsign: callbook data (F7, F8 copy it) and a DIG
  // member (F9); its tab keeps its mark while either is found.
  virtual bool HASCDDATA() const = 0;
  virtual void HASCDDATA(bool found) = 0;
  virtual bool HASDIGDATA() const = 0;
  virtual void HASDIGDATA(bool found) = 0;
};

// The page host `window` is; null for none and for another window.
inline PageHost* pageHostOf(gui::Window* window) {
  return dynamic_cast<PageHost*>(window);
}

}  // namespace qso
