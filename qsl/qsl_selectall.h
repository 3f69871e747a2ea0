// QSL_SELECTALL: the outgoing-QSL window, in one of two views the opening command chooses: every
// QSO in record order, or the QSOs whose card is still to be sent (GQSL "J"/"Y") by country and
// callsign through the index the shell built for it. A QSO that stops being "to be sent" leaves
// that view at once. Marks, captions and the booking of printed cards work on the view.
// GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qsl/qsl_window.h"

namespace qsl {

class QSL_SELECTALL_VO : public QslWindow {
 public:
  explicit QSL_SELECTALL_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class QSL_SELECTALL : public QSL_SELECTALL_VO {
 public:
  explicit QSL_SELECTALL(gui::Window* owner);
  xbase::Symbol className() const override;

  // TRUE: all QSOs; FALSE: the cards to send. Set once by the opening command.
  bool OUTOFALLQSO = true;
  // The index file of the outgoing view, this window's own; removed when the window closes.
  std::string GQSLBAG;

  // Books the cards of the print run in `sortTable` as sent up to and including the first run of
  // QSLCALLSIGN; the view's order and the position come back.
  void UPDATEGQSL(table::DbServer& sortTable, bool allQsos);
  bool showsAllQsos() const override { return OUTOFALLQSO; }
  void bookUpToCallsign(table::DbServer& selection) override { UPDATEGQSL(selection, OUTOFALLQSO); }

  // The number of QSOs in the outgoing view, deleted ones left out as the view hides them.
  std::uint64_t viewCount();
  // The deleted QSOs among the view's keys, as the opening command counted them (kept with the
  // log's other counts): the window then reads the log for them only after a change of the
  // whole file.
  void SETHIDDENKEYS(std::uint64_t n) { hiddenKeys_ = n; }
  void writeCaption() override;
  bool viewIsItsOrder() const override { return !OUTOFALLQSO; }
  void recordNotice(int code) override;
  bool queryClose() override;

 protected:
  std::string placementKey() const override { return OUTOFALLQSO ? "QslAllQso" : "QslOutgoing"; }

 private:
  // The deleted QSOs among the view's keys, counted once and again after a change of the whole
  // file: the order holds them, the view does not show them.
  std::optional<std::uint64_t> hiddenKeys_;
};

}  // namespace qsl
