// A QSO data page for tests of the entry window that do not need the real one: every operation
// does nothing and every reading is blank, so a stand-in overrides only what its test records.
#pragma once

#include <string>

#include "qso/data_page_link.h"

namespace qso::testing {

// Nothing is stored, so no call influences a later one. A test that needs a value to come back
// must override the setter and the matching reading together.
class DataPageStandIn : public QsoDataPage {
 public:
  void PUT_CALLOBJ(const xbase::Array&) override {}
  void PUT_QSODB(data::LOG_FILE*) override {}
  void PUT_ADDDXCC(framework::TABWINDOW*) override {}
  void PUT_STATWIN(framework::TABWINDOW*) override {}
  void PUT_PREVQSO(framework::TABWINDOW*) override {}
  void CLOSE_ADDDXCC() override {}
  void ENDE_QSOIN() override {}
  // The setters return their argument unchanged but do not keep it: after SETPREFIX("DL") returns
  // "DL", GET_PREFIX_CALL still gives an empty string.
  std::string SETPREFIX(std::string v) override { return v; }
  std::string SETSUFFIX(std::string v) override { return v; }
  std::string SETFASTCALL(std::string v) override { return v; }
  std::string SETOCALL(std::string v) override { return v; }
  std::string GET_PREFIX_CALL() const override { return {}; }
  std::string GET_SUFFIX_CALL() const override { return {}; }
  std::string GET_O_CALL() const override { return {}; }
  std::string PUT_CSAVECALL(std::string v) override { return v; }
  std::uint8_t PUT_NVALID_CALL(std::uint8_t v) override { return v; }
  int GET_NVALID_CALL() const override { return 0; }
  // SETBAND(20) answers 20 while GET_NBAND stays 0, so code that reads the band back sees none
  // set.
  unsigned SETBAND(unsigned v) override { return v; }
  int GET_NBAND() const override { return 0; }
  int SETPOINTS(int v) override { return v; }
  std::string PUT_SMPWR(std::string v) override { return v; }
  std::string GET_SMPWR() const override { return {}; }
  bool GET_LGUS_CNTRY() const override { return false; }
  bool GET_LDEL_CNTRY() const override { return false; }
  xbase::Date GET_LASTDATE() const override { return {}; }
  xbase::Date SET_LASTDATE(xbase::Date d) override { return d; }
  std::shared_ptr<QSOEINGABE> GETQSODATEN() override { return nullptr; }
  std::string QSOZEIT() const override { return {}; }
  std::string ORTS_ZEIT() const override { return {}; }
  void CALC_PWR() override {}
  bool POWERTYPED() const override { return false; }
  std::string GET_RIG_PWR(const std::string&) const override { return {}; }
  void SEPARATE_CALL(const std::string&) override {}
  // The searches and checks from here on finish without reporting a result, so nothing is looked
  // up and no field changes through them.
  void CALL_CHECK(bool) override {}
  void CLR_STAT() override {}
  void FND_PREFIX(const std::string&, bool, int) override {}
  void FND_DXCC(std::string) override {}
  void SETQSOADDVAL(const xbase::Array&) override {}
  void DOK_SRCH() override {}
  void IOTA_SRCH() override {}
  void UPDATEQRGARR(int) override {}
  void CREATE_QSOINBRW() override {}
  void CLR_WORKED(int, const std::string&) override {}
  void FIND_DDLZ(const std::string&, int, bool) override {}
};

}  // namespace qso::testing
