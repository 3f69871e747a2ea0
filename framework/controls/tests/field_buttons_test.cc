#include <gtest/gtest.h>

#include "framework/controls/tests/field_fixture.h"
#include "framework/controls/wmbitmapbutton.h"
#include "framework/controls/wmnewbitmapbutton.h"
#include "framework/resources.h"
#include "platform/gui/recording_canvas.h"

namespace framework::testing {
namespace {

class FieldButtonTest : public FieldTest {};

TEST_F(FieldButtonTest, ATwoBitmapButtonShowsItsPressedFaceAndMayToggle) {
  auto b = gui::create<WMBITMAPBUTTON>(dialog_.get(), 5);
  b->setRect({10, 10, 28, 22});
  b->show(gui::SW_SHOWNORMAL);
  b->HBITMAPUP = gui::Bitmap::fromFile(resourceImagePath("RSLE_FOLDUP"));
  b->HBITMAPDOWN = gui::Bitmap::fromFile(resourceImagePath("RSLE_FOLDDN"));
  auto face = [&] {
    gui::RecordingCanvas canvas({28, 22});
    b->invalidate();
    b->paintTo(canvas);
    const auto images = canvas.opsOf(gui::OpKind::kImage);
    return images.empty() ? std::string() : images.back()->image;
  };
  EXPECT_NE(face().find("RSLE_FOLDUP"), std::string::npos);
  driver_.send(*b, gui::BM_SETSTATE, 1);
  EXPECT_TRUE(b->LDOWN);
  EXPECT_NE(face().find("RSLE_FOLDDN"), std::string::npos);
  driver_.send(*b, gui::BM_SETSTATE, 0);
  EXPECT_FALSE(b->LDOWN);

  b->LTWOSTATE = true;
  driver_.click(*b, {5, 5});
  EXPECT_TRUE(b->LDOWN);
  driver_.click(*b, {5, 5});
  EXPECT_FALSE(b->LDOWN);
}

TEST_F(FieldButtonTest, APictureButtonTakesAProgramPictureOrAFile) {
  auto b = gui::create<WMNEWBITMAPBUTTON>(dialog_.get(), 6);
  b->setCaption("x");
  EXPECT_FALSE(b->ASSIGNBITMAP(""));
  b->USERESOURCE(true);
  ASSERT_TRUE(b->ASSIGNBITMAP("rsle_FOLDUP"));
  EXPECT_EQ(b->image().size(), (gui::Size{22, 21}));
  EXPECT_EQ(b->caption(), "");
  // Not a program picture: "rsle_FOLDUP.bmp" in the current folder, which is not there.
  b->USERESOURCE(false);
  ASSERT_TRUE(b->ASSIGNBITMAP("rsle_FOLDUP"));
  EXPECT_TRUE(b->image().empty());
  // An icon only when it loads.
  b->ASSIGNBITMAP("rsle_FOLDUP");
  EXPECT_TRUE(b->ASSIGNICON("NOSUCHICON").empty());
  EXPECT_TRUE(b->ASSIGNICON("VELAICON").size().width > 0);
  EXPECT_FALSE(b->image().empty());
}

}  // namespace
}  // namespace framework::testing
