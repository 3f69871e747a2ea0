#include "log/logprintdate.h"

#include "data/log_date_range.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/date.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace logbook {

LOGPRINTDATE::LOGPRINTDATE(gui::Window* owner, table::DbServer* server)
    : LOGPRINTDATE_VO(owner, server) {
  if (auto* preview = dynamic_cast<gui::RadioButton*>(control("LD_PREVIEW_RB"))) preview->press();
  // A log whose end records carry no date still offers the range its dated QSOs span.
  const auto [firstDate, lastDate] = data::logDateRange();
  const std::string first = xbase::DTOC(firstDate);
  const std::string last = xbase::DTOC(lastDate);
  // The fields' separators are the date style's: a fixed "." would turn month/day/year into a
  // text that is read back as day.month.year.
  for (const char* name : {"LD_START_DATE_SLE", "LD_END_DATE_SLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
      field->setPicture(xbase::datePicture());
  if (auto* field = dynamic_cast<gui::Edit*>(control("LD_START_DATE_SLE"))) field->setText(first);
  if (auto* field = dynamic_cast<gui::Edit*>(control("LD_END_DATE_SLE"))) field->setText(last);
  if (gui::Window* label = control("LDSELDATE1TEXT")) label->setCaption(first);
  if (gui::Window* label = control("LDSELDATE2TEXT")) label->setCaption(last);
}

xbase::Symbol LOGPRINTDATE::className() const {
  static const xbase::Symbol name("LOGPRINTDATE");
  return name;
}

std::string LOGPRINTDATE::fieldText(const char* name) const {
  auto* field = dynamic_cast<gui::Edit*>(control(name));
  return field ? field->currentText() : std::string();
}

void LOGPRINTDATE::LD_START_PB() {
  // Started by its letter, the cursor is still in the date just typed, which was never left: a
  // date refused there would print no QSO at all.
  if (gui::Window* focus = gui::focusWindow();
      focus && focus->isWithin(*this) && !checkDate(*focus))
    return;
  auto* preview = dynamic_cast<gui::RadioButton*>(control("LD_PREVIEW_RB"));
  values_.at(1) = xbase::Value(!(preview && preview->checked()));
  values_.at(3) = xbase::Value(fieldText("LD_START_DATE_SLE"));
  values_.at(4) = xbase::Value(fieldText("LD_END_DATE_SLE"));
  values_.at(2) = xbase::Value(true);
  endDialog(gui::IDOK);
}

void LOGPRINTDATE::editFocusChange(gui::Window& edit, bool gained) {
  LOGPRINTDATE_VO::editFocusChange(edit, gained);
  if (!gained) checkDate(edit);
}

bool LOGPRINTDATE::checkDate(gui::Window& edit) {
  const xbase::Symbol name = edit.nameSymbol();
  if (name != xbase::Symbol("LD_START_DATE_SLE") && name != xbase::Symbol("LD_END_DATE_SLE"))
    return true;
  auto* field = dynamic_cast<gui::Edit*>(&edit);
  if (!field || !xbase::CTOD(field->currentText()).empty()) return true;
  gui::messageBox(this, radio::ERR_MSG(1715), lang::pick("Datum", "Date"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  edit.setFocus();
  return false;
}

}  // namespace logbook
