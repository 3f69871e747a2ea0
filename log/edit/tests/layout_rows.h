// A layout's controls checked against a table of rows: id, name, class, caption, place, state,
// resize rule and text limit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/gui/data_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"

namespace logbook::testing {

struct Row {
  int id;
  const char* name;
  const char* className;
  const char* caption;  // with no language texts; null: not checked
  gui::Rect dlu;
  bool enabled;
  std::uint16_t resize;
  int limit;  // edit fields only; 0: none set
};

inline void expectRows(gui::DataWindow& w, std::initializer_list<Row> rows) {
  for (const Row& r : rows) {
    gui::Window* c = w.layout().control(r.id);
    ASSERT_TRUE(c) << r.name;
    const gui::Layout::Entry* e = w.layout().entry(*c);
    EXPECT_EQ(c->nameSymbol(), xbase::Symbol(r.name));
    EXPECT_EQ(c->className(), xbase::Symbol(r.className)) << r.name;
    if (r.caption) {
      EXPECT_EQ(c->caption(), r.caption) << r.name;
    }
    EXPECT_EQ(e->design, gui::dluToPixels(r.dlu)) << r.name;
    EXPECT_EQ(c->isEnabled(), r.enabled) << r.name;
    EXPECT_EQ(e->ownerAlignment, r.resize) << r.name;
    if (auto* edit = dynamic_cast<gui::Edit*>(c); edit && r.limit) {
      EXPECT_EQ(edit->textLimit(), r.limit) << r.name;
    }
  }
}

}  // namespace logbook::testing
