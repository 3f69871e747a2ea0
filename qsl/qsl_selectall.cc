#include "qsl/qsl_selectall.h"

#include "data/log_index.h"
#include "exchange/label_run.h"
#include "exchange/qsl_states.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qsl/layouts/qsl_windows_vo.h"
#include "qsl/qsl_booking.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

QSL_SELECTALL_VO::QSL_SELECTALL_VO(gui::Window* owner)
    : QslWindow(owner, qslSelectAllLayout(), "BrowserQslSelectAll") {
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol("QSL_SELECTALL_VO"), std::string()));
}

xbase::Symbol QSL_SELECTALL_VO::className() const {
  static const Symbol name("QSL_SELECTALL_VO");
  return name;
}

QSL_SELECTALL::QSL_SELECTALL(gui::Window* owner) : QSL_SELECTALL_VO(owner) {
  enableItems({"QSLSELECTQSO", "QSLUNSELECTQSO", "_QSL_DRUCK_MARKED", "_QSL_DRUCK_ALL",
               "_QSL_DRUCK_BURO", "_QSL_DRUCK_DIRECT", "_QSL_DRUCK_ELECTRONIC",
               "_QSL_MULTI_DRUCK_MARKED", "_QSL_MULTI_DRUCK_ALL", "_QSL_MULTI_DRUCK_BURO",
               "_QSL_MULTI_DRUCK_DIRECT", "_QSL_MULTI_DRUCK_ELECTRONIC", "_QSL_LIST_MARKED",
               "_QSL_LIST_ALL", "_QSL_LIST_BURO", "_QSL_LIST_DIRECT", "_QSL_LIST_ELECTRONIC",
               "_QSL_ADIF_MARKED", "_QSL_ADIF_ALL"});
  enableItems({"DATENSATZSUCHE"}, false);
  enableItems({"_QSL_DRUCK_BLANKO", "_QSL_MULTI_DRUCK_BLANKO"});
  addPages("TABQSLSELECTALLBROWSE");
  resized();
}

xbase::Symbol QSL_SELECTALL::className() const {
  static const Symbol name("QSL_SELECTALL");
  return name;
}

std::uint64_t QSL_SELECTALL::viewCount() {
  table::DbServer* s = server();
  if (!s || !s->used()) return 0;
  // The view's order is the only order of the index file the opening command attached.
  const std::uint64_t keys = s->orderKeyCount(Value(s->orderInfo(table::DBOI_NAME)));
  if (!hiddenKeys_) hiddenKeys_ = data::deletedOutgoingCards(*s);
  return keys > *hiddenKeys_ ? keys - *hiddenKeys_ : 0;
}

void QSL_SELECTALL::writeCaption() {
  framework::BRWBBROWSER* g = pageGrid();
  const std::uint64_t row = g && g->cursorRow() >= 0 ? std::uint64_t(g->cursorRow() + 1) : 1;
  if (OUTOFALLQSO)
    setCaption(allQsoCaption(lang::textOr(1294, "Alle Logbuchdaten"), row, GETMARKEDQSO()));
  else
    setCaption(
        outgoingCaption(lang::textOr(1295, "Abgehende QSL"), viewCount(), row, GETMARKEDQSO()));
}

void QSL_SELECTALL::recordNotice(int code) {
  if (code == table::kNotifyFileChange) hiddenKeys_.reset();
  if (code != table::kNotifyRecordChange && code != table::kNotifyGoTop &&
      code != table::kNotifyGoBottom)
    return;
  writeCaption();
  if (gui::Window* cb = callbookWindow()) {
    xbase::sendIfPresent(*cb, Symbol("CLR_CD_FIELDS"));
    for (const char* name : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
      if (gui::Window* b = layout().control(Symbol(name))) b->disable();
  }
}

void QSL_SELECTALL::UPDATEGQSL(table::DbServer& sortTable, bool allQsos) {
  table::DbServer* log = server();
  if (!log || !log->used() || !printedCarries(sortTable, QSLCALLSIGN)) return;
  const Value view = log->orderInfo(table::DBOI_NAME);
  // The view's own index stays attached: back to its order rather than to a file another
  // outgoing window may have rebuilt since.
  bookPrintedInView(*log, sortTable, QSLCALLSIGN, sentLetter(),
                    allQsos || !view.isString() || view.asString().empty() ? Value(0.0) : view);
}

}  // namespace qsl

namespace qsl {

bool QSL_SELECTALL::queryClose() {
  const bool done = QSL_SELECTALL_VO::queryClose();
  if (!GQSLBAG.empty()) os::deleteFile(GQSLBAG);
  return done;
}

}  // namespace qsl
