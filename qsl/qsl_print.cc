// The print road of both QSL windows: the selection into a work table, its order, the report or
// the export dialog, and the mark step that books the cards that went out.
#include <string>

#include "data/log_index.h"
#include "data/qsl_work_tables.h"
#include "exchange/label_run.h"
#include "exchange/qsl_states.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/table/append_from.h"
#include "platform/table/bulk.h"
#include "platform/table/notifications.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/on_unwind.h"
#include "platform/xbase/strings.h"
#include "qsl/qsl_dialogs.h"
#include "qsl/qsl_print_selection.h"
#include "qsl/qsl_window.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr const char* kSortTable = "qsl_sort.dbf";
constexpr const char* kAdifTable = "qsl_adif.dbf";

void backToProgramFolder() {
  table::tableSettings().defaultFolder = os::programFolder();
}

}  // namespace

bool QslWindow::openSelection(const std::string& file) {
  auto table = openLabelTable(this, file);
  if (!table) return false;
  if (xbase::LOWER(file) == "qslmulti.dbf")
    multiLabels_ = std::move(table);
  else
    selection_ = std::move(table);
  return true;
}

void QslWindow::copySelection(QslSelection selection) {
  table::DbServer* log = server();
  if (!selection_ || !log || !log->used()) return;
  savedPosition_ = log->recNo();
  copyForLabels(*selection_, *log, selectionCondition(selection, log->area()), savedPosition_);
}

void QslWindow::orderSelection(bool byManager) {
  DXCCQSLMGR(*selection_, byManager);
  orderPrintCopy(*selection_, this);
}

bool QslWindow::runReport(const std::string& folder, const std::string& mask,
                          const std::string& caption, const std::string& source,
                          table::DbServer& table, bool indexed) {
  return printLabelReport(this, folder, mask, caption, source, table, indexed);
}

void QslWindow::closeSelection() {
  if (multiLabels_) multiLabels_->close();
  multiLabels_.reset();
  if (selection_) selection_->close();
  selection_.reset();
  backToProgramFolder();
}

void QslWindow::printSelection(QslSelection selection, QslReport report) {
  // A command ended by a run-time error (a full disk, a damaged work table) closes the work
  // tables as its end would, so that the window's next command can open them.
  const xbase::OnUnwind guard([this] { closeSelection(); });
  if (openSelection(kSortTable)) {
    selection_->pack();
    copySelection(selection);
    if (selection_->lastRec() > 0) {
      orderSelection(true);
      const bool labels = report == QslReport::kLabels;
      if (runReport(labels ? "QSL_FORM" : "LST_FORM", labels ? "*.rpt" : "*qsl*.rpt",
                    labels ? "VELMAR QSL Printing" : "VELMAR QSL Listing", "Qsl_Sort", *selection_,
                    true)) {
        if (selection == QslSelection::kMarked)
          MARKPRINTED();
        else
          MARKPRINTEDALL(typeCode(selection));
      }
    }
  }
  closeSelection();
}

void QslWindow::printBlankLabels(bool multi) {
  const xbase::OnUnwind guard([this] { closeSelection(); });
  auto dialog = gui::create<QSLSELECTBLANKO>(this);
  dialog->show(gui::SW_SHOWNORMAL);
  // Closed without "&OK": nothing is printed and no table is emptied.
  if (dialog->result() != gui::IDOK) {
    backToProgramFolder();
    return;
  }
  if (openSelection(multi ? "qslMulti.dbf" : kSortTable)) {
    table::DbServer& t = multi ? *multiLabels_ : *selection_;
    for (std::uint16_t n = 0; n < BLANKOQSLLABEL; ++n) t.append();
    t.commit();
    if (t.lastRec() > 0) {
      t.goTop();
      runReport("QSL_FORM", "*.rpt", "VELMAR QSL Printing", multi ? "QslMulti" : "Qsl_Sort", t,
                !multi);
    }
  }
  closeSelection();
}

void QslWindow::exportSelection(QslSelection selection) {
  const xbase::OnUnwind guard([this] { closeSelection(); });
  static const Symbol kDialog("EDIT_MARK");
  if (openSelection(kAdifTable)) {
    selection_->pack();
    copySelection(selection);
    if (selection_->lastRec() > 0) {
      orderSelection(true);
      if (xbase::isClassName(kDialog)) {
        Value made = xbase::createInstance(kDialog, {Value::checked(*this)});
        if (auto* dialog = made.objectAs<gui::Window>()) {
          if (xbase::hasAssign(*dialog, Symbol("SET_SERVER")))
            xbase::set(*dialog, Symbol("SET_SERVER"), Value::checked(*selection_));
          xbase::sendIfPresent(*dialog, Symbol("SET_EMODE"), {Value("Q")});
          xbase::sendIfPresent(*dialog, Symbol("DIS_MARK_CB"));
          if (exportsByManager()) xbase::sendIfPresent(*dialog, Symbol("EN_SORT_CB"));
          dialog->show(gui::SW_SHOWNORMAL);
        }
      }
      // Whether or not the dialog wrote a file, the operator says what went out.
      if (selection == QslSelection::kMarked)
        MARKPRINTED();
      else
        MARKPRINTEDALL(typeCode(selection));
    }
  }
  closeSelection();
}

void QslWindow::_INDEX_DBF(bool byManager) {
  if (selection_ && selection_->used()) orderSelection(byManager);
}

// --- The mark step ---

void QslWindow::MARKPRINTED() {
  markStep(nullptr);
}

void QslWindow::MARKPRINTEDALL(const std::string& type) {
  markStep(&type);
}

void QslWindow::markStep(const std::string* type) {
  const std::string sent = sentLetter();
  QSLRETURN = 99;
  // Only this dialog's "&OK" may ask for unmarking.
  MARKRETURN = false;
  gui::create<QSL_MARKQSO>(this)->show(gui::SW_SHOWNORMAL);
  focusToPage();
  table::DbServer* log = server();
  if (log && log->used()) {
    if (QSLRETURN == 0) {
      const table::Condition condition =
          type ? toSendCondition(*type, log->area())
               : selectionCondition(QslSelection::kMarked, log->area());
      const int gqsl = log->fieldPos("GQSL");
      const int sqsl = log->fieldPos("SQSL");
      std::uint32_t unmarked = 0;
      passOverView(
          [&](table::WorkArea& area) {
            table::replaceFor(
                area,
                [&](table::WorkArea& a) {
                  if (a.fieldGetRaw(sqsl) == "M") ++unmarked;
                  a.fieldPutRaw(gqsl, sent);
                  a.fieldPutRaw(sqsl, " ");
                },
                condition);
          },
          true, savedPosition_);
      // The booked QSOs lose their marks: the count follows without another pass over the log.
      marked_ = marked_ > unmarked ? marked_ - unmarked : 0;
      writeCaption();
    } else if (QSLRETURN == 2 && selection_) {
      bookUpToCallsign(*selection_);
      // Booked QSOs keep their marks but leave the to-send view, and its count with them.
      if (!showsAllQsos() && !MARKRETURN) recountMarks();
    }
  }
  if (MARKRETURN) QSLUNSELECTQSO();
}

void QslWindow::recountMarks() {
  passOverView(
      [this](table::WorkArea& area) {
        marked_ = table::countRecords(area, selectionCondition(QslSelection::kMarked, area));
      },
      false, 0);
  writeCaption();
}

void QslWindow::SETLOTW2U(std::uint32_t recno) {
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  const std::uint32_t at = log->recNo();
  log->suspendNotification();
  if (log->goTo(recno) && log->recNo() == recno &&
      std::uint32_t(log->fieldGet(Value("QSONBR")).asNumber()) == recno &&
      xbase::TRIM(log->fieldGet(Value("LOTW_STATE")).asString()) != "C" && log->rlock(recno)) {
    log->fieldPut(Value("LOTW_STATE"), Value("U"));
    log->commit();
    log->unlock(recno);
  }
  log->goTo(at);
  log->resetNotification();
}

}  // namespace qsl
