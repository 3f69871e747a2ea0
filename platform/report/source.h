// The tables a report reads. Each source has a cursor of its own: a work area opened on the
// table's file, so a caller's server keeps its record, order, scope and filter whatever the
// report does. A live server the caller hands over lends its file, its bags and its controlling
// order (and its filter), not its record pointer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/value.h"

namespace report {

// A caller's data-source row: the name a form uses, then where the table is. Trailing parts may
// be empty.
struct SourceRow {
  SourceRow(std::string name = {}, std::string file = {}, std::string index = {},
            std::string order = {}, std::string driver = {}, table::DbServer* server = nullptr)
      : name(std::move(name)),
        file(std::move(file)),
        index(std::move(index)),
        order(std::move(order)),
        driver(std::move(driver)),
        server(server) {}

  std::string name;
  std::string file;   // bare name: found in the data folder
  std::string index;  // index bag
  std::string order;  // tag
  std::string driver;
  table::DbServer* server;  // an open server to read instead of `file` (not owned)
};

// Rows as callers build them by name: {name, file, index, order, driver, server}, any trailing
// element missing or NIL.
std::vector<SourceRow> sourceRows(const xbase::Array& rows);

class Source {
 public:
  // Opens a read-only cursor for `row`; `dataFolder` holds bare file names. nullopt with
  // *reason set when the table or its order cannot be opened.
  static std::unique_ptr<Source> open(const SourceRow& row, const std::string& dataFolder,
                                      std::string* reason);

  const std::string& name() const { return name_; }
  table::WorkArea& area() { return area_; }
  // The text of the lent server's filter ("" for none); the report applies it with its own.
  const std::string& inheritedFilter() const { return inheritedFilter_; }

 private:
  std::string name_;
  table::WorkArea area_;
  std::string inheritedFilter_;
};

}  // namespace report
