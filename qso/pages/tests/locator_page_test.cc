// The locator page of the QSO entry window: typing a locator or a position and leaving the field,
// the results shown, refused input, and "Übernehmen" into the QSO being entered.
#include "qso/pages/locator_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/slebackground.h"
#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/strings.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "radio/locator.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;

// Longitudes take three places for the degrees and pad the hemisphere to four letters, so that
// "E", "Ost" and "West" end in the same column. Latitudes take two places and add no padding.
// Minutes and seconds are two places each, filled with a blank, not a zero.
TEST(LocatorDegreesText, WholeDegreesMinutesAndRoundedSecondsWithTheHemisphere) {
  struct Case {
    double degrees;
    bool longitude;
    bool german;
    const char* text;
  };
  // The sign only chooses the hemisphere: -0.5 gives "  0°30' 0" West", so the direction is not
  // lost when the whole degrees are 0.
  const Case cases[] = {
      {9.5, true, false, "  9°30' 0\" E   "},
      {9.5, true, true, "  9°30' 0\" Ost "},
      {-0.5, true, true, "  0°30' 0\" West"},
      {-5.5, true, false, "  5°30' 0\" W   "},
      {48.75, false, true, "48°45' 0\" Nord"},
      {-33.25, false, false, "33°15' 0\" S"},
      {-33.25, false, true, "33°15' 0\" Süd"},
      {179.0 + 59.0 / 60 + 1.0 / 3600, true, false, "179°59' 1\" E   "},
      // 59.6 seconds are the next minute, and the next degree when the minutes were 59.
      {9.0 + 59.0 / 60 + 59.6 / 3600, true, false, " 10° 0' 0\" E   "},
      {48.0 + 10.0 / 60 + 59.6 / 3600, false, false, "48°11' 0\" N"},
  };
  // The message names the degrees alone, so where two cases share a value (9.5 and -33.25) the
  // expected text tells which language failed.
  for (const Case& c : cases)
    EXPECT_EQ(degreesText(c.degrees, c.longitude, c.german), c.text) << c.degrees;
}

class LocatorPageTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_LOC = "JN58TD";
    // Fills DEF_EIGLG and DEF_EIGBR from the locator, so that the station's own position agrees
    // with DEF_LOC before the entry window is built.
    radio::CALC_LOC(d.DEF_LOC, d.DEF_EIGLG, d.DEF_EIGBR);
    // The results expected below carry the hemisphere letters E, W, N and S and the word "Miles",
    // which go with this language setting.
    d.DEF_LANGUAGE = 2;
    w_ = &open();
    w_->TABCONTROL->SELECTTAB(Symbol("TABQSOLOCATOR"));
    page_ = dynamic_cast<TABQSOLOCATOR*>(w_->tabPage(11));
    // A fatal failure in SetUp keeps the test body from running, so the tests use page_ without
    // checking it again.
    ASSERT_NE(page_, nullptr);
  }

  // Types `text` into `field` and leaves it for the next field of the page.
  void enter(framework::SLEBACKGROUND* field, const std::string& text) {
    // The page reacts to a field being left, not to its text being set. Longitude and locator are
    // left for the latitude, the latitude for the locator. The drain lets the messages of the
    // focus change be handled before the caller looks at results.
    field->setFocus();
    field->setTextValue(text);
    (field == page_->QSO_LOC_BR_VAR ? page_->QSO_LOC_LOC_VAR : page_->QSO_LOC_BR_VAR)->setFocus();
    driver_.drain();
  }
  std::string result(int n) const {
    // The argument is a caption number from 111 to 115, not an index: result(114) reads texts[3],
    // which is QSO_LOC_TXT_16. Any other number would read outside the array.
    gui::FixedText* texts[] = {page_->QSO_LOC_TXT_13, page_->QSO_LOC_TXT_14, page_->QSO_LOC_TXT_15,
                               page_->QSO_LOC_TXT_16, page_->QSO_LOC_TXT_17};
    return texts[n - 111]->caption();
  }

  CALLINPUT* w_ = nullptr;
  TABQSOLOCATOR* page_ = nullptr;
};

TEST_F(LocatorPageTest, APositionIsComputedOnceTheLatitudeIsLeftWithBothGiven) {
  struct Case {
    const char* longitude;
    const char* latitude;
    const char* degrees;
    const char* decimal;
  };
  // A comma counts as a decimal point and colons separate degrees, minutes and seconds, so
  // "48:45:00" is 48.75. "-0:30" must keep its minus although the degrees are 0. The decimal line
  // shows western longitudes as 0 to 360 (-5.5 + 360 = 354.500), while the latitude keeps its
  // sign.
  const Case cases[] = {
      {"9.5", "48.75", "9°30' 0\" E    / 48°45' 0\" N", "9.500 /  48.750"},
      {"9,5", "48:45:00", "9°30' 0\" E    / 48°45' 0\" N", "9.500 /  48.750"},
      {"-0:30", "48.75", "0°30' 0\" W    / 48°45' 0\" N", "359.500 /  48.750"},
      {"-5.5", "-33.25", "5°30' 0\" W    / 33°15' 0\" S", "354.500 / -33.250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    // A marker: it survives leaving the longitude and is blanked once a position has been computed
    // from both numbers.
    page_->QSO_LOC_LOC_VAR->setTextValue("JO62");
    enter(page_->QSO_LOC_LG_VAR, c.longitude);
    EXPECT_EQ(page_->QSO_LOC_LOC_VAR->textValue().substr(0, 4), "JO62");  // nothing computed yet
    enter(page_->QSO_LOC_BR_VAR, c.latitude);
    EXPECT_EQ(xbase::TRIM(page_->QSO_LOC_LOC_VAR->textValue()), "");
    // The expected locator is built from the numbers the page stored, so caption and member are
    // checked against the same position.
    const std::string locator = radio::MAKE_LOC(page_->QSO_LOC_LG, page_->QSO_LOC_BR);
    EXPECT_EQ(result(111), locator);
    EXPECT_EQ(page_->QSO_LOC_LOC, locator);
    EXPECT_EQ(result(114), c.degrees);
    EXPECT_EQ(result(115), c.decimal);
    EXPECT_NE(result(112).find(" km  /  "), std::string::npos) << result(112);
    EXPECT_NE(result(112).find(" Miles"), std::string::npos) << result(112);
  }
}

TEST_F(LocatorPageTest, ALocatorGivesItsCentreAFourCharacterOneItsSubsquareLL) {
  enter(page_->QSO_LOC_LOC_VAR, "JN48");
  // The caption shows the completed locator, but the member keeps the four characters typed,
  // padded to six.
  EXPECT_EQ(result(111), "JN48LL");
  EXPECT_EQ(page_->QSO_LOC_LOC, "JN48  ");
  double lon = 0, lat = 0;
  radio::CALC_LOC("JN48LL", lon, lat);
  EXPECT_DOUBLE_EQ(page_->QSO_LOC_LG, lon);
  EXPECT_DOUBLE_EQ(page_->QSO_LOC_BR, lat);
  EXPECT_GT(page_->QSO_LOC_QRB, 0);
  // One mile is 1.609344 km, so both distances must come from the same unrounded value.
  EXPECT_DOUBLE_EQ(page_->QSO_LOC_QRB_MI, page_->QSO_LOC_QRB / 1.609344);
  EXPECT_EQ(result(113), xbase::LTRIM(xbase::STR(page_->QSO_LOC_BEAM, 6, 2)) + " °");

  // The entry window's locator arrives without touching the results.
  page_->SETLOCATOR("IO91WM");
  EXPECT_EQ(result(111), "JN48LL");

  // All three fields emptied: no result, and "Übernehmen" changes nothing of the QSO.
  page_->QSO_LOC_LG_VAR->setTextValue("");
  // Longitude and latitude are cleared before the locator is left, because the page works out its
  // results at that moment and would otherwise still find a position.
  page_->QSO_LOC_BR_VAR->setTextValue("");
  enter(page_->QSO_LOC_LOC_VAR, "");
  EXPECT_EQ(result(111), "");
  EXPECT_EQ(result(115), "");
  EXPECT_EQ(page_->QSO_LOC_LOC, "      ");
  w_->QSO_LOCATOR_VAR->setTextValue("JO31");
  page_->QSO_LOC_PB();
  EXPECT_EQ(xbase::TRIM(w_->QSO_LOCATOR_VAR->textValue()), "JO31");
}

TEST_F(LocatorPageTest, RefusedInputIsBlankedKeepsTheFocusAndChangesNoResult) {
  std::vector<std::string> titles;
  // Answers each message box with OK at once, so no box waits for an operator, and records its
  // title. The list is declared before the guard and so outlives the callback that refers to it.
  framework::MessageBoxGuard boxes([&](const framework::MessageBoxRequest& r) {
    titles.push_back(r.title);
    return gui::IDOK;
  });
  // A valid locator first, so that there is a result which the refused entries could spoil.
  enter(page_->QSO_LOC_LOC_VAR, "JN48SS");
  const std::string shown = result(114);

  // Too short, or a square whose digits are letters: it would give a position somewhere else.
  for (const char* typed : {"JN4", "JOAB", "JN4A"}) {
    SCOPED_TRACE(typed);
    titles.clear();
    enter(page_->QSO_LOC_LOC_VAR, typed);
    // Comparing the whole list also proves that a refusal brings exactly one box.
    EXPECT_EQ(titles, std::vector<std::string>{"LOCATOR"});
    EXPECT_EQ(page_->QSO_LOC_LOC_VAR->textValue(), "      ");
    EXPECT_EQ(focused(), page_->QSO_LOC_LOC_VAR);
    EXPECT_EQ(result(114), shown);
    EXPECT_EQ(page_->QSO_LOC_LOC, "JN48SS");
  }

  // A longitude out of range and a latitude mixing a colon and a point: the value taken last
  // stays, so the next calculation does not start from the refused number.
  struct Case {
    framework::SLEBACKGROUND* field;
    double* member;
    const char* text;
  };
  for (const Case& c : {Case{page_->QSO_LOC_LG_VAR, &page_->QSO_LOC_LG, "400"},
                        Case{page_->QSO_LOC_BR_VAR, &page_->QSO_LOC_BR, "48:30.5"}}) {
    SCOPED_TRACE(c.text);
    titles.clear();
    // The field gets the focus and the queue is emptied before 7.25 is planted in the member, so
    // nothing set off by the focus change can overwrite it. If it is still there after the
    // refusal, the refused text never reached the member.
    c.field->setFocus();
    driver_.drain();
    *c.member = 7.25;
    c.field->setTextValue(c.text);
    page_->QSO_LOC_LOC_VAR->setFocus();
    driver_.drain();
    EXPECT_EQ(titles.front(), "Error");
    EXPECT_EQ(focused(), c.field);
    EXPECT_EQ(xbase::TRIM(c.field->textValue()), "");
    EXPECT_EQ(*c.member, 7.25);
  }
}

TEST_F(LocatorPageTest, UebernehmenSendsLocatorPositionDistanceAndBothBeams) {
  struct Case {
    bool km;
    double beam;
    const char* distance;
    const char* beams;
  };
  // 1000 km are 621.37 miles, shown as "  621" in five places. The second beam is the opposite
  // direction: 180 + 180 stays 360 rather than 0, while 181 + 180 = 361 wraps to 1 and 200 + 180
  // to 20.
  const Case cases[] = {
      {true, 180, " 1000", "180°(360)"},
      {false, 181, "  621", "181°(  1)"},
      {false, 200, "  621", "200°( 20)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beam);
    settings::definitions().DEF_DIST_KM = c.km;
    // The members are set directly, past the fields and the calculation, so that what arrives in
    // the entry window depends on these numbers alone.
    page_->QSO_LOC_LOC = "JN48  ";
    page_->QSO_LOC_LG = 9.5;
    page_->QSO_LOC_BR = 48.75;
    page_->QSO_LOC_QRB = 1000;
    page_->QSO_LOC_QRB_MI = 1000 / 1.609344;
    page_->QSO_LOC_BEAM = c.beam;
    // Puts the entry window's cursor on a field that the transfer does not fill, so that the focus
    // check at the end of the loop means something.
    w_->QSO_NAME_VAR->setFocus();
    driver_.drain();
    page_->QSO_LOC_PB();
    driver_.drain();
    EXPECT_EQ(w_->QSO_LOCATOR_VAR->textValue().substr(0, 4), "JN48");
    EXPECT_EQ(w_->QSO_STAT_QRB_VAR->caption(), c.distance);
    EXPECT_EQ(w_->QSO_STAT_BEAM_VAR->caption(), c.beams);
    // The position also goes into two global values, apart from the captions of the entry window.
    EXPECT_EQ(framework::GETGLOBAL(Symbol("GNDXLAENGE")).asNumber(), 9.5);
    EXPECT_EQ(framework::GETGLOBAL(Symbol("GNDXBREITE")).asNumber(), 48.75);
    // The operator goes on where the entry window's cursor stood.
    EXPECT_EQ(focused(), w_->QSO_NAME_VAR);
  }
}

}  // namespace
}  // namespace qso::testing
