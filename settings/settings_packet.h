// Packet radio and the DX-spot monitor: section velmar_packet (the TNC port, the terminal, spot
// filters, colours and sources; the mode columns of the spot DXCC matrix), the spot band filter
// packet_search_bands, the spot list layouts velmar_prCluster and the per-band spot filter
// PacketSpotDxcc.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

// The column widths a spot list uses when its stored layout is shorter than 44 characters.
inline constexpr std::string_view kDefaultClusterColumns =
    "00100009000500050003000400170004002000070000";
inline constexpr int kMatrixModes = 10;

// Reads the group when PacketCom is not empty; otherwise every field keeps its value.
// PacketProgram 0 becomes 1, PacketPutDXCC 0 becomes 4; a missing or empty PacketMaxRX or
// PacketMaxDX keeps the field's value (the presets 200 and 50 at GETINIVALUES).
void readPacket(const ConfigReader& reader, VEL_DEFINITIONS& record);

// Writers return the first failed write (empty on success).
// With band names (from the packet dialog): first replaces packet_search_bands by AllBands ("1"
// when the names hold "ALL") and the keys of the names found among `bands`, and has the band
// table re-read its search-band lists. Then every key of velmar_packet except the four web keys.
std::error_code PUTINIPACKET(std::optional<std::span<const std::string>> bandNames = std::nullopt,
                             std::span<const BandPair> bands = {},
                             const VEL_DEFINITIONS& record = definitions());
// PacketURL, PacketProxy, PacketProxyPort, PacketURLpoll.
std::error_code PUTINIPACKETTCP(const VEL_DEFINITIONS& record = definitions());

// Column layouts of the new-entity and the extra-callsign spot lists, upper-cased ("" when none).
std::string GETINIPRCLUSTER();
std::string GETINIPREXTRACALL();
std::error_code PUTINIPRCLUSTER(std::string_view layout);
std::error_code PUTINIPREXTRACALL(std::string_view layout);

// DxccMode1-10, each upper-cased and cut or padded to 8 characters; when all ten are blank the
// first three are "SSB", "CW" and "RTTY".
std::vector<std::string> GETPACKETDXCCMATRIXVALUES();
std::error_code PUTPACKETDXCCMATRIXVALUES(std::span<const std::string, kMatrixModes> modes);

// The {key, value} pairs of PacketSpotDxcc in file order, values as stored.
std::vector<std::pair<std::string, std::string>> GETINIPRSPOTDXCC();
// Writes each pair, the value upper-cased; keys not given stay in the file.
std::error_code PUTINIPRSPOTDXCC(std::span<const std::pair<std::string, std::string>> pairs);

}  // namespace settings
