/*
 * Stores search forms as records of a table and turns such records back into forms. Saving maps
 * each criterion text, sort entry and option to a table field, checks all of them and only then
 * appends a record. Reading gives one row per record in column order, which valuesOf rearranges
 * into value list order for formOf to fill a form from. The constant tables below join these
 * orders by field and control name, so a name must be spelled alike in each. Every table operation
 * opens its own work area through open.
 */
#include "log/search/search_definitions.h"

#include "platform/os/file_ops.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"

namespace logsearch {
namespace {

// Array order is the order of the list's columns and of DefinitionRow::texts, while pos is a
// separate numbering. S_QSLTYPE, for example, is element 20 here but has place 38. Each place from
// 1 to 59 must occur exactly once, or valuesOf overwrites one entry and leaves another blank.
constexpr DefinitionColumn kColumns[kDefinitionColumnCount] = {
    {"SRCH_NAME", "SRCH_NAME", "Definition", 12, 0},
    {"S_PREFIX", "S_PREFIX", "Prefix", 5, 1},
    {"S_CALLSIGN", "S_CALLSIGN", "Callsign", 9, 2},
    {"S_SUFFIX", "S_SUFFIX", "Suffix", 4, 3},
    {"S_BDATE", "S_BDATE", "Strt-Date", 8, 4},
    {"S_EDATE", "S_EDATE", "End-Date", 8, 5},
    {"S_MODE", "S_MODE", "Mode", 5, 6},
    {"S_BAND", "S_BAND", "Band", 3, 7},
    {"S_DOK", "S_DOK", "DOK", 5, 8},
    {"S_NAME", "S_NAME", "Name", 10, 9},
    {"S_ORT", "S_ORT", "QTH", 14, 10},
    {"S_LOCATOR", "S_LOCATOR", "Locator", 6, 11},
    {"S_DIG", "S_DIG", "DIG", 4, 12},
    {"S_ZONE", "S_ZONE", "Zone", 3, 13},
    {"S_CONT", "S_CONT", "CN", 3, 14},
    {"S_SPEZ", "S_SPEZ", "Special", 10, 15},
    {"S_EQSL", "S_EQSL", "eQsl", 2, 16},
    {"S_DXCC", "S_DXCC", "DXCC", 5, 17},
    {"S_BEM", "S_BEM", "Remarks", 15, 18},
    {"S_GQSL", "S_GQSL", "sQsl", 2, 19},
    {"S_QSLTYPE", "S_QSLTYPE", "QslType", 2, 38},
    {"S_LOTW_STAT", "S_LOTWSTAT", "LoTW", 2, 39},
    {"S_WAE", "S_WAE", "WAE", 3, 20},
    {"S_QSLMGR", "S_QSLMGR", "QslMgr", 5, 21},
    {"S_DISTRICT", "S_DISTRICT", "DS", 3, 22},
    {"S_WPX", "S_WPX", "WPX", 3, 23},
    {"S_IOTA", "S_IOTA", "Iota", 4, 24},
    {"S_ITU", "S_ITU", "Itu", 3, 25},
    {"S_USSTATE", "S_USSTATE", "USstate", 3, 40},
    {"S_USCOUNTY", "S_USCOUNTY", "UScounty", 5, 41},
    {"S_SATMODE", "S_SATMODE", "SMode", 3, 26},
    {"S_SATNAME", "S_SATNAME", "SatName", 5, 27},
    {"S_QTHREF", "S_QTHREF", "Home", 3, 28},
    {"S_RIG", "S_RIG", "RIG", 5, 37},
    {"S_TX", "S_TX", "TX", 5, 42},
    {"S_ANT", "S_ANT", "ANT", 5, 43},
    {"S_PWR", "S_PWR", "PWR", 5, 44},
    {"S_AWARD1", "S_AWARD1", "Award1", 10, 45},
    {"S_AWARD2", "S_AWARD2", "Award2", 10, 46},
    {"S_AWARD3", "S_AWARD3", "Award3", 10, 47},
    {"S_AWARD4", "S_AWARD4", "Award4", 10, 48},
    {"S_AWARD5", "S_AWARD5", "Award5", 10, 49},
    {"S_AWARD6", "S_AWARD6", "Award6", 10, 50},
    {"S_AWARD7", "S_AWARD7", "Award7", 10, 51},
    {"S_AWARD8", "S_AWARD8", "Award8", 10, 52},
    {"S_AWARD9", "S_AWARD9", "Award9", 10, 53},
    {"S_AWARD10", "S_AWARD10", "Award10", 10, 54},
    {"S_AWARD11", "S_AWARD11", "Award11", 10, 55},
    {"S_AWARD12", "S_AWARD12", "Award12", 10, 56},
    {"S_AWARD13", "S_AWARD13", "Award13", 10, 57},
    {"S_AWARD14", "S_AWARD14", "Award14", 10, 58},
    {"S_AWARD15", "S_AWARD15", "Award15", 10, 59},
    {"S_POINTS", "S_POINTS", "Points", 5, 29},
    {"S_SFELD1", "S_SFELD1", "SF1", 3, 30},
    {"S_SROW1", "S_SROW1", "SS1", 3, 31},
    {"S_SFELD2", "S_SFELD2", "SF2", 3, 32},
    {"S_SROW2", "S_SROW2", "SS2", 3, 33},
    {"S_SFELD3", "S_SFELD3", "SF3", 3, 34},
    {"S_SROW3", "S_SROW3", "SS3", 3, 35},
    {"S_UNIQUE", "S_UNIQUE", "SU", 3, 36},
};

// The table field of each criterion edit.
struct FieldControl {
  std::string_view field, control;
};
// This order sets the field order of a newly created table; form texts are found through the
// control name instead. Each control must exist in criterionEdits() and each field in kColumns
// with a place above 0, because the lookups below use the results as indexes unchecked.
constexpr FieldControl kCriteria[kCriterionCount] = {
    {"S_PREFIX", "LS_PREF_VAR"},     {"S_CALLSIGN", "LS_CALL_VAR"},
    {"S_SUFFIX", "LS_SUF_VAR"},      {"S_BDATE", "LS_ADATUM_VAR"},
    {"S_EDATE", "LS_EDATUM_VAR"},    {"S_MODE", "LS_MODE_VAR"},
    {"S_BAND", "LS_BAND_VAR"},       {"S_DOK", "LS_DOK_VAR"},
    {"S_NAME", "LS_NAME_VAR"},       {"S_ORT", "LS_QTH_VAR"},
    {"S_LOCATOR", "LS_LOCATOR_VAR"}, {"S_DIG", "LS_DIG_VAR"},
    {"S_ZONE", "LS_ZONE_VAR"},       {"S_CONT", "LS_CN_VAR"},
    {"S_SPEZ", "LS_SPEZIAL_VAR"},    {"S_EQSL", "LS_EQSL_VAR"},
    {"S_DXCC", "LS_DXCC_VAR"},       {"S_BEM", "LS_BEM_VAR"},
    {"S_GQSL", "LS_GQSL_VAR"},       {"S_WAE", "LS_WAE_VAR"},
    {"S_QSLMGR", "LS_QSLMGR_VAR"},   {"S_DISTRICT", "LS_DISTRICT_VAR"},
    {"S_WPX", "LS_WPX_VAR"},         {"S_IOTA", "LS_IOTA_VAR"},
    {"S_POINTS", "LS_POINTS_VAR"},   {"S_ITU", "LS_ITU_VAR"},
    {"S_SATMODE", "LS_SATMODE_VAR"}, {"S_SATNAME", "LS_SATNAME_VAR"},
    {"S_QTHREF", "LS_QTHREF_VAR"},   {"S_RIG", "LS_RIG_VAR"},
    {"S_QSLTYPE", "LS_QSLTYPE_VAR"}, {"S_LOTWSTAT", "LS_LOTW_STATE_VAR"},
    {"S_USSTATE", "LS_USSTATE_VAR"}, {"S_USCOUNTY", "LS_USCOUNTY_VAR"},
    {"S_TX", "LS_RIG_TX_VAR"},       {"S_ANT", "LS_RIG_ANT_VAR"},
    {"S_AWARD1", "LS_AWARD1_VAR"},   {"S_AWARD2", "LS_AWARD2_VAR"},
    {"S_AWARD3", "LS_AWARD3_VAR"},   {"S_AWARD4", "LS_AWARD4_VAR"},
    {"S_AWARD5", "LS_AWARD5_VAR"},   {"S_AWARD6", "LS_AWARD6_VAR"},
    {"S_AWARD7", "LS_AWARD7_VAR"},   {"S_AWARD8", "LS_AWARD8_VAR"},
    {"S_AWARD9", "LS_AWARD9_VAR"},   {"S_AWARD10", "LS_AWARD10_VAR"},
    {"S_AWARD11", "LS_AWARD11_VAR"}, {"S_AWARD12", "LS_AWARD12_VAR"},
    {"S_AWARD13", "LS_AWARD13_VAR"}, {"S_AWARD14", "LS_AWARD14_VAR"},
    {"S_AWARD15", "LS_AWARD15_VAR"}, {"S_PWR", "LS_POWER_VAR"},
};

// Element k here and in kDefinitionDirections belong to the same sort level, matching sortField[k]
// and direction[k] of the form.
constexpr std::string_view kDefinitionSortFields[3] = {"S_SFELD1", "S_SFELD2", "S_SFELD3"};
constexpr std::string_view kDefinitionDirections[3] = {"S_SROW1", "S_SROW2", "S_SROW3"};

bool isDate(std::string_view field) {
  return field == "S_BDATE" || field == "S_EDATE";
}

// The sort entries S_SFELD1 to S_SFELD3 are left out on purpose: they are character fields,
// although they hold numbers.
bool isDigit(std::string_view field) {
  return field.starts_with("S_SROW") || field == "S_UNIQUE";
}

// Compares with the table field, not the column name. The result is 0 for SRCH_NAME and for an
// unknown field, so callers that subtract 1 may only pass fields that have a place.
int posOf(std::string_view field) {
  for (const DefinitionColumn& c : kColumns)
    if (c.field == field) return c.pos;
  return 0;
}

// Creates the table first when the file is missing, so even reading or deleting leaves an empty
// table behind. Exclusive use is needed for the pack in deleteDefinition.
bool open(table::WorkArea& area, const std::string& file) {
  if (!os::fileExists(file) && !table::createTable(file, definitionTableFields())) return false;
  return area.tryUse(file, {}, {.shared = false}, nullptr);
}

int digit(const xbase::Value& v) {
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

}  // namespace

std::span<const DefinitionColumn> definitionColumns() {
  return kColumns;
}

std::vector<table::FieldSpec> definitionTableFields() {
  std::vector<table::FieldSpec> fields = {{"SRCH_NAME", 'C', 50, 0}, {"NUMBER", 'N', 6, 0}};
  for (const FieldControl& f : kCriteria) {
    if (isDate(f.field)) {
      fields.push_back({std::string(f.field), 'D', 8, 0});
      continue;
    }
    // The width follows the edit's limit at creation time; a table that already exists keeps the
    // widths it has.
    const int limit = criterionEdits()[criterionIndex(f.control)].limit;
    fields.push_back({std::string(f.field), 'C', limit, 0});
  }
  // Two characters hold the largest sort entry, 37; a direction needs one digit.
  for (int k = 0; k < 3; ++k) {
    fields.push_back({std::string(kDefinitionSortFields[k]), 'C', 2, 0});
    fields.push_back({std::string(kDefinitionDirections[k]), 'N', 1, 0});
  }
  fields.push_back({"S_UNIQUE", 'N', 1, 0});
  return fields;
}

bool saveDefinition(const std::string& file, std::string_view name, const DefinitionForm& form,
                    SaveRefusal* refusal) {
  table::WorkArea area;
  if (!open(area, file)) return false;
  // What goes into which field; an entry that is blank or the default needs no field.
  std::vector<std::pair<std::string_view, xbase::Value>> values;
  SaveRefusal refused;
  // Sorts one entry into the values to write or the reasons to refuse. A field the table lacks
  // matters only when the entry is given, so an older layout still takes forms that leave its
  // missing fields unused. An entry can end up in both refusal lists.
  const auto keep = [&](std::string_view field, xbase::Value v, bool given) {
    bool lossy = false;
    // The converted text is dropped; the call serves only to learn whether a character would be
    // lost.
    if (v.isString()) xbase::utf8ToCp1252(v.asString(), &lossy);
    if (lossy) refused.unstorableFields.emplace_back(field);
    if (area.fieldPos(field))
      values.emplace_back(field, std::move(v));
    else if (given)
      refused.missingFields.emplace_back(field);
  };
  keep("SRCH_NAME", xbase::Value(std::string(name)), true);
  for (const FieldControl& f : kCriteria) {
    const std::string& text = form.texts[criterionIndex(f.control)];
    if (isDate(f.field)) {
      // A text that is no date becomes the empty date, so it is stored as blank and never causes a
      // refusal by itself.
      const xbase::Date d = xbase::CTOD(text);
      keep(f.field, xbase::Value(d), !d.empty());
    } else {
      // A text of blanks only, such as the eight blanks of cleared points, does not count as
      // given.
      keep(f.field, xbase::Value(xbase::LEFT(text, 100)), !xbase::RTRIM(text).empty());
    }
  }
  for (int k = 0; k < 3; ++k) {
    // The number goes in as text because the field is a character field: entry 12 is stored as
    // "12".
    keep(kDefinitionSortFields[k], xbase::Value(std::to_string(form.sortField[k])),
         form.sortField[k] != 0);
    keep(kDefinitionDirections[k], xbase::Value(static_cast<double>(form.direction[k])),
         form.direction[k] != 0);
  }
  keep("S_UNIQUE", xbase::Value(form.unique ? 1.0 : 0.0), form.unique);
  // This must stay before append, so that a refused form leaves no partly filled record.
  if (refused.any()) {
    if (refusal) *refusal = std::move(refused);
    return false;
  }
  if (!area.append()) return false;
  for (const auto& [field, v] : values) area.fieldPut(field, v);
  return area.commit();
}

std::optional<std::vector<DefinitionRow>> readDefinitions(const std::string& file) {
  table::WorkArea area;
  if (!open(area, file)) return std::nullopt;
  std::vector<DefinitionRow> rows;
  const std::uint32_t last = area.lastRec();
  for (std::uint32_t r = 1; r <= last; ++r) {
    area.goTo(r);
    // Reading also writes: after a pack has moved records up, this brings NUMBER back in line with
    // the record number.
    if (area.fieldPos("NUMBER")) area.fieldPut("NUMBER", xbase::Value(static_cast<double>(r)));
    DefinitionRow row;
    row.number = r;
    for (int c = 0; c < kDefinitionColumnCount; ++c) {
      const std::string_view field = kColumns[c].field;
      const xbase::Value v = area.fieldPos(field) ? area.fieldGet(field) : xbase::Value();
      // The order of these cases matters for a field the table lacks. Its nil value gives the
      // blank date text for a date, but an empty text for a digit field, where digit() would have
      // shown "0".
      if (isDate(field))
        row.texts[c] = xbase::DTOC(v.isDate() ? v.asDate() : xbase::Date());
      else if (isDigit(field) && !v.isNil())
        row.texts[c] = std::to_string(digit(v));
      else
        row.texts[c] = v.isString() ? v.asString() : std::string();
    }
    rows.push_back(std::move(row));
  }
  // A failed write of the numbers discards the rows already read, so the caller gets nullopt here
  // too.
  if (!area.commit()) return std::nullopt;
  return rows;
}

bool deleteDefinition(const std::string& file, std::uint32_t number) {
  table::WorkArea area;
  if (!open(area, file)) return false;
  // A number out of range is still a success. Packing moves later records up: after deleting 2 of
  // 4, the former 3 and 4 are 2 and 3, so rows read earlier carry stale numbers and must be read
  // again.
  if (number >= 1 && number <= area.lastRec()) {
    area.goTo(number);
    area.deleteRecord();
    area.pack();
  }
  return true;
}

DefinitionValues valuesOf(const DefinitionRow& row) {
  DefinitionValues values;
  // Place n goes to element n-1: S_BDATE with place 4 lands in values[3]. The name has place 0 and
  // is dropped.
  for (int c = 0; c < kDefinitionColumnCount; ++c)
    if (kColumns[c].pos > 0) values[kColumns[c].pos - 1] = row.texts[c];
  return values;
}

DefinitionForm formOf(const DefinitionValues& values) {
  DefinitionForm form;
  form.texts = clearedTexts();
  for (const FieldControl& f : kCriteria)
    form.texts[criterionIndex(f.control)] = values[posOf(f.field) - 1];
  for (int k = 0; k < 3; ++k) {
    // numericValue accepts the padding of a character field, so "3 " gives 3, and a blank entry
    // gives 0.
    form.sortField[k] = static_cast<int>(numericValue(values[posOf(kDefinitionSortFields[k]) - 1]));
    form.direction[k] = static_cast<int>(numericValue(values[posOf(kDefinitionDirections[k]) - 1]));
  }
  form.unique = numericValue(values[posOf("S_UNIQUE") - 1]) != 0;
  return form;
}

}  // namespace logsearch
