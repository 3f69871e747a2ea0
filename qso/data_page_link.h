// What the QSO entry window asks of its first tab page, the QSO data page (TABQSOIN): the wiring
// at construction, the state of the callsign analysis and the look-ups it runs while the operator
// types. The window finds the page through dataPageOf() on its page 1; every call is typed, so a
// renamed operation fails to compile instead of answering NIL. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace data {
class LOG_FILE;
}

namespace framework {
class TABWINDOW;
}

namespace qso {

class QSOEINGABE;

class QsoDataPage {
 public:
  virtual ~QsoDataPage() = default;

  // ---- Wiring by the entry window -------------------------------------------------------------
  // The entry controls, in the order the page links them (24 of them).
  virtual void PUT_CALLOBJ(const xbase::Array& controls) = 0;
  // The window's log server; the window owns it, null once it is closed.
  virtual void PUT_QSODB(data::LOG_FILE* log) = 0;
  // The additional-DXCC page (both names set the same link) and the previous-QSO page.
  virtual void PUT_ADDDXCC(framework::TABWINDOW* page) = 0;
  virtual void PUT_STATWIN(framework::TABWINDOW* page) = 0;
  virtual void PUT_PREVQSO(framework::TABWINDOW* page) = 0;
  virtual void CLOSE_ADDDXCC() = 0;
  // The window closes: the page closes its tables.
  virtual void ENDE_QSOIN() = 0;

  // ---- State of the analysis ------------------------------------------------------------------
  virtual std::string SETPREFIX(std::string prefix) = 0;
  virtual std::string SETSUFFIX(std::string suffix) = 0;
  virtual std::string SETFASTCALL(std::string call) = 0;
  virtual std::string SETOCALL(std::string call) = 0;
  virtual std::string GET_PREFIX_CALL() const = 0;
  virtual std::string GET_SUFFIX_CALL() const = 0;
  // The base callsign; blank when no valid callsign was entered.
  virtual std::string GET_O_CALL() const = 0;
  virtual std::string PUT_CSAVECALL(std::string call) = 0;
  virtual std::uint8_t PUT_NVALID_CALL(std::uint8_t part) = 0;
  // The part that decided the entity: 1 prefix, 2 call, 3 suffix.
  virtual int GET_NVALID_CALL() const = 0;
  virtual unsigned SETBAND(unsigned band) = 0;
  virtual int GET_NBAND() const = 0;
  virtual int SETPOINTS(int points) = 0;
  // The power text the page itself last put into the power control.
  virtual std::string PUT_SMPWR(std::string power) = 0;
  virtual std::string GET_SMPWR() const = 0;
  // The date choice met an ex-USSR pseudo prefix before 1994, or a country with validity dates.
  virtual bool GET_LGUS_CNTRY() const = 0;
  virtual bool GET_LDEL_CNTRY() const = 0;
  // The QSO date of the last entity look-up.
  virtual xbase::Date GET_LASTDATE() const = 0;
  virtual xbase::Date SET_LASTDATE(xbase::Date date) = 0;

  // ---- Operations -----------------------------------------------------------------------------
  // The QSO on screen as a new input record.
  virtual std::shared_ptr<QSOEINGABE> GETQSODATEN() = 0;
  // The current UTC time, and the local time at the station worked, both "HH:MM".
  virtual std::string QSOZEIT() const = 0;
  virtual std::string ORTS_ZEIT() const = 0;
  // Power and station from the frequency; the power of station `id`, 4 blanks when none.
  virtual void CALC_PWR() = 0;
  virtual bool POWERTYPED() const = 0;
  virtual std::string GET_RIG_PWR(const std::string& id) const = 0;
  // The callsign split into its parts, and the analysis when the callsign field is left.
  virtual void SEPARATE_CALL(const std::string& text) = 0;
  virtual void CALL_CHECK(bool changed) = 0;
  // Blanks every grid row and ends the cell list.
  virtual void CLR_STAT() = 0;
  // Entity look-ups: of a prefix key (`caller` says who asks), of a DXCC code, of an entity
  // picked on the additional-DXCC page {LAND, ZN, CN, ZEIT, ITU, DXCC, WAE, LAENGE, BREITE}.
  virtual void FND_PREFIX(const std::string& key, bool noAddDxcc, int caller) = 0;
  virtual void FND_DXCC(std::string dxcc) = 0;
  virtual void SETQSOADDVAL(const xbase::Array& values) = 0;
  // The DOK and IOTA names of their fields.
  virtual void DOK_SRCH() = 0;
  virtual void IOTA_SRCH() = 0;
  // Band-worked array `kind` (0..21) from the contacts with the call.
  virtual void UPDATEQRGARR(int kind) = 0;
  // The worked/confirmed grid: rebuilt; a row of kind `code` set to `letter`; a row looked up.
  virtual void CREATE_QSOINBRW() = 0;
  virtual void CLR_WORKED(int code, const std::string& letter) = 0;
  virtual void FIND_DDLZ(const std::string& value, int code, bool beep) = 0;
};

// The data page `page` refers to; null for none, for a page that is gone and for another page.
inline QsoDataPage* dataPageOf(const xbase::Value& page) {
  return page.objectAs<QsoDataPage>();
}
inline QsoDataPage* dataPageOf(xbase::Object* page) {
  return dynamic_cast<QsoDataPage*>(page);
}

}  // namespace qso
