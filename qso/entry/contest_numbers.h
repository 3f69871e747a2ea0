// Contest serial numbers of the QSO entry window: the sent report carries the number of the
// contact ("599001"), and the report to send next is kept in a small counter file per contest
// type (and per band for the VHF/UHF contest) in the program folder.
//
// Counter file: the next report as exactly 7 Windows-1252 bytes, left-aligned, blank-filled, no
// line end. Only the first 7 bytes count; a longer file is overwritten in place, not shortened.
#pragma once

#include <string>
#include <string_view>

namespace qso {

// Width of the sent-report field and of the counter file's record.
inline constexpr int kContestReportWidth = 7;

// The first report of a contest: "599001 " in a CW mode, "59001  " otherwise.
std::string firstContestReport(bool cw);

// The report after `report` (the sent-report field's text), padded right to 7: a report of at
// most 6 characters ending in 999 keeps the digits in front of its last three and puts "1000" in
// their place ("599999" -> "5991000", "59999" -> "591000", "5999" -> "51000"); any other report
// counts on as the number its leading digits form ("599001" -> "599002", "5991999" -> "5992000",
// "" or "A" -> "1", "5A9001" -> "6").
std::string nextContestReport(std::string_view report);

// The serial number of a report: the leading digits after the report part, which is 3
// characters in a CW mode and 2 otherwise (leading blanks skipped); 0 when there are none.
long long contestSerial(std::string_view report, bool cw);

// The counter file of `band` under the active contest type, in the program folder (native).
std::string contestNumberPath(int band);

// The sent report of a new contact on `band`: the counter file's first 7 bytes, padded right;
// the first report of a contest when the file does not exist, 7 blanks when it exists but cannot
// be opened for reading and writing.
std::string readContestReport(int band, bool cw);

// The step of saving and postponing: advances the contact's sent `report` of mode `cw` on `band`
// and stores the result, unless the file already holds a higher serial number of the same report
// (a contact taken back from the postponed list must not send the count back). Returns the report
// of the next contact: what the file holds afterwards, or the advanced report when the file could
// not be written (no message: the form carries on with it).
std::string advanceContestReport(std::string_view report, int band, bool cw);

}  // namespace qso
