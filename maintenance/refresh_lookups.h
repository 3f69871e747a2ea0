// The rules of the refresh's look-up steps that need no table: the QSL manager named in the
// remarks, the manager an outside list's text names, and what a club member list adds to a QSO.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/program_lists.h"

namespace maintenance {

// The manager a remarks text names after "MGR." (or, only when that is absent, "MGR:"), in any
// letter case: the characters up to the first one coded 47 or lower (blank, control, "/", ",",
// "-", "." ...), in upper case and cut to the 8 characters of QSLMGR. None when neither marker
// occurs or fewer than 3 characters follow.
std::optional<std::string> managerInRemarks(std::string_view remarks);

// The manager an outside list's INFO_TEXT names. None unless the text begins with "QSL VIA" (any
// case) and not with "QSL VIA HOME"; then the text from the 9th character to the first blank
// after it, "" when no blank follows.
std::optional<std::string> managerInListText(std::string_view info);

// The member record a list found, each value without trailing blanks.
struct MemberRecord {
  std::string number, name, dok, remark;
};

// The fields of a QSO a member list may change.
struct MemberFields {
  std::string remarks, special;  // BEM and SPEZ without trailing blanks
  std::optional<std::string> name, dok;
  int award = 0;  // 1 .. 15: AWARD<award> takes `awardNumber`
  std::string awardNumber;
};

// What list `list` makes of `fields` for `member`. With `overwrite` the remarks (TO_FIELD "1" or
// COPY_REM on) or the special text (TO_FIELD "2") start empty before they receive the list's
// text. The club text (with ":" and the number when COPY_NBR is on) goes into the field TO_FIELD
// names ("1" remarks, "2" special, "A" .. "O" AWARD1 .. AWARD15, the number alone); other codes,
// "3" among them, write nothing; an empty club text adds nothing at all. COPY_REM appends the
// member's remark. A text already one of the comma-separated items of its field is not added
// again, so a second refresh leaves the record as it is; an empty remark adds nothing.
MemberFields applyMemberList(const data::MemberFile& list, const MemberRecord& member,
                             MemberFields fields, bool overwrite);

}  // namespace maintenance
