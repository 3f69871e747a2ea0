// The QSO entry window's automatic times: the end time that follows the logging clock, F12's
// begin time, leaving a field, and the date and time the MixW link hands over. The window keeps
// its controls and its running flag; it lends them here through EntryTimeFields and calls these
// operations from its members of the same names. GUI thread only.
#pragma once

#include <string>
#include <string_view>

namespace gui {
class Edit;
class Window;
}  // namespace gui

namespace qso {

class QsoDataPage;

struct EntryTimeFields {
  gui::Edit* callsign = nullptr;     // the callsign field
  gui::Edit* date = nullptr;         // entry field 1
  gui::Edit* beginTime = nullptr;    // entry field 21
  gui::Edit* endTime = nullptr;      // entry field 24
  gui::Window* localTime = nullptr;  // the label of the partner's local time
  QsoDataPage* dataPage = nullptr;   // page 1: the times now; null gives blank times
};

// The clock's tick: with real-time entry and the automatic end time on and a contact running,
// the end time becomes the first five characters of `clockText` ("HH:MM").
void TIMERENDTIME(const EntryTimeFields& f, bool endTimeRunning, std::string_view clockText);
// Leaving a field: with real-time entry and a callsign typed, the end time and the partner's
// local time to now.
void UPDATEENDTIME(const EntryTimeFields& f);
// F12: with real-time entry, the begin time and the partner's local time to now, callsign or not.
void UPDATEBEGINTIME(const EntryTimeFields& f);
// From the MixW link: with a callsign typed, begin and end time both to `time` as given.
void PUTTIMEVAR(const EntryTimeFields& f, std::string_view time);
// From the MixW link: "05-MAR-2004" (day, separator, English month abbreviation, separator,
// year) into the date field; an unknown month or an impossible date gives the empty date.
void PUTDATEVAR(const EntryTimeFields& f, std::string_view mixwDate);
// The date entry field, and its text.
gui::Edit* HOLE_DATUM(const EntryTimeFields& f);
std::string DATUM_VAR(const EntryTimeFields& f);

}  // namespace qso
