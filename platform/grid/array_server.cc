/*
 * Presents an array of row arrays as a table-like server with a current row, order, filter and
 * parent-child link. Position is an index into view_, the list of data rows shown. Appends,
 * deletions and changes of order, filter or relation set dirty_, and rebuild() remakes the list
 * when it is next needed, finding the current row again by currentId_. goTop, skip and goTo move
 * silently; GOTOP, SKIP and GOTO wrap them and call moved(), which broadcasts a code and makes a
 * related child follow.
 */
#include "platform/grid/array_server.h"

#include <algorithm>
#include <numeric>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"

namespace grid {
namespace {

const xbase::Symbol kClass("BARRAYSERVER");

// An N value carries its width and decimals, so displayText can lay out a fresh 0. Types without a
// case get blanks, and a negative width counts as 0 rather than wrapping to a huge size.
xbase::Value emptyValue(const FieldDef& f) {
  switch (f.type) {
    case 'N':
      return xbase::Value(xbase::Number{0, f.decimals == 0, static_cast<std::int16_t>(f.width),
                                        static_cast<std::int16_t>(f.decimals)});
    case 'L':
      return xbase::Value(false);
    case 'D':
      return xbase::Value(xbase::Date());
    default:
      return xbase::Value(std::string(static_cast<std::size_t>(std::max(f.width, 0)), ' '));
  }
}

// Order keys compare as the runtime compares values of one type; NIL sorts first.
bool keyLess(const xbase::Value& a, const xbase::Value& b) {
  if (a.isNumber() && b.isNumber()) return a.asNumber() < b.asNumber();
  if (a.isString() && b.isString()) return xbase::compareWhole(a.asString(), b.asString()) < 0;
  if (a.isDate() && b.isDate()) return a.asDate() < b.asDate();
  return a.isNil() && !b.isNil();
}

bool sameValue(const xbase::Value& a, const xbase::Value& b) {
  if (a.isString() && b.isString()) return xbase::compareWhole(a.asString(), b.asString()) == 0;
  return a == b;
}

}  // namespace

ArrayServer::ArrayServer(xbase::Array rows, const xbase::Array& structure)
    : rows_(std::move(rows)) {
  for (const xbase::Value& f : structure.items()) {
    if (!f.isArray() || f.asArray().empty()) continue;
    const xbase::Array& a = f.asArray();
    // Reads element n, 1-based, or NIL past the end, so a short entry falls back to defaults:
    // {"AGE", "N"} gives width 0 and decimals 0, and {"NAME"} alone gives type C.
    auto at = [&](std::size_t n) { return n <= a.size() ? a.at(n) : xbase::Value(); };
    FieldDef def;
    def.name = xbase::Symbol(at(1).isString() ? at(1).asString() : std::string());
    def.type = at(2).isString() && !at(2).asString().empty() ? at(2).asString()[0] : 'C';
    def.width = at(3).isNumber() ? static_cast<int>(at(3).asNumber()) : 0;
    def.decimals = at(4).isNumber() ? static_cast<int>(at(4).asNumber()) : 0;
    fields_.push_back(def);
  }
  std::vector<xbase::FieldInfo> infos;
  for (const FieldDef& f : fields_) infos.push_back({f.name, f.type, f.width, f.decimals});
  schema_ = std::make_shared<xbase::Schema>(std::move(infos));
  binding_ = std::make_unique<xbase::ArrayRowBinding>(*schema_);
  registerRowFields(fields_);
  goTop();  // as a table stands on its first record once open
}

// The links are raw pointers in both directions, so both are cut here; otherwise a later move of
// the parent would call followParent() on a destroyed child.
ArrayServer::~ArrayServer() {
  CLEARRELATION();
  if (parent_) parent_->CLEARRELATION();
}

xbase::Symbol ArrayServer::className() const {
  return kClass;
}

bool ArrayServer::shown(std::size_t row) const {
  if (related_ && relatedField_ >= 0) {
    const xbase::Value& r = rows_.items()[row];
    xbase::Value v = r.isArray() && std::size_t(relatedField_) < r.asArray().size()
                         ? r.asArray().items()[std::size_t(relatedField_)]
                         : xbase::Value();
    if (!sameValue(v, relatedValue_)) return false;
  }
  if (filter_.empty()) return true;
  // A filter that fails on a row hides it rather than stopping the browse.
  xbase::Value ok = evaluateOn(filter_, row);
  return ok.isLogic() && ok.asLogic();
}

xbase::Value ArrayServer::evaluateOn(const xbase::Expression& e, std::size_t row) const {
  // While probe_ is set, cell() reads this data row and skips rebuild(), which itself comes here
  // through shown(). It must go back to -1 afterwards, or later field reads would keep hitting
  // this row.
  probe_ = static_cast<std::ptrdiff_t>(row);
  const xbase::Value& r = rows_.items()[row];
  binding_->setRow(r.isArray() ? r.asArray() : xbase::Array(), RowId(row + 1));
  xbase::Value result = xbase::callOrNil([&] {
    return e.evaluate({binding_.get(), &row_.scope()});
  });
  probe_ = -1;
  return result;
}

void ArrayServer::rebuild() const {
  if (!dirty_) return;
  // Cleared before the rows are tested, so a position query made while a filter is evaluated does
  // not start another rebuild.
  dirty_ = false;
  view_.clear();
  std::size_t n = rows_.size();
  auto consider = [&](std::size_t row) {
    // order_ can hold row numbers past the end when the shared array has shrunk; they are dropped
    // here.
    if (row < n && shown(row)) view_.push_back(row);
  };
  if (order_.empty()) {
    for (std::size_t row = 0; row < n; ++row) consider(row);
  } else {
    for (std::size_t row : order_) consider(row);
    // Rows appended after the order was made follow in data order.
    for (std::size_t row = order_.size(); row < n; ++row) consider(row);
  }
  auto& self = const_cast<ArrayServer&>(*this);
  // pos_ indexed the old list, so the row is looked up by identity. With view_ {4, 1, 3} and
  // currentId_ 2 the search is for row 1 and pos_ becomes 1; a row no longer shown leaves the
  // position at eof.
  auto it = std::find(view_.begin(), view_.end(), static_cast<std::size_t>(currentId_ - 1));
  self.pos_ = currentId_ > 0 && it != view_.end() ? std::size_t(it - view_.begin()) : view_.size();
}

std::size_t ArrayServer::shownCount() {
  rebuild();
  return view_.size();
}

RowId ArrayServer::current() const {
  rebuild();
  return pos_ < view_.size() ? RowId(view_[pos_] + 1) : RowId(rows_.size() + 1);
}

bool ArrayServer::eof() const {
  rebuild();
  return pos_ >= view_.size();
}

bool ArrayServer::goTop() {
  rebuild();
  pos_ = 0;
  bof_ = view_.empty();
  currentId_ = current();
  return !view_.empty();
}

bool ArrayServer::goBottom() {
  rebuild();
  pos_ = view_.empty() ? 0 : view_.size() - 1;
  bof_ = view_.empty();
  currentId_ = current();
  return !view_.empty();
}

bool ArrayServer::skip(std::int64_t n) {
  rebuild();
  bof_ = false;
  // Signed, so that a step above the top shows as negative. With 5 rows shown, skip(3) from index
  // 4 aims at 7, is held at 5 (eof) and returns false; skip(-2) from index 1 aims at -1, stays on
  // index 0 with bof_ set and returns false.
  std::int64_t target = static_cast<std::int64_t>(pos_) + n;
  if (target < 0) {
    pos_ = 0;
    bof_ = true;
  } else {
    pos_ = static_cast<std::size_t>(std::min<std::int64_t>(target, std::int64_t(view_.size())));
  }
  currentId_ = current();
  return n >= 0 ? pos_ < view_.size() : !bof_;
}

bool ArrayServer::goTo(RowId id) {
  rebuild();
  bof_ = false;
  auto it = std::find(view_.begin(), view_.end(), static_cast<std::size_t>(id - 1));
  if (id <= 0 || it == view_.end()) return false;
  pos_ = std::size_t(it - view_.begin());
  currentId_ = id;
  return true;
}

const xbase::Value* ArrayServer::cell(int index) const {
  std::size_t row;
  if (probe_ >= 0) {
    row = std::size_t(probe_);
  } else {
    rebuild();
    if (pos_ >= view_.size()) return nullptr;
    row = view_[pos_];
  }
  const xbase::Value& r = rows_.items()[row];
  if (index < 0 || !r.isArray() || std::size_t(index) >= r.asArray().size()) return nullptr;
  return &r.asArray().items()[std::size_t(index)];
}

xbase::Value ArrayServer::fieldGet(int index) const {
  const xbase::Value* v = cell(index);
  return v ? *v : xbase::Value();
}

bool ArrayServer::fieldPut(int index, const xbase::Value& value) {
  rebuild();
  if (pos_ >= view_.size() || index < 0 || index >= int(fields_.size())) return false;
  xbase::Value& r = rows_.items()[view_[pos_]];
  if (!r.isArray()) return false;
  // A short row is lengthened to reach the field. dirty_ is not set, so an edited row keeps its
  // place and stays shown until something else causes a rebuild.
  if (r.asArray().size() <= std::size_t(index)) r.asArray().resize(std::size_t(index) + 1);
  r.asArray().items()[std::size_t(index)] = value;
  return true;
}

void ArrayServer::restore(RowId id, bool atEof) {
  rebuild();
  if (atEof || !goTo(id)) {
    pos_ = view_.size();
    currentId_ = 0;
  }
}

void ArrayServer::announce(RowId id) {
  // Mutes the listener given to attach() during the broadcast, while the other clients and the
  // related child still hear of the move.
  announcing_ = true;
  goTo(id);
  moved(table::kNotifyRecordChange);
  announcing_ = false;
}

double ArrayServer::position() {
  rebuild();
  // One row or none would divide by zero below. With 5 rows, index 2 gives 2 / 4 = 0.5, and eof is
  // held at 1.0.
  if (view_.size() <= 1) return pos_ >= view_.size() ? 1.0 : 0.0;
  return double(std::min(pos_, view_.size() - 1)) / double(view_.size() - 1);
}

bool ArrayServer::goToPosition(double fraction) {
  rebuild();
  if (view_.empty()) return false;
  bof_ = false;
  // The inverse of position(), with 0.5 added to round to the nearest row: 0.6 of 5 rows is 0.6 *
  // 4 + 0.5 = 2.9, so index 2.
  pos_ = std::size_t(std::clamp(fraction, 0.0, 1.0) * double(view_.size() - 1) + 0.5);
  currentId_ = current();
  return true;
}

void ArrayServer::attach(Listener listener) {
  detach();
  listener_ = std::move(listener);
  listenerId_ = clients_.add([this](int code, const xbase::Value&) {
    if (!announcing_ && listener_) listener_(code);
  });
}

void ArrayServer::detach() {
  if (listenerId_) clients_.remove(listenerId_);
  listenerId_ = 0;
  listener_ = nullptr;
}

void ArrayServer::notify(int code) {
  clients_.broadcast(code);
}

void ArrayServer::moved(int code) {
  notify(code);
  if (child_) child_->followParent();
}

void ArrayServer::followParent() {
  if (!parent_) return;
  // At the parent's eof this is NIL, and that becomes the value the child's rows must equal.
  // moved() below passes the change on to this server's own child, so a chain of relations follows
  // from the top down.
  relatedValue_ = parent_->fieldGet(parent_->childField_);
  dirty_ = true;
  goTop();
  moved(table::kNotifyFileChange);
}

bool ArrayServer::GOTOP() {
  bool ok = goTop();
  moved(table::kNotifyGoTop);
  return ok;
}

bool ArrayServer::GOBOTTOM() {
  bool ok = goBottom();
  moved(table::kNotifyGoBottom);
  return ok;
}

bool ArrayServer::SKIP(std::int64_t n) {
  bool ok = skip(n);
  moved(table::kNotifyRecordChange);
  return ok;
}

bool ArrayServer::GOTO(RowId id) {
  bool ok = goTo(id);
  moved(table::kNotifyRecordChange);
  return ok;
}

bool ArrayServer::APPEND() {
  xbase::Array row;
  for (const FieldDef& f : fields_) row.add(emptyValue(f));
  // The child of a relation takes the parent's value, so the new row belongs to it.
  if (related_ && relatedField_ >= 0 && std::size_t(relatedField_) < row.size())
    row.items()[std::size_t(relatedField_)] = relatedValue_;
  rows_.add(xbase::Value(row));
  // The new row is named current before the rebuild, which then finds its place in the list; if
  // the filter rejects the blank row, the position is eof instead.
  currentId_ = RowId(rows_.size());
  dirty_ = true;
  rebuild();
  moved(table::kNotifyAppend);
  return true;
}

bool ArrayServer::DELETE() {
  rebuild();
  if (pos_ >= view_.size()) return false;
  std::size_t row = view_[pos_];
  RowId next = pos_ + 1 < view_.size() ? RowId(view_[pos_ + 1] + 1) : 0;
  auto& items = rows_.items();
  items.erase(items.begin() + std::ptrdiff_t(row));
  // Row numbers above the erased one drop by one: deleting row 0 turns order {2, 0, 1} into {1,
  // 0}.
  std::vector<std::size_t> order;
  for (std::size_t r : order_)
    if (r != row) order.push_back(r > row ? r - 1 : r);
  order_ = std::move(order);
  // The next shown row can lie before or after the deleted one in the data, and only a later one
  // shifts. Deleting id 3 with next id 5 gives 4; with next id 2 it stays 2. With no next row, 0
  // leads to eof.
  currentId_ = next > RowId(row) + 1 ? next - 1 : next;
  dirty_ = true;
  rebuild();
  moved(table::kNotifyFileChange);
  return true;
}

xbase::Value ArrayServer::FIELDGET(const xbase::Value& field) const {
  if (eof()) return {};
  return xbase::callOrNil([&] { return row_.fieldGet(field); });
}

xbase::Value ArrayServer::FIELDPUT(const xbase::Value& field, const xbase::Value& value) {
  int index = field.isNumber()   ? int(field.asNumber()) - 1
              : field.isString() ? fieldIndex(xbase::Symbol(field.asString()))
                                 : -1;
  return fieldPut(index, value) ? value : xbase::Value();
}

bool ArrayServer::CREATEORDER(const std::string& keyText) {
  xbase::CompileResult key = xbase::tryCompile(keyText, xbase::layoutOptions(schema_.get()));
  if (!key.ok()) return false;
  std::size_t n = rows_.size();
  std::vector<xbase::Value> keys(n);
  // Keys are worked out once per data row, hidden ones included, so a later filter change needs no
  // new sort. A key that fails to evaluate is NIL and puts its row first.
  for (std::size_t row = 0; row < n; ++row) keys[row] = evaluateOn(key.expression, row);
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), std::size_t(0));
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return keyLess(keys[a], keys[b]); });
  dirty_ = true;
  goTop();
  moved(table::kNotifyFileChange);
  return true;
}

bool ArrayServer::SETFILTER(const std::string& text) {
  xbase::Expression filter;
  if (!xbase::TRIM(text).empty()) {
    xbase::CompileResult r = xbase::tryCompile(text, xbase::layoutOptions(schema_.get()));
    if (!r.ok()) return false;
    filter = r.expression;
  }
  filter_ = filter;
  dirty_ = true;
  goTop();
  moved(table::kNotifyFileChange);
  return true;
}

bool ArrayServer::SETSELECTIVERELATION(ArrayServer& child, const std::string& field) {
  int mine = fieldIndex(xbase::Symbol(field));
  int theirs = child.fieldIndex(xbase::Symbol(field));
  if (mine < 0 || theirs < 0 || &child == this) return false;
  // A server has at most one child and one parent, so old links on both sides go first. This
  // notifies the children let go, so the checks above must come before it.
  CLEARRELATION();
  if (child.parent_) child.parent_->CLEARRELATION();
  child_ = &child;
  childField_ = mine;
  child.parent_ = this;
  child.related_ = true;
  child.relatedField_ = theirs;
  child.followParent();
  return true;
}

void ArrayServer::CLEARRELATION() {
  if (!child_) return;
  ArrayServer* child = child_;
  // Both ends are unlinked before the child broadcasts, so a client reacting to the notice finds
  // no relation. The child keeps its current row, as rebuild() looks it up by currentId_.
  child_ = nullptr;
  child->parent_ = nullptr;
  child->related_ = false;
  child->dirty_ = true;
  child->moved(table::kNotifyFileChange);
}

void registerArrayServerClass() {
  xbase::defineClass<ArrayServer>("BARRAYSERVER")
      .factory([](xbase::Array rows, xbase::Array structure) {
        return std::make_shared<ArrayServer>(rows, structure);
      })
      .method("GOTOP", &ArrayServer::GOTOP)
      .method("GOBOTTOM", &ArrayServer::GOBOTTOM)
      .method("SKIP",
              [](ArrayServer& s, xbase::Value n) {
                // Called by name without a number, SKIP moves one row on.
                return s.SKIP(n.isNumber() ? std::int64_t(n.asNumber()) : 1);
              })
      .method("GOTO", [](ArrayServer& s, std::int64_t id) { return s.GOTO(id); })
      .method("APPEND", &ArrayServer::APPEND)
      .method("DELETE", &ArrayServer::DELETE)
      .method("COMMIT", &ArrayServer::COMMIT)
      .method("FIELDGET", &ArrayServer::FIELDGET)
      .method("FIELDPUT", &ArrayServer::FIELDPUT)
      .method("CREATEORDER", &ArrayServer::CREATEORDER)
      .method("SETFILTER", &ArrayServer::SETFILTER)
      .method("CLEARFILTER", &ArrayServer::CLEARFILTER)
      .method("SETSELECTIVERELATION",
              [](ArrayServer& s, ArrayServer* child, std::string field) {
                return child && s.SETSELECTIVERELATION(*child, field);
              })
      .method("CLEARRELATION", &ArrayServer::CLEARRELATION)
      .access("RECNO", [](ArrayServer& s) { return s.current(); })
      .access("EOF", [](ArrayServer& s) { return s.eof(); })
      .access("BOF", [](ArrayServer& s) { return s.bof(); })
      .access("LASTREC", [](ArrayServer& s) { return std::int64_t(s.rows().size()); })
      .access("RECCOUNT", [](ArrayServer& s) { return std::int64_t(s.rows().size()); })
      .method("NOTIFY", [](ArrayServer& s, int code) {
        // Goes straight to the clients, not through moved(), so a related child is not
        // repositioned.
        s.clients().broadcast(code);
        return true;
      });
}

}  // namespace grid
