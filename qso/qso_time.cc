/*
 * Formats times as "HH:MM" and gathers the entry form into a QSOEINGABE record. The clock methods
 * read the system's UTC, and the station time goes through stationTime with the entity's offset.
 * GETQSODATEN draws on the analysis results, qsoValues and the form's controls, and settles the
 * end time in its control before reading it into the record.
 */
#include "qso/qso_time.h"

#include <cmath>
#include <cstdio>

#include "platform/gui/edit.h"
#include "platform/os/time_zone.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_record.h"
#include "settings/settings.h"

namespace qso {

std::string hoursMinutes(const xbase::LocalDateTime& time) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", time.hour, time.minute);
  return buf;
}

std::string stationTime(int utcSeconds, double entityHours) {
  constexpr long kDay = 86400;
  // The inner % keeps the sign of a negative sum, so a day is added and % taken again to land in 0
  // to 86399. 23:30 UTC at +2 hours: 84600 + 7200 = 91800, giving 5400, "01:30". 00:30 at -5: 1800
  // - 18000 = -16200, giving 70200, "19:30". Rounding to whole seconds keeps fractional offsets
  // such as 5.75 hours (20700 s).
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

std::shared_ptr<QSOEINGABE> TABQSOIN::GETQSODATEN() {
  using R = QSOEINGABE;
  auto record = std::make_shared<R>();
  R& r = *record;
  r.put(R::kPrefix, analysis.PREFIX_CALL);
  r.put(R::kCall, analysis.O_CALL);
  r.put(R::kSuffix, analysis.SUFFIX_CALL);
  r.PUTBAND(qsoValues.NBAND);
  r.PUTPOINTS(qsoValues.QSO_POINTS);
  r.put(R::kSqsl, qsoValues.QSO_SQSL);
  // With DEF_CONTST the end time becomes the current UTC. This comes before the blank test below,
  // which would otherwise put the start time there.
  if (settings::definitions().DEF_CONTST) setText(QSO_EZEIT_VAR, QSOZEIT());
  // Two leading spaces mean that no hour was entered; the start time then serves as the end time.
  if (QSO_EZEIT_VAR && displayedText(QSO_EZEIT_VAR).starts_with("  "))
    setText(QSO_EZEIT_VAR, textOf(QSO_AZEIT_VAR));
  r.PUTDATUM(textOf(QSO_DATUM_VAR));
  const std::pair<R::Text, gui::Edit*> controls[] = {
      {R::kQrg, QSO_QRG_VAR},     {R::kMode, QSO_MODE_VAR},       {R::kErpt, QSO_ERPT_VAR},
      {R::kGrpt, QSO_GRPT_VAR},   {R::kEqsl, QSO_EQSL_VAR},       {R::kGqsl, QSO_GQSL_VAR},
      {R::kDig, QSO_DIG_VAR},     {R::kRig, QSO_RIG_VAR},         {R::kTx, QSO_TX_VAR},
      {R::kAnt, QSO_ANT_VAR},     {R::kPwr, QSO_PWR_VAR},         {R::kName, QSO_NAME_VAR},
      {R::kQth, QSO_QTH_VAR},     {R::kLocator, QSO_LOCATOR_VAR}, {R::kDok, QSO_DOK_VAR},
      {R::kIota, QSO_IOTA_VAR},   {R::kSpezial, QSO_SPEZIAL_VAR}, {R::kQslMgr, QSO_QSLMGR_VAR},
      {R::kAzeit, QSO_AZEIT_VAR}, {R::kBem, QSO_BEM_VAR}};
  for (const auto& [field, control] : controls) r.put(field, textOf(control));
  // Read only now, so the record gets the end time as settled above.
  r.put(R::kEzeit, displayedText(QSO_EZEIT_VAR));
  r.put(R::kSatMode, textOf(QSO_SATMODE_VAR));
  r.put(R::kSatName, textOf(QSO_SATNAME_VAR));
  const std::pair<R::Text, Info> info[] = {
      {R::kItu, Info::kItu},      {R::kZone, Info::kWaz},        {R::kDxcc, Info::kDxcc},
      {R::kCn, Info::kContinent}, {R::kWae, Info::kWae},         {R::kDistrict, Info::kDistrict},
      {R::kWpx, Info::kWpx},      {R::kQslType, Info::kQslType}, {R::kLotw, Info::kLotw}};
  for (const auto& [field, display] : info) r.put(field, infoText(display));
  r.put(R::kUsState, textOf(formEdit(kFieldUsState)));
  r.put(R::kUsCounty, textOf(formEdit(kFieldUsCounty)));
  // Relies on the 15 award fields following kAward1 without gaps in the enum: n = 15 gives kAward1
  // + 14.
  for (int n = 1; n <= 15; ++n) r.put(R::Text(R::kAward1 + n - 1), awardText(n));
  return record;
}

}  // namespace qso
