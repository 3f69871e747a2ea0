// TABQSOIMPORTFIELDS: the field table page of the import. Each row's edits follow its include
// box and the window's fixed-columns state (the row rule); the focus goes to the edit the user
// fills next. The edits keep their texts whatever their state. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "import/field_definitions.h"
#include "import/layouts/tabqsoimportfields_vo.h"

namespace qsoimport {

class TABQSOIMPORTFIELDS : public TABQSOIMPORTFIELDS_VO {
 public:
  // Applies every row rule, then ticks "Override DXCC Info".
  TABQSOIMPORTFIELDS(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                     xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The rule of the row with `key` (FieldRow::key): a row whose box is not ticked gets all three
  // edits disabled and keeps the focus where it is; otherwise only the start and length edits
  // (fixed columns) or only the number edit (delimited) are enabled, and the first of them
  // takes the focus. The callsign row has no box and is always included. Unknown keys do nothing.
  void applyRow(std::string_view key);
  // SETINPUTFIELDALL: every row rule in the order below, so the focus ends in the last included
  // row of that order (the callsign row when none is).
  void SETINPUTFIELDALL();
  // The order of SETINPUTFIELDALL, by row key.
  static const std::string_view* ruleOrder();
  static constexpr int kRuleCount = 54;
  // GETDXCCOVERRIDE: "Override DXCC Info" is ticked.
  bool GETDXCCOVERRIDE() const;
  // The field definition table of the page: all three edits of every row, trimmed, whether the
  // row is included or its edits are enabled.
  FieldDefinitions GETFIELDVALUES() const;
  // Sets the callsign row's edits from row 1; with all 55 rows also every box and edit and the
  // override box (exactly "Y" ticks). Then SETINPUTFIELDALL. The texts go in unchanged.
  void PUTFIELDVALUES(const FieldDefinitions& table);

  // The inherited show, then the focus on the callsign row's active edit.
  void show(int command) override;
  // An include box runs its row's rule after the inherited handling.
  void buttonClick(gui::Window& button) override;
};

// The name by which the row rule of `row` is called: SETINPUTFIELD followed by the key
// (SETINPUTFIELDCALL for the callsign row).
std::string ruleName(const FieldRow& row);
// The page row of that key; null for none.
const FieldRow* fieldRowOf(std::string_view key);
// The table as the language's array of arrays and back (missing elements read as "").
xbase::Array fieldDefinitionsToArray(const FieldDefinitions& table);
FieldDefinitions fieldDefinitionsFromArray(const xbase::Array& table);

void defineFieldsPage();

}  // namespace qsoimport
