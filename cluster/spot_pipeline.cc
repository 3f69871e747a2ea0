/*
 * Decides which received cluster lines reach the monitor window and which DX spots go on to the
 * spot list. ADDDXMESSAGE tests kind, repetition, spotter and band, shows the line, and passes
 * spots to handOn, where the log status and the mask decide. replay feeds monitor lines straight
 * to handOn, bypassing those filters. Both set callPos_ first, since handOn cuts the line there to
 * find the callsign.
 */
#include "cluster/spot_pipeline.h"

#include "platform/xbase/strings.h"

namespace cluster {
namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool startsWithDxDe(std::string_view text) {
  return text.substr(0, 5) == "DX DE";
}

// The status's letter and whether the mask lets it through.
const char* letterOf(int status, std::uint16_t mask, bool& alert) {
  if (mask == 0) mask = 4;  // a missing or zero mask still lets new entities through
  // With mask 5, kWorked gives 5 & 2 = 0: the letter is "W" but alert is false.
  switch (status) {
    case kNew:
      alert = (mask & 4) != 0;
      return "N";
    case kWorked:
      alert = (mask & 2) != 0;
      return "W";
    case kConfirmed:
      alert = (mask & 1) != 0;
      return "C";
    default:
      alert = false;
      return "";
  }
}

}  // namespace

// Function statics keep each source's text between calls until it is overwritten or
// forgetLastSpots clears it.
std::string& lastSpotOf(SpotSource source) {
  static std::string monitor, terminal;
  return source == SpotSource::kMonitor ? monitor : terminal;
}

void forgetLastSpots() {
  for (SpotSource source : {SpotSource::kMonitor, SpotSource::kTerminal})
    lastSpotOf(source).clear();
}

SpotTexts SpotRecord::texts() const {
  return {call, frequency, time, dxcc, zone, itu, land, qtf, spotter, comment, letter};
}

SpotKinds SpotKinds::fromFlags(std::string_view flags) {
  // A position past the end counts as off, so "X" enables the first kind only.
  auto on = [flags](std::size_t i) { return i < flags.size() && flags[i] == 'X'; };
  return {on(0), on(1), on(2), on(3)};
}

SpotPipeline::SpotPipeline(SpotKinds kinds, bool allBands, std::vector<SpotFilterRow> filter,
                           std::string& lastSpot, radio::BandOfFrequency bandOf)
    : kinds_(kinds),
      allBands_(allBands),
      filter_(std::move(filter)),
      lastSpot_(lastSpot),
      bandOf_(std::move(bandOf)) {}

radio::DxSpotInfo SpotPipeline::parse(std::string_view line) const {
  return bandOf_ ? radio::GETDXBAND(line, bandOf_) : radio::GETDXBAND(line);
}

void SpotPipeline::ADDDXMESSAGE(std::string_view received, const SpotSettings& settings,
                                SpotWindow& window) {
  std::string line = xbase::UPPER(received);
  const bool spot = kinds_.dxDe && startsWithDxDe(line);
  bool show = spot || (kinds_.wxDe && contains(line, "WX DE")) ||
              (kinds_.wwvDe && contains(line, "WWV DE")) ||
              (kinds_.toAllDe && contains(line, "TO ALL DE"));
  if (!show) return;
  // Cleaning comes before the comparison, so a repeat that differs only in its bell characters is
  // still caught.
  line = xbase::STRTRAN(line, "^[", "[");
  line = xbase::STRTRAN(line, "\a");
  // Only the last line shown is remembered: A, B, A appears three times.
  if (line == lastSpot_) return;

  radio::DxSpotInfo info;
  if (spot) {
    info = parse(line);
    show = spotterPasses(filter_, info.band, window.spotterEntity(info.spotter));
    if (show) callPos_ = info.decimalPoint;
    if (show && !allBands_ && !window.isSearchBand(info.band)) show = false;
  }
  if (!show) return;

  // At most one line goes per call. With maxLines 100, a count of 101 drops to 100 and the append
  // restores 101.
  if (window.monitorCount() > settings.maxLines) window.removeOldestLine();
  window.appendLine(xbase::STRTRAN(line, "\r\n"));
  // Stored with its line end, because the next line is compared before its own is stripped.
  lastSpot_ = line;
  if (spot) handOn(line, info, settings, window);
}

void SpotPipeline::replay(const std::vector<std::string>& monitorLines,
                          const SpotSettings& settings, SpotWindow& window) {
  for (const std::string& item : monitorLines) {
    // Lines shown by ADDDXMESSAGE have lost their CR LF, so a line end is put back before parsing.
    const std::string line = item + "\r";
    if (!startsWithDxDe(line)) continue;
    const radio::DxSpotInfo info = parse(line);
    callPos_ = info.decimalPoint;
    handOn(line, info, settings, window);
  }
}

void SpotPipeline::handOn(std::string_view line, const radio::DxSpotInfo& spot,
                          const SpotSettings& settings, SpotWindow& window) {
  // callPos_ counts from 1: 20 skips 19 characters. Zero or a position past the end uses the whole
  // line.
  const std::string_view from = callPos_ > 0 && static_cast<std::size_t>(callPos_) <= line.size()
                                    ? line.substr(callPos_ - 1)
                                    : line;
  const radio::SplitCall call = radio::SEPCALL(from);
  const SpotLookup found = window.lookUpCall(call, spot.band, spot.frequency);
  bool alert = false;
  const char* letter = letterOf(found.status, settings.putMask, alert);
  if (!alert || !window.hasSpotList()) return;
  window.handSpot({call.joined, spot.frequency, spot.time, found.dxcc, found.zone, found.itu,
                   found.land, found.qtf, spot.spotter, spot.comment, letter});
  // Reached only for spots handed to the list, during replay too; worked and confirmed ones stay
  // silent.
  if (settings.sound != kNoSound && found.status == kNew) window.beep(settings.sound);
}

}  // namespace cluster
