// The look-up rules of a refresh: the manager in the remarks, the manager of an outside list's
// text and what a club member list adds to a QSO.
#include "maintenance/refresh_lookups.h"

#include <gtest/gtest.h>

namespace maintenance {
namespace {

// A QSO's remarks and special text before a list adds to them.
MemberFields texts(std::string remarks, std::string special) {
  MemberFields f;
  f.remarks = std::move(remarks);
  f.special = std::move(special);
  return f;
}

TEST(RefreshLookups, TheManagerIsTakenFromTheRemarks) {
  const struct {
    const char* remarks;
    std::optional<std::string> manager;
  } cases[] = {
      {"Tnx QSO, MGR.W1ABC, 73", "W1ABC"},
      {"via mgr:abc1/p", "ABC1"},
      {"MGR. W1ABC", std::nullopt},       // a blank right after the marker
      {"MGR.AB", std::nullopt},           // only two characters
      {"MGR:K1AA MGR.W2BB", "W2BB"},      // "MGR." wins wherever it stands
      {"MGR.VERYLONGCALL9", "VERYLONG"},  // cut to the field
      {"MGR.ab=c;d-e", "AB=C;D"},         // codes from 58 upwards are copied
      {"nothing here", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(managerInRemarks(c.remarks), c.manager) << c.remarks;
}

TEST(RefreshLookups, AnOutsideListNamesItsManagerAfterQslVia) {
  const struct {
    const char* info;
    std::optional<std::string> manager;
  } cases[] = {
      {"QSL VIA W1ABC direct", "W1ABC"},   {"qsl via K2XY ", "K2XY"},
      {"QSL VIA HOME only", std::nullopt}, {"QSL VIA W1ABC", ""},  // no blank after the callsign
      {"Address: box 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(managerInListText(c.info), c.manager) << c.info;
}

data::MemberFile list(const char* text, const char* toField, const char* copyNbr = "X",
                      const char* copyRem = " ", const char* copyName = " ",
                      const char* copyDok = " ") {
  data::MemberFile f;
  f.name = "CLUB";
  f.memberText = text;
  f.toField = toField;
  f.copyNbr = copyNbr;
  f.copyRem = copyRem;
  f.copyName = copyName;
  f.copyDok = copyDok;
  return f;
}

TEST(RefreshLookups, AMemberListAddsItsTextNumberAndCopies) {
  const MemberRecord member{"123", "Hans", "P01", "OV chair"};
  const struct {
    const char* what;
    data::MemberFile file;
    bool overwrite;
    std::string remarks, special;
    int award;
  } cases[] = {
      {"remarks", list("ABC", "1"), false, "X,ABC:123", "S", 0},
      {"remarks overwritten, special kept", list("ABC", "1"), true, "ABC:123", "S", 0},
      {"special without number", list("ABC", "2", " "), false, "X", "S,ABC", 0},
      {"special overwritten", list("ABC", "2"), true, "X", "ABC:123", 0},
      {"award field", list("ABC", "C"), false, "X", "S", 3},
      {"award needs the number", list("ABC", "C", " "), false, "X", "S", 0},
      {"code 3 writes nothing", list("ABC", "3"), false, "X", "S", 0},
      {"empty club text", list("", "A", "X", "X"), false, "X,OV chair", "S", 0},
      {"remark overwritten", list("", "A", "X", "X"), true, "OV chair", "S", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MemberFields out = applyMemberList(c.file, member, texts("X", "S"), c.overwrite);
    EXPECT_EQ(out.remarks, c.remarks);
    EXPECT_EQ(out.special, c.special);
    EXPECT_EQ(out.award, c.award);
    if (c.award) {
      EXPECT_EQ(out.awardNumber, "123");
    }
    EXPECT_FALSE(out.name);
  }
  const MemberFields copied =
      applyMemberList(list("", "A", "X", " ", "X", "X"), member, texts("", ""), false);
  EXPECT_EQ(copied.name, "Hans");
  EXPECT_EQ(copied.dok, "P01");
}

TEST(RefreshLookups, ASecondRefreshDoesNotRepeatTheMemberText) {
  const MemberRecord member{"123", "", "", "OV chair"};
  const data::MemberFile file = list("ABC", "1", "X", "X");
  MemberFields once = applyMemberList(file, member, texts("X", ""), false);
  EXPECT_EQ(once.remarks, "X,ABC:123,OV chair");
  EXPECT_EQ(applyMemberList(file, member, once, false).remarks, once.remarks);
  // Only whole items count: a longer item holding the text is no copy of it.
  EXPECT_EQ(applyMemberList(file, member, texts("ABC:1234", ""), false).remarks,
            "ABC:1234,ABC:123,OV chair");
}

}  // namespace
}  // namespace maintenance
