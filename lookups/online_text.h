// Text of an online callbook answer as the operator reads it. The XML interface and the plain
// page both escape markup characters as entities, and a host may send Windows-1252 where UTF-8
// is expected.
#pragma once

#include <string>
#include <string_view>

namespace lookups {

// `raw` as valid UTF-8 (a byte that starts no UTF-8 sequence read as Windows-1252) with the five
// named entities and the numeric ones (&#233; &#xE9;) replaced by their characters, a line break
// or tab (&#10;) by a blank. What only looks like an entity (no ";", an unknown name, another
// control character or no character at all) stays as written.
std::string onlineText(std::string_view raw);

}  // namespace lookups
