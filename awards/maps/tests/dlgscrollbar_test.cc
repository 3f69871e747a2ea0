/*
 * Drives the colour dialog by typing, by its bars and by the system chooser, and checks that
 * fields, labels, bars and sample follow. ColourOwner stands in for the map settings and records
 * each colour handed over, so an empty list means that the dialog gave nothing back. Checks that
 * need the open dialog run inside whileOpen; those on the owner come after it has closed.
 */
#include "awards/maps/dlgscrollbar.h"
#include "awards/maps/dlgscrollbar_el.h"

#include <gtest/gtest.h>

#include "awards/maps/map_classes.h"
#include "awards/maps/tests/map_fixture.h"
#include "framework/controls/control_classes.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace awards::maps {
namespace {

using Rgb = DLGSCROLLBAR::Rgb;

// The owner of the map settings: it takes the colour through SETELCOLOR.
class ColourOwner : public gui::Window {
 public:
  using gui::Window::Window;
  // Has to equal the name given to defineClass in SetUp, where SETELCOLOR is attached.
  xbase::Symbol className() const override { return xbase::Symbol("TESTELCOLOUROWNER"); }
  std::vector<Rgb> received;
};

// The subclass the map settings dialog makes: a start colour, and Ok hands the bars' colour on.
using TestScrollbarDialog = DLGSCROLLBAREL;

class ScrollbarDialogTest : public testing::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The window classes are registered first because the owner's class inherits from WINDOW.
    framework::registerWindowClasses();
    framework::registerControlClasses();
    registerMapClasses();
    xbase::defineClass<ColourOwner>("TESTELCOLOUROWNER")
        .inherits("WINDOW")
        .method("SETELCOLOR", [](ColourOwner& o, int r, int g, int b) {
          o.received.push_back({r, g, b});
        });
    // The owner is created and shown before the dialog, which receives a plain pointer to it.
    owner_ = gui::create<ColourOwner>(nullptr);
    owner_->setRect({0, 0, 600, 400});
    owner_->show(gui::SW_SHOWNORMAL);
    dialog_ = gui::create<TestScrollbarDialog>(owner_.get());
  }
  std::string text(const char* name) const {
    // The cast to a reference throws if the named control is no edit field, so a wrong name cannot
    // pass as empty text.
    return dynamic_cast<gui::Edit&>(*dialog_->control(name)).currentText();
  }
  std::string label(const char* name) const { return dialog_->control(name)->caption(); }
  int bar(const char* name) const { return dialog_->scrollBar(name)->value(); }
  std::uint32_t sample() const {
    return *dynamic_cast<gui::Control&>(*dialog_->control("SLEFARBE")).background();
  }
  // Setting the text alone does not apply it; moving the focus to `next` makes the dialog take the
  // value.
  void type(const char* field, const char* value, const char* next) {
    auto& edit = dynamic_cast<gui::Edit&>(*dialog_->control(field));
    edit.setFocus();
    edit.setText(value);
    dialog_->control(next)->setFocus();
  }
  // The expectation is queued before the dialog opens, and `user` then runs while it is open.
  void whileOpen(const std::function<void()>& user) {
    driver_->expectDialog(xbase::Symbol("DLGSCROLLBAREL"), [&](gui::DialogWindow&) { user(); });
    driver_->run([&] { dialog_->show(gui::SW_SHOW); });
  }

  // Members are destroyed in reverse order, so the dialog's reference goes before the owner's.
  // Keep them in this order.
  std::shared_ptr<ColourOwner> owner_;
  std::shared_ptr<TestScrollbarDialog> dialog_;
};

TEST_F(ScrollbarDialogTest, OpensAtBlackAndTakesAStartColour) {
  EXPECT_EQ(dialog_->caption(), "Farbauswahl");
  for (const char* name : {"SLEROT", "SLEGRUEN", "SLEBLAU"}) EXPECT_EQ(text(name), "0");
  for (const char* name : {"TXTROT", "TXTGRUEN", "TXTBLAU"}) EXPECT_EQ(label(name), "0");
  EXPECT_EQ(dialog_->colour(), (Rgb{0, 0, 0}));
  // The dialog is created but not yet shown: it knows its start colour of 192 each, while the
  // current colour is still black.
  EXPECT_EQ(dialog_->startColour(), (Rgb{192, 192, 192}));
  dialog_->LOADBRUSH(255, 0, 163);
  EXPECT_EQ(text("SLEBLAU"), "163");
  EXPECT_EQ(label("TXTROT"), "255");
  EXPECT_EQ(bar("HSCBLAU"), 163);
  EXPECT_EQ(sample(), gui::RGB(255, 0, 163).value);
}

TEST_F(ScrollbarDialogTest, TypedValuesBarsAndOk) {
  dialog_->LOADBRUSH(10, 20, 30);
  whileOpen([&] {
    // The field is cut to 255, but bar and label stay at 10, which is why red is 10 in each colour
    // checked below.
    type("SLEROT", "300", "SLEGRUEN");  // not applied
    EXPECT_EQ(text("SLEROT"), "255");
    EXPECT_EQ(bar("HSCROT"), 10);
    EXPECT_EQ(label("TXTROT"), "10");
    EXPECT_FALSE(dialog_->valueTyped());

    type("SLEGRUEN", "abc", "SLEBLAU");  // letters count as 0, the label keeps them
    EXPECT_EQ(bar("HSCGRUEN"), 0);
    EXPECT_EQ(label("TXTGRUEN"), "abc");
    EXPECT_TRUE(dialog_->valueTyped());
    // Green has become 0 through "abc"; red and blue are as loaded.
    EXPECT_EQ(sample(), gui::RGB(10, 0, 30).value);

    // The first move after a typed value is taken whole: bar, field, label and sample.
    dialog_->scrollBar("HSCBLAU")->scroll(gui::SB_LINEDOWN);
    // One line down from 30. The move also clears the typed state left by "abc".
    EXPECT_EQ(text("SLEBLAU"), "31");
    EXPECT_EQ(label("TXTBLAU"), "31");
    EXPECT_EQ(sample(), gui::RGB(10, 0, 31).value);
    EXPECT_FALSE(dialog_->valueTyped());
    driver_->click(*dialog_->control("PSHOK"), {5, 5});
  });
  ASSERT_EQ(owner_->received.size(), 1u);
  // Red from LOADBRUSH, green from the letters, blue from the bar.
  EXPECT_EQ(owner_->received[0], (Rgb{10, 0, 31}));
}

// Buttons pressed by their letters leave the focus in the field just typed into.
TEST_F(ScrollbarDialogTest, ButtonsByTheirLettersTakeTheValueStillInTheField) {
  dialog_->LOADBRUSH(10, 20, 30);
  whileOpen([&] {
    auto& green = dynamic_cast<gui::Edit&>(*dialog_->control("SLEGRUEN"));
    green.setFocus();
    green.setText("77");
    driver_->expectColorDialog(std::nullopt);  // cancelled: the chooser's start colour stays
    // The focus never left the green field, yet 77 has to be in the colour once the chooser is
    // cancelled.
    EXPECT_TRUE(driver_->pressKey('L', {.alt = true}));
    EXPECT_EQ(dialog_->colour(), (Rgb{10, 77, 30}));
    dialog_->control("SLEBLAU")->setFocus();
    auto& blue = dynamic_cast<gui::Edit&>(*dialog_->control("SLEBLAU"));
    blue.setText("40");
    // The same for Ok: 40 is still in the focused field and must reach the owner.
    EXPECT_TRUE(driver_->pressKey('O', {.alt = true}));
  });
  // Asserted because the next line reads the first element.
  ASSERT_EQ(owner_->received.size(), 1u);
  EXPECT_EQ(owner_->received[0], (Rgb{10, 77, 40}));
}

TEST_F(ScrollbarDialogTest, TheSystemChooserAndTheCloseBox) {
  whileOpen([&] {
    // The two answers are used in this order: the first PSHCOLOR gets 1, 2, 3 and the second is
    // cancelled.
    driver_->expectColorDialog(gui::RGB(1, 2, 3).value);
    driver_->expectColorDialog(std::nullopt);  // cancelled: the colour stays
    dialog_->PSHCOLOR();
    EXPECT_EQ(text("SLEBLAU"), "3");
    EXPECT_EQ(label("TXTGRUEN"), "2");
    dialog_->PSHCOLOR();
    EXPECT_EQ(dialog_->colour(), (Rgb{1, 2, 3}));
    // Closing by the box hands nothing on, although the colour was changed to 1, 2, 3; only Ok
    // calls the owner.
    EXPECT_TRUE(driver_->close(*dialog_));
  });
  EXPECT_TRUE(owner_->received.empty());
}

}  // namespace
}  // namespace awards::maps
