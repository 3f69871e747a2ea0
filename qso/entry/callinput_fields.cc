// The entry window's field defaults, a new contact, and the checks of the fields other than the
// callsign and fast-input line.
#include <cmath>

#include "data/small_tables.h"
#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/contest_numbers.h"
#include "qso/entry/entry_rules.h"
#include "qso/entry/side_pages.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/matrix_kind.h"
#include "qso/qso_distance.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_prev_search.h"
#include "radio/bands.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "radio/messages.h"
#include "settings/qso_entry_layout.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Value;

bool isBlank(const std::string& text) {
  return xbase::ALLTRIM(text).empty();
}

void refusedBox(CALLINPUT& w, const std::string& title, int message) {
  gui::messageBox(&w, radio::ERR_MSG(message), title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

// QSL criterion of a field: page 1 refreshes its band-worked array, a blank field takes it out.
void qslCriterion(CALLINPUT& w, gui::Edit* field, int array) {
  if (!isBlank(fieldText(field))) {
    if (QsoDataPage* page = w.dataPage()) page->UPDATEQRGARR(array);
  } else {
    radio::velBands().DEACTIVATEARRAY(array);
  }
  w.UPDATE_QSL_FIELDS();
}

void workedSearch(CALLINPUT& w, const std::string& value, int kind, bool beep) {
  if (QsoDataPage* page = w.dataPage()) page->FIND_DDLZ(value, kind, beep);
  if (QslMatrixLink* matrix = w.qslMatrix()) matrix->FINDIT();
}

void clearWorked(CALLINPUT& w, int kind) {
  if (QsoDataPage* page = w.dataPage()) page->CLR_WORKED(kind, " ");
}

}  // namespace

void modeReports(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_QSONR) {
    followContestReport(w);
    return;
  }
  const bool cw = isCwMode(w.aCwDigiModes, fieldText(w.QSO_MODE_VAR));
  if (d.DEF_SERP == 1) setText(w.QSO_ERPT_VAR, cw ? d.DEF_VERPCW : d.DEF_VERP);
  if (d.DEF_SGRP == 1) setText(w.QSO_GRPT_VAR, cw ? d.DEF_VGRPCW : d.DEF_VGRP);
}

namespace {

void stationPower(CALLINPUT& w, gui::Edit* field) {
  QsoDataPage* page = w.dataPage();
  const std::string power = page ? page->GET_RIG_PWR(xbase::PADR(fieldText(field), 4)) : "";
  setText(w.QSO_PWR_VAR, isBlank(power) ? settings::definitions().DEF_VPWR : power);
}

}  // namespace

gui::Edit* entryFieldAt(CALLINPUT& w, int position) {
  gui::Edit* const fields[] = {
      w.QSO_DATUM_VAR,   w.QSO_QRG_VAR,     w.QSO_MODE_VAR,   w.QSO_ERPT_VAR,    w.QSO_GRPT_VAR,
      w.QSO_EQSL_VAR,    w.QSO_GQSL_VAR,    w.QSO_DIG_VAR,    w.QSO_RIG_VAR,     w.QSO_TX_VAR,
      w.QSO_ANT_VAR,     w.QSO_PWR_VAR,     w.QSO_NAME_VAR,   w.QSO_QTH_VAR,     w.QSO_LOCATOR_VAR,
      w.QSO_DOK_VAR,     w.QSO_SPEZIAL_VAR, w.QSO_IOTA_VAR,   w.QSO_USSTATE_VAR, w.QSO_USCOUNTY_VAR,
      w.QSO_AZEIT_VAR,   w.QSO_BEM_VAR,     w.QSO_QSLMGR_VAR, w.QSO_EZEIT_VAR,   w.QSO_SATMODE_VAR,
      w.QSO_SATNAME_VAR,
  };
  return position >= 1 && position <= kEntryFieldCount ? fields[position - 1] : nullptr;
}

xbase::Object* pageOf(CALLINPUT& w, int n) {
  return w.madePage(n);
}

grid::Grid* pageGrid(CALLINPUT& w, int n) {
  auto* page = dynamic_cast<LogGridPageVo*>(pageOf(w, n));
  return page ? page->grid() : nullptr;
}

std::string fieldText(const gui::Edit* field) {
  return field ? displayedText(field) : "";
}

std::string valueText(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

void publishFrequency(CALLINPUT& w) {
  if (!w.peers.oQsxServer.isObject()) return;
  callIfPresent(w.peers.oQsxServer.asObject(), "SETQRG",
                {Value(xbase::ALLTRIM(fieldText(w.QSO_QRG_VAR)))});
  callIfPresent(w.peers.oQsxServer.asObject(), "UPDATETOPIC",
                {Value(std::string("VELMAR_DATA")), Value(std::string("FREQUENCY"))});
}

void publishMode(CALLINPUT& w) {
  if (!w.peers.oQsxServer.isObject()) return;
  callIfPresent(w.peers.oQsxServer.asObject(), "SETMODE",
                {Value(xbase::ALLTRIM(fieldText(w.QSO_MODE_VAR)))});
  callIfPresent(w.peers.oQsxServer.asObject(), "UPDATETOPIC",
                {Value(std::string("VELMAR_DATA")), Value(std::string("MODE"))});
}

void readSentReport(CALLINPUT& w, bool cw) {
  const int band = radio::velBands().GETBAND(fieldText(w.QSO_QRG_VAR));
  w.contact.cContestReportFile = settings::GET_MEM_FILE(band);
  w.contact.lContestReportCw = cw;
  w.contact.cContestReportRead = readContestReport(band, cw);
  setText(w.QSO_GRPT_VAR, w.contact.cContestReportRead);
}

void followContestReport(CALLINPUT& w) {
  // The form is made, and after a save cleared, before the rig tells frequency and mode: the
  // report read then may be another band's (a VHF/UHF contest counts each band in a file of its
  // own) or the first report of the wrong kind ("59001" where the rig then gives CW). A report
  // the operator changed stays.
  if (!settings::definitions().DEF_QSONR || w.contact.cContestReportFile.empty()) return;
  const int band = radio::velBands().GETBAND(fieldText(w.QSO_QRG_VAR));
  const bool cw = isCwMode(w.aCwDigiModes, fieldText(w.QSO_MODE_VAR));
  if (settings::GET_MEM_FILE(band) == w.contact.cContestReportFile &&
      cw == w.contact.lContestReportCw)
    return;
  if (fieldText(w.QSO_GRPT_VAR) != w.contact.cContestReportRead) return;
  readSentReport(w, cw);
}

void setBandFromFrequency(CALLINPUT& w) {
  if (QsoDataPage* page = w.dataPage())
    page->SETBAND(unsigned(radio::velBands().GETBAND(fieldText(w.QSO_QRG_VAR))));
  followContestReport(w);
}

EntryTimeFields entryTimeFields(CALLINPUT& w) {
  return {w.QSO_CALL_VAR,  w.QSO_DATUM_VAR,     w.QSO_AZEIT_VAR,
          w.QSO_EZEIT_VAR, w.QSO_STAT_TIME_VAR, w.dataPage()};
}

void endTimeNow(CALLINPUT& w) {
  UPDATEENDTIME(entryTimeFields(w));
}

void CALLINPUT::TIMERENDTIME(const std::string& clockText) {
  // The clock hears its own end as an event too; the form may be gone by then.
  if (!QSO_EZEIT_VAR || !QSO_EZEIT_VAR->alive()) return;
  // An end time being typed is the operator's, as the correction question at saving asks for.
  if (typedInto(QSO_EZEIT_VAR)) return;
  qso::TIMERENDTIME(entryTimeFields(*this), contact.lEndTimeRunning, clockText);
}

void CALLINPUT::UPDATEBEGINTIME() {
  qso::UPDATEBEGINTIME(entryTimeFields(*this));
}

void CALLINPUT::PUTTIMEVAR(const std::string& time) {
  qso::PUTTIMEVAR(entryTimeFields(*this), time);
}

void CALLINPUT::PUTDATEVAR(const std::string& mixwDate) {
  qso::PUTDATEVAR(entryTimeFields(*this), mixwDate);
}

void CALLINPUT::writeTimePlaceholder(gui::Edit* field) {
  // A form without the field has nothing to fill in.
  if (!field) return;
  writingTimePlaceholder_ = true;
  setText(field, timeDefault(0, "", ""));
  writingTimePlaceholder_ = false;
  if (field == QSO_AZEIT_VAR) contact.lBeginTimePlaceholder = true;
  if (field == QSO_EZEIT_VAR) contact.lEndTimePlaceholder = true;
}

void CALLINPUT::editChange(gui::Window& edit) {
  CALLINPUT_VO::editChange(edit);
  if (writingTimePlaceholder_) return;
  if (&edit == QSO_AZEIT_VAR) contact.lBeginTimePlaceholder = false;
  if (&edit == QSO_EZEIT_VAR) contact.lEndTimePlaceholder = false;
}

void CALLINPUT::MAKE_DEF(bool withTimes) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (withTimes) {
    // Source 0 gives no time of the operator's choosing, only the placeholder.
    if (d.DEF_SAZ == 0)
      writeTimePlaceholder(QSO_AZEIT_VAR);
    else
      setText(QSO_AZEIT_VAR, timeDefault(d.DEF_SAZ, fieldText(QSO_AZEIT_VAR), d.DEF_VAZ));
    if (d.DEF_SEZ == 0)
      writeTimePlaceholder(QSO_EZEIT_VAR);
    else
      setText(QSO_EZEIT_VAR, timeDefault(d.DEF_SEZ, fieldText(QSO_EZEIT_VAR), d.DEF_VEZ));
  }
  setText(QSO_QRG_VAR, fieldDefault(d.DEF_SQRG, fieldText(QSO_QRG_VAR), d.DEF_VQRG, 16));
  setText(QSO_MODE_VAR, fieldDefault(d.DEF_SMOD, fieldText(QSO_MODE_VAR), d.DEF_VMOD, 8));
  setText(QSO_SATMODE_VAR,
          fieldDefault(d.DEF_SSATMODE, fieldText(QSO_SATMODE_VAR), d.DEF_VSATMODE, 2));
  setText(QSO_SATNAME_VAR, fieldDefault(d.DEF_SSAT, fieldText(QSO_SATNAME_VAR), d.DEF_VSAT, 10));

  const bool cw = isCwMode(aCwDigiModes, fieldText(QSO_MODE_VAR));
  setText(QSO_ERPT_VAR,
          fieldDefault(d.DEF_SERP, fieldText(QSO_ERPT_VAR), cw ? d.DEF_VERPCW : d.DEF_VERP, 7));
  if (d.DEF_QSONR)
    readSentReport(*this, cw);
  else
    setText(QSO_GRPT_VAR,
            fieldDefault(d.DEF_SGRP, fieldText(QSO_GRPT_VAR), cw ? d.DEF_VGRPCW : d.DEF_VGRP, 7));

  // While MixW runs, it owns the special field and the remarks.
  if (!peers.lMixwRunning) {
    setText(QSO_SPEZIAL_VAR,
            fieldDefault(d.DEF_SSP, fieldText(QSO_SPEZIAL_VAR), d.DEF_VSP, 30, true));
    setText(QSO_BEM_VAR, fieldDefault(d.DEF_SBEM, fieldText(QSO_BEM_VAR), d.DEF_VBEM, 50, true));
  }

  if (d.DEF_SPWR == 0)
    setText(QSO_PWR_VAR, std::string(4, ' '));
  else if (isBlank(fieldText(QSO_QRG_VAR)))
    setText(QSO_PWR_VAR, d.DEF_VPWR);
  else if (QsoDataPage* page = dataPage())
    page->CALC_PWR();

  const bool german = d.DEF_LANGUAGE == 1;
  setText(QSO_EQSL_VAR, qslDefault(d.DEF_SEQ, fieldText(QSO_EQSL_VAR), d.DEF_VEQ, german));
  setText(QSO_GQSL_VAR, qslDefault(d.DEF_SGQ, fieldText(QSO_GQSL_VAR), d.DEF_VGQ, german));
}

void CALLINPUT::INIT_QSO() {
  paintField(QSO_CALL_VAR, "BRUSHFOCUSH", "BRUSHFOCUSV");
  for (const char* page :
       {"TABQSOQSONOTIZ", "TABQSOQSLMGR", "TABQSOCALLBOOK", "TABQSOADDDXCC", "TABQSOPREVQSO"})
    SETTABICON(page, 0);
  if (QSO_POSTPONE) QSO_POSTPONE->enable(false);
  if (QSL_IMAGE_PB) QSL_IMAGE_PB->enable(false);
  radio::velBands().CLEARBANDWORKEDALL();
  contact.lNewCall = false;
  contact.lEndTimeRunning = false;

  const bool mixw = peers.lMixwRunning;
  peers.lMixwRunning = false;
  MAKE_DEF(true);
  peers.lMixwRunning = mixw;

  QsoDataPage* page = dataPage();
  if (page) page->PUT_SMPWR(fieldText(QSO_PWR_VAR));
  setBandFromFrequency(*this);
  if (settings::definitions().DEF_REAL) {
    writeTimePlaceholder(QSO_AZEIT_VAR);
    writeTimePlaceholder(QSO_EZEIT_VAR);
  }

  setText(QSO_DOK_VAR, std::string(12, ' '));
  setText(QSO_IOTA_VAR, std::string(5, ' '));
  if (page) {
    page->SETPOINTS(0);
    page->SETOCALL(std::string(26, ' '));
    page->SETFASTCALL(std::string(26, ' '));
    page->SETPREFIX(std::string(8, ' '));
    page->SETSUFFIX(std::string(6, ' '));
  }
  setText(QSO_CALL_VAR, std::string(26, ' '));
  setText(QSO_NAME_VAR, std::string(15, ' '));
  setText(QSO_QTH_VAR, std::string(25, ' '));
  setText(QSO_DIG_VAR, std::string(6, ' '));
  setText(QSO_LOCATOR_VAR, std::string(6, ' '));
  setText(QSO_USSTATE_VAR, "");
  setText(QSO_USCOUNTY_VAR, "");
  setText(QSO_STAT_WAZ_VAR, std::string(2, ' '));
  setText(QSO_WPX_VAR, std::string(5, ' '));
  setText(QSO_WAE_VAR, std::string(5, ' '));
  if (page) page->PUT_CSAVECALL(std::string(26, ' '));
  setText(QSO_CONTINENT_VAR, std::string(2, ' '));
  setText(QSO_DISTRICT_VAR, std::string(3, ' '));
  setText(QSO_QSLTYPE_VAR, "");
  setText(QSO_LOTW_VAR, "");
  setText(QSO_QSLMGR_VAR, std::string(8, ' '));
  setText(QSO_DXCC_VAR, std::string(5, ' '));
  for (gui::Window* caption : std::initializer_list<gui::Window*>{
           QSO_LAND_VAR, QSO_STAT_BEAM_VAR, QSO_STAT_QRB_VAR, QSO_STAT_TIME_VAR})
    if (caption) caption->setCaption("");
  setText(QSO_STAT_ITU_VAR, "");
  for (gui::Window* caption : {QSO_STAT_IOTA_NAME, QSO_STAT_DOK_NAME})
    if (caption) caption->setCaption("");

  contact.cAnalysedCall = std::string(26, ' ');
  if (page) page->PUT_NVALID_CALL(2);
  framework::SETGLOBAL(xbase::Symbol("GLLOC_CALCU"), Value(false));
  SET_NOTIZ(std::string(10, ' '));
  clearContactOnPage(*this, 10);

  gui::Window* shell = ownerWith(this, "GETCHILD");
  const Value image =
      shell ? callIfPresent(shell, "GETCHILD", {Value(std::string("QSLIMAGE"))}) : Value();
  if (image.isObject() && os::fileExists(os::joinNative(os::programFolder(), "qslimage.dbf"))) {
    callIfPresent(image.asObject(), "SETFILENAME",
                  {Value(os::joinNative(os::programFolder(), "velmarbg.bmp"))});
    if (auto* win = dynamic_cast<gui::Window*>(image.asObject())) win->setCaption("QSL Image");
  }
}

void CALLINPUT::QSO_NEU_PB_CLICK() {
  INIT_QSO();
  clearSidePages(*this);
  if (tables.oQslMgrServer) tables.oQslMgrServer->zap();
  if (QslMatrixLink* matrix = qslMatrix()) {
    matrix->CLEARIT();
    matrix->PUTCALL(std::string());
  }
  if (settings::definitions().DEF_RVALUE) readRig();
  SELCALLSIGN();
}

void CALLINPUT::PUTFREQVAR(const std::string& qrg) {
  setText(QSO_QRG_VAR, qrg);
  setBandFromFrequency(*this);
  publishFrequency(*this);
}

void focusToCorrect(gui::Window* field) {
  if (!field) return;
  field->setFocus();
  if (auto* edit = dynamic_cast<gui::Edit*>(field)) edit->setSelection({0, edit->textLength()});
}

bool refuseFrequencyText(CALLINPUT& w) {
  const std::string text = fieldText(w.QSO_QRG_VAR);
  if (isBlank(text) || isFrequencyNumber(text)) return false;
  gui::messageBox(&w,
                  lang::pick("Die Frequenz muss eine Zahl in MHz sein, etwa 14.195.",
                             "The frequency must be a number in MHz, such as 14.195."),
                  "QRG", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  focusToCorrect(w.QSO_QRG_VAR);
  return true;
}

void leaveFrequency(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  setText(w.QSO_QRG_VAR, decimalPoint(fieldText(w.QSO_QRG_VAR)));
  // On the way to "&Neu" a frequency that is no number needs no correcting: the form is cleared.
  const std::string text = fieldText(w.QSO_QRG_VAR);
  if (gui::focusWindow() == w.QSO_NEU_PB && !isBlank(text) && !isFrequencyNumber(text)) return;
  if (refuseFrequencyText(w)) return;
  endTimeNow(w);
  const int band = radio::velBands().GETBAND(fieldText(w.QSO_QRG_VAR));
  if (QsoDataPage* page = w.dataPage()) page->SETBAND(unsigned(band));
  followContestReport(w);
  if (band == 0) {
    gui::messageBeep(gui::MB_ICONEXCLAMATION);
    return;
  }
  if (d.DEF_COMRIG && d.DEF_SVALUE)
    if (gui::Window* shell = ownerWith(&w, "PUTCATSENDQRG"))
      callIfPresent(shell, "PUTCATSENDQRG", {Value(fieldText(w.QSO_QRG_VAR))});
  publishFrequency(w);
  if (!w.contact.lPostponed) {
    if (QsoDataPage* page = w.dataPage()) page->UPDATEQRGARR(0);
    w.UPDATE_QSL_FIELDS();
  }
  QsoDataPage* page = w.dataPage();
  if (page && d.DEF_SPWR > 0 && !page->POWERTYPED()) page->CALC_PWR();
}

void leaveQsl(CALLINPUT& w, bool outgoing) {
  endTimeNow(w);
  gui::Edit* field = outgoing ? w.QSO_GQSL_VAR : w.QSO_EQSL_VAR;
  const std::string text = fieldText(field);
  if (outgoing ? outgoingQslOk(text) : incomingQslOk(text)) return;
  refusedBox(w, lang::text(outgoing ? 1882 : 1883), outgoing ? 2047 : 1724);
  setText(field, "N");
}

// A refused date or time is said and kept as typed, for the operator to correct: saving refuses
// the contact until then. A time must be whole: the picture takes "2:30" as "23:0 ".
void leaveTime(CALLINPUT& w, bool begin) {
  gui::Edit* field = begin ? w.QSO_AZEIT_VAR : w.QSO_EZEIT_VAR;
  if (minuteOfDay(fieldText(field)) < 0) refusedBox(w, lang::text(1884), 1716);
  if (begin) endTimeNow(w);
}

bool leaveDate(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  const xbase::Date date = xbase::CTOD(fieldText(w.QSO_DATUM_VAR));
  if (date.empty()) {
    refusedBox(w, lang::pick("Datum", "Date"), 1715);
    return false;
  }
  QsoDataPage* page = w.dataPage();
  if (!w.contact.lPostponed && d.DEF_REAL && d.DEF_DTIME)
    setText(w.QSO_AZEIT_VAR, page ? page->QSOZEIT() : "");
  endTimeNow(w);
  if (!page || !(page->GET_LGUS_CNTRY() || page->GET_LDEL_CNTRY())) return true;
  if (page->GET_LASTDATE() == date) return true;
  if (isBlank(fieldText(w.QSO_CALL_VAR))) return true;
  page->SET_LASTDATE(date);
  // The part of the callsign that decided the entity decides it again on the new date.
  const int n = page->GET_NVALID_CALL();
  const std::string part = n == 1   ? page->GET_PREFIX_CALL()
                           : n == 2 ? page->GET_O_CALL()
                           : n == 3 ? page->GET_SUFFIX_CALL()
                                    : std::string();
  page->FND_PREFIX(part, false, 2);
  return true;
}

void leaveMode(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  modeReports(w);
  if (!w.contact.lPostponed && d.DEF_QSL_MODE) {
    if (QsoDataPage* page = w.dataPage()) page->UPDATEQRGARR(1);
    w.UPDATE_QSL_FIELDS();
  }
  endTimeNow(w);
  w.UPDATEQSOINFO();
  if (d.DEF_COMRIG && d.DEF_SVALUE)
    if (gui::Window* shell = ownerWith(&w, "PUTCATSENDMODE"))
      callIfPresent(shell, "PUTCATSENDMODE",
                    {Value(fieldText(w.QSO_MODE_VAR)), Value(fieldText(w.QSO_QRG_VAR))});
  publishMode(w);
}

void leaveDok(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (QsoDataPage* page = w.dataPage()) page->DOK_SRCH();
  if (d.DEF_QSL_DOK) qslCriterion(w, w.QSO_DOK_VAR, 2);
  if (d.DEF_SDOK) {
    const std::string dok = fieldText(w.QSO_DOK_VAR);
    if (!isBlank(dok) && !isBlank(fieldText(w.QSO_DXCC_VAR)))
      workedSearch(w, dok, matrix::kDok, d.DEF_BDOK);
    else
      clearWorked(w, matrix::kDok);
  }
  endTimeNow(w);
}

void leaveUsState(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_QSL_USSTATE) qslCriterion(w, w.QSO_USSTATE_VAR, 5);
  if (d.DEF_SWAS) {
    const std::string state = fieldText(w.QSO_USSTATE_VAR);
    if (!isBlank(state))
      workedSearch(w, state, matrix::kWas, d.DEF_BWAS);
    else
      clearWorked(w, matrix::kWas);
  }
  endTimeNow(w);
}

void leaveUsCounty(CALLINPUT& w) {
  if (settings::definitions().DEF_QSL_USCOUNTY) qslCriterion(w, w.QSO_USCOUNTY_VAR, 6);
}

void leaveIota(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_QSL_IOTA) qslCriterion(w, w.QSO_IOTA_VAR, 3);
  if (os::fileExists(os::joinNative(os::programFolder(), "IOTA.DBF")))
    if (QsoDataPage* page = w.dataPage()) page->IOTA_SRCH();
  if (d.DEF_SIOTA) {
    const std::string iota = fieldText(w.QSO_IOTA_VAR);
    if (!isBlank(iota)) {
      if (QsoDataPage* page = w.dataPage()) page->FIND_DDLZ(iota, matrix::kIota, d.DEF_BIOTA);
      w.SETSELMAPS(2);
      if (QslMatrixLink* matrix = w.qslMatrix()) matrix->FINDIT();
    } else {
      clearWorked(w, matrix::kIota);
    }
  }
  endTimeNow(w);
}

void leaveZone(CALLINPUT& w) {
  setText(w.QSO_STAT_WAZ_VAR, alignZone(fieldText(w.QSO_STAT_WAZ_VAR)));
  endTimeNow(w);
}

void leaveStation(CALLINPUT& w, bool transceiver) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_STN && d.DEF_TX_ANT_SEL == transceiver)
    stationPower(w, transceiver ? w.QSO_TX_VAR : w.QSO_RIG_VAR);
  endTimeNow(w);
}

void leaveLocator(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  endTimeNow(w);
  std::string locator = fieldText(w.QSO_LOCATOR_VAR);
  bool valid = radio::LOC_CHK(locator, 1);
  if (!valid) {
    locator = std::string(6, ' ');
    setText(w.QSO_LOCATOR_VAR, locator);
  }
  if (valid) {
    if (d.DEF_QSL_LOCATOR) qslCriterion(w, w.QSO_LOCATOR_VAR, 4);
    if (!isBlank(locator)) {
      double longitude = 0, latitude = 0, distance = 0, beam = 0;
      radio::CALC_LOC(locator, longitude, latitude);
      setPartnerPosition(longitude, latitude);
      radio::CALC_QTH(locator, longitude, latitude, distance, beam, false,
                      fieldText(w.QSO_DXCC_VAR));
      const BearingTexts texts = bearingTexts(distance, beam);
      if (w.QSO_STAT_QRB_VAR) w.QSO_STAT_QRB_VAR->setCaption(texts.distance);
      if (QsoDataPage* page = w.dataPage())
        // Whole kilometres as the distance label rounds them, so the log keeps what is shown.
        page->SETPOINTS(int(std::lround(std::round(distance * 1000) / 1000)));
      if (w.QSO_STAT_BEAM_VAR) w.QSO_STAT_BEAM_VAR->setCaption(texts.beam);
      if (xbase::RTRIM(locator).size() == 5) {
        locator = radio::MAKE_LOC(longitude, latitude);
        setText(w.QSO_LOCATOR_VAR, locator);
      }
    }
  }
  // A refused locator goes straight on to the display: the distance flag stays as it was.
  if (valid && isBlank(locator)) framework::SETGLOBAL(xbase::Symbol("GLLOC_CALCU"), Value(false));
  if (auto* page = dynamic_cast<TABQSOLOCATOR*>(pageOf(w, 11)))
    page->SETLOCATOR(fieldText(w.QSO_LOCATOR_VAR));
  if (d.DEF_SLOC && !isBlank(locator))
    workedSearch(w, locator, matrix::kLocator, d.DEF_BLOC);
  else if (!d.DEF_SLOC)
    clearWorked(w, matrix::kLocator);
  if (d.DEF_SSQR && !isBlank(locator))
    workedSearch(w, locator, matrix::kSquare, d.DEF_BSQR);
  else if (!d.DEF_SSQR)
    clearWorked(w, matrix::kSquare);
}

void leaveSentReport(CALLINPUT& w) {
  gui::Window* shell = ownerWith(&w, "GETCHILD");
  if (!shell) return;
  const Value numbers = callIfPresent(shell, "GETCHILD", {Value(std::string("CONTESTNUMMER"))});
  if (numbers.isObject())
    callIfPresent(numbers.asObject(), "CONTESTNBR", {Value(fieldText(w.QSO_GRPT_VAR))});
}

void defineFieldMembers(xbase::ClassDef<CALLINPUT>& def) {
  using T = CALLINPUT;
  def.method("MAKE_DEF", &T::MAKE_DEF)
      .method("INIT_QSO", &T::INIT_QSO)
      .method("QSO_NEU_PB", &T::QSO_NEU_PB_CLICK)
      .access("CALL_VAR", &T::CALL_VAR)
      .method("PUTCALLSIGN", &T::PUTCALLSIGN)
      .method("SELCALLSIGN", &T::SELCALLSIGN)
      .method("FOCUSTOCALL", &T::FOCUSTOCALL)
      .method("SETCALLVARCOLOR", &T::SETCALLVARCOLOR)
      .access("GETFIRSTCALLSTATE", &T::GETFIRSTCALLSTATE)
      .method("PUTFREQVAR", &T::PUTFREQVAR)
      // The MixW link's time and date, by name from its folder.
      .method("PUTTIMEVAR", &T::PUTTIMEVAR)
      .method("PUTDATEVAR", &T::PUTDATEVAR)
      .method("_SWITCHFASTINPUT", &T::_SWITCHFASTINPUT);
}

}  // namespace qso
