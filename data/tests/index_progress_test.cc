#include "data/index_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"

namespace data {
namespace {

// The button's caption is the loaded language's text; without texts the built-in one stays.
TEST(IndexProgressTest, CancelCaptionComesFromTheLanguageTexts) {
  gui::test::Driver driver;
  const struct {
    const char* library;  // nullptr: no texts loaded
    const char* caption;
  } cases[] = {{"VELMARGE.DLL", "Abbruch"}, {"VELMARUK.DLL", "Cancel"}, {nullptr, "Cancel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library ? c.library : "none");
    if (c.library)
      ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR "/resources/") + c.library));
    else
      lang::unload();
    IndexProgress progress(nullptr, "indexing", "text", 10);
    gui::Window* dialog = driver.findByCaption("indexing");
    ASSERT_NE(dialog, nullptr);
    gui::Window* cancel = gui::test::Driver::findChild(*dialog, gui::IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->caption(), c.caption);
  }
}

}  // namespace
}  // namespace data
