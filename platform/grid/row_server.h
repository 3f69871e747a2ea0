// What `Server` names while a grid evaluates a colour condition, an array filter or an order
// key: the current row of a data source, read by field name (`Server:eqsl`) or by FIELDGET with
// a number or a name, plus RECNO, DELETED and EOF. Field names are looked up without regard to
// case; a name the source lacks raises a run-time error, which the grid turns into "no match".
#pragma once

#include "platform/grid/data_source.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/value.h"

namespace grid {

class RowServer final : public xbase::Object {
 public:
  // REQUIRES: `source` outlives the row server.
  explicit RowServer(DataSource& source);
  xbase::Symbol className() const override;

  xbase::Value fieldGet(const xbase::Value& which) const;
  DataSource& source() const { return source_; }

  // The scope an expression reads `Server` from: this row server.
  const xbase::Scope& scope() const { return scope_; }

 private:
  DataSource& source_;
  xbase::Scope scope_;
};

// Registers the row server's class with an accessor for every field of `fields` not yet known;
// done when a source is given to a grid or an array server is made.
void registerRowFields(const std::vector<FieldDef>& fields);

}  // namespace grid
