// What an evaluated expression reads: the fields of a record (a table's current record or a row
// of an array server) and the memory variables of a scope. The table engine and the grid
// implement RecordBinding; MemoryRecord and ArrayRowBinding serve tests and array rows.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

struct FieldInfo {
  Symbol name;
  char type = 'C';  // C, N, D, L, M, ...
  int width = 0;
  int decimals = 0;
};

// The fields of a record by name: field names and alias names (another name of a field, e.g.
// CALLSIGN for a member list's CALL), matched without regard to case. Indexes are 0-based.
class Schema {
 public:
  Schema() = default;
  explicit Schema(std::vector<FieldInfo> fields, Symbol alias = {});

  // REQUIRES: 0 <= index < size(). A later alias of the same name replaces the earlier one; a
  // field name is never shadowed by an alias.
  void addAlias(Symbol name, int index);
  // The field of that name or alias, or -1.
  int find(Symbol name) const;
  int size() const { return static_cast<int>(fields_.size()); }
  const FieldInfo& field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
  // The work area's alias (what `alias->name` names), or the empty symbol.
  Symbol alias() const { return alias_; }

 private:
  std::vector<FieldInfo> fields_;
  std::unordered_map<Symbol, int> index_;  // field and alias names -> field index
  Symbol alias_;
};

// The current record as an expression reads it.
class RecordBinding {
 public:
  virtual ~RecordBinding() = default;
  // Stays the same object for the binding's life; expressions compiled against it may keep
  // field indexes.
  virtual const Schema& schema() const = 0;
  // The value of field `index` of the current record. REQUIRES: 0 <= index < schema().size().
  // The reference stays valid until the record changes or the binding is destroyed.
  virtual const Value& field(int index) const = 0;
  virtual bool deleted() const { return false; }
  // Record number, 1-based; 0 when there is no current record.
  virtual std::int64_t recno() const { return 0; }
};

// A record held in memory: tests, and rows built by code.
class MemoryRecord final : public RecordBinding {
 public:
  // Every field starts NIL.
  explicit MemoryRecord(std::shared_ptr<const Schema> schema);

  const Schema& schema() const override { return *schema_; }
  const Value& field(int index) const override { return values_[static_cast<std::size_t>(index)]; }
  bool deleted() const override { return deleted_; }
  std::int64_t recno() const override { return recno_; }

  // REQUIRES: the index or name is a field of the schema.
  void set(int index, Value value) { values_[static_cast<std::size_t>(index)] = std::move(value); }
  void set(Symbol name, Value value);
  void setDeleted(bool deleted) { deleted_ = deleted; }
  void setRecno(std::int64_t recno) { recno_ = recno; }

 private:
  std::shared_ptr<const Schema> schema_;  // never null
  std::vector<Value> values_;             // one per field
  bool deleted_ = false;
  std::int64_t recno_ = 1;
};

// A row of an array server: element n of the row array is field n - 1. Columns may be named by
// the schema; elements past the row's end read NIL.
class ArrayRowBinding final : public RecordBinding {
 public:
  // `schema` must outlive the binding.
  explicit ArrayRowBinding(const Schema& schema) : schema_(&schema) {}

  const Schema& schema() const override { return *schema_; }
  const Value& field(int index) const override;
  std::int64_t recno() const override { return rowNumber_; }

  // Makes `row` (shared, not copied) the current row, number `rowNumber` (1-based).
  void setRow(Array row, std::int64_t rowNumber) {
    row_ = std::move(row);
    rowNumber_ = rowNumber;
  }

 private:
  const Schema* schema_;
  Array row_;
  std::int64_t rowNumber_ = 0;
};

// Memory variables and named objects (`nBand`, `cMode`, `Server`) by name. A scope sees its
// parent's names unless it has its own of the same name. Scopes are small: lookup is linear.
class Scope {
 public:
  // `parent` (may be null) must outlive this scope.
  explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}

  // Creates or replaces a variable of this scope.
  Scope& set(Symbol name, Value value);
  // The variable of this scope or its parents, or null.
  const Value* find(Symbol name) const;

 private:
  const Scope* parent_;
  std::vector<std::pair<Symbol, Value>> vars_;
};

// Other work areas that `alias->name` may read, each on a record of its own (a report's further
// data sources). The bound record stays the one that bare names read.
class AreaResolver {
 public:
  virtual ~AreaResolver() = default;
  // The current record of the area of that alias (matched without regard to case), or null.
  // Stays the same object for the resolver's life.
  virtual const RecordBinding* area(Symbol alias) const = 0;
};

// What one evaluation reads. Every part is optional and must outlive the evaluation (and any
// code block value it produces).
struct Context {
  const RecordBinding* record = nullptr;
  const Scope* scope = nullptr;
  const AreaResolver* areas = nullptr;
};

}  // namespace xbase
