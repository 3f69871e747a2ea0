// Saving the contact on the entry form: into the log (F4) or into the postponed-QSO table (F2).
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/ref_notes.h"
#include "framework/global_store.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/multiline_edit.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_save_steps.h"
#include "qso/entry/contest_entry.h"
#include "qso/entry/qso_writer.h"
#include "qso/entry/side_pages.h"
#include "qso/pages/notes_page.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"
#include "shell/winshell.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

void refreshPageTable(const CALLINPUT& w, int n, bool goBottom) {
  xbase::Object* page = w.tabPage(n);
  if (!page || !xbase::hasAccess(*page, Symbol("SERVER"))) return;
  const Value server = xbase::get(*page, Symbol("SERVER"));
  auto* table = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
  if (!table) return;
  table->notify(table::kNotifyFileChange);
  table->commit();
  if (goBottom) table->goBottom();
}

void showLogCount(CALLINPUT& w, table::DbServer& log) {
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(double(log.lastRec())));
  if (shell::WINSHELL* shell = w.shellOwner()) shell->SHOW_SB();
}

namespace {

QSOEINGABE* recordOf(const Value& v) {
  return v.isObject() ? dynamic_cast<QSOEINGABE*>(v.asObject()) : nullptr;
}

std::string noteText(const CALLINPUT& w) {
  auto* page = dynamic_cast<TABQSOQSONOTIZ*>(w.tabPage(8));
  gui::MultiLineEdit* editor = page ? page->GET_QSONOTIZ() : nullptr;
  return editor ? editor->textValue() : std::string();
}

bool askYes(CALLINPUT& w, int message, std::string_view title) {
  return gui::messageBox(&w, radio::ERR_MSG(message), title,
                         gui::MB_YESNO | gui::MB_ICONEXCLAMATION | gui::MB_DEFBUTTON2) ==
         gui::IDYES;
}

void focus(gui::Window* control) {
  if (control) control->setFocus();
}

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
  lPostponed = false;
  if (oLogServer) SAVEQSODATA(*oLogServer, true);
}

void CALLINPUT::SAVEQSODATA(table::DbServer& target, bool toLog) {
  const std::string note = noteText(*this);
  const Value held = HOLEQSODATEN();
  QSOEINGABE* qso = recordOf(held);
  if (!qso) return;

  const std::string call = QSO_CALL_VAR ? QSO_CALL_VAR->textValue() : std::string();
  if (xbase::ALLTRIM(call).empty() || xbase::PADR(call, 26) != xbase::PADR(cAnalysedCall, 26)) {
    gui::messageBox(this, radio::ERR_MSG(1719), lang::text(1874),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    focus(QSO_CALL_VAR);
    return;
  }
  bool refused = false;
  if (xbase::ALLTRIM(qso->text(QSOEINGABE::kDxcc)).empty() && askYes(*this, 1718, "DXCC")) {
    focus(QSO_CALL_VAR);
    refused = true;
  }
  const int band = radio::velBands().GETBAND(qso->text(QSOEINGABE::kQrg));
  if (auto* page1 = dynamic_cast<TABQSOIN*>(tabPage(1))) page1->SETBAND(unsigned(band));
  if (band == 0 && askYes(*this, 1717, "QRG")) {
    focus(QSO_QRG_VAR);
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
    callIfPresent(tabPage(7), "SETSCOPE", {Value("#")});
    if (oQslMatrix.isObject()) xbase::sendIfPresent(*oQslMatrix.asObject(), Symbol("CLEARIT"));
    showLogCount(*this, target);
    advanceLastQsoDate(qso->GETDATUM());
  } else {
    target.notify(table::kNotifyFileChange);
  }

  if (!xbase::TRIM(note).empty()) data::storeQsoNote(qso->text(QSOEINGABE::kCall), note);
  if (def.DEF_QSONR)
    advanceSentReport(this, QSO_GRPT_VAR, int(qso->GETBAND()), qso->text(QSOEINGABE::kMode));
  refreshContestWindow(*this);
  xbase::sendIfPresent(*this, Symbol("QSO_NEU_PB"));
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
