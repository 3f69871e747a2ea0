// Filters and relations of a work area.
#include <algorithm>

#include "internal/record_view.h"
#include "platform/table/work_area.h"
#include "platform/xbase/expression.h"

namespace table {
namespace {

bool compileFor(const xbase::Schema* schema, std::string_view text, xbase::Expression* out,
                xbase::Error* error) {
  auto result = xbase::tryCompile(text, xbase::CompileOptions{schema});
  if (!result.ok()) {
    if (error) *error = *result.error;
    return false;
  }
  *out = result.expression;
  return true;
}

}  // namespace

void WorkArea::setFilter(Condition filter, std::string text) {
  filter_ = std::move(filter);
  filterText_ = std::move(text);
}

bool WorkArea::setFilter(std::string_view text, xbase::Error* error) {
  if (!file_) return false;
  xbase::Expression expr;
  if (!compileFor(schema_.get(), text, &expr, error)) return false;
  if (expr.empty()) {
    clearFilter();
    return true;
  }
  setFilter([expr](WorkArea& area) { return expr.test(xbase::Context{&area.record()}); },
            std::string(text));
  return true;
}

void WorkArea::clearFilter() {
  filter_ = nullptr;
  filterText_.clear();
}

bool WorkArea::setRelation(WorkArea& child, std::string_view key, xbase::Error* error) {
  if (!file_) return false;
  xbase::Expression expr;
  if (!compileFor(schema_.get(), key, &expr, error)) return false;
  setRelation(child, std::move(expr));
  return true;
}

void WorkArea::setRelation(WorkArea& child, xbase::Expression key) {
  relations_.push_back({&child, std::move(key)});
  child.parents_.push_back(this);
  moved();
}

void WorkArea::clearRelation() {
  for (auto& r : relations_) {
    auto& p = r.child->parents_;
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
  }
  relations_.clear();
}

void WorkArea::moved() {
  if (relations_.empty() || positioning_) return;
  positioning_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{positioning_};
  for (auto& r : relations_) {
    WorkArea& child = *r.child;
    if (!child.used()) continue;
    if (eof_) {
      child.goTo(0);
      continue;
    }
    xbase::Value value = r.key.evaluate(xbase::Context{view_.get()});
    if (child.order() != 0)
      child.seek(value, false);
    else
      child.goTo(value.isNumber() ? static_cast<std::uint32_t>(value.asNumber()) : 0);
  }
}

}  // namespace table
