#include <cmath>

#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "framework/global_store.h"
#include "platform/gui/edit.h"
#include "platform/os/sound.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/matrix_kind.h"
#include "qso/qso_data_page.h"
#include "qso/qso_distance.h"
#include "qso/qso_entity_texts.h"
#include "qso/qso_page_helpers.h"
#include "qso/scope_page.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "radio/prefix.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

std::string fieldText(table::DbServer& s, const char* name) {
  const Value v = s.fieldGet(Value(name));
  return v.isString() ? v.asString() : std::string();
}

xbase::Date fieldDate(table::DbServer& s, const char* name) {
  const Value v = s.fieldGet(Value(name));
  return v.isDate() ? v.asDate() : xbase::Date();
}

const xbase::Date kUssrEnd = xbase::Date::fromYmd(1994, 1, 1);

}  // namespace

void TABQSOIN::showUnknownEntity() {
  // Nothing of the previous station may stay to be saved with this QSO.
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  showInfo(Info::kCountry, kUnknownCountry);
  showInfo(Info::kWaz, "  ");
  showInfo(Info::kContinent, "  ");
  showInfo(Info::kItu, "  ");
  showInfo(Info::kDxcc, "     ");
  showInfo(Info::kWae, "     ");
  showInfo(Info::kLocalTime, "     ");
  showDistanceBeam(distanceBeamTexts(0, 0));
  setPartnerPosition(0, 0);
  const std::pair<bool, int> rows[] = {
      {d.DEF_SDXC, matrix::kDxcc}, {d.DEF_SWAZ, matrix::kWaz}, {d.DEF_SWAE, matrix::kWae}};
  for (const auto& [shown, kind] : rows)
    if (shown) CLR_WORKED(kind, " ");
}

bool TABQSOIN::DBL_DXCC(const std::string& ref) {
  if (!refs.LA_SERVER) return false;
  table::DbServer& la = *refs.LA_SERVER;
  const xbase::Date date = xbase::CTOD(textOf(QSO_DATUM_VAR));
  for (; !la.eof() && fieldText(la, "REF_LA") == ref; la.skip(1)) {
    const xbase::Date from = fieldDate(la, "VON_DATUM");
    const xbase::Date until = fieldDate(la, "BIS_DATUM");
    if (!from.empty() || !until.empty()) analysis.LDEL_CNTRY = true;
    if (validOnDate(from, until, date)) return true;
  }
  return false;
}

std::string TABQSOIN::decidingPart() const {
  switch (analysis.NVALID_CALL) {
    case 1:
      return analysis.PREFIX_CALL;
    case 2:
      return analysis.O_CALL;
    case 3:
      return analysis.SUFFIX_CALL;
    default:
      return std::string();
  }
}

void TABQSOIN::FND_PREFIX(const std::string& part, bool noAddDxcc, int caller) {
  // The date re-check names the deciding part; where the analysis derived its key from that part
  // (another call district, the fixed reference of /FJL or /A), the same key decides again.
  const bool recheck = caller == 2 && !analysis.LOOKUP_KEY.empty() && part == analysis.LOOKUP_PART;
  const std::string& lookupKey = recheck ? analysis.LOOKUP_KEY : part;
  EntryForm* form = entryForm();
  auto show = [this](Info display, const std::string& text) { showInfo(display, text); };
  const std::string dateText = textOf(QSO_DATUM_VAR);
  const xbase::Date date = xbase::CTOD(dateText);
  const bool blankKey = xbase::ALLTRIM(lookupKey).empty();

  // A callsign with an entity of its own: the whole call as typed (the list holds calls with
  // their prefix or suffix), then the key; a blank one would match a blank entry.
  const std::string whole = xbase::ALLTRIM(textOf(QSO_CALL_VAR));
  std::optional<radio::SpecialCallsign> special;
  if (!whole.empty()) special = radio::findSpecialCall(whole);
  if (!special && !blankKey && xbase::ALLTRIM(lookupKey) != whole)
    special = radio::findSpecialCall(lookupKey);
  if (special) {
    fillEntity(xbase::PADR(special->dxcc, 5), &*special);
    if (form) form->SETSELMAPS(1);
    return;
  }
  bool ussr = analysis.LGUS_CNTRY;
  const std::string key = radio::GUS_KA(lookupKey, dateText, ussr);
  analysis.LGUS_CNTRY = ussr;

  const std::uint32_t found = refs.SYNONYM_SERVER && refs.LAZ_SERVER && refs.LA_SERVER
                                  ? radio::SRCH_DXC(key, *refs.SYNONYM_SERVER, *refs.LAZ_SERVER)
                                  : 0;
  if (found == 0 || refs.LA_SERVER->eof()) {
    showUnknownEntity();
    if (form) form->SETSELMAPS(1);
    return;
  }
  table::DbServer& la = *refs.LA_SERVER;
  const std::string ref = fieldText(la, "REF_LA");
  const std::uint32_t first = la.recNo();

  // The additional-DXCC list is offered once per entity.
  const std::string wpr = fieldText(la, "WPR");
  bool scanned = false;
  if (wpr != "    " && wpr != analysis.LAST_WPR) {
    for (; !la.eof() && fieldText(la, "REF_LA") == ref; la.skip(1)) {
      const xbase::Date from = fieldDate(la, "VON_DATUM");
      const xbase::Date until = fieldDate(la, "BIS_DATUM");
      if ((from.empty() && until.empty()) || (!until.empty() && date <= until) ||
          (!from.empty() && date >= from)) {
        scanned = true;
        analysis.LAST_WPR = fieldText(la, "WPR");
        break;
      }
    }
  }
  const std::string listKey = scanned ? analysis.LAST_WPR : wpr;
  // The date choice starts from the reference's first record.
  la.goTo(first);
  constexpr const char* addDxccTab = "TABQSOADDDXCC";
  ScopePage* addDxcc =
      listKey != "    " && !noAddDxcc && scanned ? scopePageOf(addDxccPage()) : nullptr;
  if (addDxcc) {
    addDxcc->setScope(listKey);
    xbase::Object* list = addDxcc->scopeTable();
    const Value count = callIfPresent(list, "ORDERKEYCNT");
    if (count.isNumber() && count.asNumber() > 0) {
      if (form) form->SETTABICON(addDxccTab, 1);
      os::messageBeep(os::kBeepAsterisk);
    } else {
      callIfPresent(list, "RESET_SCOPE");
      if (form) form->SETTABICON(addDxccTab, 0);
    }
  } else {
    if (form) form->SETTABICON(addDxccTab, 0);
  }

  std::string country = kUnknownCountry, zone = "  ", continent = "  ", itu = "  ", dxcc = "     ",
              wae = "     ";
  const bool valid = DBL_DXCC(ref);
  if (valid) {
    country = fieldText(la, "LAND");
    if (std::optional<std::string> iota = iotaFromCountryName(country, fieldText(la, "CN")))
      if (form) form->PUTIOTA(*iota, false);
    zone = fieldText(la, "ZN");
    continent = fieldText(la, "CN");
    analysis.ENTITY_TIME = fieldText(la, "ZEIT");
    show(Info::kLocalTime, ORTS_ZEIT());
    itu = fieldText(la, "ITU");
    dxcc = fieldText(la, "DXCC");
    if (!date.empty() && date < kUssrEnd) {
      if (dxcc == "RAAS ") dxcc = "UAAS ";
      if (dxcc == "RAEU ") dxcc = "UAEU ";
    }
    const std::string oblast = fieldText(la, "OBLAST");
    analysis.OBLAST_SHOWN = oblast != "  ";
    if (analysis.OBLAST_SHOWN) {
      setText(QSO_DOK_VAR, oblast);
      show(Info::kDokName, fieldText(la, "OBLASTNAME"));
    }
    wae = fieldText(la, "WAE");
    const Value computed = framework::GETGLOBAL(Symbol("GLLOC_CALCU"));
    if (!computed.isLogic() || !computed.asLogic())
      setPartnerPosition(numberOf(fieldText(la, "LAENGE")), numberOf(fieldText(la, "BREITE")));
  }
  show(Info::kCountry, country);
  show(Info::kContinent, continent);
  show(Info::kItu, itu);
  show(Info::kDxcc, dxcc);
  show(Info::kWae, wae);
  zone = zoneText(zone);
  show(Info::kWaz, zone);

  // Without a record for the date the position would be the previous station's.
  double lon = valid ? partnerLongitude() : 0, lat = valid ? partnerLatitude() : 0;
  const std::string locator = textOf(QSO_LOCATOR_VAR);
  if ((lon != 0 || lat != 0) && !xbase::ALLTRIM(locator).empty()) {
    radio::CALC_LOC(locator, lon, lat);
    setPartnerPosition(lon, lat);
  }
  // "0" is no entity's prefix: the own country's stations get their distance too.
  showEntityDistance(lon, lat, locator, "0");
  lookUpEntityRows(true);
  if (form) form->SETSELMAPS(1);
}

void TABQSOIN::IOTA_SRCH() {
  const std::string iota = textOf(QSO_IOTA_VAR);
  if (xbase::RIGHT(iota, 3) == "   ") {
    showInfo(Info::kIotaName, "");
    return;
  }
  data::IOTA table;
  std::string name;
  if (table.used() && table.seek(Value(iota))) {
    name = fieldText(table, "IOTANAME");
    framework::SETGLOBAL(Symbol("GNIOTABREITE"), numberOf(fieldText(table, "LA1")));
    framework::SETGLOBAL(Symbol("GNIOTALAENGE"), numberOf(fieldText(table, "LO1")));
  }
  showInfo(Info::kIotaName, name);
  table.close();
}

}  // namespace qso
