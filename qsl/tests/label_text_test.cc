// What a printed QSL label says, read from the preview of the shipped forms: the band as a ham
// writes it, whatever number the log keeps for it, the time marked as UTC, and the thanks for a
// card already received.
#include <gtest/gtest.h>

#include "qsl/tests/print_fixture.h"

namespace qsl {
namespace {

using testing::kLabels;
using testing::kList;
using testing::kMultiLabels;
using testing::PrintRoadTest;
using xbase::Symbol;

struct LabelCase {
  double band;
  const char* freq;
  const char* eqsl;
  const char* bandText;
  const char* thanks;  // "TNX" once their card came, else "PSE"
};

// Band numbers of the shipped band table next to the band names.
constexpr LabelCase kLabelCases[] = {
    {60, "5.357", "J", "60 m", "PSE"},
    {4, "70.154", "E", "4 m", "TNX"},
    {2, "144.300", "R", "2 m", "TNX"},
    {70, "432.050", "N", "70 cm", "PSE"},
    {23, "1296.200", "Y", "23 cm", "PSE"},
    {5, "5760.100", " ", "6 cm", "PSE"},
    {220, "0.1365", "E", "2190 m", "TNX"},
    {125, "222.100", "J", "1.25 m", "PSE"},
    {1, "24048.100", "R", "1.25 cm", "TNX"},
    {250, "122250.2", "J", "2.5 mm", "PSE"},
    // A frequency no band of the table holds (band 0): the frequency itself.
    {0, "40.680", "E", "40.680 MHz", "TNX"},
};

TEST_F(PrintRoadTest, ALabelNamesTheBandAndThanksOnlyForACardReceived) {
  for (const LabelCase& c : kLabelCases) {
    SCOPED_TRACE(c.bandText);
    makeLog({{"", "W9ZZQ", "", day(2024, 2, 29), "23:58", "J", c.eqsl, " ", false, "FT8", c.freq,
              "K", c.band}});
    QslWindow* w = open("_QSLSELECTALL");
    ASSERT_TRUE(w);
    driver.expectFileDialog({kLabels});
    std::string text;
    readPreview(&text);
    answerMark(1);
    run(*w, "_QSL_DRUCK_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(text.find("20240229  23:58 UTC  " + std::string(c.bandText) + "  FT8\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string(c.thanks) + " QSL"), std::string::npos) << text;

    driver.expectFileDialog({kList});
    text.clear();
    readPreview(&text);
    answerMark(1);
    run(*w, "_QSL_LIST_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(text.find("W9ZZQ 20240229 23:58 " + std::string(c.bandText) + " FT8"),
              std::string::npos)
        << text;
    driver.run([&] { w->close(); });
  }
}

TEST_F(PrintRoadTest, EveryQsoOfALabelWithSeveralNamesItsBandAndUtc) {
  std::vector<testing::Qso> qsos;
  int minute = 10;
  for (const LabelCase& c : kLabelCases)
    qsos.push_back({"", "W9ZZQ", "", day(2024, 2, 29), "12:" + std::to_string(minute++), "J",
                    c.eqsl, " ", false, "CW", c.freq, "K", c.band});
  makeLog(qsos);
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
    driver.click(*child(d, "QSLLINES9"), {3, 3});
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectFileDialog({kMultiLabels});
  std::string text;
  readPreview(&text);
  answerMark(1);
  run(*w, "_QSL_MULTI_DRUCK_ALL");
  EXPECT_TRUE(driver.expectationsMet());
  minute = 10;
  for (const LabelCase& c : kLabelCases)
    EXPECT_NE(text.find("20240229 12:" + std::to_string(minute++) + " UTC " + c.bandText + " CW"),
              std::string::npos)
        << c.bandText << "\n"
        << text;
}

// A manager kept with the word of the route ("via W1AW", as an imported QSL_VIA may hold it) is
// printed once with it, on labels of one QSO and of several.
TEST_F(PrintRoadTest, TheManagerIsPrintedOnceBehindVia) {
  makeLog(
      {{"", "W9ZZQ", "", day(2024, 2, 29), "23:58", "J", "N", " ", false, "FT8", "14.074", "K", 20},
       {"", "W9ZZQ", "", day(2024, 3, 1), "00:02", "J", "N", " ", false, "FT4", "14.080", "K",
        20}});
  for (const char* manager : {"via W1AW", "VIA W1AW", "W1AW"}) {
    SCOPED_TRACE(manager);
    setExtras({{1, {" ", manager}}, {2, {" ", manager}}});
    QslWindow* w = open("_QSLSELECTALL");
    ASSERT_TRUE(w);
    driver.expectFileDialog({kLabels});
    std::string text;
    readPreview(&text);
    answerMark(1);
    run(*w, "_QSL_DRUCK_ALL");
    driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
      driver.click(*child(d, "OKPB"), {3, 3});
    });
    driver.expectFileDialog({kMultiLabels});
    readPreview(&text);
    answerMark(1);
    run(*w, "_QSL_MULTI_DRUCK_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(text.find("\nvia W1AW via W1AW\n"), std::string::npos) << text;  // two labels a row
    EXPECT_NE(text.find("To W9ZZQ via W1AW\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("via via"), std::string::npos) << text;
    EXPECT_EQ(text.find("via VIA"), std::string::npos) << text;
    driver.run([&] { w->close(); });
  }
}

}  // namespace
}  // namespace qsl
