// Saving the contact on the entry form: into the log (F4) or into the postponed-QSO table (F2).
#include <optional>
#include <string>
#include <utility>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/ref_notes.h"
#include "framework/global_store.h"
#include "platform/gui/data_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/multiline_edit.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/callinput_save_steps.h"
#include "qso/entry/contest_entry.h"
#include "qso/entry/entry_rules.h"
#include "qso/entry/qso_writer.h"
#include "qso/entry/side_pages.h"
#include "qso/pages/notes_page.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"
#include "shell/winshell.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

void refreshPageTable(const CALLINPUT& w, int n, bool goBottom) {
  // A page made later reads its table as it is then.
  auto* page = dynamic_cast<gui::DataWindow*>(w.madePage(n));
  table::DbServer* table = page ? page->server() : nullptr;
  if (!table) return;
  table->notify(table::kNotifyFileChange);
  table->commit();
  // The QSO stored last, also while the page lists the log in another order than stored.
  if (goBottom) table->goTo(table->lastRec());
}

void showLogCount(CALLINPUT& w, table::DbServer& log) {
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(double(log.lastRec())));
  if (shell::WINSHELL* shell = w.shellOwner()) shell->SHOW_SB();
}

namespace {

std::string noteText(const CALLINPUT& w) {
  auto* page = dynamic_cast<TABQSOQSONOTIZ*>(w.madePage(8));
  gui::MultiLineEdit* editor = page ? page->GET_QSONOTIZ() : nullptr;
  return editor ? editor->textValue() : std::string();
}

// A question whose Yes keeps the contact for correction; Yes is also the default, so that only
// an explicit No saves what the question doubts.
bool askCorrect(CALLINPUT& w, const std::string& message, std::string_view title) {
  return gui::messageBox(&w, message, title,
                         gui::MB_YESNO | gui::MB_ICONEXCLAMATION | gui::MB_DEFBUTTON1) ==
         gui::IDYES;
}

bool askYes(CALLINPUT& w, int message, std::string_view title) {
  return askCorrect(w, radio::ERR_MSG(message), title);
}

void focus(gui::Window* control) {
  if (control) control->setFocus();
}

std::string saveTitle() {
  return lang::pick("QSO speichern", "Save QSO");
}

// The begin time must be one the operator typed or saw filled in; an end time still at the
// placeholder takes the begin time, as a blank one does. False when the contact is refused.
bool timesGiven(CALLINPUT& w) {
  if (w.contact.lBeginTimePlaceholder) {
    gui::messageBox(&w,
                    lang::pick("Die Beginnzeit des QSOs fehlt. Bitte in UTC eingeben (HH:MM).",
                               "The start time of the QSO is missing. Please enter it in UTC "
                               "(HH:MM)."),
                    saveTitle(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focusToCorrect(w.QSO_AZEIT_VAR);
    return false;
  }
  // A begin time still to be corrected is not copied: the end time would keep the error.
  if (w.contact.lEndTimePlaceholder && w.QSO_AZEIT_VAR && w.QSO_EZEIT_VAR &&
      minuteOfDay(w.QSO_AZEIT_VAR->textValue()) >= 0)
    w.QSO_EZEIT_VAR->setTextValue(w.QSO_AZEIT_VAR->textValue());
  return true;
}

// An end time before the begin time is a typing error unless the contact went past midnight
// UTC: the operator decides. True when the contact is kept for correction.
bool endBeforeBeginCorrected(CALLINPUT& w, const QSOEINGABE& qso) {
  const std::string begin = qso.text(QSOEINGABE::kAzeit);
  const std::string end = qso.text(QSOEINGABE::kEzeit);
  const int from = minuteOfDay(begin), to = minuteOfDay(end);
  if (from < 0 || to < 0 || to >= from) return false;
  const std::string message = lang::pick(
      "Die Endzeit " + end + " liegt vor der Beginnzeit " + begin +
          ".\r\nEndzeit korrigieren? (Nein speichert das QSO so, etwa wenn es über Mitternacht "
          "UTC ging.)",
      "The end time " + end + " lies before the start time " + begin +
          ".\r\nCorrect the end time? (No saves the QSO as it is, as for one that went past "
          "midnight UTC.)");
  if (!askCorrect(w, message, lang::pick("Endzeit", "End time"))) return false;
  focusToCorrect(w.QSO_EZEIT_VAR);
  return true;
}

// A date or time refused when its field was left keeps its text for the operator to correct;
// the contact is not saved until it is. True when it was refused again here.
bool refuseBadDateOrTime(CALLINPUT& w, const QSOEINGABE& qso) {
  if (w.QSO_DATUM_VAR && qso.GETDATUM().empty()) {
    gui::messageBox(&w, radio::ERR_MSG(1715), lang::pick("Datum", "Date"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focusToCorrect(w.QSO_DATUM_VAR);
    return true;
  }
  for (const auto& [text, field] : {std::pair{QSOEINGABE::kAzeit, w.QSO_AZEIT_VAR},
                                    std::pair{QSOEINGABE::kEzeit, w.QSO_EZEIT_VAR}}) {
    if (!field || minuteOfDay(qso.text(text)) >= 0) continue;
    gui::messageBox(&w, radio::ERR_MSG(1716), lang::text(1884),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focusToCorrect(field);
    return true;
  }
  return false;
}

gui::Window* controlOf(CALLINPUT& w, QSOEINGABE::Text text) {
  using T = QSOEINGABE;
  const std::pair<T::Text, gui::Window*> controls[] = {
      {T::kPrefix, w.QSO_CALL_VAR},     {T::kCall, w.QSO_CALL_VAR},
      {T::kSuffix, w.QSO_CALL_VAR},     {T::kQrg, w.QSO_QRG_VAR},
      {T::kMode, w.QSO_MODE_VAR},       {T::kErpt, w.QSO_ERPT_VAR},
      {T::kGrpt, w.QSO_GRPT_VAR},       {T::kEqsl, w.QSO_EQSL_VAR},
      {T::kGqsl, w.QSO_GQSL_VAR},       {T::kRig, w.QSO_RIG_VAR},
      {T::kTx, w.QSO_TX_VAR},           {T::kAnt, w.QSO_ANT_VAR},
      {T::kDig, w.QSO_DIG_VAR},         {T::kPwr, w.QSO_PWR_VAR},
      {T::kName, w.QSO_NAME_VAR},       {T::kQth, w.QSO_QTH_VAR},
      {T::kLocator, w.QSO_LOCATOR_VAR}, {T::kDok, w.QSO_DOK_VAR},
      {T::kIota, w.QSO_IOTA_VAR},       {T::kSpezial, w.QSO_SPEZIAL_VAR},
      {T::kQslMgr, w.QSO_QSLMGR_VAR},   {T::kAzeit, w.QSO_AZEIT_VAR},
      {T::kBem, w.QSO_BEM_VAR},         {T::kEzeit, w.QSO_EZEIT_VAR},
      {T::kSatMode, w.QSO_SATMODE_VAR}, {T::kSatName, w.QSO_SATNAME_VAR},
      {T::kUsState, w.QSO_USSTATE_VAR}, {T::kUsCounty, w.QSO_USCOUNTY_VAR}};
  for (const auto& [t, control] : controls)
    if (t == text) return control;
  return nullptr;
}

}  // namespace

bool refuseTooLong(CALLINPUT& w, const QSOEINGABE& qso) {
  const std::optional<TooLongText> tooLong = firstTooLongText(qso);
  if (!tooLong) return false;
  const std::string text = xbase::RTRIM(qso.text(tooLong->text));
  const std::string field(tooLong->field);
  const std::string width = std::to_string(tooLong->width);
  gui::messageBox(&w,
                  lang::pick("\"" + text + "\" passt nicht in das Logfeld " + field +
                                 " (höchstens " + width + " Zeichen). Bitte kürzen.",
                             "\"" + text + "\" does not fit into the log field " + field +
                                 " (at most " + width + " characters). Please shorten it."),
                  saveTitle(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  focusToCorrect(controlOf(w, tooLong->text));
  return true;
}

bool refuseUnstorable(CALLINPUT& w, const QSOEINGABE& qso, const std::string& note) {
  const std::optional<UnstorableText> found = firstUnstorableText(qso);
  const std::string c = found ? found->character : settings::unstorableCharacter(note);
  if (c.empty()) return false;
  const std::string field = found ? std::string(found->field) : "QSONOTIZ";
  gui::messageBox(
      &w,
      lang::pick(
          "Das Zeichen \"" + c + "\" kann das Logfeld " + field + " nicht aufnehmen. Bitte ändern.",
          "The log field " + field + " cannot hold the character \"" + c + "\". Please change it."),
      saveTitle(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  if (found) focusToCorrect(controlOf(w, found->text));
  return true;
}

namespace {

struct ContestWindow {
  const char* type;
  const char* className;
  const char* operation;
};
constexpr ContestWindow kContestWindows[] = {
    {"FD", "FDEVAL", "FDPUNKTE"},           {"UKW", "UKWEVAL", "UKWPUNKTE"},
    {"WPX", "WPXEVAL", "WPXPUNKTE"},        {"DIGSW", "DIGEVAL", "DIGPUNKTE"},
    {"DIGVHF", "DIGEVALVHF", "DIGREFRESH"},
};

void refreshContestWindow(CALLINPUT& w) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  if (!def.DEF_CONTST || !def.DEF_CTAUTO) return;
  shell::WINSHELL* shell = w.shellOwner();
  if (!shell) return;
  for (const ContestWindow& c : kContestWindows) {
    if (xbase::TRIM(def.DEF_CTPKT) != c.type) continue;
    if (gui::Window* open = shell->GETCHILD(Symbol(c.className)))
      xbase::sendIfPresent(*open, Symbol(c.operation));
  }
}

}  // namespace

void CALLINPUT::QSO_SPEICHERN_CLICK() {
  contact.lPostponed = false;
  if (tables.oLogServer) SAVEQSODATA(*tables.oLogServer, true);
}

void CALLINPUT::SAVEQSODATA(table::DbServer& target, bool toLog) {
  if (!leaveFieldBeforeSave(*this)) return;
  const std::string call = QSO_CALL_VAR ? QSO_CALL_VAR->textValue() : std::string();
  // A callsign too long for the log is never analysed: that is what the operator must hear.
  if (!xbase::ALLTRIM(call).empty() && refuseTooLongCall(*this, xbase::ALLTRIM(call))) return;
  if (xbase::ALLTRIM(call).empty() ||
      xbase::PADR(call, 26) != xbase::PADR(contact.cAnalysedCall, 26)) {
    gui::messageBox(this, radio::ERR_MSG(1719), lang::text(1874),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focus(QSO_CALL_VAR);
    return;
  }
  // F4 may come before the frequency field was left: its decimal comma is not yet a point.
  if (QSO_QRG_VAR && QSO_QRG_VAR->currentText().find(',') != std::string::npos)
    QSO_QRG_VAR->setTextValue(decimalPoint(QSO_QRG_VAR->currentText()));
  if (refuseFrequencyText(*this) || !timesGiven(*this)) return;

  const std::string note = noteText(*this);
  const std::shared_ptr<QSOEINGABE> qso = HOLEQSODATEN();
  if (!qso) return;
  if (refuseTooLong(*this, *qso) || refuseUnstorable(*this, *qso, note) ||
      refuseBadDateOrTime(*this, *qso) || endBeforeBeginCorrected(*this, *qso))
    return;

  bool refused = false;
  if (xbase::ALLTRIM(qso->text(QSOEINGABE::kDxcc)).empty() && askYes(*this, 1718, "DXCC")) {
    focus(QSO_CALL_VAR);
    refused = true;
  }
  const int band = radio::velBands().GETBAND(qso->text(QSOEINGABE::kQrg));
  if (QsoDataPage* page = dataPage()) page->SETBAND(unsigned(band));
  // F4 pressed in the frequency field comes before the field was left: the record took page 1's
  // band of the frequency before, and would be written with a band that is not its frequency's.
  qso->PUTBAND(std::uint32_t(band));
  if (band == 0 && askYes(*this, 1717, "QRG")) {
    focus(QSO_QRG_VAR);
    refused = true;
  }
  // A contact without a mode counts in no mode group: worked in no award's mode.
  if (xbase::ALLTRIM(qso->text(QSOEINGABE::kMode)).empty() &&
      askYes(*this, 1714, lang::pick("Betriebsart", "Mode"))) {
    focus(QSO_MODE_VAR);
    refused = true;
  }
  if (refused) return;

  if (toLog) refreshPageTable(*this, 7, false);
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  QsoWriteOptions options{def.DEF_CFGNBR, def.DEF_S_QRB, toLog && def.DEF_QSO_SAVE_UPPER};
  auto* server = dynamic_cast<data::TableServer*>(&target);
  const std::uint32_t recno = server ? appendQsoRecord(*server, *qso, options) : 0;
  if (recno == 0) {
    // Kept whole, so that the operator can save it again once the table is free.
    gui::messageBox(this, radio::ERR_MSG(2971), lang::pick("QSO speichern", "Save QSO"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focus(QSO_CALL_VAR);
    return;
  }
  if (toLog) {
    // Only a contact that reached the log counts as worked in the packet-radio status.
    shell::UPDATEPACKETDXCC(qso->text(QSOEINGABE::kDxcc), qso->text(QSOEINGABE::kEqsl),
                            qso->text(QSOEINGABE::kMode), int(qso->GETBAND()));
    refreshPageTable(*this, 6, true);
    clearContactOnPage(*this, 7);
    if (QslMatrixLink* matrix = qslMatrix()) matrix->CLEARIT();
    showLogCount(*this, target);
    advanceLastQsoDate(qso->GETDATUM());
  } else {
    target.notify(table::kNotifyFileChange);
  }

  if (!xbase::TRIM(note).empty()) data::storeQsoNote(qso->text(QSOEINGABE::kCall), note);
  if (def.DEF_QSONR)
    advanceSentReport(this, QSO_GRPT_VAR, int(qso->GETBAND()), qso->text(QSOEINGABE::kMode));
  refreshContestWindow(*this);
  QSO_NEU_PB_CLICK();
  focus(QSO_CALL_VAR);
}

void defineSaveMembers(xbase::ClassDef<CALLINPUT>& def) {
  using W = CALLINPUT;
  def.method("QSO_SPEICHERN", &W::QSO_SPEICHERN_CLICK)
      .method("SAVEQSODATA",
              [](W& w, Value target, bool toLog) {
                auto* t =
                    target.isObject() ? dynamic_cast<table::DbServer*>(target.asObject()) : nullptr;
                if (t) w.SAVEQSODATA(*t, toLog);
              })
      .method("QSO_POSTPONE", &W::QSO_POSTPONE_CLICK)
      .method("PUTPOSTPONEDQSODATA", &W::PUTPOSTPONEDQSODATA)
      .assign("SETPOSTPONED", &W::SETPOSTPONED)
      .access("GETPOSTPONED", &W::GETPOSTPONED)
      .method("_SAVEPOSTPONEDQSO", &W::SAVEPOSTPONEDQSO)
      .method("_SAVEPOSTPONEDQSOS", &W::SAVEPOSTPONEDQSOS)
      .method("SAVEQSORECORD", &W::SAVEQSORECORD);
}

}  // namespace qso
