// The layouts of every member of the reference editor family, against its table and the family's
// two window variants: each form edit is bound to a field of the member's table with its type
// and width and the field's own picture, every field has an edit and a label, and the window's
// three controls have the variant's ids; how each control follows its owner's size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "platform/gui/owner_alignment.h"
#include "reference/editor_member.h"

namespace reference {
namespace {

struct Expected {
  const EditorMember& member;
  const table::ServerDefinition& (*definition)();
  bool variant1;           // PUSH_DELETE 100, PUSH_NEW 101, TABCONTROL 102
  const char* noLabel[2];  // fields whose label is named otherwise
};

const Expected kExpected[] = {
    {kCountryMember, data::laDefinition, true, {}},
    {kSpecialPrefixMember, data::la1Definition, true, {}},
    {kPointerMember, data::lazDefinition, false, {}},
    {kSynonymMember, data::synonymDefinition, false, {}},
    {kAdditionalDxccMember, data::la2Definition, false, {}},
    {kIotaMember, data::iotaDefinition, true, {"IOTANAME"}},
    {kDigListMember, data::digListDefinition, true, {}},
    {kDokMember, data::dokDefinition, false, {}},
};

int idOf(const gui::LayoutSpec& layout, std::string_view name) {
  for (const gui::ControlSpec& c : layout.controls)
    if (c.name == name) return c.id;
  return 0;
}

TEST(EditorLayouts, FormsMatchTheirTablesAndWindowsTheirVariant) {
  for (const Expected& e : kExpected) {
    const EditorMember& m = e.member;
    SCOPED_TRACE(std::string(m.word));
    const int first = e.variant1 ? 100 : 101;
    EXPECT_EQ(idOf(*m.window, "PUSH_DELETE"), first);
    EXPECT_EQ(idOf(*m.window, "PUSH_NEW"), first + 1);
    EXPECT_EQ(idOf(*m.window, "TABCONTROL"), e.variant1 ? 102 : 100);
    EXPECT_EQ(m.windowKeys, e.variant1);
    EXPECT_EQ(idOf(*m.browse, std::string(m.word) + "BROWSER"), 100);
    EXPECT_NE(idOf(*m.form, m.firstField), 0);

    std::set<std::string> edits, labels;
    for (const gui::ControlSpec& c : m.form->controls) {
      if (c.className != "SLEBACKGROUND") {
        labels.insert(std::string(c.name));
        continue;
      }
      edits.insert(std::string(c.name));
      const table::FieldRow* field = nullptr;
      for (const table::FieldRow& f : e.definition().fields)
        if (f.name == c.name) field = &f;
      ASSERT_NE(field, nullptr) << c.name;
      EXPECT_EQ(c.field.type, field->type) << c.name;
      EXPECT_EQ(c.field.width, field->width) << c.name;
      // A form's own picture only where the table has none or the form narrows a flag.
      if (!field->picture.empty()) {
        EXPECT_EQ(c.picture, field->picture) << c.name;
      }
      if (c.textLimit > 0 && field->type == 'C') {
        EXPECT_LE(c.textLimit, field->width) << c.name;
      }
    }
    for (const table::FieldRow& f : e.definition().fields) {
      const std::string name(f.name);
      EXPECT_TRUE(edits.count(name)) << name;
      if (name != (e.noLabel[0] ? e.noLabel[0] : "")) {
        EXPECT_TRUE(labels.count("SC_" + name)) << name;
      }
    }
  }
}

// The tabs fill the window and its buttons ride on the bottom edge, Delete in the right corner; the
// grid fills its page and takes the tab; a form's fields and labels spread with the page's width.
TEST(EditorLayouts, ControlsFollowTheirOwnersSize) {
  auto alignmentOf = [](const gui::LayoutSpec& layout, std::string_view name) {
    for (const gui::ControlSpec& c : layout.controls)
      if (c.name == name) return c.ownerAlignment;
    return std::uint16_t(0);
  };
  for (const Expected& e : kExpected) {
    const EditorMember& m = e.member;
    SCOPED_TRACE(std::string(m.word));
    EXPECT_EQ(alignmentOf(*m.window, "TABCONTROL"), gui::kFollowOwnerSize);
    EXPECT_EQ(alignmentOf(*m.window, "PUSH_DELETE"), gui::kFollowOwnerCorner);
    EXPECT_EQ(alignmentOf(*m.window, "PUSH_NEW"), gui::kFollowOwnerBottom);
    ASSERT_EQ(m.browse->controls.size(), 1u);
    EXPECT_EQ(m.browse->controls[0].ownerAlignment, gui::kFollowOwnerSize);
    EXPECT_TRUE(m.browse->controls[0].style & gui::WS_TABSTOP);
    for (const gui::ControlSpec& c : m.form->controls)
      EXPECT_EQ(c.ownerAlignment, gui::kScaleWithOwnerWidth) << c.name;
  }
}

}  // namespace
}  // namespace reference
