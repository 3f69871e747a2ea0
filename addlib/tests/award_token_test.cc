#include "addlib/award_token.h"

#include <gtest/gtest.h>

namespace addlib {
namespace {

TEST(AwardToken, CountsTokensFromOneAndKeepsTheirBlanks) {
  struct Case {
    const char* text;
    long long index;
    const char* separator;
    const char* token;
  };
  const Case cases[] = {
      {"DL-001,DL-002,DL-003", 2, ",", "DL-002"},
      {"DL-001,DL-002,DL-003", 4, ",", ""},
      {"DL-001,DL-002,DL-003", 0, ",", "DL-001"},
      {"DL-001,DL-002,DL-003", -3, ",", "DL-001"},
      {"DL-001,DL-002,DL-003", 3, "", "DL-003"},
      {"", 1, ",", ""},
      {"DL-001, DL-002", 2, ",", " DL-002"},
      {"DL-001;DL-002", 2, ";", "DL-002"},
      // A separator of several characters is one separator, skipped whole.
      {"DL-001::DL-002::DL-003", 2, "::", "DL-002"},
      {"DL-001::DL-002", 3, "::", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(awardToken(c.text, c.index, c.separator), c.token)
        << c.text << " #" << c.index << " by '" << c.separator << "'";
}

TEST(GetAwardToken, FindsTheFirstTokenBeginningWithThePrefix) {
  struct Case {
    const char* list;
    const char* prefix;
    const char* separator;
    const char* token;
  };
  const Case cases[] = {
      {"dl-001,dok-a01", "DOK", ",", "DOK-A01"},
      {"DL-001,DOK-A01", "dok", ",", ""},   // the prefix is taken as given
      {"DL-001, DOK-A01", "DOK", ",", ""},  // the token begins with the blank
      {"DL-001,DOK-A01      ", "DOK", ",", "DOK-A01"},
      {"dl-001,DOK-A01", "", ",", "DL-001"},
      {"DL-001;DOK-A01", "DOK", ";", "DOK-A01"},
      {"DL-001,DOK-A01", "IOTA", ",", ""},
      {"", "DOK", ",", ""},
      // A gap in the list does not end the search.
      {"DL-001,,DOK-A01", "DOK", ",", "DOK-A01"},
      {",dl-001", "", ",", "DL-001"},
      {"DL-001 / DOK-A01", "DOK", " / ", "DOK-A01"},
      {"dok-ä01,x", "DOK-Ä", ",", "DOK-Ä01"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getAwardToken(c.list, c.prefix, c.separator), c.token)
        << c.list << " / " << c.prefix << " / '" << c.separator << "'";
}

}  // namespace
}  // namespace addlib
