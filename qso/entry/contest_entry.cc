/*
 * Ties the report field to the contest counter: the mode becomes a CW flag and, for a new contact,
 * the frequency a band, and these choose file and report form. A new contact only reads the
 * counter; saving or postponing advances it.
 */
#include "qso/entry/contest_entry.h"

#include "platform/gui/edit.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/contest_numbers.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "radio/modes.h"

namespace qso {

std::string contestReportForNewContact(std::string_view frequency, std::string_view mode) {
  return readContestReport(radio::velBands().GETBAND(frequency), radio::velModes().ISCW(mode));
}

std::string advanceSentReport(gui::Window* window, gui::Edit* sentReport, int band,
                              std::string_view mode) {
  const std::string next =
      advanceContestReport(textOf(sentReport), band, radio::velModes().ISCW(mode));
  setText(sentReport, next);
  // The number window is optional; the field already holds the new report.
  if (gui::Window* shell = ownerWith(window, "GETCHILD")) {
    const xbase::Value numbers =
        xbase::send(*shell, xbase::Symbol("GETCHILD"), {xbase::Symbol("CONTESTNUMMER")});
    if (numbers.isObject())
      xbase::sendIfPresent(*numbers.asObject(), xbase::Symbol("CONTESTNBR"), {xbase::Value(next)});
  }
  return next;
}

}  // namespace qso
