// VEL_BANDS: the band table of the active configuration (bands with number, ADIF name and edges,
// the band plan's mode segments), the two search-band lists, and the band-worked flags the QSO
// entry window keeps per band.
//
// Stored form, section velmar_freq_values of the configuration (seeded from velfreq.ini in the
// program folder): one key "Band<ADIF name>" per band with the value
// "<number>:<low>-<high>,<MODE>:<low>-<high>,..." (edges in MHz). Search lists: sections
// velmar_search_bands and packet_search_bands (plus AllBands=1|0), a band number per key; a
// section without keys gives 80, 40, 20, 15, 10.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"
#include "settings/config_file.h"

namespace radio {

// A band of the table.
struct BandEntry {
  int number = 0;        // the code of the log's BAND field
  std::string adifName;  // the key from its fifth character on, case kept
  double low = 0;        // lower edge, MHz
  double high = 0;       // upper edge, MHz
  std::string lowText;   // the lower edge as a number text with the decimals written in the row
  std::string highText;  // the upper edge likewise
};

// A mode segment of the band plan.
struct ModeSegment {
  std::string mode;  // upper case, not trimmed
  int band = 0;      // number of the band row that holds it
  double low = 0;
  double high = 0;
  std::string lowText;  // the edges as number texts with the decimals written in the row
  std::string highText;
};

// One field of a band-plan row as PARSEBANDSTRING splits it; nothing trimmed or converted.
struct BandItem {
  std::string name;   // band number (first item) or mode name
  std::string group;  // first item: the ADIF name from the key; later items: the first name
  std::string low;
  std::string high;
  bool operator==(const BandItem&) const = default;
};

// The packet-radio list's marker for "all bands".
inline constexpr int kAllBands = 9999999;
// Band-worked flag slots: 0 worked at all, 1 mode, 2 DOK, 3 IOTA, 4 locator, 5 US state,
// 6 US county, 7-21 award fields 1-15.
inline constexpr int kFlagSlots = 22;

class VEL_BANDS : public xbase::Object {
 public:
  // Empty tables; nothing is read.
  VEL_BANDS() = default;
  xbase::Symbol className() const override;

  // Rebuilds everything from the active configuration; an empty velmar_freq_values is first
  // filled from velfreq.ini (values upper-cased). Every flag is 0 afterwards, so every slot is
  // active until the clear operations run. Then re-reads the search lists.
  void CREATEBANDSARRAY();
  // Bands, segments and flags from velfreq.ini alone; the configuration is neither read nor
  // written, the search lists stay.
  void CREATESTANDARDBANDSARRAY();
  // Splits a row: stops at an empty field or one without ":"; skips a field whose first "-" is
  // missing or lies before its ":".
  static std::vector<BandItem> PARSEBANDSTRING(std::string_view value, std::string_view key);
  // Re-reads both search-band lists.
  void CREATESEARCHBANDARRAYS();

  // Look-ups: the first hit in table order; edges count as inside. Frequencies are text in MHz
  // read as the runtime reads numbers (not a number: 0).
  int GETBAND(std::string_view frequency) const;          // 0 when none
  std::string GETMODE(std::string_view frequency) const;  // "" when none
  std::string GETFREQ(int band) const;                    // lower edge; "" when none
  int GETADIFBAND(std::string_view adifName) const;       // any case, whole name; 0 when none
  bool ISBANDVALID(int band) const;
  int GETBANDNR(int band) const;  // 1-based position; 0 when none
  std::vector<int> GETACTIVEBANDS() const;
  std::vector<std::string> GETACTIVEBANDNAMES() const;
  int GETACTIVEBANDCOUNT() const { return static_cast<int>(bands_.size()); }
  std::vector<settings::BandPair> GETACTIVENAMESBANDS() const;
  std::vector<settings::BandPair> GETACTIVENAMESBANDSSW() const;   // lower edge <= 50 MHz
  std::vector<settings::BandPair> GETACTIVENAMESBANDSUHF() const;  // lower edge >= 50 MHz
  bool ISSEARCHBAND(int band) const;
  bool ISPRSEARCHBAND(int band) const;
  bool ISPRALLBAND() const;
  // The live tables, valid until the next rebuild.
  const std::vector<BandEntry>& VELBANDSARR() const { return bands_; }
  const std::vector<ModeSegment>& MODEBANDSARR() const { return segments_; }

  // Band-worked flags. A slot's first flag doubles as its activity marker: 9 inactive, below 9
  // active (slot 0 always counts as active). Slot numbers outside 0-21 change and find nothing;
  // with an empty band table there is no first flag, so nothing is marked.
  // Slot 0: the band's flag := 1. Slots 1-21: activates the slot, then the band's flag := 1.
  void SETBANDWORKED(int band, int slot);
  // Whether the band counts as worked: slot 0's flag, ANDed with the flag of each active slot
  // whose QSL criterion is switched on in the settings, must be 1.
  bool GETBANDWORKED(int band) const;
  // Every flag of the slot := 0; slots 1-21 then become inactive.
  void CLEARBANDWORKED(int slot);
  // The state each QSO starts from: every flag 0, slot 0 active, slots 1-21 inactive.
  void CLEARBANDWORKEDALL();
  void ACTIVATEARRAY(int slot);
  void DEACTIVATEARRAY(int slot);

 private:
  struct Flag {
    int band = 0;
    int flag = 0;  // 0 not worked, 1 worked; in a slot's first entry 9 marks the slot inactive
  };
  using Slot = std::vector<Flag>;

  void readRows(const settings::ConfigReader& rows, const std::vector<std::string>& keys);
  Flag* find(int slot, int band);
  const Flag* find(int slot, int band) const;

  std::vector<BandEntry> bands_;        // table order = row order of the section
  std::vector<ModeSegment> segments_;   // row after row, in the order written
  std::array<Slot, kFlagSlots> flags_;  // one entry per band in each slot
  std::vector<int> searchBands_;        // log search
  std::vector<int> packetSearchBands_;  // packet radio; may hold kAllBands
};

// The program-wide band table, empty until the start-up calls CREATEBANDSARRAY on it.
VEL_BANDS& velBands();

}  // namespace radio
