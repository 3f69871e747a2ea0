// Helpers shared by the entry window's field, focus and fast-input files; not for other callers.
#pragma once

#include <string>

#include "platform/xbase/value.h"
#include "qso/entry/callinput.h"
#include "qso/entry/entry_times.h"
#include "qso/qso_record.h"

namespace grid {
class Grid;
}

namespace qso {

// Tab page n (1-based) of the window when it is made; null otherwise.
xbase::Object* pageOf(CALLINPUT& w, int n);
// The grid of tab page n (its BROWSER); null for a page without one.
grid::Grid* pageGrid(CALLINPUT& w, int n);
// The field's text as it stands; "" for a missing field.
std::string fieldText(const gui::Edit* field);
// The entry field at `position` of the entry-field list, from the layout's controls.
gui::Edit* entryFieldAt(CALLINPUT& w, int position);
// The mode's report presets, which act only where the source always writes its value; while
// contest serial numbers run only the report to send follows the mode (followContestReport).
void modeReports(CALLINPUT& w);
// A text result of a call by name; "" for anything else.
std::string valueText(const xbase::Value& v);
// Frequency and mode to the DDE topic, when the window serves it.
void publishFrequency(CALLINPUT& w);
void publishMode(CALLINPUT& w);
// Page 1's band from the frequency field; with contest serial numbers the band's report too
// (followContestReport).
void setBandFromFrequency(CALLINPUT& w);
// With contest serial numbers: the sent report from the serial-number file of the frequency
// field's band, for the mode field's kind, remembered with its file and kind.
void readSentReport(CALLINPUT& w, bool cw);
// The sent report read again when the frequency field's band is counted in another file, or the
// mode field's kind (CW or not) is another, than the report shown was read for; unless the
// operator changed the report.
void followContestReport(CALLINPUT& w);
// The window's fields as its automatic times take them.
EntryTimeFields entryTimeFields(CALLINPUT& w);
// The end time to now, as leaving a field does.
void endTimeNow(CALLINPUT& w);
// What a cleared contact leaves on page n when it is made: previous QSOs (7) and additional
// entities (3) scoped to none, no maps (2), no callbook data (4), no note (8), empty award
// fields (10); nothing for the other pages.
void clearContactOnPage(CALLINPUT& w, int n);
// The side pages of an ended contact: previous QSOs, additional DXCC, maps and callbook.
void clearSidePages(CALLINPUT& w);
// Colours of the named store on a field.
void paintField(gui::Control* field, const char* background, const char* text);

// Page 1's worked searches for the values the form holds, each under its search switch; with
// `clearDxccAndZone` a DXCC or zone row whose search is off or whose value is blank is cleared.
void runWorkedSearches(CALLINPUT& w, bool clearDxccAndZone);

// A refused field gets the focus with its whole text selected, so that what the operator types
// replaces it (a field with a picture takes nothing typed into it while it is full).
void focusToCorrect(gui::Window* field);
// A frequency field that holds text other than a number of MHz: says so and puts the focus back
// into the field; true then. A blank field passes.
bool refuseFrequencyText(CALLINPUT& w);
// A text of `qso` longer than its log field, which the table would cut: says which and puts the
// focus into its field; true then.
bool refuseTooLong(CALLINPUT& w, const QSOEINGABE& qso);
// A text of `qso` or the note `note` with a character the log or the notes table cannot hold,
// which the table would store as "?": says which and puts the focus into its field; true then.
bool refuseUnstorable(CALLINPUT& w, const QSOEINGABE& qso, const std::string& note);
// The same for the parts of a callsign (prefix, base callsign, suffix).
bool refuseTooLongCall(CALLINPUT& w, const std::string& call);

// The checks run when a field other than the callsign and fast-input line is left.
bool leaveDate(CALLINPUT& w);  // false when the date was refused and repaired
void leaveFrequency(CALLINPUT& w);
void leaveQsl(CALLINPUT& w, bool outgoing);
void leaveTime(CALLINPUT& w, bool begin);
void leaveMode(CALLINPUT& w);
void leaveDok(CALLINPUT& w);
void leaveUsState(CALLINPUT& w);
void leaveUsCounty(CALLINPUT& w);
void leaveIota(CALLINPUT& w);
void leaveZone(CALLINPUT& w);
void leaveStation(CALLINPUT& w, bool transceiver);
void leaveLocator(CALLINPUT& w);
void leaveSentReport(CALLINPUT& w);
// The fast-input field left, and the callsign field left.
void leaveFastInput(CALLINPUT& w);
void leaveCallsign(CALLINPUT& w);
// The DXCC field left: its entity looked up.
void leaveDxcc(CALLINPUT& w);
// A save by key or letter leaves the focus in the field typed into last: the work of leaving it
// that the record depends on runs here first. False when the field refused its text (said, and
// the focus in it): the save must not go on.
bool leaveFieldBeforeSave(CALLINPUT& w);

}  // namespace qso
