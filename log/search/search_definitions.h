// Saved search definitions: the table srch_def.dbf (one record per saved form, names need not be
// unique), its list as the definitions window shows it, and the list of 59 texts through which a
// definition travels back into the search form. The table is opened exclusively for one
// operation at a time; a missing one is created with its layout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/search/search_criteria.h"
#include "platform/table/create.h"

namespace logsearch {

// One column of the definitions list.
struct DefinitionColumn {
  std::string_view name;     // column name (S_LOTW_STAT names the field S_LOTWSTAT)
  std::string_view field;    // the table's field
  std::string_view caption;  // fixed English caption
  int width;                 // in average character widths
  int pos;                   // place in the definition value list (1..59); 0 for the name
};
inline constexpr int kDefinitionColumnCount = 60;
inline constexpr int kDefinitionValueCount = 59;
std::span<const DefinitionColumn> definitionColumns();

// The layout srch_def.dbf is created with: character widths as the form's text limits.
std::vector<table::FieldSpec> definitionTableFields();

// The form's state that a definition keeps: the criterion texts, the sort fields with their
// directions and the unique option (the special search and its separator are not kept).
struct DefinitionForm {
  SearchTexts texts;
  std::array<int, 3> sortField{};  // entry numbers 0..37
  std::array<int, 3> direction{};  // 0 ascending, 1 descending
  bool unique = false;
};

// One row of the list: the texts of its 60 columns (character fields as read, padded; dates
// as date text; directions and the unique flag as one digit) and its record number.
struct DefinitionRow {
  std::uint32_t number = 0;
  std::array<std::string, kDefinitionColumnCount> texts;
};

// The definition value list: element n-1 holds the text of value list place n.
using DefinitionValues = std::array<std::string, kDefinitionValueCount>;

// Why a definition was not saved from a table that could be opened.
struct SaveRefusal {
  std::vector<std::string> missingFields;     // entries the table (another version's) lacks
  std::vector<std::string> unstorableFields;  // entries with characters Windows-1252 lacks
  bool any() const { return !missingFields.empty() || !unstorableFields.empty(); }
};

// Appends a definition named `name` (kept as given, cut to 50). False when the table cannot be
// opened or written, or when an entry of the form could not come back as it is: the table lacks
// its field, or its text holds a character the table's code page lacks (it would come back as
// "?", a wildcard). Then nothing is appended and `refusal`, when given, names those fields.
bool saveDefinition(const std::string& table, std::string_view name, const DefinitionForm& form,
                    SaveRefusal* refusal = nullptr);
// Numbers the records 1, 2, 3 ... in physical order (NUMBER, when the table has it) and returns
// them as list rows, a field the table lacks as blank (a date as the blank date text); nullopt
// when the table cannot be opened.
std::optional<std::vector<DefinitionRow>> readDefinitions(const std::string& table);
// Deletes record `number` and packs the table; a number outside the records changes nothing.
// False when the table cannot be opened.
bool deleteDefinition(const std::string& table, std::uint32_t number);

// The value list of a row, and the form state a value list gives.
DefinitionValues valuesOf(const DefinitionRow& row);
DefinitionForm formOf(const DefinitionValues& values);

}  // namespace logsearch
