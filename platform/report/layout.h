// Lays a form out over the records of its detail source: bands down the page, or labels in a
// grid. Every expression is compiled before the first record is read, in the runtime's
// restricted mode, so a form or a filter can fail but never act.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/report/form.h"
#include "platform/report/form_reader.h"
#include "platform/report/page.h"
#include "platform/table/work_area.h"
#include "platform/xbase/binding.h"

namespace report {

// A data source as expressions name it: `NAME->FIELD`.
struct NamedArea {
  std::string name;
  table::WorkArea* area = nullptr;
};

struct LayoutInput {
  const Form* form = nullptr;
  table::WorkArea* records = nullptr;  // the detail source, read from its top
  // Every source by its name, the detail source included; the others stay on their first
  // record.
  std::vector<NamedArea> sources;
  const xbase::Scope* variables = nullptr;
  // Conditions a record must meet, all of them ("" entries are skipped).
  std::vector<std::string> filters;
  // > 0: stop after that many pages (a preview's first page); < 0: only compile, read nothing.
  int maxPages = 0;
};

// The name under which band expressions read the page number.
inline constexpr const char* kPageVariable = "PAGENO";

// The pages, or the first expression that does not compile (its form line and the reason) or
// fails on a record.
std::variant<Document, FormError> layOut(const LayoutInput& input);

}  // namespace report
