/*
 * Holds a work area's attached index bags, maps order numbers to their tags and computes the keys
 * those tags store. openBag reads a CDX file and resetOrders makes one uncompiled Order per tag;
 * orderAt compiles an Order when handing it out, and keyOf or keyAlone then turns a record into
 * key bytes. A number depends on the bags before it in bags_, so attaching, closing and selecting
 * count tags in the same way. cursor_ is dropped when the order is set or a bag's file is
 * reopened, which syncBag does once the bag's generation has moved on.
 */
#include "platform/table/orders.h"

#include <fcntl.h>

#include <map>

#include "internal/bag.h"
#include "internal/field_codec.h"
#include "internal/locks.h"
#include "internal/order_maintenance.h"
#include "internal/record_view.h"
#include "internal/structural_flag.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {
namespace table_orders {

struct Natives {
  KeyFunction key;
  RecordPredicate condition;
};

// Keyed by bag path and upper-case tag. compileOrder looks entries up by exact comparison, so the
// path must be spelled as Bag::path is.
std::map<std::pair<std::string, std::string>, Natives>& natives() {
  static std::map<std::pair<std::string, std::string>, Natives> n;
  return n;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string trimmed(std::string_view s) {
  s = xbase::trimRight(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

// The file name of a native path without folder and extension.
std::string stem(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// A name with a folder is compared as a full path, any other by stem alone: "orders.idx" and
// "orders" both match "/data/orders.cdx".
bool sameBag(const std::string& path, std::string_view name) {
  std::string n = trimmed(name);
  if (n.find_first_of("/\\") != std::string::npos) return os::sameName(path, bagPath(n));
  auto dot = n.find_last_of('.');
  if (dot != std::string::npos) n.erase(dot);
  return os::sameName(stem(path), n);
}

// Writable when the process may write the file, else read-only (writes then fail).
std::unique_ptr<cdx::CdxFile> openBagFile(const std::string& path, cdx::Status* status) {
  auto file = cdx::CdxFile::open(path, true, status);
  if (!file && *status == cdx::Status::kIoError && ::access(path.c_str(), W_OK) != 0)
    file = cdx::CdxFile::open(path, false, status);
  return file;
}

OrderInfo infoOf(const cdx::TagInfo& tag, cdx::KeyType type, int number, const std::string& bag) {
  OrderInfo info;
  info.number = number;
  info.name = tag.name;
  info.bag = bag;
  info.keyExpr = tag.keyExpr;
  info.forExpr = tag.forExpr;
  info.unique = tag.unique;
  info.descending = tag.descending;
  info.keyType = static_cast<char>(type);
  info.keyLength = tag.keyLength;
  return info;
}

}  // namespace table_orders
}  // namespace

// Gives the field when the key text is nothing but the name of a 'T' or '@' field, else -1; a
// field inside a function call does not count.
int stampFieldOf(const xbase::Schema& schema, std::string_view keyExpr) {
  int index = schema.find(xbase::Symbol(std::string(table_orders::trimmed(keyExpr))));
  char type = index >= 0 ? schema.field(index).type : ' ';
  return type == 'T' || type == '@' ? index : -1;
}

// A value of the wrong type still gives a key: 0 for a numeric order, the default Date for a date
// order, and blanks for a character order unless the value is logical, which gives T or F.
std::string keyBytes(const xbase::Value& value, cdx::KeyType type, std::size_t length) {
  switch (type) {
    case cdx::KeyType::kNumeric:
      return cdx::numberKey(value.isNumber() ? value.asNumber() : 0);
    case cdx::KeyType::kDate:
      return cdx::dateKey(value.isDate() ? value.asDate() : xbase::Date());
    case cdx::KeyType::kDateTime:
      if (value.isNumber()) return cdx::numberKey(value.asNumber());
      return cdx::dateKey(value.isDate() ? value.asDate() : xbase::Date());
    case cdx::KeyType::kCharacter:
      break;
  }
  if (value.isString()) return cdx::characterKey(xbase::utf8ToCp1252(value.asString()), length);
  if (value.isLogic()) return cdx::characterKey(value.asLogic() ? "T" : "F", length);
  return std::string(length, ' ');
}

// False means the FOR condition leaves the record out, and *out is then untouched. The key comes
// from the first source that applies: native function, stamp field, byte plan, compiled text.
bool Order::keyOf(const xbase::RecordBinding& record, std::string* out) const {
  xbase::Context context{&record};
  if (nativeFor) {
    if (!nativeFor(record)) return false;
  } else if (!condition.empty() && !condition.test(context)) {
    return false;
  }
  if (stampField >= 0 && !nativeKey) {
    *out = stampKey(record);
    return true;
  }
  // The plan works on stored bytes, so it needs a RecordView that has them; when compute declines,
  // the compiled text is evaluated below.
  if (plan && !nativeKey)
    if (const auto* view = dynamic_cast<const RecordView*>(&record);
        view && view->bytes() && plan->compute(view->bytes(), out)) {
      out->resize(tag.keyLength, ' ');
      return true;
    }
  xbase::Value v = nativeKey ? nativeKey(record) : key.evaluate(context);
  if (v.isString()) {
    // The common case without the extra copies of keyBytes; plain ASCII, most keys, is its own
    // key bytes and reuses *out's memory.
    const std::string& text = v.asString();
    if (plainAscii(text))
      out->assign(text);
    else
      *out = xbase::utf8ToCp1252(text);
    // Cuts or pads to the tag's length: with keyLength 5, "AB" gets three blanks and "ABCDEFG"
    // becomes "ABCDE".
    out->resize(tag.keyLength, ' ');
    return true;
  }
  *out = keyBytes(v, type, tag.keyLength);
  return true;
}

std::string Order::stampKey(const xbase::RecordBinding& record) const {
  // Only a stored record holds the time of day; anything else keys the date alone.
  if (const auto* view = dynamic_cast<const RecordView*>(&record))
    return cdx::numberKey(view->stamp(stampField));
  return keyBytes(record.field(stampField), type, tag.keyLength);
}

// Unlike keyOf, leaves the FOR condition untested, so it gives a key even for a record the order
// does not hold.
std::string Order::keyAlone(const xbase::RecordBinding& record) const {
  if (stampField >= 0 && !nativeKey) return stampKey(record);
  xbase::Value v = nativeKey ? nativeKey(record) : key.evaluate(xbase::Context{&record});
  return keyBytes(v, type, tag.keyLength);
}

std::string bagPath(std::string_view name) {
  std::string n = table_orders::trimmed(name);
  std::string base =
      n.substr(n.find_last_of("/\\") == std::string::npos ? 0 : n.find_last_of("/\\") + 1);
  // Just the part after the last slash decides, so the dot in "v1.2/orders" is no extension and
  // ".cdx" is still added.
  if (base.find('.') == std::string::npos) n += ".cdx";
  return tablePath(n, ".cdx");
}

std::string companionPath(const std::string& tablePath, std::string_view extension) {
  // Searching for either character finds whichever comes last: "/data/orders.dbf" loses ".dbf",
  // while in "/data.d/orders" the slash is last and nothing is cut.
  auto dot = tablePath.find_last_of("./");
  std::string base =
      dot != std::string::npos && tablePath[dot] == '.' ? tablePath.substr(0, dot) : tablePath;
  std::string path = os::resolvePath(base + std::string(extension));
  return ::access(path.c_str(), F_OK) == 0 ? path : std::string();
}

std::string structuralBagPath(const std::string& tablePath) {
  return companionPath(tablePath, ".cdx");
}

// Replaces the whole vector, so Order pointers taken from orderAt before this call are dangling
// after it.
void resetOrders(Bag& bag) {
  std::vector<Order> orders;
  for (const auto& tag : bag.file->tags()) {
    Order o;
    o.tag = tag;
    orders.push_back(std::move(o));
  }
  bag.orders = std::move(orders);
}

std::unique_ptr<Bag> openBag(const std::string& path, xbase::Error* error) {
  auto fail = [&](xbase::ErrorKind kind, int osCode, const char* text) {
    failTableError(
        error, {.kind = kind, .operation = "index", .text = text, .file = path, .osCode = osCode});
    return nullptr;
  };
  if (::access(path.c_str(), F_OK) != 0)
    return fail(xbase::ErrorKind::kOpenFailed, 2, "index file not found");
  auto bag = std::make_unique<Bag>();
  bag->path = path;
  cdx::Status st = cdx::Status::kOk;
  // Read before the file is opened: a change in between leaves this number behind, and syncBag
  // then reopens the bag.
  bag->generation = bagGeneration(path);
  bag->file = table_orders::openBagFile(path, &st);
  if (!bag->file)
    return st == cdx::Status::kCorrupt
               ? fail(xbase::ErrorKind::kCorrupt, 0, "index file is damaged")
               : fail(xbase::ErrorKind::kOpenFailed, 5, "index file cannot be opened");
  bag->hold = os::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (bag->hold.get() >= 0) Locks(bag->hold.get()).lockOpen(false);
  resetOrders(*bag);
  return bag;
}

void registerNatives(const std::string& path, std::string_view tag, KeyFunction key,
                     RecordPredicate condition) {
  // Orders compiled earlier keep the functions they copied until compileOrder runs for them again
  // in full.
  auto id = std::make_pair(path, table_orders::upperAscii(tag));
  if (!key && !condition)
    table_orders::natives().erase(id);
  else
    table_orders::natives()[id] = {std::move(key), std::move(condition)};
}

bool eraseBag(std::string_view name, xbase::Error* error) {
  std::string path = bagPath(name);
  int code = os::deleteFile(path);
  if (code == 0) {
    std::string table = companionPath(path, ".dbf");  // the table it was the structural bag of
    if (!table.empty()) syncStructuralFlag(table);
    return true;
  }
  return failTableError(
      error, {.kind = xbase::ErrorKind::kWriteFailed,
              .operation = "erase",
              .text = code == 32 ? "index file is in use" : "index file cannot be erased",
              .file = path,
              .osCode = code});
}

std::optional<std::vector<OrderInfo>> bagOrders(const std::string& name) {
  const std::string path = os::resolvePath(name);
  cdx::Status status = cdx::Status::kOk;
  auto file = cdx::CdxFile::open(path, false, &status);
  if (!file) return std::nullopt;
  std::vector<OrderInfo> infos;
  // No schema is at hand to compile the key texts, so kCharacter is reported for each tag; numbers
  // count within this bag from 1.
  for (const auto& tag : file->tags())
    infos.push_back(table_orders::infoOf(tag, cdx::KeyType::kCharacter,
                                         static_cast<int>(infos.size()) + 1, path));
  return infos;
}

// ---- The work area's bags and orders

bool WorkArea::syncBag(Bag& bag) {
  cdx::Status st = cdx::Status::kOk;
  if (!bag.watched) bag.watched = bagGenerationSlot(bag.path);
  std::uint64_t generation = *bag.watched;
  // Changes of other processes are the movement's business (CdxFile::beginStep).
  if (generation == bag.generation) return true;
  auto file = table_orders::openBagFile(bag.path, &st);
  // Nothing has been replaced yet, so the bag keeps its old file and generation and the next call
  // tries again.
  if (!file) return false;
  bag.file = std::move(file);
  bag.generation = generation;
  bag.hold = os::UniqueFd(::open(bag.path.c_str(), O_RDONLY | O_CLOEXEC));
  if (bag.hold.get() >= 0) Locks(bag.hold.get()).lockOpen(false);
  // Tags may have been added or replaced: every order is compiled again on its next use.
  resetOrders(bag);
  cursor_.reset();
  return true;
}

bool WorkArea::compileOrder(Bag& bag, Order& order) {
  if (order.compiledFor == schemaGeneration_) return order.maintainable();
  // Set before compiling, so a text that fails is not compiled again on each use; order.error
  // keeps the outcome.
  order.compiledFor = schemaGeneration_;
  order.error.clear();
  auto it = table_orders::natives().find({bag.path, order.tag.name});
  order.nativeKey = it != table_orders::natives().end() ? it->second.key : KeyFunction();
  order.nativeFor = it != table_orders::natives().end() ? it->second.condition : RecordPredicate();
  xbase::CompileOptions options{schema_.get()};
  auto key = xbase::tryCompile(xbase::cp1252ToUtf8(order.tag.keyExpr), options);
  order.key = key.ok() ? key.expression : xbase::Expression();
  order.plan = key.ok()
                   ? KeyPlan::of(xbase::cp1252ToUtf8(order.tag.keyExpr), *schema_, file_->header())
                   : nullptr;
  // When the text fails to compile, type keeps the value it had.
  if (key.ok()) order.type = cdx::keyTypeOfShape(key.expression.keyShape().type);
  order.stampField = order.type == cdx::KeyType::kDateTime
                         ? stampFieldOf(*schema_, xbase::cp1252ToUtf8(order.tag.keyExpr))
                         : -1;
  // With a native key the text is not evaluated, so its failure is no error.
  if (!key.ok() && !order.nativeKey) order.error = key.error->description;
  order.condition = xbase::Expression();
  if (!order.tag.forExpr.empty() && !order.nativeFor) {
    auto cond = xbase::tryCompile(xbase::cp1252ToUtf8(order.tag.forExpr), options);
    if (cond.ok())
      order.condition = cond.expression;
    else if (order.error.empty())
      order.error = cond.error->description;
  }
  if (order.error.empty()) {
    // A text naming a memory variable compiles but cannot be evaluated on a record.
    std::string probe;
    // Just kNoVariable disqualifies the order; other errors from this trial key are dropped, since
    // they may come from the current record's values.
    auto err = xbase::trapError([&] { order.keyOf(*view_, &probe); });
    if (err && err->kind == xbase::ErrorKind::kNoVariable)
      order.error = err->description.empty() ? "variable does not exist" : err->description;
  }
  return order.maintainable();
}

// Walks the bags, taking off each one's tag count: with bags of 3 and 2 tags, number 4 becomes 1
// in the second bag. The Order is returned even when it failed to compile; order.error tells.
std::pair<Bag*, Order*> WorkArea::orderAt(int number) {
  if (number <= 0) return {nullptr, nullptr};
  int n = number;
  for (auto& bag : bags_) {
    if (n <= static_cast<int>(bag->orders.size())) {
      Order& o = bag->orders[static_cast<std::size_t>(n - 1)];
      compileOrder(*bag, o);
      return {bag.get(), &o};
    }
    n -= static_cast<int>(bag->orders.size());
  }
  return {nullptr, nullptr};
}

Order* WorkArea::controlling() {
  return orderAt(order_).second;
}

Bag* WorkArea::findBag(std::string_view name) {
  for (auto& bag : bags_)
    if (table_orders::sameBag(bag->path, name)) return bag.get();
  return nullptr;
}

void WorkArea::attachBag(std::unique_ptr<Bag> bag, bool select) {
  int first = 1;
  for (auto& b : bags_) {
    if (b->path == bag->path) {
      if (select) setOrder(first);
      return;
    }
    first += static_cast<int>(b->orders.size());
  }
  // Read now, because bag is null after the move below.
  bool empty = bag->orders.empty();
  bags_.push_back(std::move(bag));
  if (select && !empty) setOrder(first);
}

// Asking for an attached bag selects its first order without opening the file again; on success
// goTop runs last either way.
bool WorkArea::setIndex(std::string_view name, xbase::Error* error) {
  if (!file_) return false;
  std::string path = bagPath(name);
  for (std::size_t i = 0, first = 1; i < bags_.size(); ++i) {
    if (os::sameName(bags_[i]->path, path)) {
      if (!bags_[i]->orders.empty()) setOrder(static_cast<int>(first));
      goTop();
      return true;
    }
    first += bags_[i]->orders.size();
  }
  auto bag = openBag(path, error);
  if (!bag) return false;
  attachBag(std::move(bag), true);
  goTop();
  return true;
}

bool WorkArea::closeIndex(std::string_view name) {
  int first = 1;
  for (auto it = bags_.begin(); it != bags_.end(); ++it) {
    if (!table_orders::sameBag((*it)->path, name)) {
      first += static_cast<int>((*it)->orders.size());
      continue;
    }
    // Both run while the bag is still attached, so that pending changes reach its file before it
    // goes.
    flushBuffer();
    settleBags();
    int count = static_cast<int>((*it)->orders.size());
    bags_.erase(it);
    // With bags of 2, 3 and 2 tags, closing the second gives first 3 and count 3: order 3 to 5
    // falls back to 0, and order 7 becomes 4, the same tag, with its scope and cursor kept.
    if (order_ >= first && order_ < first + count)
      setOrder(0);
    else if (order_ >= first + count)
      order_ -= count;
    return true;
  }
  return false;
}

void WorkArea::clearIndex() {
  if (file_) flushBuffer();
  dropOrders();
}

void WorkArea::dropOrders() {
  settleBags();
  bags_.clear();
  order_ = 0;
  cursor_.reset();
  scopeTop_.reset();
  scopeBottom_.reset();
}

bool WorkArea::setOrder(int number) {
  if (number != 0 && !orderAt(number).second) return false;
  // Scope bounds belong to one order's keys; choosing the same order again keeps them and resets
  // just the cursor.
  if (number != order_) {
    scopeTop_.reset();
    scopeBottom_.reset();
  }
  order_ = number;
  cursor_.reset();
  return true;
}

bool WorkArea::setOrder(std::string_view tag, std::string_view bagName) {
  std::string name = table_orders::upperAscii(table_orders::trimmed(tag));
  if (name.empty()) return setOrder(0);
  int n = 1;
  for (auto& bag : bags_) {
    // Tags of other bags are still counted in n, as order numbers run over all attached bags; the
    // first matching tag wins.
    bool inBag = bagName.empty() || table_orders::sameBag(bag->path, bagName);
    for (const auto& o : bag->orders) {
      if (inBag && o.tag.name == name) return setOrder(n);
      ++n;
    }
  }
  return false;
}

// Same walk as orderAt without compiling, so it can be const. Order 0 fails the n >= 1 test in
// each bag and gives an empty name.
std::string WorkArea::orderName() const {
  int n = order_;
  for (const auto& bag : bags_) {
    if (n >= 1 && n <= static_cast<int>(bag->orders.size()))
      return bag->orders[static_cast<std::size_t>(n - 1)].tag.name;
    n -= static_cast<int>(bag->orders.size());
  }
  return {};
}

int WorkArea::orderCount(std::string_view bagName) const {
  int n = 0;
  for (const auto& bag : bags_)
    if (bagName.empty() || table_orders::sameBag(bag->path, bagName))
      n += static_cast<int>(bag->orders.size());
  return n;
}

std::optional<OrderInfo> WorkArea::orderInfo(int number) {
  // 0 asks about the controlling order; with none set it stays 0 and orderAt yields null, hence
  // nullopt.
  if (number == 0) number = order_;
  auto [bag, order] = orderAt(number);
  if (!order) return std::nullopt;
  return table_orders::infoOf(order->tag, order->type, number, bag->path);
}

}  // namespace table
