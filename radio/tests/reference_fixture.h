// Small two-field reference tables (synonyms, prefix pointers, special callsigns) for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace radio::testing {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Writes the table of `layout` into `dir` with `rows` and builds its index file.
inline void writeTable(const os::testing::ScratchFolder& dir, const data::ReferenceLayout& layout,
                       const Rows& rows) {
  const std::string file = dir / std::string(layout.definition.fileName);
  ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const auto& [first, second] : rows) {
    area.append();
    area.fieldPut(1, first);
    area.fieldPut(2, second);
  }
  ASSERT_EQ(
      table::createOrders(area, dir / std::string(layout.indexFile), data::orderSpecs(layout)),
      table::CreateResult::kOk);
}

}  // namespace radio::testing
