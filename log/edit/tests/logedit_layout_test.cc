// What the log editor's resize rules do when the window or the form page grows.
#include "log/edit/logedit_vo.h"

#include <vector>

#include "log/edit/tests/logedit_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"

namespace logbook {
namespace {

class LogEditLayoutTest : public testing::LogEditTest {
 protected:
  void SetUp() override {
    LogEditTest::SetUp();
    lang::unload();  // the built-in captions
  }
};

TEST_F(LogEditLayoutTest, ButtonsKeepTheirSizeAndFormFieldsSpreadWithTheWidth) {
  auto w = open();
  // The tabs grow; the two right buttons keep to the right corner, the two left ones to the
  // bottom edge.
  const struct {
    const char* name;
    int dx, dy, dwidth, dheight;
  } kMoves[] = {{"TABCONTROL", 0, 0, 100, 60},
                {"PUSH_NOTIZ", 0, 60, 0, 0},
                {"PUSH_CB_SEL", 0, 60, 0, 0},
                {"PUSH_CB_ALL", 100, 60, 0, 0},
                {"PUSH_DELETE", 100, 60, 0, 0}};
  std::vector<gui::Rect> before;
  for (const auto& m : kMoves) before.push_back(w->control(m.name)->rect());
  w->setSize({w->size().width + 100, w->size().height + 60});
  for (std::size_t i = 0; i < std::size(kMoves); ++i) {
    const auto& m = kMoves[i];
    const gui::Rect now = w->control(m.name)->rect();
    EXPECT_EQ(now.left, before[i].left + m.dx) << m.name;
    EXPECT_EQ(now.top, before[i].top + m.dy) << m.name;
    EXPECT_EQ(now.width, before[i].width + m.dwidth) << m.name;
    EXPECT_EQ(now.height, before[i].height + m.dheight) << m.name;
  }

  TABLOGFILEFORM& form = *w->formPage();
  const gui::Size design = form.layout().designSize();
  form.layout().align({design.width * 2, design.height + 40});
  const gui::Rect name = form.control("OP_NAME")->rect();
  const gui::Rect designed = form.layout().entry(*form.control("OP_NAME"))->design;
  EXPECT_EQ(name.left, designed.left * 2);
  EXPECT_EQ(name.width, designed.width * 2);
  EXPECT_EQ(name.top, designed.top);
  EXPECT_EQ(name.height, designed.height);
}

}  // namespace
}  // namespace logbook
