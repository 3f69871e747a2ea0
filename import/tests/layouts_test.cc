// What the import layouts' rows do not show at a glance: the counter's colours, the field page's
// input rules row by row, and which pages move on with Enter. Headless.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "import/import_classes.h"
#include "import/layouts/page_vo.h"
#include "import/layouts/qsoimport_vo.h"
#include "import/layouts/tabqsoimportfields_vo.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "shell/app.h"

namespace qsoimport {
namespace {

using xbase::Symbol;

constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

TEST(ImportLayouts, TheCounterIsRedOnWhite) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerImportClasses();
  auto w = gui::create<QSOIMPORT_VO>(nullptr);
  auto* counter = dynamic_cast<gui::Control*>(w->control("QSOIMPQSONR"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->textColor(), kRed);
  EXPECT_EQ(counter->background(), kWhite);
  EXPECT_EQ(counter->caption(), "");
  w->destroy();
}

// Each of the field page's 54 rows takes a field number of three digits, a start of four and a
// length of two.
TEST(ImportLayouts, TheFieldPageTakesNumbersStartsAndLengths) {
  const gui::LayoutSpec* page = &fieldsLayout();
  const struct {
    std::string_view suffix;
    std::string_view picture;
    int limit;
  } kParts[] = {{"NR", "999", 3}, {"START", "9999", 4}, {"LEN", "99", 2}};
  for (const auto& part : kParts) {
    int edits = 0;
    for (const gui::ControlSpec& c : page->controls) {
      if (!c.name.starts_with("SLE") || !c.name.ends_with(part.suffix)) continue;
      ++edits;
      EXPECT_EQ(c.picture, part.picture) << c.name;
      EXPECT_EQ(c.textLimit, part.limit) << c.name;
    }
    EXPECT_EQ(edits, 54) << part.suffix;
  }
}

// Enter moves on like Tab on every page but the dBase mapping page.
TEST(ImportLayouts, EnterMovesOnExceptOnTheDbfPage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerImportClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  for (const char* name :
       {"TABQSOIMPORTFILENAMES_VO", "TABQSOIMPORTFORMATING_VO", "TABQSOIMPORTQSLCONV_VO",
        "TABQSOIMPORTFIELDS_VO", "TABQSOIMPORTDBFNAMES_VO"}) {
    auto* page = xbase::createInstance(Symbol(name), {xbase::Value::checked(*owner)})
                     .objectAs<ImportPageVo>();
    ASSERT_NE(page, nullptr) << name;
    const bool dbf = std::string(name) == "TABQSOIMPORTDBFNAMES_VO";
    EXPECT_EQ(page->formKeys(), dbf ? gui::Window::FormKeys::kOff : gui::Window::FormKeys::kEnter)
        << name;
    page->destroy();
  }
}

}  // namespace
}  // namespace qsoimport
