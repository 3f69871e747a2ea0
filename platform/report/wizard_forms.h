// Forms the designer and the wizards start from: a list of chosen fields of one table, one row a
// record, or labels with one field a line, 3 x 8 on A4.
#pragma once

#include <string>
#include <vector>

#include "platform/report/form.h"
#include "platform/xbase/binding.h"

namespace report {

// A table the designer offers: its file and what the user sees.
struct TableChoice {
  std::string file;
  std::string description;
};

// The fields of the table at `path` (native, ".dbf" added when missing); empty when it cannot be
// opened.
std::vector<xbase::FieldInfo> tableFields(const std::string& path);

// `source` names the table in the form; `fields` are printed in order.
Form standardForm(const std::string& title, const SourceDef& source,
                  const std::vector<xbase::FieldInfo>& fields);
Form labelForm(const std::string& title, const SourceDef& source,
               const std::vector<xbase::FieldInfo>& fields);

}  // namespace report
