/*
 * Gets the sent report into the number area and lets the two mode buttons choose where its display
 * starts. A mode click changes only position_ and asks for a repaint; the report text itself stays
 * as it was last set.
 */
#include "contest/contestnummer.h"

#include <string>

#include "platform/gui/buttons.h"
#include "platform/xbase/object_model.h"

namespace contest {

CONTESTNUMMER::CONTESTNUMMER(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : CONTESTNUMMER_VO(owner, id, server, std::move(extra)) {
  setMinSize(size());
  takeEntryReport();
}

xbase::Symbol CONTESTNUMMER::className() const {
  static const xbase::Symbol name("CONTESTNUMMER");
  return name;
}

void CONTESTNUMMER::CONTESTNBR(std::string_view report) {
  if (NUMBERTEXT) NUMBERTEXT->CTEXT(report);
}

void CONTESTNUMMER::REFRESHPB() {
  takeEntryReport();
}

void CONTESTNUMMER::takeEntryReport() {
  gui::Window* shell = owner();
  if (!shell) return;
  const xbase::Value entry =
      xbase::sendIfPresent(*shell, xbase::Symbol("GETCHILD"), {xbase::Symbol("CALLINPUT")});
  const xbase::Symbol reportName("GETGRPTVARTEXT");
  // The entry window and its property are both looked up by name at run time. If either is absent,
  // or the value is no string, the report shown before stays.
  if (!entry.isObject() || !xbase::hasAccess(*entry.asObject(), reportName)) return;
  const xbase::Value report = xbase::get(*entry.asObject(), reportName);
  if (report.isString()) CONTESTNBR(report.asString());
}

void CONTESTNUMMER::buttonClick(gui::Window& button) {
  CONTESTNUMMER_VO::buttonClick(button);
  if (&button == CWRB) position_ = 4;
  if (&button == SSBRB) position_ = 3;
  if (refreshButton) refreshButton->enable();
  invalidate();
  if (NUMBERTEXT) NUMBERTEXT->REPAINT();
}

}  // namespace contest
