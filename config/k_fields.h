// K_FIELDS: the order of the QSO entry's fields behind the callsign. The left list holds the
// shown fields in Tab order, the right one the hidden fields; each row's Mode says whether the
// field marks its content on focus ("+"), toggled by a double click. OK stores the order and the
// callsign marking (Qsoin_Fields, field_callsign and the named store) and has an open entry window
// apply them; it is refused, with a message, while the left list is empty. Closing otherwise
// stores nothing. A stored order that does not name every field and position once opens as the
// standard order. A writer's failure is reported and the dialog stays open.
#pragma once

#include <vector>

#include "config/k_fields_vo.h"
#include "platform/gui/listview.h"
#include "settings/qso_entry_layout.h"

namespace config {

class K_FIELDS : public K_FIELDS_VO {
 public:
  explicit K_FIELDS(gui::Window* owner);
  xbase::Symbol className() const override;

  void PBINCLUDE();
  void PBEXCLUDE();
  // Move the selected left row one place; at an end or without a selection: the information
  // beep and nothing moves.
  void PBUP();
  void PBDOWN();
  void PBINCLUDEALL();
  void PBEXCLUDEALL();
  void PBSTANDARD();
  void PBOK();
  // Toggles the Mode of `row` (0-based) of `list`; nothing for no row.
  void LISTVIEWMOUSEBUTTONDOUBLECLICK(gui::ListView& list, int row);

  std::int64_t dispatch(const gui::Message& m) override;

  gui::ListView* included() const;
  gui::ListView* excluded() const;
  // The order the lists show: included rows at positions 1..n, then the excluded ones.
  std::vector<settings::QsoInField> shownOrder() const;

 private:
  void fill(const std::vector<settings::QsoInField>& rows);
  void moveOne(gui::ListView& from, gui::ListView& to);
  void moveAll(gui::ListView& from, gui::ListView& to);
  void moveWithin(int step);
};

}  // namespace config
