// The log editor's layouts against their control tables: id, name, class, caption, place,
// state, limit and resize rule, and what the rules do when the window or the form page grows.
#include "log/edit/logedit_vo.h"

#include "log/edit/tests/layout_rows.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"

namespace logbook {
namespace {

using testing::expectRows;

class LogEditLayoutTest : public testing::LogEditTest {
 protected:
  void SetUp() override {
    LogEditTest::SetUp();
    lang::unload();  // the built-in captions
  }
};

TEST_F(LogEditLayoutTest, WindowAndPagesFollowTheirControlTables) {
  auto w = open();
  expectRows(
      *w,
      {
          {100, "TABCONTROL", "TABSTANDARD", nullptr, {6, 6, 440, 234}, true, 0x0580, 0},
          {101, "PUSH_NOTIZ", "PUSHBUTTON", "&Edit Notes", {6, 246, 94, 12}, true, 0x1080, 0},
          {102, "PUSH_CB_SEL", "PUSHBUTTON", "ergänzen", {106, 246, 114, 12}, false, 0x1080, 0},
          {103, "PUSH_CB_ALL", "PUSHBUTTON", "übernehmen", {226, 246, 114, 12}, false, 0x5080, 0},
          {104, "PUSH_DELETE", "PUSHBUTTON", "&Löschen", {346, 246, 100, 12}, true, 0x5080, 0},
      });
  expectRows(*w->gridPage(),
             {{100, "LOGFILEBROWSER", "BRWBBROWSER", nullptr, {0, 0, 430, 214}, true, 0x0580, 0}});
  EXPECT_EQ(w->formPage()->layout().entries().size(), 108u);
  expectRows(
      *w->formPage(),
      {
          {100,
           "SC_CALLSIGN",
           "VXFIXEDTEXT",
           "Prefix/Call/Suffix:",
           {6, 6, 74, 12},
           true,
           0xCC80,
           0},
          {111, "MODE", "SLEBACKGROUND", nullptr, {80, 43, 53, 12}, true, 0xCC80, 8},
          {132, "USSTATE", "SLEBACKGROUND", nullptr, {80, 129, 53, 12}, true, 0xCC80, 2},
          {133, "USCOUNTY", "SLEBACKGROUND", nullptr, {186, 129, 67, 12}, true, 0xCC80, 22},
          {156, "SC_IOTA", "FIXEDTEXT", "IOTA:", {360, 6, 26, 12}, true, 0xCC80, 0},
          {175, "SPEZ", "SLEBACKGROUND", nullptr, {306, 67, 120, 13}, true, 0xCC80, 30},
          {189, "QTHREF", "SLEBACKGROUND", nullptr, {306, 116, 27, 13}, true, 0xCC80, 2},
          {205, "AWARD15", "SLEBACKGROUND", nullptr, {360, 190, 66, 13}, true, 0xCC80, 10},
          {207, "SC_USCOUNTY", "VXFIXEDTEXT", "US County:", {140, 129, 46, 12}, true, 0xCC80, 0},
      });
}

TEST_F(LogEditLayoutTest, ButtonsKeepTheirSizeAndFormFieldsSpreadWithTheWidth) {
  auto w = open();
  gui::Window& cbAll = *w->control("PUSH_CB_ALL");
  gui::Window& notes = *w->control("PUSH_NOTIZ");
  const gui::Rect allBefore = cbAll.rect(), notesBefore = notes.rect();
  w->setSize({w->size().width + 100, w->size().height + 60});
  EXPECT_EQ(cbAll.rect().left, allBefore.left + 100);
  EXPECT_EQ(cbAll.rect().top, allBefore.top + 60);
  EXPECT_EQ(cbAll.rect().width, allBefore.width);
  EXPECT_EQ(notes.rect().left, notesBefore.left);
  EXPECT_EQ(notes.rect().top, notesBefore.top + 60);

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
