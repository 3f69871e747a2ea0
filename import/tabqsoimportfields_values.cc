// The field table page as a field definition table.
#include "import/tabqsoimportfields.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

constexpr const char* kEdits[3] = {"NR", "START", "LEN"};

std::string editName(std::string_view stem, const char* edit) {
  return "SLE" + std::string(stem) + edit;
}

}  // namespace

FieldDefinitions TABQSOIMPORTFIELDS::GETFIELDVALUES() const {
  FieldDefinitions table;
  for (const FieldDefinitionRow& r : fieldDefinitionRows()) {
    if (r.stem.empty()) {
      table.push_back({GETDXCCOVERRIDE() ? "Y" : "N", "", "", ""});
      continue;
    }
    const FieldRow* row = fieldRowOf(r.stem);
    FieldDefinition d;
    d[0] = !row || row->box.empty() || checked(row->box) ? "Y" : "N";
    for (int i = 0; i < 3; ++i) d[i + 1] = xbase::ALLTRIM(editText(editName(r.stem, kEdits[i])));
    table.push_back(d);
  }
  return table;
}

void TABQSOIMPORTFIELDS::PUTFIELDVALUES(const FieldDefinitions& table) {
  const auto rows = fieldDefinitionRows();
  if (!table.empty())
    for (int i = 0; i < 3; ++i) setEditText(editName(rows[0].stem, kEdits[i]), table[0][i + 1]);
  if (table.size() >= rows.size()) {
    for (std::size_t k = 1; k < rows.size(); ++k) {
      const FieldDefinition& d = table[k];
      if (rows[k].stem.empty()) {
        setChecked("CBDXCCOVERRIDE", d[0] == "Y");
        continue;
      }
      if (const FieldRow* row = fieldRowOf(rows[k].stem); row && !row->box.empty())
        setChecked(row->box, d[0] == "Y");
      for (int i = 0; i < 3; ++i) setEditText(editName(rows[k].stem, kEdits[i]), d[i + 1]);
    }
  }
  SETINPUTFIELDALL();
}

xbase::Array fieldDefinitionsToArray(const FieldDefinitions& table) {
  xbase::Array list;
  for (const FieldDefinition& d : table)
    list.add(xbase::Value(xbase::Array{xbase::Value(d[0]), xbase::Value(d[1]), xbase::Value(d[2]),
                                       xbase::Value(d[3])}));
  return list;
}

FieldDefinitions fieldDefinitionsFromArray(const xbase::Array& table) {
  FieldDefinitions result;
  for (std::size_t k = 1; k <= table.size(); ++k) {
    FieldDefinition d;
    if (table.at(k).isArray()) {
      const xbase::Array& row = table.at(k).asArray();
      for (std::size_t i = 1; i <= 4 && i <= row.size(); ++i)
        if (row.at(i).isString()) d[i - 1] = row.at(i).asString();
    }
    result.push_back(d);
  }
  return result;
}

}  // namespace qsoimport
