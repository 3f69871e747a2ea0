/*
 * Checks how the layout text of the entry fields becomes 26 groups of four numbers, and how a
 * counter file name follows from the contest type and a number. The second test works on the
 * shared settings record and clears the contest type when it ends.
 */
#include "settings/qso_entry_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace settings {
namespace {

TEST(QsoInFields, LayoutTextToGroups) {
  const std::string standard = defaultQsoInFields();
  ASSERT_GE(standard.size(), 222u);
  std::vector<QsoInField> fields = CONVQSOIN2ARR(standard);
  ASSERT_EQ(fields.size(), 26u);
  EXPECT_EQ(fields[0], (QsoInField{1, 1, 1, 0}));
  EXPECT_EQ(fields[25], (QsoInField{26, 26, 1, 0}));

  // Field 1 moved to the end and hidden, group 5 zeroed.
  std::string custom = "1,26,0,1,2,1,1,0,3,2,1,0,4,3,1,0,0,9,9,9";
  for (int i = 6; i <= 26; ++i)
    custom += "," + std::to_string(i) + "," + std::to_string(i - 1) + ",1,1";
  // The text already has 241 characters, so max gives zero and nothing is added.
  custom += std::string(std::max<int>(0, 222 - static_cast<int>(custom.size())), ' ');
  fields = CONVQSOIN2ARR(custom);
  EXPECT_EQ(fields[0], (QsoInField{1, 26, 0, 1}));
  // A group starting with 0 takes the default of its position, not its own 9,9,9.
  EXPECT_EQ(fields[4], (QsoInField{5, 5, 1, 0}));
  EXPECT_EQ(fields[5], (QsoInField{6, 5, 1, 1}));

  EXPECT_EQ(CONVQSOIN2ARR(custom.substr(0, 221)), CONVQSOIN2ARR(""));
  EXPECT_EQ(CONVQSOIN2ARR(""), CONVQSOIN2ARR(standard));
}

TEST(CounterFiles, ByContestType) {
  struct Case {
    const char* type;
    const char* file;
  };
  // Blanks around the type are ignored, and only UKW puts the number into the name.
  for (const Case& c : {Case{"", "qsonr.nbr"}, Case{"FD ", "qsonrfd.nbr"},
                        Case{" UKW", "qsonr2.nbr"}, Case{"DXC", "qsonr.nbr"}}) {
    definitions().DEF_CTPKT = c.type;
    EXPECT_EQ(GET_MEM_FILE(2), c.file) << c.type;
  }
  definitions().DEF_CTPKT = "UKW";
  EXPECT_EQ(GET_MEM_FILE(70), "qsonr70.nbr");
  definitions().DEF_CTPKT.clear();
}

}  // namespace
}  // namespace settings
