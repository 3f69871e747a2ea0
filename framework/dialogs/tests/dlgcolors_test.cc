/*
 * Tests the colour dialog through its visible controls and through the pair of colours it hands to
 * its owner. The fixture registers an owner class whose SETFBCOLOR records what it gets, then
 * creates the dialog on such an owner. The tests load six interleaved values, edit them by field,
 * scroll bar, button or common colour dialog, and compare the controls. Confirming with OK must
 * hand over exactly one pair, closing none.
 */
#include "framework/dialogs/dlgcolors.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/edit.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using Pair = DLGCOLORS::Pair;

// An owner that stores the pair it is handed, as the grid and field colour windows do.
class ColourOwner : public gui::Window {
 public:
  using gui::Window::Window;
  // The same name is given to defineClass in the fixture, which adds SETFBCOLOR to this class.
  Symbol className() const override { return Symbol("TESTCOLOUROWNER"); }
  std::vector<Pair> received;
};

class ColoursTest : public FormTest {
 protected:
  ColoursTest() {
    // GoogleTest builds a new fixture for each test, so this definition is repeated every time,
    // before the first owner is created.
    xbase::defineClass<ColourOwner>("TESTCOLOUROWNER")
        .inherits("WINDOW")
        .method("SETFBCOLOR", [](ColourOwner& o, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                 std::uint32_t d, std::uint32_t e, std::uint32_t f) {
          // The arguments are kept in the order they arrive, so the tests can check the
          // interleaving as well as the values.
          o.received.push_back({a, b, c, d, e, f});
        });
    owner_ = gui::create<ColourOwner>(nullptr);
    owner_->setRect({0, 0, 600, 400});
    owner_->show(gui::SW_SHOWNORMAL);
    dialog_ = gui::create<DLGCOLORS>(owner_.get());
  }
  std::string text(const char* name) const {
    // The cast to a reference throws when the control is not an edit field, so a wrong name or
    // type fails the test at once.
    return dynamic_cast<gui::Edit&>(*dialog_->control(name)).currentText();
  }
  std::string label(const char* name) const { return dialog_->control(name)->caption(); }
  int bar(const char* name) const { return dialog_->scrollBar(name)->value(); }
  gui::Control& sample() const {
    return dynamic_cast<gui::Control&>(*dialog_->control("SLEFARBE"));
  }
  // Types `value` into the field and leaves it for the next one.
  void type(const char* field, const char* value, const char* next) {
    auto& edit = dynamic_cast<gui::Edit&>(*dialog_->control(field));
    edit.setFocus();
    edit.setText(value);
    // Moving the focus on stands for the user leaving the field; after it the tests expect the
    // bar, label and sample to follow the typed value.
    dialog_->control(next)->setFocus();
  }
  // Runs `user` while the dialog is open; it must end the dialog.
  void whileOpen(const std::function<void()>& user) {
    // Capturing user by reference works because run is called on the next line, while the
    // parameter still exists.
    driver_.expectDialog(Symbol("DLGCOLORS"), [&](gui::DialogWindow&) { user(); });
    driver_.run([&] { dialog_->show(gui::SW_SHOW); });
  }

  // Declared before dialog_, so the fixture lets go of the dialog first and of its owner
  // afterwards.
  std::shared_ptr<ColourOwner> owner_;
  std::shared_ptr<DLGCOLORS> dialog_;
};

TEST_F(ColoursTest, OpensOnTheBackgroundOfTheInterleavedPair) {
  EXPECT_EQ(dialog_->caption(), "Farbenauswahl");
  EXPECT_EQ(dialog_->mode(), DLGCOLORS::Mode::kBackground);
  EXPECT_EQ(dialog_->modeGroup()->value(), xbase::Value("2"));
  // Before any colours are handed in, the background is a light grey with 192 in each part.
  EXPECT_EQ(text("SLEROT"), "192");
  EXPECT_EQ(*sample().background(), gui::RGB(192, 192, 192).value);

  // text red, background red, text green, background green, text blue, background blue
  xbase::send(*dialog_, Symbol("SETZEFARBEN"),
              {xbase::Value(10), xbase::Value(200), xbase::Value(20), xbase::Value(210),
               xbase::Value(30), xbase::Value(220)});
  EXPECT_EQ(text("SLEROT"), "200");
  EXPECT_EQ(label("TXTGRUEN"), "210");
  EXPECT_EQ(bar("HSCBLAU"), 220);
  // The first, third and fifth values, 10, 20 and 30, form the text colour; the second, fourth and
  // sixth form the background.
  EXPECT_EQ(*sample().textColor(), gui::RGB(10, 20, 30).value);
  EXPECT_EQ(*sample().background(), gui::RGB(200, 210, 220).value);
}

TEST_F(ColoursTest, TheModeButtonsSwitchWhichColourTheControlsShow) {
  dialog_->SETZEFARBEN({10, 200, 20, 210, 30, 220});
  whileOpen([&] {
    driver_.click(*dialog_->control("DLGCOLORTEXTRB"), {5, 5});
    EXPECT_EQ(dialog_->mode(), DLGCOLORS::Mode::kText);
    // Green of the text is the third value, 20; green of the background is the fourth, 210,
    // expected after the switch back.
    EXPECT_EQ(text("SLEGRUEN"), "20");
    EXPECT_EQ(bar("HSCROT"), 10);
    driver_.click(*dialog_->control("DLGCOLORBGRB"), {5, 5});
    EXPECT_EQ(text("SLEGRUEN"), "210");
    dialog_->endDialog(0);
  });
}

TEST_F(ColoursTest, TypedValuesAndScrollBarsEditTheChosenColour) {
  dialog_->SETZEFARBEN({10, 200, 20, 210, 30, 220});
  whileOpen([&] {
    // No mode button was pressed, so this edits the background, the mode the dialog opens in.
    type("SLEROT", "77", "SLEGRUEN");
    EXPECT_EQ(bar("HSCROT"), 77);
    EXPECT_EQ(label("TXTROT"), "77");
    EXPECT_EQ(*sample().background(), gui::RGB(77, 210, 220).value);

    // Out of range: the field says 255, nothing else moves.
    type("SLEGRUEN", "300", "SLEBLAU");
    EXPECT_EQ(text("SLEGRUEN"), "255");
    EXPECT_EQ(bar("HSCGRUEN"), 210);
    EXPECT_EQ(label("TXTGRUEN"), "210");
    type("SLEBLAU", "x", "SLEROT");  // no number counts as 0
    EXPECT_EQ(bar("HSCBLAU"), 0);

    // The first move of a bar after a typed value counts too.
    dialog_->scrollBar("HSCROT")->scroll(gui::SB_LINEDOWN);
    // One line down adds 1 to the typed 77.
    EXPECT_EQ(text("SLEROT"), "78");
    EXPECT_EQ(label("TXTROT"), "78");
    EXPECT_EQ(*sample().background(), gui::RGB(78, 210, 0).value);
    driver_.click(*dialog_->control("PSHOK"), {5, 5});
  });
  ASSERT_EQ(owner_->received.size(), 1u);
  // Only background parts changed: red went 77, then 78, green kept 210 because 300 was refused,
  // and blue became 0. The text parts 10, 20 and 30 are untouched.
  EXPECT_EQ(owner_->received[0], (Pair{10, 78, 20, 210, 30, 0}));
}

TEST_F(ColoursTest, ButtonsPressedByTheirLetterTakeTheValueStillInTheField) {
  dialog_->SETZEFARBEN({10, 200, 20, 210, 30, 220});
  whileOpen([&] {
    auto& red = dynamic_cast<gui::Edit&>(*dialog_->control("SLEROT"));
    red.setFocus();
    red.setText("66");
    driver_.expectColorDialog(std::nullopt);  // cancelled: the start colour comes back
    // The letter key leaves the focus in the field, so the typed 66 must be taken over before the
    // colour dialog starts. The cancelled dialog then gives 66 back, not the old 200.
    EXPECT_TRUE(driver_.pressKey('L', {.alt = true}));
    EXPECT_EQ(text("SLEROT"), "66");
    red.setFocus();
    red.setText("77");
    EXPECT_TRUE(driver_.pressKey('O', {.alt = true}));  // the focus stays in the field
  });
  ASSERT_EQ(owner_->received.size(), 1u);
  EXPECT_EQ(owner_->received[0], (Pair{10, 77, 20, 210, 30, 220}));
}

TEST_F(ColoursTest, TheCommonColourDialogSetsTheEditedColourAndClosingHandsNothingBack) {
  whileOpen([&] {
    // The two answers are used in this order: the first call of PSHCOLOR gets a colour, the second
    // is cancelled.
    driver_.expectColorDialog(gui::RGB(1, 2, 3).value);
    driver_.expectColorDialog(std::nullopt);  // cancelled: the start colour comes back
    dialog_->PSHCOLOR();
    EXPECT_EQ(text("SLEBLAU"), "3");
    dialog_->PSHCOLOR();
    EXPECT_EQ(text("SLEBLAU"), "3");
    // No colours were loaded here, so the text parts are 0 and the chosen 1, 2 and 3 fill the
    // background places.
    EXPECT_EQ(dialog_->colours(), (Pair{0, 1, 0, 2, 0, 3}));
    EXPECT_TRUE(driver_.close(*dialog_));
  });
  EXPECT_TRUE(owner_->received.empty());
}

}  // namespace
}  // namespace framework::testing
