/*
 * Tests the caption labels, the information box and the turned font. The award page shows the one
 * order that matters: a right click on a label first hands the label's field name to the page
 * through SETAWARDFIELDNUMBER, and the menu command that follows works on that field. The other
 * two tests reach properties and constructors by name through the object model and read the
 * results from the C++ objects.
 */
#include <gtest/gtest.h>

#include "framework/windows/fontbb90.h"
#include "framework/windows/tests/form_fixture.h"
#include "framework/windows/velinfobox.h"
#include "framework/windows/vxfixedtext.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;

// The award-fields page: its caption labels tell it the field; the menu's command renames it.
class AwardPage : public DTAWINDOW {
 public:
  explicit AwardPage(gui::Window* owner) : DTAWINDOW(owner) {
    for (int i = 1; i <= 2; ++i) {
      // The second label gets the number 7 instead of 2, so the name has to come from the hyper
      // label and cannot be mistaken for the label's position.
      const std::string name = "QSODIPLOMFIELD" + std::to_string(i == 1 ? 1 : 7);
      auto label = gui::create<VXFIXEDTEXTQA>(&surface(), 100 + i, "Award");
      label->setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol(name), "Award"));
      label->setRect({4, 20 * i, 80, 16});
      label->show(gui::SW_SHOW);
      auto menu = std::make_shared<gui::Menu>();
      gui::MenuItem& main = menu->addPopup(nullptr, 6232, Symbol("_MAIN"), gui::Caption{0, "Main"});
      menu->addItem(&main, 6233, Symbol("_CHANGEAWARDFIELDNAME"),
                    gui::Caption{2453, "Feldnamen ändern"});
      label->setContextMenu(menu);
      labels.push_back(label.get());
    }
  }
  Symbol className() const override {
    static const Symbol name("TESTAWARDPAGE");
    return name;
  }
  // The parameter hides the member of the same name, hence this->.
  void SETAWARDFIELDNUMBER(Symbol field) { this->field = field; }
  // Stores the field known at the moment the command runs. If the label reported it later, an
  // empty or older name would end up here.
  void _CHANGEAWARDFIELDNAME() { renamed.push_back(field); }
  Symbol field;
  std::vector<Symbol> renamed;
  std::vector<gui::Window*> labels;
};

TEST_F(FormTest, RightClickOnAnAwardCaptionNamesTheFieldBeforeTheCommandRuns) {
  xbase::defineClass<AwardPage>("TESTAWARDPAGE")
      .inherits("DTAWINDOW")
      .method("SETAWARDFIELDNUMBER", &AwardPage::SETAWARDFIELDNUMBER)
      .method("_CHANGEAWARDFIELDNAME", &AwardPage::_CHANGEAWARDFIELDNAME);
  auto page = gui::create<AwardPage>(shell_.get());
  page->setRect({0, 0, 300, 200});
  page->show(gui::SW_SHOWNORMAL);
  driver_.expectContextMenu({.event = Symbol("_CHANGEAWARDFIELDNAME"), .path = {}});
  driver_.click(*page->labels[1], {5, 5}, true);
  driver_.drain();
  // Dismissing the menu runs no command, so renamed keeps its single entry. The field has already
  // changed to number 1, because it is set before the menu opens.
  driver_.expectContextMenu({});  // opened on field 1 and dismissed
  driver_.click(*page->labels[0], {5, 5}, true);
  driver_.drain();
  EXPECT_EQ(page->renamed, std::vector<Symbol>{Symbol("QSODIPLOMFIELD7")});
  EXPECT_EQ(page->field, Symbol("QSODIPLOMFIELD1"));
}

TEST_F(FormTest, InfoBoxShowsOneLineAndRegistersLikeEveryDataWindow) {
  auto box = gui::create<VELINFOBOX>(shell_.get());
  EXPECT_EQ(box->caption(), "Velmar");
  EXPECT_EQ(box->size(), gui::dluToPixels(gui::Size{279, 122}));
  // ADDTEXT is written like a property, and the text is read back through text().
  xbase::set(*box, Symbol("ADDTEXT"), Value("Building the DXCC table"));
  EXPECT_EQ(box->text(), "Building the DXCC table");
  gui::Window* label = box->layout().control(100);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->className(), Symbol("VXFIXEDTEXT"));
  EXPECT_EQ(shell_->registered, std::vector<gui::Window*>{box.get()});
  box->destroy();
  // Destroying the box must take it off the shell's list, which would otherwise keep a pointer to
  // a window that is gone.
  EXPECT_TRUE(shell_->registered.empty());
}

TEST_F(FormTest, TurnedFontReadsBottomToTop) {
  // The first argument is NIL; the point size and the face come from the second and third.
  Value made = xbase::createInstance(Symbol("FONTBB90"), {Value(), 8, "Arial"});
  auto* font = made.objectAs<FONTBB90>();
  ASSERT_NE(font, nullptr);
  // Escapement is measured in tenths of a degree, so 900 is a turn of 90 degrees and the text runs
  // upwards.
  EXPECT_EQ(font->escapement, 900);
  EXPECT_EQ(font->pointSize, 8);
  EXPECT_EQ(font->face, "Arial");
  // 700 is the usual weight for bold, while normal text has 400.
  xbase::set(*font, Symbol("WEIGHT"), Value(700));
  EXPECT_TRUE(font->bold());
}

}  // namespace
}  // namespace framework::testing
