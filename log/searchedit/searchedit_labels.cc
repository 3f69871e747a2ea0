// QSL labels of the search result: the label run shared with the QSL windows, over the result
// table; the marking after a run writes GQSL and SQSL back to the log like every bulk change.
#include <map>
#include <set>
#include <vector>

#include "exchange/label_run.h"
#include "exchange/route_dxcc.h"
#include "log/searchedit/searchedit.h"
#include "platform/gui/desktop.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/on_unwind.h"
#include "platform/xbase/strings.h"
#include "shell/winshell_reports.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

const Symbol kMarkDialog("QSL_MARKQSO");
const Symbol kMultiDialog("QSLSELECTMULTILINE");

bool marked(table::WorkArea& a) {
  return a.fieldGet("SQSL").asString() == "M";
}

bool toSend(table::WorkArea& a) {
  const std::string gqsl = a.fieldGet("GQSL").asString();
  return gqsl == "J" || gqsl == "Y";
}

// Shows the dialog `name` of the QSL folder modal over `owner`; nothing when it is not there.
void showDialog(const Symbol& name, gui::Window& owner) {
  if (!xbase::isClassName(name)) return;
  if (auto* d = xbase::createInstance(name, {Value::checked(owner)}).objectAs<gui::Window>())
    d->show(gui::SW_SHOWNORMAL);
}

}  // namespace

bool SEARCHEDIT::fillPrintCopy(bool all) {
  table::DbServer* result = server();
  if (!result || !result->used()) return false;
  qslSort_ = qsl::openLabelTable(this, "qsl_sort.dbf");
  if (!qslSort_) return false;
  qslSort_->pack();
  nSavedRecNo_ = result->recNo();
  qsl::copyForLabels(*qslSort_, *result, all ? table::Condition() : table::Condition(marked),
                     nSavedRecNo_);
  qslSort_->commit();
  return true;
}

void SEARCHEDIT::closePrintCopy() {
  for (auto* t : {&qslMulti_, &qslSort_}) {
    if (*t) (*t)->close();
    t->reset();
  }
  shell::resetDefaultFolder();
}

void SEARCHEDIT::printLabels(bool all) {
  // A run ended by a run-time error (a full disk, a label table of another make) closes the
  // print copy and the label table as its end would, so that the next run can open them.
  const xbase::OnUnwind guard([this] { closePrintCopy(); });
  storePageEdits();
  if (fillPrintCopy(all) && qslSort_->lastRec() > 0) {
    DXCCQSLMGR(*qslSort_);
    qsl::orderPrintCopy(*qslSort_, this);
    if (qsl::printLabelReport(this, "QSL_FORM", "*.rpt", "VELMAR QSL Printing",
                              all ? "qsl_sort" : "Qsl_Sort", *qslSort_, true))
      markPrinted(all);
  }
  closePrintCopy();
}

void SEARCHEDIT::printMultiLabels(bool all) {
  const xbase::OnUnwind guard([this] { closePrintCopy(); });
  storePageEdits();
  QSOPERLABEL = 0;
  lQslAllRecords_ = all;
  showDialog(kMultiDialog, *this);
  if (QSOPERLABEL > 1 && fillPrintCopy(all)) COPYQSLFORPRINT();
  closePrintCopy();
}

void SEARCHEDIT::COPYQSLFORPRINT() {
  const xbase::OnUnwind guard([this] { closePrintCopy(); });
  if (!qslSort_ || !qslSort_->used()) return;
  if (!qsl::holdsLabels(*qslSort_)) {
    closePrintCopy();
    return;
  }
  DXCCQSLMGR(*qslSort_);
  qsl::orderPrintCopy(*qslSort_, this);
  qslMulti_ = qsl::openLabelTable(this, "qslMulti.dbf");
  if (qslMulti_) {
    qsl::foldWithProgress(owner() ? owner() : this, *qslSort_, *qslMulti_, QSOPERLABEL);
    if (qsl::printLabelReport(this, "QSL_FORM", "*.rpt", "VELMAR QSL Printing", "QslMulti",
                              *qslMulti_, false))
      markPrinted(lQslAllRecords_);
  }
  closePrintCopy();
}

void SEARCHEDIT::markPrinted(bool all) {
  QSLRETURN = 99;
  showDialog(kMarkDialog, *this);
  focusGrid();
  table::DbServer* result = server();
  if (!result || !result->used()) return;
  if (QSLRETURN == 2) return UPDATEGQSL();
  if (QSLRETURN != 0) return;
  const std::string sent = qsl::sentLetter();
  const table::Condition chosen = all ? table::Condition(toSend) : table::Condition(marked);
  result->suspendNotification();
  for (result->goTop(); !result->eof(); result->skip(1)) {
    if (!chosen(result->area())) continue;
    const std::uint32_t record = result->recNo();
    link_.remember(*result);
    // A record another window holds keeps its state; the walk goes on.
    if (!result->rlock(record)) continue;
    result->fieldPut(Value("GQSL"), Value(sent));
    result->fieldPut(Value("SQSL"), Value(" "));
    result->unlock(record);
  }
  result->commit();
  result->goTo(nSavedRecNo_);
  result->resetNotification();
  result->notify(table::kNotifyFileChange);
}

void SEARCHEDIT::UPDATEGQSL() {
  table::DbServer* result = server();
  if (!qslSort_ || !qslSort_->used() || !result || !result->used() ||
      !qsl::printedCarries(*qslSort_, QSLCALLSIGN))
    return;
  const std::string sent = qsl::sentLetter();
  result->suspendNotification();
  // The result's records by callsign, date and start, in record order; each printed QSO books
  // its own one of them.
  std::map<std::string, std::vector<std::uint32_t>> byKey;
  for (result->goTop(); !result->eof(); result->skip(1))
    byKey[result->fieldGet(Value("CALLSIGN")).asString() +
          xbase::DTOS(result->fieldGet(Value("DATUM")).asDate()) +
          result->fieldGet(Value("AZEIT")).asString()]
        .push_back(result->recNo());
  std::set<std::uint32_t> booked;
  qsl::walkPrintedUpTo(*qslSort_, QSLCALLSIGN, [&](const std::string& key) {
    auto at = byKey.find(key);
    if (at == byKey.end()) return;
    const std::uint32_t record = qsl::bookedRecord(*result, *qslSort_, at->second, booked);
    if (!record || !result->goTo(record)) return;
    link_.remember(*result);
    if (!result->rlock(record)) return;
    result->fieldPut(Value("GQSL"), Value(sent));
    result->unlock(record);
  });
  result->commit();
  result->goTo(nSavedRecNo_);
  result->resetNotification();
  result->notify(table::kNotifyFileChange);
}

}  // namespace logbook
