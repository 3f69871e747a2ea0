/*
 * Implements name and index lookup for expression operands. Schema maps field and alias names to
 * indexes, which the record bindings use to reach values; Scope searches its own variables, then
 * each parent in turn, so the nearest definition wins.
 */
#include "platform/xbase/binding.h"

namespace xbase {

Schema::Schema(std::vector<FieldInfo> fields, Symbol alias)
    : fields_(std::move(fields)), alias_(alias) {
  // emplace keeps the first entry, so of two fields with one name the lower index is found.
  for (int i = 0; i < size(); ++i) index_.emplace(fields_[static_cast<std::size_t>(i)].name, i);
}

void Schema::addAlias(Symbol name, int index) {
  auto it = index_.find(name);
  // A hit whose field carries this very name is a real field and stays; any other hit is an older
  // alias and is overwritten.
  if (it != index_.end() && field(it->second).name == name) return;
  index_[name] = index;
}

int Schema::find(Symbol name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

MemoryRecord::MemoryRecord(std::shared_ptr<const Schema> schema)
    : schema_(std::move(schema)), values_(static_cast<std::size_t>(schema_->size())) {}

void MemoryRecord::set(Symbol name, Value value) {
  set(schema_->find(name), std::move(value));
}

const Value& ArrayRowBinding::field(int index) const {
  static const Value nil;
  auto n = static_cast<std::size_t>(index) + 1;
  return n <= row_.size() ? row_.at(n) : nil;
}

Scope& Scope::set(Symbol name, Value value) {
  for (auto& [n, v] : vars_) {
    if (n == name) {
      v = std::move(value);
      return *this;
    }
  }
  vars_.emplace_back(name, std::move(value));
  return *this;
}

const Value* Scope::find(Symbol name) const {
  for (const Scope* s = this; s; s = s->parent_) {
    for (const auto& [n, v] : s->vars_)
      if (n == name) return &v;
  }
  return nullptr;
}

}  // namespace xbase
