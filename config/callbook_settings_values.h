// The values of the callbook settings that need more than a copy: the stored search order of the
// three callbooks and the folders of the callbook CDs and the QSL-manager list.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace config {

// The callbook sources by their stored numbers: 1 the RACB CD, 2 the HamCall CD, 3 online.
inline constexpr int kCallbookSources = 3;

// The sources in search order, first searched first. A stored value that does not give each
// place 1 to 3 and each source 1 to 3 exactly once (in the first and third digit of its three
// groups) reads as the default order 1, 2, 3.
std::array<int, kCallbookSources> searchOrderSources(std::string_view stored);

// The stored value for the sources in search order: per source, in source order, its number,
// "1" or "0" from `inUse` (RACB, HamCall, online) and its place. REQUIRES: `sources` holds each
// of 1 to 3 once.
std::string searchOrderValue(std::span<const int, kCallbookSources> sources,
                             std::span<const bool, kCallbookSources> inUse);

// A folder as it is stored: blanks trimmed and a separator appended when missing; empty stays
// empty (not set). The separator is "/" for a folder written the native way, else "\".
std::string storedFolder(std::string_view folder);

}  // namespace config
