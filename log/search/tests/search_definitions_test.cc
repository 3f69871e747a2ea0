/*
 * Exercises the table of saved searches through readDefinitions, saveDefinition and
 * deleteDefinition on a file in a scratch folder, and opens the same file with a WorkArea where
 * the stored form matters. A DefinitionForm goes in, a DefinitionRow comes out, and
 * formOf(valuesOf(row)) turns the row back into a form for comparison. Rows are addressed by
 * number, which is their place in the table and shifts when an earlier row is deleted. The second
 * fixture puts a table with fewer fields in place before the first call, so the same functions
 * meet a narrower structure.
 */
#include "log/search/search_definitions.h"

#include <gtest/gtest.h>

#include "log/search/tests/search_fixture.h"
#include "platform/os/file_ops.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace logsearch {
namespace {

// GoogleTest builds a new object for each test, so a test on this fixture starts without a table
// and its first read or save has to create one.
class SearchDefinitionsTest : public ::testing::Test {
 protected:
  // Condenses the list to one string such as "1:a 2:b ", so a single comparison checks count,
  // order, numbers and names.
  std::string names() {
    std::string out;
    // Held in a local because a range-for directly over value() of the temporary would dangle
    // under the rules before C++23.
    const std::vector<DefinitionRow> rows = readDefinitions(file).value();
    for (const DefinitionRow& r : rows)
      out += std::to_string(r.number) + ":" + xbase::RTRIM(r.texts[0]) + " ";
    return out;
  }
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  os::testing::ScratchFolder dir;
  // Has to follow `dir`: members are initialised in the order of their declaration, and the path
  // is built from the folder.
  std::string file = dir / "srch_def.dbf";
};

TEST_F(SearchDefinitionsTest, TheTableIsCreatedWithTheFormsLimits) {
  ASSERT_TRUE(readDefinitions(file));
  ASSERT_TRUE(os::fileExists(file));
  table::WorkArea area;
  area.use(file);
  // Beside the criteria stand SRCH_NAME and NUMBER (2), and three sort fields, three directions
  // and the unique flag (7).
  EXPECT_EQ(area.fcount(), 2 + kCriterionCount + 7);
  // S_BDATE is 8 wide although a form shows ten characters, as in 01.05.2020. The 50 of SRCH_NAME
  // is what the padded name in the next test adds up to: 6 typed characters and 44 blanks.
  for (const auto& [field, width] : std::vector<std::pair<const char*, int>>{{"SRCH_NAME", 50},
                                                                             {"S_CALLSIGN", 100},
                                                                             {"S_AWARD7", 50},
                                                                             {"S_POINTS", 11},
                                                                             {"S_LOTWSTAT", 10},
                                                                             {"S_PWR", 6},
                                                                             {"S_SFELD2", 2},
                                                                             {"S_UNIQUE", 1},
                                                                             {"S_BDATE", 8}})
    EXPECT_EQ(area.fieldInfo(area.fieldPos(field))->width, static_cast<std::uint32_t>(width))
        << field;
  for (const DefinitionColumn& c : definitionColumns())
    EXPECT_NE(area.fieldPos(c.field), 0) << c.field;
}

TEST_F(SearchDefinitionsTest, FormsComeBackAsTheyWereSaved) {
  DefinitionForm empty;
  empty.texts = clearedTexts();
  DefinitionForm full;
  full.texts = testing::form({{"LS_CALL_VAR", "DL*|OE*"},
                              {"LS_ADATUM_VAR", "01.05.20"},
                              {"LS_POWER_VAR", "-100"},
                              {"LS_AWARD15_VAR", "X"}});
  // The second sort key is left at 0 between two used ones, so the test also shows that the gap
  // stays and 37 does not move up.
  full.sortField = {1, 0, 37};
  full.direction = {0, 0, 1};
  full.unique = true;
  ASSERT_TRUE(saveDefinition(file, "empty", empty));
  ASSERT_TRUE(saveDefinition(file, "  full", full));
  const std::vector<DefinitionRow> rows = *readDefinitions(file);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].texts[0], "  full" + std::string(44, ' '));

  DefinitionForm back = formOf(valuesOf(rows[0]));
  for (int i = 0; i < kCriterionCount; ++i) {
    // An empty date comes back as its mask with the dots, not as blanks. It is compared untrimmed,
    // since trimming would hide a mask of the wrong length.
    const CriterionEdit& e = criterionEdits()[i];
    const bool date = e.kind == CriterionKind::kBeginDate || e.kind == CriterionKind::kEndDate;
    EXPECT_EQ(date ? back.texts[i] : xbase::RTRIM(back.texts[i]), date ? "  .  .    " : "")
        << e.control;
  }
  EXPECT_EQ(back.sortField, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FALSE(back.unique);

  back = formOf(valuesOf(rows[1]));
  EXPECT_EQ(xbase::RTRIM(back.texts[criterionIndex("LS_CALL_VAR")]), "DL*|OE*");
  EXPECT_EQ(back.texts[criterionIndex("LS_ADATUM_VAR")], "01.05.2020");
  EXPECT_EQ(back.texts[criterionIndex("LS_EDATUM_VAR")], "  .  .    ");
  EXPECT_EQ(xbase::RTRIM(back.texts[criterionIndex("LS_POWER_VAR")]), "-100");
  EXPECT_EQ(xbase::RTRIM(back.texts[criterionIndex("LS_AWARD15_VAR")]), "X");
  EXPECT_EQ(back.sortField, (std::array<int, 3>{1, 0, 37}));
  EXPECT_EQ(back.direction, (std::array<int, 3>{0, 0, 1}));
  EXPECT_TRUE(back.unique);
  // The plain values are checked too: 33 to 35 hold the third sort field, its direction and the
  // unique flag.
  const DefinitionValues values = valuesOf(rows[1]);
  EXPECT_EQ(values[33], "37");
  EXPECT_EQ(values[34], "1");
  EXPECT_EQ(values[35], "1");
}

// Names come back as typed: blanks, umlauts, quotes and brackets, in the table's code page.
TEST_F(SearchDefinitionsTest, NamesKeepEveryCharacter) {
  DefinitionForm form;
  form.texts = clearedTexts();
  const std::vector<std::string> typed = {"  Müller's \"DX\" [QRP]  ", "Öl|Ärger ß", "'", "\"]"};
  for (const std::string& name : typed) ASSERT_TRUE(saveDefinition(file, name, form));
  const std::vector<DefinitionRow> rows = readDefinitions(file).value();
  ASSERT_EQ(rows.size(), typed.size());
  // Both sides are trimmed on the right because typed trailing blanks cannot be told from the
  // field's padding; leading blanks still have to match.
  for (std::size_t i = 0; i < typed.size(); ++i)
    EXPECT_EQ(xbase::RTRIM(rows[i].texts[0]), xbase::RTRIM(typed[i]));
  table::WorkArea area;
  area.use(file);
  area.goTo(2);
  // In Windows-1252 each of these ten characters is one byte, with D6, C4 and DF for the two
  // umlauts and the sharp s; in UTF-8 the name would take 13 bytes.
  EXPECT_EQ(area.fieldGetRaw(area.fieldPos("SRCH_NAME")).substr(0, 10), "\xD6l|\xC4rger \xDF");
}

// A character Windows-1252 lacks would come back as "?", which the search reads as any
// character: such a definition is refused whole.
TEST_F(SearchDefinitionsTest, TextTheTableCannotKeepIsRefused) {
  DefinitionForm form;
  // One alternative that cannot be stored condemns its field, even though KÖLN beside it could be
  // kept.
  form.texts = testing::form({{"LS_NAME_VAR", "ŁUKASZ"}, {"LS_QTH_VAR", "ŁÓDŹ|KÖLN"}});
  SaveRefusal refusal;
  EXPECT_FALSE(saveDefinition(file, "SP-Stationen", form, &refusal));
  EXPECT_EQ(refusal.unstorableFields, (std::vector<std::string>{"S_NAME", "S_ORT"}));
  // The same refusal object is passed again, and the result must name SRCH_NAME alone, without the
  // two fields of the call before.
  EXPECT_FALSE(saveDefinition(file, "Łódź", DefinitionForm{clearedTexts()}, &refusal));
  EXPECT_EQ(refusal.unstorableFields, (std::vector<std::string>{"SRCH_NAME"}));
  EXPECT_EQ(names(), "");
}

TEST_F(SearchDefinitionsTest, NamesRepeatNumbersFollowThePlaceAndDeletesPack) {
  DefinitionForm form;
  form.texts = clearedTexts();
  for (const char* name : {"a", "b", "a", "c", "d"}) ASSERT_TRUE(saveDefinition(file, name, form));
  EXPECT_EQ(names(), "1:a 2:b 3:a 4:c 5:d ");
  // Leaves 1:a 2:a 3:c 4:d, so the next call has to use 3 to reach "c".
  ASSERT_TRUE(deleteDefinition(file, 2));
  ASSERT_TRUE(deleteDefinition(file, 3));  // the former fourth, "c"
  EXPECT_EQ(names(), "1:a 2:a 3:d ");
  // A number beyond the last row counts as success and changes nothing.
  ASSERT_TRUE(deleteDefinition(file, 9));
  EXPECT_EQ(names(), "1:a 2:a 3:d ");
  table::WorkArea area;
  area.use(file);
  area.goTo(3);
  // "d" was saved as number 5. The stored field must have followed it to place 3, not just the
  // number the reader reports.
  EXPECT_EQ(area.fieldGet("NUMBER").asNumber(), 3);
}

TEST_F(SearchDefinitionsTest, ATableHeldElsewhereLosesNothing) {
  DefinitionForm form;
  form.texts = clearedTexts();
  ASSERT_TRUE(saveDefinition(file, "kept", form));
  {
    // Holds the table exclusively until the inner scope ends. Meanwhile each of the three calls
    // has to report failure, and the list can be read again only after the holder is gone.
    table::WorkArea holder;
    holder.use(file, {}, {.shared = false});
    EXPECT_FALSE(saveDefinition(file, "new", form));
    EXPECT_FALSE(readDefinitions(file));
    EXPECT_FALSE(deleteDefinition(file, 1));
  }
  EXPECT_EQ(names(), "1:kept ");
}

}  // namespace
}  // namespace logsearch

namespace logsearch {
namespace {

// A definitions table another version left: no award, power, transmitter, antenna and third
// sort fields, and no NUMBER.
class OlderDefinitionsTest : public SearchDefinitionsTest {
 protected:
  void SetUp() override {
    // Filtered from the current field list, so the fields that remain keep their present names,
    // widths and order.
    std::vector<table::FieldSpec> fields;
    for (const table::FieldSpec& f : definitionTableFields()) {
      const std::string& n = f.name;
      if (n.starts_with("S_AWARD") || n == "S_PWR" || n == "S_TX" || n == "S_ANT" ||
          n == "S_SFELD3" || n == "S_SROW3" || n == "NUMBER")
        continue;
      fields.push_back(f);
    }
    // A fatal failure in SetUp keeps the test body from running, so the body never works on a
    // table that the first save created with all fields.
    ASSERT_TRUE(table::createTable(file, fields));
  }
};

// A form whose entries the table has fields for is saved; one with an entry it lacks a field
// for is refused whole, naming the fields, and the list still reads what is there.
TEST_F(OlderDefinitionsTest, AnEntryWithoutItsFieldIsRefusedAndNothingIsLost) {
  DefinitionForm plain;
  plain.texts = testing::form({{"LS_CALL_VAR", "DL*"}, {"LS_ADATUM_VAR", "31.12.2020"}});
  plain.sortField = {2, 0, 0};
  plain.direction = {1, 0, 0};
  SaveRefusal refusal;
  // The cleared award and power entries and the third sort key of 0 also have no field here, but
  // being empty they are no reason to refuse.
  EXPECT_TRUE(saveDefinition(file, "Tagesende 31.12.", plain, &refusal));
  EXPECT_FALSE(refusal.any());

  DefinitionForm qrp = plain;
  qrp.texts[criterionIndex("LS_POWER_VAR")] = "-5";
  qrp.texts[criterionIndex("LS_AWARD2_VAR")] = "DLD*";
  qrp.sortField[2] = 37;
  EXPECT_FALSE(saveDefinition(file, "QRP", qrp, &refusal));
  // The fields are named in the table's order, not in the order the form was filled: the power was
  // set before the award.
  EXPECT_EQ(refusal.missingFields, (std::vector<std::string>{"S_AWARD2", "S_PWR", "S_SFELD3"}));

  const std::vector<DefinitionRow> rows = readDefinitions(file).value();
  ASSERT_EQ(rows.size(), 1u);
  const DefinitionForm back = formOf(valuesOf(rows[0]));
  EXPECT_EQ(xbase::RTRIM(back.texts[criterionIndex("LS_CALL_VAR")]), "DL*");
  EXPECT_EQ(back.texts[criterionIndex("LS_ADATUM_VAR")], "31.12.2020");
  EXPECT_EQ(back.texts[criterionIndex("LS_EDATUM_VAR")], "  .  .    ");
  // A criterion without a field reads back as a blank entry, so an older row still makes a
  // complete form.
  EXPECT_EQ(xbase::RTRIM(back.texts[criterionIndex("LS_POWER_VAR")]), "");
  EXPECT_EQ(back.sortField, (std::array<int, 3>{2, 0, 0}));
  EXPECT_EQ(back.direction, (std::array<int, 3>{1, 0, 0}));
}

}  // namespace
}  // namespace logsearch
