/*
 * Works out for each record of a work table the country its card is sorted under and stores it in
 * DXCCMGR. fill lays up to three values over one another, the later taking precedence, and
 * findPrefix makes each look-up through the synonym, prefix and country tables. Those tables are
 * members whose cursors move with each look-up, so the calls inside findPrefix depend on their
 * order.
 */
#include "exchange/route_dxcc.h"

#include <cctype>

#include "data/ref_servers.h"
#include "exchange/qsl_states.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"

namespace qsl {

using xbase::Value;

namespace {

bool blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Imported logs keep the way of sending in the manager field ("BURO", "DIRECT", "LOTW"); only a
// callsign names a manager, and a callsign holds both a letter and a digit.
bool managerCall(const std::string& text) {
  // The slash lets "W1AW/P" through; any other sign, an inner blank included, refuses the whole
  // text.
  const std::string call = xbase::TRIM(text);
  bool letter = false, digit = false;
  for (unsigned char c : call) {
    if (std::isalpha(c))
      letter = true;
    else if (std::isdigit(c))
      digit = true;
    else if (c != '/')
      return false;
  }
  return letter && digit;
}

// The manager's callsign in a QSLMGR as other programs store it: in small letters, after a
// blank, behind the word "via" of the route ("via W1AW"); empty when the field names none.
std::string managerOf(const std::string& text) {
  // Capitals come first so that "via w1aw" meets the test below; the second trim takes further
  // blanks after the word.
  std::string call = xbase::UPPER(xbase::ALLTRIM(text));
  if (call.starts_with("VIA ")) call = xbase::ALLTRIM(call.substr(4));
  return managerCall(call) ? call : std::string();
}

}  // namespace

RouteDxcc::RouteDxcc()
    : countries_(std::make_unique<data::LA>()),
      prefixes_(std::make_unique<data::LAZ>()),
      synonyms_(std::make_unique<data::SYNONYM>()) {
  // The relation needs both tables. If one did not open, the object can still be used, and
  // findPrefix then changes nothing.
  if (countries_->used() && prefixes_->used()) data::relateCountries(*prefixes_, *countries_);
}

RouteDxcc::~RouteDxcc() = default;

void RouteDxcc::close() {
  for (table::DbServer* t : {static_cast<table::DbServer*>(countries_.get()),
                             static_cast<table::DbServer*>(prefixes_.get()),
                             static_cast<table::DbServer*>(synonyms_.get())})
    if (t && t->used()) t->close();
}

void RouteDxcc::fill(table::DbServer& work, bool manager) {
  for (work.goTop(); !work.eof(); work.skip(1)) {
    work.fieldPut(Value("DXCCMGR"), work.fieldGet(Value("DXCC")));
    // For a QSO with PREFIX "F" and CALLSIGN "W1AW", DXCC is that of the place worked, and looking
    // up the bare callsign replaces it with the home country.
    if (!blank(work.fieldGet(Value("PREFIX")).asString()))
      findPrefix(work, work.fieldGet(Value("CALLSIGN")).asString());
    const std::string mgr = managerOf(work.fieldGet(Value("QSLMGR")).asString());
    // Last, so that a manager's country wins over the home country.
    if (manager && !mgr.empty()) findPrefix(work, mgr);
  }
}

void RouteDxcc::findPrefix(table::DbServer& work, const std::string& callsign) {
  if (!countries_ || !countries_->used() || !prefixes_->used() || !synonyms_->used()) return;
  const xbase::Date date = work.fieldGet(Value("DATUM")).asDate();
  bool changed = false;
  const std::string call = radio::GUS_KA(xbase::TRIM(callsign), xbase::DTOC(date), changed);
  // A result of 0 means no prefix was found, and DXCCMGR keeps the value it had.
  if (radio::SRCH_DXC(call, *synonyms_, *prefixes_) == 0) return;
  radio::COUNTRY_ON_DATE(*countries_, date);
  if (countries_->eof()) return;
  // Taken before countryValid moves the cursor; it marks where the records of this country end.
  const std::string reference = countries_->fieldGet(Value("REF_LA")).asString();
  if (!countryValid(work, reference)) return;
  // Read only now, because countryValid may have moved on to a later record, the one valid on the
  // QSO date.
  const std::string dxcc = countries_->fieldGet(Value("DXCC")).asString();
  if (blank(dxcc)) return;
  work.rlock();
  work.fieldPut(Value("DXCCMGR"), Value(dxcc));
  work.unlock();
}

bool RouteDxcc::countryValid(table::DbServer& work, const std::string& reference) {
  const xbase::Date date = work.fieldGet(Value("DATUM")).asDate();
  // Starts at the current record and does not rewind, so the records of one reference have to be
  // neighbours. After a failure the cursor stands behind them.
  for (; !countries_->eof() && countries_->fieldGet(Value("REF_LA")).asString() == reference;
       countries_->skip(1)) {
    if (countryRecordValid(countries_->fieldGet(Value("VON_DATUM")).asDate(),
                           countries_->fieldGet(Value("BIS_DATUM")).asDate(), date))
      return true;
  }
  return false;
}

}  // namespace qsl
