// Filters and relations of a work area.
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

#include "internal/record_view.h"
#include "platform/table/change_stamp.h"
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

// The field a relation's key reads alone, or under functions whose value depends on their
// argument only: then equal bytes of that field give equal keys. Any other text gives "".
std::string keyField(std::string_view text) {
  static const std::string_view kWrappers[] = {"UPPER", "TRIM", "RTRIM", "LTRIM", "ALLTRIM"};
  auto trim = [](std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
  };
  text = trim(text);
  for (bool unwrapped = true; unwrapped;) {
    unwrapped = false;
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') break;
    std::string name(trim(text.substr(0, open)));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kWrappers), std::end(kWrappers), name) == std::end(kWrappers)) break;
    text = trim(text.substr(open + 1, text.size() - open - 2));
    unwrapped = true;
  }
  const bool name = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
  return name && !std::isdigit(static_cast<unsigned char>(text.front())) ? std::string(text)
                                                                         : std::string();
}

// Types whose value is read from the record's bytes alone (not from a memo file).
bool plainType(char type) {
  return std::string_view("CNDLFI").find(type) != std::string_view::npos;
}

}  // namespace

// What a relation's seeks in its child found, by the bytes of the parent's key field: valid for
// one state of the child (its stamp and controlling order) and only while the child's seek
// depends on its order alone (no filter, no scope, deleted records shown). A later move with the
// same key places the child on the same record without reading the order again.
struct WorkArea::KnownSeeks {
  static constexpr std::size_t kLimit = 4096;  // keys kept; more start the map again
  const TableFile* file = nullptr;
  int order = 0;
  std::uint64_t stamp = 0;
  std::unordered_map<std::string, std::uint32_t> recnos;
  std::string probe;  // the key bytes of this move
};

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
  int field = 0;
  if (!key.empty()) {
    const std::string name = keyField(key.text());
    const int pos = name.empty() ? 0 : fieldPos(name);
    const FieldDescriptor* f = fieldInfo(pos);
    if (f && plainType(f->type)) field = pos;
  }
  relations_.push_back(
      {&child, std::move(key), field, field ? std::make_shared<KnownSeeks>() : nullptr});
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
    if (r.child->used()) follow(r);
  }
}

void WorkArea::follow(Relation& r) {
  WorkArea& child = *r.child;
  if (eof_) {
    child.goTo(0);
    return;
  }
  KnownSeeks* known = nullptr;
  if (r.known && child.order() != 0) {
    const FieldDescriptor* f = fieldInfo(r.field);
    const char* record = view_->bytes();
    child.leaveRecord();  // the seek's first step; a write it makes moves the stamp
    if (f && record && !child.filter_ && !child.scopeTop_ && !child.scopeBottom_ &&
        child.showsDeleted() && child.cursorReady()) {
      known = r.known.get();
      const std::uint64_t stamp = changeStamp(child);
      if (known->file != child.file_.get() || known->order != child.order_ ||
          known->stamp != stamp || known->recnos.size() >= KnownSeeks::kLimit) {
        known->recnos.clear();
        known->file = child.file_.get();
        known->order = child.order_;
        known->stamp = stamp;
      }
      known->probe.assign(record + f->offset, f->width);
      auto it = known->recnos.find(known->probe);
      if (it != known->recnos.end() && child.place(it->second)) {
        // Where the seek would stand, found; the cursor follows at the next ordered step.
        child.found_ = true;
        child.moved();
        return;
      }
    }
  }
  xbase::Value value = r.key.evaluate(xbase::Context{view_.get()});
  if (child.order() == 0) {
    child.goTo(value.isNumber() ? static_cast<std::uint32_t>(value.asNumber()) : 0);
    return;
  }
  const bool found = child.seek(value, false);
  // Kept only when the seek saw the state the stamp was taken of (it notices other processes).
  if (known && found && !child.eof_ && changeStamp(child) == known->stamp)
    known->recnos.emplace(known->probe, child.recno_);
}

}  // namespace table
