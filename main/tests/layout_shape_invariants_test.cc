// What every layout's rows must hold beyond their ids and texts, checked over all of them at
// once: each builds into a window through the class registry, which makes the class each row
// names; every control has a size, its alignment code and font are well formed, no two controls
// cover each other unless one is a frame that holds the other, and an edit's limit and picture
// fit each other and the field it edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "main/tests/all_layouts.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit_picture.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/symbol.h"

namespace {

using velmar::testing::allLayouts;

std::string shapeWhere(const gui::LayoutSpec& l, const gui::ControlSpec& c) {
  return std::string(l.name) + ": " + std::string(c.name) + " " + std::to_string(c.id);
}

// Row classes whose maker gives a control of the class it derives from, with a style set.
constexpr std::pair<std::string_view, std::string_view> kMadeAsBase[] = {
    {"TABSTANDARDBOTTOM", "TABSTANDARD"},  // the entry window's tabs along the bottom edge
};

xbase::Symbol classMadeFor(std::string_view rowClass) {
  for (const auto& [row, made] : kMadeAsBase)
    if (row == rowClass) return xbase::Symbol(made);
  return xbase::Symbol(rowClass);
}

TEST(LayoutShapeInvariants, EveryLayoutBuildsIntoAWindow) {
  gui::test::Driver driver;
  for (const gui::LayoutSpec* l : allLayouts()) {
    auto owner = gui::create<gui::Window>(nullptr);
    try {
      const gui::Layout built(*owner, *l);
      EXPECT_EQ(built.entries().size(), l->controls.size()) << l->name;
      // The registry makes the class the row names, not a stand-in.
      for (const gui::ControlSpec& c : l->controls) {
        const gui::Window* made = built.control(c.id);
        ASSERT_NE(made, nullptr) << shapeWhere(*l, c);
        EXPECT_EQ(made->className(), classMadeFor(c.className)) << shapeWhere(*l, c);
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    owner->destroy();
  }
}

TEST(LayoutShapeInvariants, TheCanvasAndEveryControlHaveASize) {
  for (const gui::LayoutSpec* l : allLayouts()) {
    EXPECT_TRUE(l->dlu.width > 0 && l->dlu.height > 0) << l->name;
    for (const gui::ControlSpec& c : l->controls)
      EXPECT_TRUE(c.dlu.width > 0 && c.dlu.height > 0)
          << shapeWhere(*l, c) << " is " << c.dlu.width << "x" << c.dlu.height;
  }
}

// A code the builder would ignore or read as "keep" where a rule was meant, and a font without
// a size, are slips of a row.
TEST(LayoutShapeInvariants, AlignmentCodesAndFontsAreOnesTheBuilderReads) {
  for (const gui::LayoutSpec* l : allLayouts())
    for (const gui::ControlSpec& c : l->controls) {
      if (c.ownerAlignment != 0) {
        const gui::OwnerAlignment a = gui::decodeOwnerAlignment(c.ownerAlignment);
        EXPECT_TRUE((c.ownerAlignment & 0xFF) == 0x80 && a.left != 2 && a.top != 2 &&
                    a.width != 2 && a.height != 2)
            << shapeWhere(*l, c) << std::hex << ": code 0x" << c.ownerAlignment;
      }
      if (!c.font.face.empty()) {
        EXPECT_GT(c.font.points, 0) << shapeWhere(*l, c) << ": " << c.font.face;
      }
    }
}

// Frames drawn behind the controls they hold.
bool isFrame(const gui::ControlSpec& c) {
  return c.className == "GROUPBOX" || c.className == "RADIOBUTTONGROUP" ||
         c.className == "TABSTANDARD" || c.className == "TABSTANDARDBOTTOM";
}

// What a control covers while the window stands: a drop-down combo box's row height includes its
// list, which opens above the rest, so only its face of one edit row counts.
gui::Rect coveredBy(const gui::ControlSpec& c) {
  constexpr int kComboFace = 12;
  gui::Rect r = c.dlu;
  if (c.className == "COMBOBOX" && (c.style & 3) != gui::CBS_SIMPLE)
    r.height = std::min(r.height, kComboFace);
  return r;
}

bool covers(const gui::Rect& outer, const gui::Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

bool meet(const gui::Rect& a, const gui::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Stacked labels whose windows' descriptions give them a unit or two more height than the
// distance to the next; their texts stand at the top and do not meet.
constexpr std::tuple<std::string_view, std::string_view, std::string_view> kTouchingLabels[] = {
    {"CallInput_vo", "QSO_QSLTYPE_TEXT", "QSO_DISTRICT_TEXT"},
    {"QsoCallbook_vo", "DIG_NAME_HL", "DIG_DOK_HL"},
    {"tabsPREFIXform_vo", "SC_WPR", "SC_WAE"},
};

bool touchingLabels(const gui::LayoutSpec& l, const gui::ControlSpec& a,
                    const gui::ControlSpec& b) {
  for (const auto& [layout, first, second] : kTouchingLabels)
    if (l.name == layout &&
        ((a.name == first && b.name == second) || (a.name == second && b.name == first)))
      return true;
  return false;
}

TEST(LayoutShapeInvariants, NoControlCoversAnotherExceptAFrameHoldingIt) {
  for (const gui::LayoutSpec* l : allLayouts()) {
    const auto& controls = l->controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const gui::ControlSpec& a = controls[i];
        const gui::ControlSpec& b = controls[j];
        const gui::Rect ra = coveredBy(a), rb = coveredBy(b);
        if (!meet(ra, rb) || touchingLabels(*l, a, b)) continue;
        if ((isFrame(a) && covers(ra, rb)) || (isFrame(b) && covers(rb, ra))) continue;
        ADD_FAILURE() << l->name << ": " << a.name << " (" << a.className << ") and " << b.name
                      << " (" << b.className << ") cover each other";
      }
  }
}

// Only edits take a picture, a limit or a field.
bool takesInput(const gui::ControlSpec& c) {
  return c.className.find("SLE") != std::string_view::npos ||
         c.className.find("EDIT") != std::string_view::npos || c.className == "COMBOBOX" ||
         c.className == "MULTILINEEDIT" || c.className == "SERIALMLE";
}

TEST(LayoutShapeInvariants, AnEditsLimitAndPictureFitEachOtherAndItsField) {
  for (const gui::LayoutSpec* l : allLayouts()) {
    for (const gui::ControlSpec& c : l->controls) {
      if (c.picture.empty() && c.textLimit == 0 && c.field.type == 0) continue;
      const std::string at = shapeWhere(*l, c);
      EXPECT_TRUE(takesInput(c)) << at << ": a " << c.className << " with input rules";
      const gui::EditPicture picture(c.picture);
      // A limit below the template's places refuses what the picture asks for.
      if (picture.hasTemplate() && c.textLimit > 0) {
        EXPECT_GE(c.textLimit, picture.slotCount()) << at << " '" << c.picture << "'";
      }
      if (c.field.type == 'C' || c.field.type == 'N') {
        // More than the field holds is cut when it is stored.
        EXPECT_LE(c.textLimit, c.field.width) << at;
        EXPECT_LE(int(picture.format().size()), c.field.width) << at << " '" << c.picture << "'";
      }
      if (c.field.type != 0) {
        EXPECT_GT(c.field.width, 0) << at;
      }
    }
  }
}

}  // namespace
