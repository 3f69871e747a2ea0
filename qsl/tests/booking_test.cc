// Booking printed cards up to a callsign over a log as imports leave it: QSOs of one station on
// one day without a start time, or in the same minute on two bands.
#include <gtest/gtest.h>

#include "qsl/tests/print_fixture.h"

namespace qsl {
namespace {

using testing::kList;
using testing::PrintRoadTest;

TEST_F(PrintRoadTest, AnswerTwoBooksEveryPrintedQsoOfAStationThatSharesDayAndTime) {
  struct Case {
    const char* view;
    const char* start;
  } cases[] = {{"_QSLSELECTALL", ""},
               {"_QSLSELECTALL", "00:00"},
               {"_QSLSELECTOUTQSL", ""},
               {"_QSLEINGANG", "23:59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " '" + c.start + "'");
    // W9ZZQ four times on 29 February, first with a card not to send; JA1ZZV prints first.
    makeLog({{"", "W9ZZQ", "", day(2024, 2, 29), c.start, "N", "N", " ", false, "FT8", "7.074", "K",
              40},
             {"", "W9ZZQ", "", day(2024, 2, 29), c.start, "J", "J", " ", false, "FT8", "14.074",
              "K", 20},
             {"", "W9ZZQ", "", day(2024, 2, 29), c.start, "Y", "J", " ", false, "FT4", "7.047", "K",
              40},
             {"", "W9ZZQ", "", day(2024, 2, 29), c.start, "J", "J", " ", false, "FT8", "5.357", "K",
              60},
             {"", "JA1ZZV", "", day(2024, 2, 29), c.start, "J", "J", " ", false, "CW", "3.520",
              "JA", 80}});
    QslWindow* w = open(c.view);
    ASSERT_TRUE(w);
    driver.expectFileDialog({kList});
    std::string text;
    readPreview(&text);
    answerMark(2, false, "W9ZZQ");
    run(*w, "_QSL_LIST_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    std::vector<std::string> states;
    for (std::uint32_t r = 1; r <= 5; ++r) states.push_back(stored(r, "GQSL"));
    // Print order: JA1ZZV, then the three W9ZZQ to send; the one not to send keeps its state.
    EXPECT_EQ(states, (std::vector<std::string>{"N", "S", "S", "S", "S"}));
    driver.run([&] { w->close(); });
  }
}

}  // namespace
}  // namespace qsl
