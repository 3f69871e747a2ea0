// The field definition table: the field table page's settings as 55 rows of four texts
// {include flag "Y"/"N", field number, start column, length}, in the fixed order by which the
// definition file and the line split know the log fields. Row 1 (the callsign) is always
// included; row 55 carries only the "Override DXCC Info" flag.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qsoimport {

constexpr int kFieldDefinitionRows = 55;

struct FieldDefinitionRow {
  std::string_view key;   // the key in section FIELDS
  std::string_view stem;  // the row's stem on the field table page; empty for the override row
};

// The 55 rows in table order (row k at index k - 1).
std::span<const FieldDefinitionRow> fieldDefinitionRows();

using FieldDefinition = std::array<std::string, 4>;
using FieldDefinitions = std::vector<FieldDefinition>;

}  // namespace qsoimport
