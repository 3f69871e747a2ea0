// A reference table made anew for a test, each row one key and one value.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace reference::testing {

// The table of `layout` at `folder`/`file` with its index beside it, under the layout's names.
inline void writeKeyValueTable(const os::testing::ScratchFolder& folder,
                               const data::ReferenceLayout& layout, const std::string& file,
                               std::initializer_list<std::pair<const char*, const char*>> rows,
                               const char* keyField, const char* valueField) {
  const std::string path = folder / file;
  std::filesystem::remove(path);
  std::filesystem::remove(folder / std::string(layout.indexFile));
  ASSERT_TRUE(table::createTable(path, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(path, "", table::OpenOptions{false, false});
  for (const auto& [key, value] : rows) {
    ASSERT_TRUE(area.append());
    area.fieldPut(keyField, xbase::Value(key));
    area.fieldPut(valueField, xbase::Value(value));
  }
  ASSERT_EQ(
      table::createOrders(area, folder / std::string(layout.indexFile), data::orderSpecs(layout)),
      table::CreateResult::kOk);
}

}  // namespace reference::testing
