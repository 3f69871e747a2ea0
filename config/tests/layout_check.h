// Checks a dialog layout control by control against a table of its design: id and creation
// order, name, kind, text, position and size, picture, text limit, state and tooltip. Headless,
// without language texts, so the built-in texts show.
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "config/config_classes.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config::testing {

struct Row {
  int id;
  const char* name;
  const char* className;
  const char* text;
  gui::Rect dlu;
  const char* picture;
  int limit;
  bool enabled;
  const char* tooltip;
};

// The layout class `className`, made by name as a modal window of type D (which has layout()),
// against `rows`, its size `dlu` and its caption.
template <typename D = gui::DataDialog>
void checkLayout(const char* className, std::span<const Row> rows, gui::Size dlu,
                 const char* caption) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  const xbase::Value made =
      xbase::createInstance(xbase::Symbol(className), {xbase::Value::checked(*owner)});
  auto* dialog = made.isObject() ? dynamic_cast<D*>(made.asObject()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->layout().designSize(), gui::dluToPixels(dlu));
  EXPECT_EQ(dialog->caption(), caption);
  const gui::Layout& layout = dialog->layout();
  ASSERT_EQ(layout.entries().size(), rows.size());
  std::size_t n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = layout.entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = layout.control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), xbase::Symbol(r.name));
    EXPECT_EQ(c->className(), xbase::Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.tooltip, r.tooltip);
    EXPECT_EQ(c->isEnabled(), r.enabled);
    if (auto* field = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(field->picture(), r.picture);
      if (r.limit) {
        EXPECT_EQ(field->textLimit(), r.limit);
      }
    } else {
      EXPECT_EQ(c->caption(), r.text);
    }
  }
  dialog->destroy();
}

}  // namespace config::testing
