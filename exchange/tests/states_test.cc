// The QSL rules that need no window: letters by language, radio-group values, the mark toggle,
// captions, the card-picture key, the dated country records and the caret after a cell's text.
#include "exchange/qsl_states.h"

#include <gtest/gtest.h>

namespace qsl {
namespace {

TEST(QslStatesTest, LettersFollowTheLanguageAndBothLettersOfAPairReadAlike) {
  EXPECT_EQ(outgoingLetter(CardState::kDone, 1), "A");
  EXPECT_EQ(outgoingLetter(CardState::kDone, 2), "S");
  EXPECT_EQ(outgoingLetter(CardState::kPending, 0), "Y");
  EXPECT_EQ(outgoingLetter(CardState::kNone, 1), "N");
  EXPECT_EQ(incomingLetter(CardState::kDone, 1), "E");
  EXPECT_EQ(incomingLetter(CardState::kDone, 2), "R");
  EXPECT_EQ(incomingLetter(CardState::kPending, 1), "J");
  const std::pair<const char*, const char*> outgoing[] = {
      {"A", "1"}, {"S", "1"}, {"J", "2"}, {"Y", "2"}, {"N", "3"}, {" ", ""}, {"E", ""}, {"", ""}};
  for (const auto& [letter, group] : outgoing)
    EXPECT_EQ(outgoingGroupValue(letter), group) << letter;
  const std::pair<const char*, const char*> incoming[] = {
      {"E", "1"}, {"R", "1"}, {"J", "2"}, {"Y", "2"}, {"N", "3"}, {"A", ""}, {" ", ""}};
  for (const auto& [letter, group] : incoming)
    EXPECT_EQ(incomingGroupValue(letter), group) << letter;
}

TEST(QslStatesTest, TheMarkToggleCountsAndNeverGoesBelowZero) {
  EXPECT_EQ(toggleMark(" ", 2).mark, "M");
  EXPECT_EQ(toggleMark(" ", 2).count, 3u);
  EXPECT_EQ(toggleMark("M", 2).mark, " ");
  EXPECT_EQ(toggleMark("M", 2).count, 1u);
  EXPECT_EQ(toggleMark("#", 0).mark, " ");
  EXPECT_EQ(toggleMark("#", 0).count, 0u);
}

TEST(QslStatesTest, CaptionsAndThePictureKey) {
  EXPECT_EQ(incomingCaption("QSL Eingang", 3), "QSL Eingang - Marked QSOs: 3");
  EXPECT_EQ(allQsoCaption("Alle Logbuchdaten", 1, 0),
            "Alle Logbuchdaten - QSO # 1 - Marked QSOs: 0");
  EXPECT_EQ(outgoingCaption("Abgehende QSL", 12, 4, 2),
            "Abgehende QSL - QSOs: 12 (4) - Marked QSOs: 2");
  EXPECT_EQ(cardImageKey("EA8     ", "DL1ABC    ", "P     "), "EA8-DL1ABC-P");
  EXPECT_EQ(cardImageKey("EA8", "DL1ABC", ""), "EA8-DL1ABC");
  EXPECT_EQ(cardImageKey("", "DL1ABC", "QRP"), "DL1ABC-QRP");
  EXPECT_EQ(cardImageKey("  ", "DL1ABC", " "), "DL1ABC");
}

TEST(QslStatesTest, ADatedCountryRecordHoldsByTheSixRows) {
  const xbase::Date none;
  const xbase::Date d1990 = xbase::Date::fromYmd(1990, 1, 1);
  const xbase::Date d2000 = xbase::Date::fromYmd(2000, 1, 1);
  const xbase::Date d1995 = xbase::Date::fromYmd(1995, 6, 1);
  struct Row {
    xbase::Date from, to, qso;
    bool valid;
  };
  const Row rows[] = {
      {d1990, none, d1995, true},    // on or after VON, open end
      {d1990, d2000, d1995, true},   // inside
      {d1990, d1995, d2000, false},  // after BIS
      {d2000, none, d1995, false},   // before VON, open end
      {d2000, d1990, d1995, true},   // BIS before VON: from BIS to the day before VON
      {d2000, d1990, xbase::Date::fromYmd(1989, 12, 31), false},
      {none, none, d1995, true},   // no dates
      {none, d2000, d1995, true},  // up to BIS
      {none, d1990, d1995, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(countryRecordValid(r.from, r.to, r.qso), r.valid)
        << xbase::DTOS(r.from) << " " << xbase::DTOS(r.to) << " " << xbase::DTOS(r.qso);
}

}  // namespace
}  // namespace qsl
