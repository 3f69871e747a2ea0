/*
 * Checks that three dialogs created by class name through the registry each carry the 16 x 16
 * program icon, comparing them with an icon the test loads itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/icons.h"
#include "framework/tests/program_folder_guard.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

using xbase::Symbol;

class DialogIconsTest : public FormTest {
 protected:
  // The member shipped_ is initialised before this body runs, so the shipped resources folder is
  // already set when the classes are registered.
  DialogIconsTest() { registerPictureClasses(); }
  ProgramFolderGuard shipped_{std::string(VELMAR_SOURCE_DIR) + "/resources/"};
};

TEST_F(DialogIconsTest, EachDialogMadeByNameCarriesTheProgramIcon) {
  const VELAICON programIcon;
  // Without this check two empty icons could pass the comparison of sources.
  ASSERT_FALSE(programIcon.empty());
  for (const char* name : {"DLGPROGRESS", "DLGBITMAP", "VELABOUT"}) {
    SCOPED_TRACE(name);
    xbase::Value made = xbase::createInstance(Symbol(name), {shell_->value()});
    auto* window = dynamic_cast<gui::Window*>(made.asObject());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->icon().empty());
    EXPECT_EQ(window->icon().source(), programIcon.source());
    EXPECT_EQ(window->icon().size(), (gui::Size{16, 16}));
    window->destroy();
  }
}

}  // namespace
}  // namespace framework::testing
