#include <string_view>

#include "data/ref_lists.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/sound.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"

namespace qso {
namespace {

std::string elementText(const xbase::Array& entry, std::size_t n) {
  if (entry.size() < n) return {};
  const xbase::Value& v = entry.at(n);
  return v.isString() ? v.asString() : std::string();
}

// The first entry of `list` whose limits (elements 2 and 3, MHz) hold `mhz`; null when none.
const xbase::Array* fitting(const xbase::Array& list, double mhz) {
  for (const xbase::Value& v : list.items()) {
    if (!v.isArray()) continue;
    const xbase::Array& e = v.asArray();
    if (data::stationFits(elementText(e, 2), elementText(e, 3), mhz)) return &e;
  }
  return nullptr;
}

std::string powerOf(const xbase::Array& list, std::string_view id) {
  for (const xbase::Value& v : list.items())
    if (v.isArray() && elementText(v.asArray(), 1) == id) return elementText(v.asArray(), 4);
  return "    ";
}

// Written unless the field is in the operator's hands: the rig polled every second calls
// CALC_PWR. True when written.
bool putUnlessInHands(gui::Edit* field, const std::string& text) {
  if (inOperatorsHands(field, text)) return false;
  setText(field, text);
  return true;
}

void warn() {
  if (settings::definitions().DEF_RIG_TONE) os::messageBeep(os::kBeepExclamation);
}

}  // namespace

bool TABQSOIN::POWERTYPED() const {
  return xbase::RTRIM(textOf(QSO_PWR_VAR)) != xbase::RTRIM(qsoValues.SMPWR);
}

std::string TABQSOIN::GET_RIG_PWR(const std::string& id) const {
  return powerOf(settings::definitions().DEF_TX_ANT_SEL ? refs.TX_LIST : refs.RIG_LIST, id);
}

void TABQSOIN::CALC_PWR() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_STN) {
    // A frequency being typed is none yet: a polled rig's reading between the keys would choose
    // the station for "1" of "14.074" and warn of it. Leaving the field chooses again.
    if (QSO_QRG_VAR && gui::focusWindow() == QSO_QRG_VAR && QSO_QRG_VAR->modified()) return;
    const double mhz = numberOf(textOf(QSO_QRG_VAR));
    const bool warnedBefore = warnedMhz_ == mhz;
    warnedMhz_.reset();
    auto warnOnce = [&] {
      if (!warnedBefore) warn();
      warnedMhz_ = mhz;
    };
    // The power follows the station (or transceiver) entry; the antenna has none.
    auto station = [&](const xbase::Array& list, gui::Edit* idControl) {
      const xbase::Array* e = fitting(list, mhz);
      // SMPWR follows only a power put in, so a typed one is still told from it.
      if (putUnlessInHands(QSO_PWR_VAR, e ? elementText(*e, 4) : d.DEF_VPWR))
        qsoValues.SMPWR = textOf(QSO_PWR_VAR);
      putUnlessInHands(idControl, e ? elementText(*e, 1) : d.DEF_VRIG);
      if (!e) warnOnce();
    };
    if (d.DEF_TX_ANT_SEL) {
      station(refs.TX_LIST, QSO_TX_VAR);
      if (const xbase::Array* e = fitting(refs.ANT_LIST, mhz)) {
        putUnlessInHands(QSO_ANT_VAR, elementText(*e, 1));
      } else {
        putUnlessInHands(QSO_ANT_VAR, d.DEF_VRIG);
        warnOnce();
      }
    } else {
      station(refs.RIG_LIST, QSO_RIG_VAR);
    }
    return;
  }
  const std::string id = xbase::PADR(textOf(d.DEF_TX_ANT_SEL ? QSO_TX_VAR : QSO_RIG_VAR), 4);
  const xbase::Array& list = d.DEF_TX_ANT_SEL ? refs.TX_LIST : refs.RIG_LIST;
  for (const xbase::Value& v : list.items())
    if (v.isArray() && elementText(v.asArray(), 1) == id) {
      putUnlessInHands(QSO_PWR_VAR, elementText(v.asArray(), 4));
      break;
    }
  if (textOf(QSO_PWR_VAR) == "    ") putUnlessInHands(QSO_PWR_VAR, d.DEF_VPWR);
}

void TABQSOIN::FILL_VAR(table::DbServer* log, bool copyAll) {
  if (!log) return;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  struct Row {
    const char* field;
    int width;
    gui::Edit* target;  // null: award field n of the award page
    bool flag;
    bool condition;  // the further condition of the row
    bool iotaRow;
  };
  const bool award[15] = {d.DEF_PF_AWRD1,  d.DEF_PF_AWRD2,  d.DEF_PF_AWRD3,  d.DEF_PF_AWRD4,
                          d.DEF_PF_AWRD5,  d.DEF_PF_AWRD6,  d.DEF_PF_AWRD7,  d.DEF_PF_AWRD8,
                          d.DEF_PF_AWRD9,  d.DEF_PF_AWRD10, d.DEF_PF_AWRD11, d.DEF_PF_AWRD12,
                          d.DEF_PF_AWRD13, d.DEF_PF_AWRD14, d.DEF_PF_AWRD15};
  const Row rows[] = {
      {"DIG", 6, QSO_DIG_VAR, d.DEF_PF_DIG, true, false},
      {"ORT", 25, QSO_QTH_VAR, d.DEF_PF_QTH, true, false},
      {"LOCATOR", 6, QSO_LOCATOR_VAR, d.DEF_PF_LOC, true, false},
      {"DOK", 12, QSO_DOK_VAR, d.DEF_PF_DOK, true, false},
      {"IOTA", 5, QSO_IOTA_VAR, d.DEF_PF_IOTA, true, true},
      {"SPEZ", 30, QSO_SPEZIAL_VAR, d.DEF_PF_SPEZ, d.DEF_SSP == 3, false},
      {"BEM", 50, QSO_BEM_VAR, d.DEF_PF_BEM, d.DEF_SBEM == 3, false},
      {"QSLMGR", 8, QSO_QSLMGR_VAR, d.DEF_PF_QSLMGR, true, false},
      {"USSTATE", 2, QSO_USSTATE_VAR, d.DEF_PF_USSTATE, true, false},
      {"USCOUNTY", 22, QSO_USCOUNTY_VAR, d.DEF_PF_USCOUNTY, true, false},
  };
  auto stored = [log](const std::string& field) {
    const xbase::Value v = log->fieldGet(xbase::Value(field));
    return v.isString() ? v.asString() : std::string();
  };
  auto blank = [](const std::string& v, int width) { return v == std::string(width, ' '); };

  const std::string name = stored("OP_NAME");
  if (!blank(name, 15) && (copyAll || d.DEF_PF_NAME)) setText(QSO_NAME_VAR, name);

  const bool sameEntity = stored("DXCC") == infoText(Info::kDxcc);
  auto wanted = [&](bool flag, bool condition, bool iotaRow) {
    if (!condition) return false;
    if (d.DEF_PREVQSO) return sameEntity && (!iotaRow || d.DEF_SIOTA);
    return copyAll || flag;
  };
  for (const Row& r : rows) {
    const std::string v = stored(r.field);
    if (!blank(v, r.width) && wanted(r.flag, r.condition, r.iotaRow)) setText(r.target, v);
  }
  for (int n = 1; n <= 15; ++n) {
    const std::string v = stored("AWARD" + std::to_string(n));
    if (!blank(v, 10) && wanted(award[n - 1], true, false)) putAward(n, v);
  }
}

}  // namespace qso
