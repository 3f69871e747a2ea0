// The manual transceiver window's frequency arithmetic: the 10-character frequency text in the
// field's format "9999.99999" (megahertz right-aligned in characters 1 to 4, or with leading
// zeros as the CAT links deliver it; five digits from 100 kHz down to 10 Hz after the point) and
// the two spin controls that tune it. Plain functions; no window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace station::transceiver {

inline constexpr std::string_view kInitialQrg = "  14.00000";

// What one spin step makes of the text.
struct TuneStep {
  std::string text;                   // the new frequency text
  int count = 0;                      // the 10 Hz count of the step (0 for a megahertz step)
  std::optional<int> mhzSpin = {};    // the new position of the megahertz control, when it moves
  std::optional<int> tenHzSpin = {};  // the new position of the 10 Hz control, when it moves
  bool send(bool autoUpdate) const { return autoUpdate && count % 10 == 0; }
};

// The megahertz control now at `mhz`: the text takes it, right-aligned, as its megahertz.
TuneStep stepMhz(std::string_view text, int mhz);
// The 10 Hz control now at `count` (-1 to 10000): 10000 carries into the 100 kHz digit, -1
// borrows from it while the frequency is above 0 and is kept at 0 otherwise; a carry above
// 9999.9 MHz is refused (the control goes back to 9999).
// REQUIRES: text.size() == 10.
TuneStep stepTenHz(std::string_view text, int count);

// Whether a delivered frequency text fits the field's picture "9999.99999": four megahertz
// characters, the point, five decimals.
bool fitsField(std::string_view text);

// The positions typing gives the two controls: the megahertz of characters 1 to 4 (at most
// 9999) and the count of characters 7 to 10.
int mhzOfText(std::string_view text);
int tenHzOfText(std::string_view text);
// The megahertz control's position for a delivered text: the integer part of its value.
int mhzOfValue(std::string_view text);

// A decimal point typed at `at` (the caret, or the start of the selection): the digits before it
// in the megahertz places become the megahertz, right-aligned, and the decimals start afresh at
// zero, so "3.525" typed into the emptied field means 3.525 MHz. The caret then belongs on the
// first decimal (kFirstDecimal). Nullopt past the point: a second point changes nothing.
inline constexpr int kFirstDecimal = 5;
std::optional<std::string> pointTyped(std::string_view text, int at);

}  // namespace station::transceiver
