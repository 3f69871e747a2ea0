/*
 * Checks how a field's name and layout turn into a specification with caption, help context, type
 * and picture. Specifications come from forField and from the runtime's createInstance with the
 * class name, and their properties are read through symbols as well as through the C++ accessors.
 */
#include "platform/table/fieldspec.h"

#include <gtest/gtest.h>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace table {
namespace {

using xbase::Symbol;
using xbase::Value;

// Underscores become blanks, each word starts with a capital and the rest is lower case; leading
// and trailing underscores survive as blanks.
TEST(FieldSpecTest, CaptionRule) {
  struct {
    const char* field;
    const char* caption;
  } cases[] = {{"OP_NAME", "Op Name"}, {"LOTW_STATE", "Lotw State"},
               {"AWARD1", "Award1"},   {"CALLSIGN", "Callsign"},
               {"DATE_", "Date "},     {"DSTATUS160", "Dstatus160"},
               {"_sqsl_", " Sqsl "},   {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(captionOf(c.field), c.caption) << c.field;
}

TEST(FieldSpecTest, SpecificationOfAFieldByName) {
  // createInstance below asks for the class by name, so it is registered first.
  registerFieldSpecClass();
  auto spec = FieldSpecification::forField("QSLRDATE", 'D', 8, 0, "", "Logfile_vo");
  EXPECT_EQ(xbase::get(*spec, Symbol("NAME")), Value(Symbol("QSLRDATE")));
  EXPECT_EQ(xbase::get(*spec, Symbol("CAPTION")), Value("Qslrdate"));
  EXPECT_EQ(xbase::get(*spec, Symbol("HELPCONTEXT")), Value("Logfile_vo_QSLRDATE"));
  EXPECT_EQ(xbase::get(*spec, Symbol("DESCRIPTION")), Value(""));
  EXPECT_EQ(xbase::get(*spec, Symbol("VALTYPE")), Value("D"));
  EXPECT_EQ(xbase::get(*spec, Symbol("LENGTH")), Value(8));
  EXPECT_EQ(xbase::get(*spec, Symbol("PICTURE")), Value());
  xbase::set(*spec, Symbol("PICTURE"), Value("99.99.9999"));
  EXPECT_EQ(spec->picture(), "99.99.9999");

  // The last argument replaces the caption the name would give, "Op Name".
  auto renamed = FieldSpecification::forField("OP_NAME", 'C', 15, 0, "", "Roundqso_vo", "Name");
  EXPECT_EQ(renamed->label().caption, "Name");

  Value made = xbase::createInstance(
      Symbol("FIELDSPEC"),
      {Value(Symbol("X")), Value("X"), Value("H_X"), Value("N"), Value(6), Value(0)});
  auto* byName = made.objectAs<FieldSpecification>();
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->type(), 'N');
  EXPECT_EQ(byName->width(), 6);
}

}  // namespace
}  // namespace table
