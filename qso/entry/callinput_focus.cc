// The entry window's one focus-change operation and the callsign field.
#include "data/log_file.h"
#include "framework/global_store.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/entry_rules.h"
#include "qso/entry/side_pages.h"
#include "qso/qso_call_split.h"
#include "qso/qso_page_helpers.h"
#include "radio/dates.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Value;

void callsignErrorBox(CALLINPUT& w) {
  gui::messageBox(&w, radio::ERR_MSG(1725), lang::text(1874), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

// Moves the focus on from the callsign field, so that its leave handling analyses it.
void nextFromCallsign(CALLINPUT& w) {
  if (!w.QSO_CALL_VAR) return;
  w.QSO_CALL_VAR->setFocus();
  gui::sendMessage(*w.QSO_CALL_VAR, gui::WM_NEXTDLGCTL, 0, 0);
}

// A contact with the base callsign on the contact's band within the home-QTH period; shows the
// box of the first one found.
bool isDuplicate(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (!w.tables.oLogServer) return false;
  table::DbServer& log = *w.tables.oLogServer;
  QsoDataPage* page = w.dataPage();
  const std::string base = page ? page->GET_O_CALL() : std::string();
  const std::string key = xbase::PADR(base, 10);
  const auto limit = [&](const xbase::Date& date, const std::string& time) {
    if (date.empty()) return Value();
    std::string text = key + xbase::DTOS(date);
    if (!xbase::ALLTRIM(xbase::LEFT(time, 2)).empty()) text += time;
    return Value(text);
  };
  log.orderScope(0, limit(d.DEF_HQ_SDATE, d.DEF_HQ_STIME));
  log.orderScope(1, limit(d.DEF_HQ_EDATE, d.DEF_HQ_ETIME));
  const Value band = page ? Value(page->GET_NBAND()) : Value();
  bool found = false;
  log.seek(Value(key));
  while (!log.eof() && !found && valueText(log.fieldGet(Value("CALLSIGN"))) == key) {
    if (log.fieldGet(Value("BAND")) == band) {
      gui::messageBox(
          &w,
          radio::ERR_MSG(1816, xbase::RTRIM(base), valueText(log.fieldGet(Value("AZEIT"))),
                         valueText(log.fieldGet(Value("ERPT")))),
          lang::pick("Doppeltes QSO", "Double QSO"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
      found = true;
    }
    log.skip(1);
  }
  log.orderScope(0, Value());
  log.orderScope(1, Value());
  return found;
}

}  // namespace

void paintField(gui::Control* field, const char* background, const char* text) {
  if (!field) return;
  field->setBackground(framework::storeColor(background));
  field->setTextColor(framework::storeColor(text));
}

void leaveDxcc(CALLINPUT& w) {
  if (QsoDataPage* page = w.dataPage()) page->FND_DXCC(xbase::PADR(fieldText(w.QSO_DXCC_VAR), 5));
}

bool leaveFieldBeforeSave(CALLINPUT& w) {
  gui::Window* focus = gui::focusWindow();
  if (!focus) return true;
  if (focus == w.QSO_FASTIN_VAR) {
    // In fast-input mode the focus keeps coming back to the line: what was typed there last
    // would be lost. A callsign it brings is analysed, and the save waits for the operator to
    // see the analysis, as it does for one typed into the callsign field.
    if (!settings::definitions().DEF_FASTIN || xbase::ALLTRIM(fieldText(w.QSO_FASTIN_VAR)).empty())
      return true;
    const std::string call = fieldText(w.QSO_CALL_VAR);
    leaveFastInput(w);
    return fieldText(w.QSO_CALL_VAR) == call;
  }
  if (focus == w.QSO_GQSL_VAR || focus == w.QSO_EQSL_VAR) {
    // A letter the field refuses would be logged as typed: it is said and becomes "N", and the
    // operator sees that before the contact goes into the log.
    const bool outgoing = focus == w.QSO_GQSL_VAR;
    gui::Edit* field = outgoing ? w.QSO_GQSL_VAR : w.QSO_EQSL_VAR;
    const std::string typed = fieldText(field);
    leaveQsl(w, outgoing);
    if (fieldText(field) == typed) return true;
    focusToCorrect(field);
    return false;
  }
  if (focus == w.QSO_LOCATOR_VAR) {
    // Unchecked, the contact would be logged without its distance, or with a locator that names
    // no square. One refused (said, and emptied as on leaving) is typed again.
    const bool typed = !xbase::ALLTRIM(fieldText(w.QSO_LOCATOR_VAR)).empty();
    leaveLocator(w);
    if (!typed || !xbase::ALLTRIM(fieldText(w.QSO_LOCATOR_VAR)).empty()) return true;
    focusToCorrect(w.QSO_LOCATOR_VAR);
    return false;
  }
  // The record takes zone, continent, ITU zone, WAE and district from what these fields put
  // into the information group when they are left.
  if (focus == w.QSO_STAT_WAZ_VAR)
    leaveZone(w);
  else if (focus == w.QSO_DXCC_VAR)
    leaveDxcc(w);
  else if (focus == w.QSO_DOK_VAR)
    leaveDok(w);
  // An entity that depends on the date is looked up again for the date typed. A date that is
  // none is left to the save's own refusal.
  else if (focus == w.QSO_DATUM_VAR && !xbase::CTOD(fieldText(w.QSO_DATUM_VAR)).empty())
    leaveDate(w);
  // The reports follow the mode, and the power the station, transceiver or band. A frequency
  // that is no number is left to the save's own refusal.
  else if (focus == w.QSO_MODE_VAR)
    leaveMode(w);
  else if (focus == w.QSO_RIG_VAR || focus == w.QSO_TX_VAR)
    leaveStation(w, focus == w.QSO_TX_VAR);
  else if (focus == w.QSO_QRG_VAR && isFrequencyNumber(fieldText(w.QSO_QRG_VAR)))
    leaveFrequency(w);
  return true;
}

void clearContactOnPage(CALLINPUT& w, int n) {
  xbase::Object* page = pageOf(w, n);
  if (auto* prev = dynamic_cast<TABQSOPREVQSO*>(page); prev && n == 7) prev->SETSCOPE("#");
  if (auto* add = dynamic_cast<TABQSOADDDXCC*>(page); add && n == 3) add->SET_SCOPE("#");
  if (auto* maps = dynamic_cast<TABQSOMAPS*>(page); maps && n == 2) maps->CLEAR_SELMAPS();
  if (auto* cd = dynamic_cast<TABQSOCALLBOOK*>(page); cd && n == 4) cd->CLR_CD_FIELDS();
  if (auto* notes = dynamic_cast<TABQSOQSONOTIZ*>(page); notes && n == 8)
    notes->SET_TEXT(std::string(10, ' '));
  if (auto* awards = dynamic_cast<TABQSODIPLFIELDS*>(page); awards && n == 10)
    awards->CLEARFIELDS();
}

void clearSidePages(CALLINPUT& w) {
  for (int n : {7, 3, 2, 4}) clearContactOnPage(w, n);
}

void CALLINPUT::editFocusChange(gui::Window& edit, bool gained) {
  CALLINPUT_VO::editFocusChange(edit, gained);
  if (&edit == QSO_DATUM_VAR) {
    contact.lDateFocusBefore = contact.lDateFocusNow;
    contact.lDateFocusNow = gained;
  }
  const auto lost = [&](gui::Window* field) { return !gained && &edit == field; };
  if (lost(QSO_DATUM_VAR) && contact.lDateFocusBefore)
    leaveDate(*this);
  else if (lost(QSO_FASTIN_VAR))
    leaveFastInput(*this);
  else if (gained && &edit == QSO_CALL_VAR) {
    if (settings::definitions().DEF_FASTIN && QSO_FASTIN_VAR) QSO_FASTIN_VAR->setFocus();
  } else if (lost(QSO_CALL_VAR) && !lClosing)
    leaveCallsign(*this);
  else if (lost(QSO_QRG_VAR))
    leaveFrequency(*this);
  else if (lost(QSO_GQSL_VAR))
    leaveQsl(*this, true);
  else if (lost(QSO_EQSL_VAR))
    leaveQsl(*this, false);
  else if (lost(QSO_AZEIT_VAR))
    leaveTime(*this, true);
  else if (lost(QSO_EZEIT_VAR))
    leaveTime(*this, false);
  else if (lost(QSO_MODE_VAR))
    leaveMode(*this);
  else if (lost(QSO_DOK_VAR))
    leaveDok(*this);
  else if (lost(QSO_USSTATE_VAR))
    leaveUsState(*this);
  else if (lost(QSO_USCOUNTY_VAR))
    leaveUsCounty(*this);
  else if (lost(QSO_IOTA_VAR))
    leaveIota(*this);
  else if (lost(QSO_STAT_WAZ_VAR))
    leaveZone(*this);
  else if (lost(QSO_RIG_VAR))
    leaveStation(*this, false);
  else if (lost(QSO_TX_VAR))
    leaveStation(*this, true);
  else if (lost(QSO_LOCATOR_VAR))
    leaveLocator(*this);
  else if (lost(QSO_DXCC_VAR))
    leaveDxcc(*this);
  else if (lost(QSO_GRPT_VAR))
    leaveSentReport(*this);
  else
    endTimeNow(*this);
  // Only an entry field is remembered: the focus goes back there after buttons and tab changes.
  if (gui::Window* current = currentControl(); dynamic_cast<gui::Edit*>(current))
    oCurrentEditField = current;
}

bool refuseTooLongCall(CALLINPUT& w, const std::string& call) {
  const CallParts parts = splitCall(call);
  QSOEINGABE split;
  split.put(QSOEINGABE::kPrefix, parts.prefix);
  split.put(QSOEINGABE::kCall, parts.call);
  split.put(QSOEINGABE::kSuffix, parts.suffix);
  return refuseTooLong(w, split);
}

void leaveCallsign(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  QsoDataPage* page = w.dataPage();
  const auto now = [page] { return page ? page->QSOZEIT() : std::string(); };
  if (w.QSO_POSTPONE) w.QSO_POSTPONE->enable(false);
  setText(w.QSO_CALL_VAR, normalizeCallSeparators(fieldText(w.QSO_CALL_VAR)));
  std::string call = fieldText(w.QSO_CALL_VAR);
  // A different callsign starts a contact; the end time follows the clock from now on.
  const bool isNew = w.contact.cAnalysedCall != call;
  if (isNew) w.contact.lEndTimeRunning = true;
  if (!w.contact.lPostponed && d.DEF_REAL && isNew) {
    setText(w.QSO_DATUM_VAR, xbase::DTOC(radio::CORRECTDATE()));
    setText(w.QSO_AZEIT_VAR, now());
    setText(w.QSO_EZEIT_VAR, now());
  }
  if (page) page->SET_LASTDATE(xbase::CTOD(fieldText(w.QSO_DATUM_VAR)));

  const auto toFastInput = [&] {
    if (d.DEF_FASTIN && w.QSO_FASTIN_VAR) w.QSO_FASTIN_VAR->setFocus();
  };
  if (xbase::ALLTRIM(call).empty()) {
    if (!d.DEF_FASTIN) w.INIT_QSO();
    w.SETCALLVARCOLOR(false);
    if (page) {
      page->SETOCALL(std::string(10, ' '));
      page->PUT_CSAVECALL(std::string(26, ' '));
      page->CLR_STAT();
    }
    clearSidePages(w);
    w.contact.lPostponed = false;
    if (QslMatrixLink* matrix = w.qslMatrix()) matrix->CLEARIT();
    toFastInput();
    return;
  }
  if (!callsignFormOk(call)) {
    callsignErrorBox(w);
    toFastInput();
    return;
  }
  // Said at once, not only when the contact is saved.
  if (refuseTooLongCall(w, call)) return;
  if (page) page->SEPARATE_CALL(call);
  call = xbase::STRTRAN(call, "*", "");
  setText(w.QSO_CALL_VAR, call);
  w.contact.cAnalysedCall = fieldText(w.QSO_CALL_VAR);
  if (!page || xbase::ALLTRIM(page->GET_O_CALL()).empty()) {
    callsignErrorBox(w);
    toFastInput();
    return;
  }
  if (d.DEF_DOUBLE && d.DEF_CONTST && isDuplicate(w)) {
    setText(w.QSO_CALL_VAR, "");
    if (!d.DEF_FASTIN) w.SELCALLSIGN();
    toFastInput();
    return;
  }
  page->CALL_CHECK(isNew);
  w.SRCH_TESSEL(xbase::RTRIM(call));
  if (w.QSO_POSTPONE) w.QSO_POSTPONE->enable(true);
  toFastInput();
}

std::string CALLINPUT::CALL_VAR() const {
  return fieldText(QSO_CALL_VAR);
}

void CALLINPUT::PUTCALLSIGN(const std::string& call) {
  setText(QSO_CALL_VAR, call);
  nextFromCallsign(*this);
  if (xbase::ALLTRIM(call).empty()) SELCALLSIGN();
}

void CALLINPUT::SELCALLSIGN() {
  if (QSO_CALL_VAR) QSO_CALL_VAR->setFocus();
}

void CALLINPUT::SETCALLVARCOLOR(bool isNew) {
  if (isNew)
    paintField(QSO_CALL_VAR, "BRUSHNEWCALLH", "BRUSHNEWCALLV");
  else
    paintField(QSO_CALL_VAR, "BRUSHNOFOCUSH", "BRUSHNOFOCUSV");
  contact.lNewCall = isNew;
}

}  // namespace qso
