/*
 * Reads and writes the packet and DX-spot settings, partly through the record and partly as values
 * handed straight to the caller. readPacket fills the record from a reader it is given, while the
 * GET functions open the active configuration anew at each call and keep nothing. One table,
 * kKeys, ties key names to record fields; two lists of names choose which of them a writer puts
 * out and in which order. The writers collect their result in a ConfigWriter and report its status
 * at the end, so a failed write does not stop the steps after it.
 */
#include "settings/settings_packet.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/inifile.h"
#include "platform/xbase/strings.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

namespace settings_packet {

constexpr std::string_view kSection = "velmar_packet";
constexpr std::string_view kClusterSection = "velmar_prCluster";
constexpr std::string_view kSpotSection = "PacketSpotDxcc";
constexpr Case U = Case::kUpper;
constexpr Case S = Case::kStored;

// In reading order.
const auto kKeys = std::to_array<KeySpec>({
    {"PacketCom", &V::DEF_COM, S, S},
    {"PacketBaud", &V::DEF_BAUD},
    {"PacketParity", &V::DEF_PAR},
    {"PacketDbit", &V::DEF_DBIT},
    {"PacketSbit", &V::DEF_SBIT},
    {"PacketMaxRX", &V::DEF_MAXRX},
    {"PacketMaxDX", &V::DEF_MAXDX},
    {"PacketSearchMsg", &V::DEF_DXMSG, U, S},
    {"PacketCommand", &V::DEF_PRCMD},
    {"PacketCheckMode", &V::DEF_PRMODE},
    {"PacketTX_QRG", &V::DEF_TXQRG},
    {"PacketSaveDX", &V::DEF_SAVEDX},
    {"PacketPWCband", &V::DEF_PRPWCBAND},
    {"PacketIniFile", &V::DEF_INITDX, S, S},
    {"PacketTraceFile", &V::DEF_TRACEDX, S, S},
    {"PacketWriteTrace", &V::DEF_PACKWR},
    {"PacketDispReceive", &V::DEF_PACKDSP},
    {"PacketNewDxccSound", &V::DEF_PRSOUND},
    {"PacketNoEnterKey", &V::DEF_PKTNOCR},
    {"PacketRttySpace", &V::DEF_PRSPACE},
    {"PacketAddDxSpotRem", &V::DEF_ADD_DXSPOT_REM},
    {"PacketURL", &V::DEF_PR_URL, S, S},
    {"PacketProxy", &V::DEF_PR_PROXY, S, S},
    {"PacketProxyPort", &V::DEF_PR_PROXYPORT},
    {"PacketURLpoll", &V::DEF_PR_URL_POLL},
    {"PacketDxSpotNewFG", &V::DEF_DXSPOT_N_FG},
    {"PacketDxSpotNewBG", &V::DEF_DXSPOT_N_BG},
    {"PacketDxSpotWkdFG", &V::DEF_DXSPOT_W_FG},
    {"PacketDxSpotWkdBG", &V::DEF_DXSPOT_W_BG},
    {"PacketDxSpotCfmdFG", &V::DEF_DXSPOT_C_FG},
    {"PacketDxSpotCfmdBG", &V::DEF_DXSPOT_C_BG},
    {"PacketProgram", &V::DEF_PRPROG},
    {"PacketPutDXCC", &V::DEF_DXDXCC},
    {"PacketEPserver", &V::DEF_EPSERVER},
    {"PacketEPtopic", &V::DEF_EPTOPIC},
    {"PacketEPitem", &V::DEF_EPITEM},
    {"PacketEPprog", &V::DEF_EPPROG, S, S},
    {"PacketOTserver", &V::DEF_OTSERVER},
    {"PacketOTtopic", &V::DEF_OTTOPIC},
    {"PacketOTitem", &V::DEF_OTITEM},
    {"PacketOTprog", &V::DEF_OTPROG, S, S},
    {"PacketTelnetHost", &V::DEF_PR_TELNET_HOST, S, S},
    {"PacketTelnetPort", &V::DEF_PR_TELNET_PORT},
    {"PacketTelnetLogin", &V::DEF_PR_TELNET_LOGIN, S, S},
});

// Together with kWebKeys this covers the table: 40 names here and 4 there make the 44 entries of
// kKeys. A key added to kKeys must also be named in one of the two lists, or it is read but not
// saved.
const auto kWriteOrder = std::to_array<std::string_view>({
    "PacketCom",          "PacketBaud",         "PacketParity",       "PacketDbit",
    "PacketSbit",         "PacketMaxRX",        "PacketMaxDX",        "PacketSearchMsg",
    "PacketPutDXCC",      "PacketCommand",      "PacketCheckMode",    "PacketTX_QRG",
    "PacketSaveDX",       "PacketAddDxSpotRem", "PacketIniFile",      "PacketTraceFile",
    "PacketWriteTrace",   "PacketDispReceive",  "PacketNewDxccSound", "PacketNoEnterKey",
    "PacketRttySpace",    "PacketPWCband",      "PacketProgram",      "PacketEPserver",
    "PacketEPtopic",      "PacketEPitem",       "PacketEPprog",       "PacketOTserver",
    "PacketOTtopic",      "PacketOTitem",       "PacketOTprog",       "PacketDxSpotNewFG",
    "PacketDxSpotNewBG",  "PacketDxSpotWkdFG",  "PacketDxSpotWkdBG",  "PacketDxSpotCfmdFG",
    "PacketDxSpotCfmdBG", "PacketTelnetHost",   "PacketTelnetPort",   "PacketTelnetLogin",
});

// Kept apart so that PUTINIPACKETTCP can save the web source alone; PUTINIPACKET leaves these four
// keys as they are in the file.
const auto kWebKeys = std::to_array<std::string_view>({
    "PacketURL",
    "PacketProxy",
    "PacketProxyPort",
    "PacketURLpoll",
});

// A fresh read of the active configuration for the readers outside GETINIVALUES.
ConfigReader activeConfiguration() {
  // Built at each call, so a layout or matrix saved a moment ago is seen by the next GET function.
  return ConfigReader(configurationPath());
}

// Shared by the two layout writers, which differ only in the key.
std::error_code putOne(std::string_view section, std::string_view key, std::string_view value) {
  ConfigWriter writer;
  writer.putUpper(section, key, value);
  return writer.status();
}

}  // namespace settings_packet
}  // namespace

void readPacket(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  // An empty PacketCom marks the whole group as not set up. Returning here also skips the
  // replacements of 0 below, so the record stays exactly as it came in.
  if (reader.upper(settings_packet::kSection, "PacketCom").empty()) return;
  // A limit of 0 would empty the receive pane and the spot lists at every line, so a missing
  // limit (a hand-made or partly written section) keeps the value the record started with.
  const std::uint8_t presetRx = record.DEF_MAXRX;
  // Both presets must be copied before readKeys, which writes over the two fields.
  const std::uint8_t presetDx = record.DEF_MAXDX;
  readKeys(reader, settings_packet::kSection, settings_packet::kKeys, record);
  // The file's text decides, not the number read: with a preset of 200, a missing PacketMaxRX
  // leaves 200, while a key holding "0" is not empty and the preset is not put back.
  if (reader.upper(settings_packet::kSection, "PacketMaxRX").empty()) record.DEF_MAXRX = presetRx;
  if (reader.upper(settings_packet::kSection, "PacketMaxDX").empty()) record.DEF_MAXDX = presetDx;
  // Here 0 itself is the sign for "not chosen", so unlike the limits above a stored 0 is replaced
  // too. Both tests need the values readKeys has just filled in.
  if (record.DEF_PRPROG == 0) record.DEF_PRPROG = 1;
  if (record.DEF_DXDXCC == 0) record.DEF_DXDXCC = 4;
}

std::error_code PUTINIPACKET(std::optional<std::span<const std::string>> bandNames,
                             std::span<const BandPair> bands, const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  // No value and an empty list differ: without a value the band section stays untouched, while an
  // empty list still clears it and writes AllBands as "0".
  if (bandNames) {
    constexpr std::string_view kBands = "packet_search_bands";
    // Trailing blanks are cut before comparing, so a padded "ALL   " counts, but the match is
    // case-sensitive and "all" does not.
    bool all = std::any_of(bandNames->begin(), bandNames->end(),
                           [](const std::string& name) { return xbase::RTRIM(name) == "ALL"; });
    // The section is removed first because writing alone would leave the keys of bands that are no
    // longer chosen.
    writer.removeSection(kBands).put(kBands, "AllBands", all ? "1" : "0");
    writeBandKeys(writer, kBands, *bandNames, bands);
    // Has to follow the band keys, since the band table reads its lists again from what was just
    // written. The writer's status is not looked at before, so the reload also happens after a
    // failed write.
    reloadSearchBands();
  }
  writeKeysInOrder(writer, settings_packet::kSection, settings_packet::kKeys,
                   settings_packet::kWriteOrder, record);
  return writer.status();
}

std::error_code PUTINIPACKETTCP(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeysInOrder(writer, settings_packet::kSection, settings_packet::kKeys,
                   settings_packet::kWebKeys, record);
  return writer.status();
}

// Hands out the layout as stored, even when it is shorter than the 44 characters of
// kDefaultClusterColumns; the default is not put in here.
std::string GETINIPRCLUSTER() {
  return settings_packet::activeConfiguration().upper(settings_packet::kClusterSection,
                                                      "ClusterCols");
}

std::string GETINIPREXTRACALL() {
  return settings_packet::activeConfiguration().upper(settings_packet::kClusterSection,
                                                      "ExtraCallCols");
}

std::error_code PUTINIPRCLUSTER(std::string_view layout) {
  return settings_packet::putOne(settings_packet::kClusterSection, "ClusterCols", layout);
}

std::error_code PUTINIPREXTRACALL(std::string_view layout) {
  return settings_packet::putOne(settings_packet::kClusterSection, "ExtraCallCols", layout);
}

// The result has ten entries in every case, which is what makes the direct access to the first
// three below valid.
std::vector<std::string> GETPACKETDXCCMATRIXVALUES() {
  ConfigReader reader = settings_packet::activeConfiguration();
  std::vector<std::string> modes;
  bool allBlank = true;
  for (int i = 1; i <= kMatrixModes; ++i) {
    modes.push_back(padded(reader.upper("Velmar_packet", "DxccMode" + std::to_string(i)), 8));
    // One filled mode is enough to keep the presets out: with only DxccMode4 set to "FM", entries
    // 1 to 3 stay blank. The padding is trimmed off again for the test, because a padded entry is
    // never an empty string.
    allBlank = allBlank && xbase::RTRIM(modes.back()).empty();
  }
  if (allBlank) {
    modes[0] = padded("SSB", 8);
    modes[1] = padded("CW", 8);
    modes[2] = padded("RTTY", 8);
  }
  return modes;
}

// The fixed span size makes exactly ten modes a precondition, so the loop indexes without a check.
std::error_code PUTPACKETDXCCMATRIXVALUES(std::span<const std::string, kMatrixModes> modes) {
  ConfigWriter writer;
  // The index counts from 0 and the keys from 1: modes[0] goes to DxccMode1 and modes[9] to
  // DxccMode10. Blank modes are written as well, which is how a column is cleared.
  for (int i = 0; i < kMatrixModes; ++i)
    writer.putUpper("Velmar_Packet", "DxccMode" + std::to_string(i + 1), modes[i]);
  return writer.status();
}

std::vector<std::pair<std::string, std::string>> GETINIPRSPOTDXCC() {
  ConfigReader reader = settings_packet::activeConfiguration();
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::string& key : reader.keys(settings_packet::kSpotSection)) {
    // The value must be fetched before the next line moves the key away, since a moved-from string
    // no longer has a dependable content.
    std::string value = reader.stored(settings_packet::kSpotSection, key);
    pairs.emplace_back(std::move(key), std::move(value));
  }
  return pairs;
}

std::error_code PUTINIPRSPOTDXCC(std::span<const std::pair<std::string, std::string>> pairs) {
  ConfigWriter writer;
  // Nothing is removed beforehand, so dropping a pair from the list does not delete its key.
  for (const auto& [key, value] : pairs) writer.putUpper(settings_packet::kSpotSection, key, value);
  return writer.status();
}

}  // namespace settings
