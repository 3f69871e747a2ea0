#include "qso/qso_time.h"

#include <cmath>
#include <cstdio>

#include "platform/gui/edit.h"
#include "platform/os/time_zone.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"

namespace qso {

std::string hoursMinutes(const xbase::LocalDateTime& time) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", time.hour, time.minute);
  return buf;
}

std::string stationTime(int utcSeconds, double entityHours) {
  constexpr long kDay = 86400;
  const long t = ((utcSeconds + std::lround(entityHours * 3600)) % kDay + kDay) % kDay;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", t / 3600, t % 3600 / 60);
  return buf;
}

std::string TABQSOIN::QSOZEIT() const {
  return hoursMinutes(os::utcNow());
}

std::string TABQSOIN::ORTS_ZEIT() const {
  // The entity's offset is from UTC, so it is added to the system's UTC, never to local time.
  const xbase::LocalDateTime now = os::utcNow();
  return stationTime(now.hour * 3600 + now.minute * 60 + now.second,
                     numberOf(analysis.ENTITY_TIME));
}

xbase::Value TABQSOIN::GETQSODATEN() {
  static const xbase::Symbol recordClass("QSOEINGABE");
  const xbase::Value record = xbase::createInstance(recordClass);
  if (!record.isObject()) return {};
  xbase::Object& r = *record.asObject();
  auto put = [&r](const char* name, xbase::Value v) { xbase::set(r, xbase::Symbol(name), v); };
  put("PUTPREFIX", analysis.PREFIX_CALL);
  put("PUTCALL", analysis.O_CALL);
  put("PUTSUFFIX", analysis.SUFFIX_CALL);
  put("PUTBAND", qsoValues.NBAND);
  put("PUTPOINTS", qsoValues.QSO_POINTS);
  put("PUTSQSL", qsoValues.QSO_SQSL);
  if (settings::definitions().DEF_CONTST) setText(QSO_EZEIT_VAR, QSOZEIT());
  if (QSO_EZEIT_VAR && displayedText(QSO_EZEIT_VAR).starts_with("  "))
    setText(QSO_EZEIT_VAR, textOf(QSO_AZEIT_VAR));
  const std::pair<const char*, gui::Edit*> controls[] = {
      {"PUTDATUM", QSO_DATUM_VAR},   {"PUTQRG", QSO_QRG_VAR},     {"PUTMODE", QSO_MODE_VAR},
      {"PUTERPT", QSO_ERPT_VAR},     {"PUTGRPT", QSO_GRPT_VAR},   {"PUTEQSL", QSO_EQSL_VAR},
      {"PUTGQSL", QSO_GQSL_VAR},     {"PUTDIG", QSO_DIG_VAR},     {"PUTRIG", QSO_RIG_VAR},
      {"PUTTX", QSO_TX_VAR},         {"PUTANT", QSO_ANT_VAR},     {"PUTPWR", QSO_PWR_VAR},
      {"PUTNAME", QSO_NAME_VAR},     {"PUTQTH", QSO_QTH_VAR},     {"PUTLOCATOR", QSO_LOCATOR_VAR},
      {"PUTDOK", QSO_DOK_VAR},       {"PUTIOTA", QSO_IOTA_VAR},   {"PUTSPEZIAL", QSO_SPEZIAL_VAR},
      {"PUTQSLMGR", QSO_QSLMGR_VAR}, {"PUTAZEIT", QSO_AZEIT_VAR}, {"PUTBEM", QSO_BEM_VAR}};
  for (const auto& [name, control] : controls) put(name, textOf(control));
  put("PUTEZEIT", displayedText(QSO_EZEIT_VAR));
  put("PUTSATMODE", textOf(QSO_SATMODE_VAR));
  put("PUTSATNAME", textOf(QSO_SATNAME_VAR));
  const std::pair<const char*, Info> info[] = {
      {"PUTITU", Info::kItu},      {"PUTZONE", Info::kWaz},        {"PUTDXCC", Info::kDxcc},
      {"PUTCN", Info::kContinent}, {"PUTWAE", Info::kWae},         {"PUTDISTRICT", Info::kDistrict},
      {"PUTWPX", Info::kWpx},      {"PUTQSLTYPE", Info::kQslType}, {"PUTLOTW", Info::kLotw}};
  for (const auto& [name, display] : info) put(name, infoText(display));
  put("PUTUSSTATE", textOf(formEdit(kFieldUsState)));
  put("PUTUSCOUNTY", textOf(formEdit(kFieldUsCounty)));
  for (int n = 1; n <= 15; ++n) put(("PUTAWARD" + std::to_string(n)).c_str(), awardText(n));
  return record;
}

}  // namespace qso
