// Pure rules of the page's look-ups: the DOK key, and how a club member list adds its text and
// number to the form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/program_lists.h"

namespace qso {

// The key of the DOK table: the DOK padded to 12 (cut to 8 for an older table of that width)
// followed by the DXCC padded to 5, "DLDM" sought as "DL".
std::string dokKey(std::string_view dok, std::string_view dxcc, int dokWidth);

// The form texts a member list may change; remarks and special are kept trimmed.
struct MemberForm {
  std::string remarks, special, dig;
  std::string awards[15];  // set only where a list writes its number
};
struct Member {
  std::string number, name, dok, remark;  // trimmed
};
// Adds what `file` copies of `member` to `form`.
void applyMember(const data::MemberFile& file, const Member& member, MemberForm& form);

}  // namespace qso
