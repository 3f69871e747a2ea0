// The road of one DX-cluster line through a spot source window (the spot monitor, the packet
// terminal): accepted by its kind, cleaned, a repeat dropped, a spot parsed and filtered by the
// spotter's entity and the band, shown in the window's monitor, classified and handed to the open
// spot list. The window lends its look-ups, monitor and spot list through SpotWindow, so both
// windows run this one logic on their own fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cluster/spot_columns.h"
#include "cluster/spot_filter.h"
#include "radio/spot_line.h"

namespace cluster {

// Spot status as the status look-up returns it.
enum SpotStatus : int { kNew = 0, kWorked = 1, kConfirmed = 2, kNoBandField = 9 };

// The country data of a resolved callsign; blanks of the field widths when unresolved.
struct SpotLookup {
  int status = kNew;
  std::string dxcc = std::string(5, ' ');
  std::string zone = std::string(2, ' ');
  std::string itu = std::string(2, ' ');
  std::string land = std::string(30, ' ');
  std::string qtf = std::string(3, ' ');  // bearing, whole degrees right-aligned
};

// The record ADDCALLSIGN of the spot list takes, in its order.
struct SpotRecord {
  std::string call, frequency, time, dxcc, zone, itu, land, qtf, spotter, comment, letter;
  SpotTexts texts() const;
};

// What a source window lends the pipeline.
class SpotWindow {
 public:
  virtual ~SpotWindow() = default;
  // TEST_SPOT_PREFIX: the spotter's DXCC code, 5 blanks when unresolved.
  virtual std::string spotterEntity(std::string_view spotter) = 0;
  // TEST_PREFIX: status and country data of the DX call on `band` at `mhz`.
  virtual SpotLookup lookUpCall(const radio::SplitCall& call, int band, std::string_view mhz) = 0;
  virtual bool isSearchBand(int band) = 0;  // ISPRSEARCHBAND
  // The monitor list view, oldest line first.
  virtual int monitorCount() = 0;
  virtual void removeOldestLine() = 0;
  virtual void appendLine(std::string_view text) = 0;  // and makes it visible
  // The spot list window, when open.
  virtual bool hasSpotList() = 0;
  virtual void handSpot(const SpotRecord& record) = 0;
  virtual void beep(std::uint32_t sound) = 0;
};

// Settings read for every line.
struct SpotSettings {
  std::uint16_t putMask = 4;  // DEF_DXDXCC: 4 new, 2 worked, 1 confirmed; 0 reads as 4
  int maxLines = 50;          // DEF_MAXDX: the monitor keeps one more than this
  std::uint32_t sound = 0;    // DEF_PRSOUND; 65535 is silence
};

inline constexpr std::uint32_t kNoSound = 65535;

// The four accepted kinds, "X" at positions 1 to 4 of DEF_DXMSG: "DX DE", "WX DE", "WWV DE",
// "TO ALL DE". A shorter text leaves the missing kinds off.
struct SpotKinds {
  bool dxDe = true, wxDe = true, wwvDe = true, toAllDe = true;
  static SpotKinds fromFlags(std::string_view flags);
};

// The window classes that run the pipeline, each with a repeat memory of its own.
enum class SpotSource { kMonitor, kTerminal };
// CLASTSPOT of `source`'s class: empty at program start and kept for the program run, across the
// window's openings.
std::string& lastSpotOf(SpotSource source);
// Empties every class's CLASTSPOT, as a program start finds them (a test process runs many).
void forgetLastSpots();

// The pipeline of one window. REQUIRES: `lastSpot` (CLASTSPOT, one per window class, kept for the
// program run) outlives this.
class SpotPipeline {
 public:
  SpotPipeline(SpotKinds kinds, bool allBands, std::vector<SpotFilterRow> filter,
               std::string& lastSpot, radio::BandOfFrequency bandOf = {});

  // ADDDXMESSAGE: one received line, usually ending with CR LF.
  void ADDDXMESSAGE(std::string_view line, const SpotSettings& settings, SpotWindow& window);
  // The replay of "D&X Spots": each monitor line that begins "DX DE" goes to the call split, the
  // status and the hand-on, without the kind, repeat, spotter and band tests.
  void replay(const std::vector<std::string>& monitorLines, const SpotSettings& settings,
              SpotWindow& window);

  int callPos() const { return callPos_; }  // NCALLPOS

 private:
  radio::DxSpotInfo parse(std::string_view line) const;
  void handOn(std::string_view line, const radio::DxSpotInfo& spot, const SpotSettings& settings,
              SpotWindow& window);

  SpotKinds kinds_;
  bool allBands_;                      // LPRALLBANDS
  std::vector<SpotFilterRow> filter_;  // ASPOTFILTER
  std::string& lastSpot_;              // CLASTSPOT
  radio::BandOfFrequency bandOf_;      // empty: the program's band table
  int callPos_ = 0;
};

}  // namespace cluster
