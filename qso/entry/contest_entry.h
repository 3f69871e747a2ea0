// The QSO entry window's side of the contest serial numbers: what a new contact puts into the
// sent-report field, and the step of saving and postponing. The window calls these from its
// MAKE_DEF and SAVEQSODATA while contest serial numbers are on. GUI thread only.
#pragma once

#include <string>
#include <string_view>

namespace gui {
class Edit;
class Window;
}  // namespace gui

namespace qso {

// The sent report of a new contact: the counter file of the band of `frequency` (the frequency
// field's text), or the first report of a contest for `mode` when there is none.
std::string contestReportForNewContact(std::string_view frequency, std::string_view mode);

// Saving or postponing a contact of `band` and `mode`: advances the report in `sentReport`,
// stores it and puts the next contact's report into the field; the contest-number window of the
// shell above `window`, when open, shows it. Returns that report.
std::string advanceSentReport(gui::Window* window, gui::Edit* sentReport, int band,
                              std::string_view mode);

}  // namespace qso
