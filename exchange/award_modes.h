// The award mode groups: per award, groups of six mode names in the section DiplomModes of the
// active configuration file, read and written as one flat list. The evaluations build their mode
// condition from them; the QSO entry window, the mode editor and the lists read them here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace awards {

enum class Award { kDxcc, kIota, kWae, kWas, kWaz, kWac };

// One award's groups, six entries each, in the award's group order: upper-case mode names, ""
// for an empty slot. 24 (DXCC, WAS), 18 (IOTA, WAE) or 30 (WAZ, WAC) entries.
using ModeList = std::vector<std::string>;

// The award's group keys in list order ("Phonie", "CW", ...); its keys are the prefix
// ("DXCC"), "_", the group key and 1 to 6.
std::span<const std::string_view> modeGroupKeys(Award award);
std::string_view awardPrefix(Award award);
// 6 x the number of groups.
std::size_t modeListSize(Award award);
// The non-empty names of group `group` (1-based) of `list`, in list order.
std::vector<std::string> modeGroup(const ModeList& list, int group);

// Whether a log's MODE belongs to a group: it is a member, or it is an ADIF submode whose mode is
// one (FT4 and JS8 count where MFSK does). `modeOfSubmode` gives the ADIF mode of a submode, ""
// for none. Exact comparison, as the evaluations compare.
bool inModeGroup(std::string_view mode, std::span<const std::string> group,
                 std::string (*modeOfSubmode)(std::string_view));
bool inModeGroup(std::string_view mode, std::span<const std::string> group);

// The award's list from the active configuration, read anew at every call. When its first key
// (DXCC_Phonie1, IOTA_Phonie1, WAE_Phonie1, WAS_SSB1, WAZ_SSB1, WAC_Phonie1) is missing or empty,
// the built-in list and nothing else; otherwise every key upper-cased, a missing one as "".
ModeList readAwardModes(Award award);
ModeList GETDXCCMODEVALUES();
ModeList GETIOTAMODEVALUES();
ModeList GETWAEMODEVALUES();
ModeList GETWASMODEVALUES();
ModeList GETWAZMODEVALUES();
ModeList GETWACMODEVALUES();

// Writes the award's keys, upper-cased, from the first modeListSize() entries of `modes` (missing
// ones as ""); every other key of the file stays. Returns the first failed write.
std::error_code writeAwardModes(Award award, std::span<const std::string> modes);
std::error_code PUTDXCCMODEVALUES(std::span<const std::string> modes);
std::error_code PUTIOTAMODEVALUES(std::span<const std::string> modes);
std::error_code PUTWAEMODEVALUES(std::span<const std::string> modes);
std::error_code PUTWASMODEVALUES(std::span<const std::string> modes);
std::error_code PUTWAZMODEVALUES(std::span<const std::string> modes);

}  // namespace awards
