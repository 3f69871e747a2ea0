/*
 * Wraps one work area as a server object that reports its moves to attached clients and can take
 * its fields, files and indexes from a ServerDefinition. init settles path, modes and driver,
 * opens the table, binds the defined fields and opens the listed indexes; most later methods test
 * used() first and answer false, zero or NIL on a closed area. Navigation acts on area_ and then
 * calls moved, which tells clients and related children. Failures of opening, index, order and
 * filter calls leave their error in status_. Scope ends are remembered beside area_, so both must
 * change together.
 */
#include "platform/table/dbserver.h"

#include <filesystem>

#include "internal/bag.h"
#include "internal/mdx_file.h"
#include "platform/os/paths.h"
#include "platform/table/bulk.h"
#include "platform/table/sort.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

const xbase::Symbol& plainClassName() {
  static const xbase::Symbol name("DBSERVER");
  return name;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  s = xbase::trimRight(s);
  return s;
}

// A field or order name given as text or symbol; "" for anything else.
// A view of the caller's value or of the symbol's spelling, which outlive the call.
std::string_view nameOf(const xbase::Value& v) {
  if (v.isString()) return trimmed(v.asString());
  if (v.isSymbol()) return v.asSymbol().str();
  return {};
}

// No match gives nullopt, which init turns into an open failure instead of falling back to a
// default driver.
std::optional<Driver> driverNamed(std::string_view name) {
  name = trimmed(name);
  if (os::sameName(name, "DBFCDX")) return Driver::kCdx;
  if (os::sameName(name, "DBFNTX")) return Driver::kNtx;
  if (os::sameName(name, "DBFMDX")) return Driver::kMdx;
  if (os::sameName(name, "DBF")) return Driver::kDbf;
  return std::nullopt;
}

// The error_code overload makes a path that cannot be examined count as absent rather than throw,
// and a folder of that name is not taken for a file.
bool fileExists(const std::string& windowsOrNative) {
  std::string native = os::resolvePath(windowsOrNative);
  std::error_code ec;
  return !native.empty() && std::filesystem::is_regular_file(native, ec);
}

}  // namespace

std::vector<FieldSpec> structureOf(const ServerDefinition& definition) {
  std::vector<FieldSpec> fields;
  for (const FieldRow& f : definition.fields)
    fields.push_back(FieldSpec{std::string(f.name), f.type, f.width, f.decimals});
  return fields;
}

// A text names one driver; in an array the first recognised name wins, so {"OTHER", "DBFNTX"}
// gives kNtx.
std::optional<Driver> driverOf(const xbase::Value& names) {
  if (names.isString()) return driverNamed(names.asString());
  if (names.isArray())
    for (const xbase::Value& v : names.asArray().items())
      if (v.isString())
        if (auto d = driverNamed(v.asString())) return d;
  return std::nullopt;
}

// Fills in what file leaves out: a bare folder takes its name from defaultName, and the extension
// too unless one was given. defaultFolder is not filled in; it serves the comparison that sets
// designPlace.
CompletedPath completePath(std::string_view file, std::string_view defaultFolder,
                           std::string_view defaultName) {
  os::FileSpec spec = os::FileSpec::parse(file);
  if (spec.name.empty()) {
    os::FileSpec fallback = os::FileSpec::parse(defaultName);
    spec.name = fallback.name;
    if (spec.extension.empty()) spec.extension = fallback.extension;
  }
  CompletedPath out;
  std::string full;
  if (file.starts_with("\\\\")) {
    // A network name keeps its server and share as the folder.
    full = spec.fullName();
    out.folder = spec.drive + spec.folder;
  } else {
    full = spec.fullPath();
    os::FileSpec completed = os::FileSpec::parse(full);
    out.folder = completed.drive + completed.folder;
  }
  out.name = spec.fileName();
  // The two defaults are joined as they stand, so defaultFolder must end in its separator for the
  // comparison to succeed.
  out.designPlace = os::sameName(full, std::string(defaultFolder) + std::string(defaultName));
  return out;
}

DbServer::DbServer() : className_(plainClassName()), driver_("DBFCDX") {
  label_.name = className_;
}

// Keeps a pointer to the definition, which must therefore outlive the server; folder, file name,
// driver and modes are copied, so init can change them without touching it.
DbServer::DbServer(const ServerDefinition& definition)
    : definition_(&definition),
      className_(definition.className.empty() ? plainClassName()
                                              : xbase::Symbol(definition.className)),
      folder_(definition.folder),
      fileName_(definition.fileName),
      driver_(std::string(definition.driver)),
      readOnlyMode_(definition.readOnly),
      order_(definition.order) {
  if (definition.shared) sharedMode_ = *definition.shared;
  label_.name = className_;
}

DbServer::~DbServer() {
  area_.close();
}

void DbServer::setStatus(xbase::Error error) {
  status_ = std::move(error);
}

// May be called again to open another table. A RuntimeError from opening is not passed on: it ends
// in status_, and postInit runs all the same, so code there has to look at used() or the status.
void DbServer::init(const xbase::Value& file, const xbase::Value& share,
                    const xbase::Value& readOnly, const xbase::Value& driver) {
  // The argument comes first, then a mode taken from the definition; the global exclusive setting
  // decides when neither gave a logical value.
  if (share.isLogic())
    sharedMode_ = share;
  else if (!sharedMode_.isLogic())
    sharedMode_ = !tableSettings().exclusive;
  if (readOnly.isLogic()) readOnlyMode_ = readOnly.asLogic();
  if (driver.isString() || driver.isArray()) driver_ = driver;
  // Runs with modes and driver settled but before the path is completed, so changes it makes to
  // these members still count for the open.
  preInit();

  bool designPlace = false;
  if (file.isString()) {
    CompletedPath path = completePath(file.asString(), folder_, fileName_);
    designPlace = path.designPlace;
    if (!designPlace) {
      folder_ = std::move(path.folder);
      fileName_ = std::move(path.name);
    }
  }

  // Field positions and child references belong to the table that was open before, so they are
  // dropped with it.
  area_.close();
  bound_.clear();
  children_.clear();
  status_.reset();
  std::optional<Driver> kind = driverOf(driver_);
  xbase::Error error;
  bool opened = false;
  if (!kind) {
    error = xbase::Error{.kind = xbase::ErrorKind::kOpenFailed,
                         .operation = "open",
                         .description = "unknown table driver"};
  } else if (fileName_.empty() || trimmed(fileName_).empty()) {
    error = tableError({.kind = xbase::ErrorKind::kOpenFailed,
                        .operation = "open",
                        .text = "no file name",
                        .file = folder_});
  } else {
    OpenOptions options{sharedMode_.asLogic(), readOnlyMode_};
    try {
      opened = area_.tryUse(folder_ + fileName_, {}, options, &error);
    } catch (const xbase::RuntimeError& e) {
      // An error raised while opening joins the path of one returned through the pointer, and
      // closing drops what the area may have opened by then.
      error = e.error();
      area_.close();
    }
  }

  label_.name = className_;
  if (definition_) {
    label_.caption = std::string(definition_->label);
    label_.helpContext = label_.caption;
  }

  if (!opened) {
    setStatus(std::move(error));
  } else {
    // Only the CDX driver knows the structural bag. The MDX driver reads a production index
    // beside a read-only table (never writes one); a damaged one is left out, as a damaged
    // structural bag is.
    if (*kind != Driver::kCdx) area_.clearIndex();
    if (*kind == Driver::kMdx && area_.readOnly()) attachMdx(area_);
    bindFields();
    openIndexList(designPlace);
    // Comes after openIndexList so that the starting record is the top of the order selected
    // there.
    area_.goTop();
  }
  postInit();
}

// Fills bound_ with one field position per definition row, in the same sequence, so that a row
// number can index both; 0 marks a field the opened table lacks.
void DbServer::bindFields() {
  if (!definition_) return;
  const auto& rows = definition_->fields;
  bound_.assign(rows.size(), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int pos = area_.fieldPos(rows[i].name);
    bound_[i] = pos;
    // The symbol becomes a second name where it differs: a field CUSTNO with symbol CustomerNo can
    // then be reached by either.
    if (pos > 0 && !rows[i].symbol.empty() && !os::sameName(rows[i].symbol, rows[i].name))
      area_.setFieldAlias(rows[i].symbol, pos);
  }
}

// Index files are optional here: a missing one is skipped, and a failed setIndex gets a null error
// pointer and does not undo the open.
void DbServer::openIndexList(bool designPlace) {
  if (!definition_) return;
  bool attached = false;
  for (const IndexRow& row : definition_->indexes) {
    // The design folder applies when the table was opened in its design place. A copy opened
    // elsewhere looks beside itself, since the indexes in the design folder describe another
    // table's records.
    std::string folder = designPlace && !row.folder.empty() ? std::string(row.folder) : folder_;
    std::string path = folder + std::string(row.file);
    if (fileExists(path) && area_.setIndex(path, nullptr)) attached = true;
  }
  // order_ takes effect once a listed file was attached; otherwise the area keeps the order it
  // opened with.
  if (attached && order_ > 0) area_.setOrder(order_);
}

// Answers from the definition alone, so it works on a closed server too. Rows are {symbol, field
// name, specification}, the field name standing in for an empty symbol.
xbase::Array DbServer::fieldDesc() const {
  xbase::Array rows;
  if (!definition_) return rows;
  for (const FieldRow& f : definition_->fields) {
    std::string_view symbol = f.symbol.empty() ? f.name : f.symbol;
    auto spec = FieldSpecification::forField(symbol, f.type, f.width, f.decimals, f.picture,
                                             definition_->label, f.caption);
    rows.add(xbase::Array{xbase::Symbol(symbol), std::string(f.name), xbase::Value(spec)});
  }
  return rows;
}

// Lists the indexes as designed, whether or not openIndexList found their files.
xbase::Array DbServer::indexList() const {
  xbase::Array rows;
  if (!definition_) return rows;
  for (const IndexRow& r : definition_->indexes) {
    xbase::Array orders;
    for (const OrderRow& o : r.orders)
      orders.add(xbase::Array{std::string(o.name), o.unique, o.descending, std::string(o.key),
                              std::string(o.condition)});
    rows.add(xbase::Array{std::string(r.file), std::string(r.folder), orders});
  }
  return rows;
}

xbase::Array DbServer::fieldSpecs() const {
  xbase::Array pairs;
  if (!definition_ || !used()) return pairs;
  xbase::Array desc = fieldDesc();
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    if (bound_[i] == 0) continue;
    // bound_ counts from 0 and xbase arrays from 1, hence i + 1; the two line up because both hold
    // one entry per definition row.
    const xbase::Array& row = desc.at(i + 1).asArray();
    pairs.add(xbase::Array{row.at(1), row.at(3)});
  }
  return pairs;
}

// row is a 0-based index into the definition's fields and must lie within them, for the fallback
// reads definition_ unchecked. A bound position spares the name lookup.
xbase::Value DbServer::rowGet(std::size_t row) const {
  if (!used()) return {};
  if (row < bound_.size() && bound_[row] > 0) return area_.fieldGet(bound_[row]);
  const FieldRow& f = definition_->fields[row];
  return area_.fieldGet(f.symbol.empty() ? f.name : f.symbol);  // raises: no such field
}

xbase::Value DbServer::rowPut(std::size_t row, const xbase::Value& value) {
  if (!used()) return {};
  if (row < bound_.size() && bound_[row] > 0) return area_.fieldPut(bound_[row], value);
  const FieldRow& f = definition_->fields[row];
  return area_.fieldPut(f.symbol.empty() ? f.name : f.symbol, value);
}

std::string DbServer::fullPath() const {
  return used() ? os::windowsPath(area_.path()) : std::string();
}

// ---- Navigation

xbase::Value DbServer::notify(int code, const xbase::Value& description) {
  clients_.broadcast(code, description);
  return true;
}

// Own clients hear first, with the given code. Children hear kNotifyRecordChange in its place,
// because for them a move of the parent amounts to a new record; those closed since the relation
// was set are skipped.
void DbServer::moved(int code) {
  notify(code);
  if (children_.empty()) return;
  auto tell = [](xbase::Object* object) {
    if (auto* child = dynamic_cast<DbServer*>(object); child && child->used())
      child->notify(kNotifyRecordChange);
  };
  // One child (the common case) needs no copy of the list: nothing is read from it after the
  // call, which may change it.
  if (children_.size() == 1) return tell(children_.front().get());
  // Iterating over a copy keeps the loop valid when a handler sets or clears relations.
  for (const xbase::ObjectRef& ref : std::vector<xbase::ObjectRef>(children_)) tell(ref.get());
}

// True means that the area was open and the action ran, not that a record was found: goTo with a
// number past the last record still returns true.
template <typename F>
bool DbServer::move(F action, int code) {
  if (!used()) return false;
  action();
  moved(code);
  return true;
}

bool DbServer::goTop() {
  return move([&] { area_.goTop(); }, kNotifyGoTop);
}

bool DbServer::goBottom() {
  return move([&] { area_.goBottom(); }, kNotifyGoBottom);
}

bool DbServer::skip(std::int64_t n) {
  return move([&] { area_.skip(n); }, kNotifyRecordChange);
}

bool DbServer::skipTo(const WorkArea::RecnoTest& wanted) {
  return move([&] { area_.skipTo(wanted); }, kNotifyRecordChange);
}

bool DbServer::goTo(std::uint32_t recno) {
  return move([&] { area_.goTo(recno); }, kNotifyRecordChange);
}

std::uint32_t DbServer::lastRec() {
  return used() ? area_.lastRec() : 0;
}

// Clients are told on a miss as well, because the seek has moved the record pointer either way.
bool DbServer::seek(const xbase::Value& key, std::optional<bool> soft, bool last) {
  if (!used()) return false;
  bool hit = area_.seek(key, soft, last);
  moved(kNotifyRecordChange);
  return hit;
}

// ---- Fields

xbase::Value DbServer::fieldInfo(int kind, const xbase::Value& field) const {
  if (!used()) return {};
  // A number is taken as a 1-based position with fractions cut off; other values go through nameOf
  // and a name lookup. What does not lead to a field gives NIL.
  int pos = field.isNumber() ? static_cast<int>(field.asNumber()) : area_.fieldPos(nameOf(field));
  const FieldDescriptor* f = area_.fieldInfo(pos);
  if (!f) return {};
  switch (kind) {
    case DBS_NAME:
      return area_.fieldName(pos);
    case DBS_TYPE:
      return std::string(1, f->type);
    case DBS_LEN:
      return static_cast<int>(f->width);
    case DBS_DEC:
      return static_cast<int>(f->decimals);
    default:
      return {};
  }
}

xbase::Array DbServer::dbStruct() const {
  return used() ? area_.dbStruct() : xbase::Array();
}

xbase::Value DbServer::fieldGet(const xbase::Value& field) const {
  if (!used()) return {};
  if (field.isNumber()) return area_.fieldGet(static_cast<int>(field.asNumber()));
  return area_.fieldGet(nameOf(field));
}

xbase::Value DbServer::fieldPut(const xbase::Value& field, const xbase::Value& value) {
  if (!used()) return {};
  if (field.isNumber()) return area_.fieldPut(static_cast<int>(field.asNumber()), value);
  return area_.fieldPut(nameOf(field), value);
}

// ---- Records and locks

bool DbServer::append() {
  if (!used() || !area_.append()) return false;
  moved(kNotifyAppend);
  return true;
}

bool DbServer::deleteRecord() {
  // At end of file there is no record to mark, so the call is refused. Unlike a move, marking
  // sends no notification from here.
  if (!used() || area_.eof()) return false;
  area_.deleteRecord();
  return true;
}

bool DbServer::recall() {
  if (!used() || area_.eof()) return false;
  area_.recall();
  return true;
}

bool DbServer::rlock(std::uint32_t recno) {
  return used() && area_.rlock(recno);
}

bool DbServer::flock() {
  return used() && area_.flock();
}

bool DbServer::unlock(std::uint32_t recno) {
  if (!used()) return false;
  // Record 0 is no real record and selects the form of unlock that takes no number.
  if (recno == 0)
    area_.unlock();
  else
    area_.unlock(recno);
  return true;
}

bool DbServer::commit() {
  return used() && area_.commit();
}

bool DbServer::zap() {
  return move([&] { area_.zap(); }, kNotifyFileChange);
}

bool DbServer::pack() {
  return move([&] { area_.pack(); }, kNotifyFileChange);
}

bool DbServer::refresh() {
  if (!used()) return false;
  area_.goTo(area_.recNo());
  return true;
}

bool DbServer::close() {
  if (!used()) return false;
  area_.close();
  // What is tied to the closed table goes with it; status_ stays, so an earlier error can still be
  // read after closing.
  bound_.clear();
  children_.clear();
  scopeTop_ = scopeBottom_ = {};
  return true;
}

// ---- Orders

void DbServer::orderChanged() {
  // The remembered ends are key values of the order just left and would mean nothing in the new
  // one.
  scopeTop_ = scopeBottom_ = {};
  notify(kNotifyFileChange);
}

bool DbServer::setIndex(std::string_view file) {
  if (!used()) return false;
  xbase::Error error;
  if (!area_.setIndex(file, &error)) {
    setStatus(std::move(error));
    return false;
  }
  status_.reset();
  orderChanged();
  return true;
}

bool DbServer::clearIndex() {
  if (!used()) return false;
  area_.clearIndex();
  orderChanged();
  return true;
}

// Gives the area-wide order number, 0 for record order and -1 for no match, so callers must rule
// out a negative result before using it. NIL means the active order, and bag is then not looked
// at.
int DbServer::resolveOrder(const xbase::Value& order, std::string_view bag) {
  if (order.isNil()) return area_.order();
  Bag* only = bag.empty() ? nullptr : area_.findBag(bag);
  if (!bag.empty() && !only) return -1;
  int count = area_.orderCount();
  if (order.isNumber()) {
    int n = static_cast<int>(order.asNumber());
    if (n == 0) return 0;
    if (n < 0) return -1;
    if (!only) return n <= count ? n : -1;
    // With a bag, the number counts that bag's orders alone. If orders 1 and 2 are in one bag and
    // 3 and 4 in the next, n = 2 for the second bag raises k to 1 at i = 3 and to 2 at i = 4, and
    // 4 is returned.
    for (int i = 1, k = 0; i <= count; ++i)
      if (area_.orderAt(i).first == only && ++k == n) return i;
    return -1;
  }
  std::string name(nameOf(order));
  // Empty text asks for record order; another value without a name finds nothing.
  if (name.empty()) return order.isString() ? 0 : -1;
  // The first match wins, so an order whose name also occurs in an earlier bag can be reached by
  // name only when its bag is given.
  for (int i = 1; i <= count; ++i) {
    auto [b, o] = area_.orderAt(i);
    if ((!only || b == only) && os::sameName(o->tag.name, name)) return i;
  }
  return -1;
}

bool DbServer::setOrder(const xbase::Value& order, std::string_view bag) {
  if (!used()) return false;
  int number = resolveOrder(order, bag);
  if (number < 0 || !area_.setOrder(number)) {
    setStatus(tableError({.kind = xbase::ErrorKind::kArgument,
                          .operation = "SETORDER",
                          .text = "no such order",
                          .args = {order}}));
    return false;
  }
  status_.reset();
  orderChanged();
  return true;
}

xbase::Value DbServer::orderInfo(int kind, std::string_view bag, const xbase::Value& order) {
  if (!used()) return {};
  if (kind == DBOI_ORDERCOUNT) return area_.orderCount(bag);
  int number = resolveOrder(order, bag);
  std::optional<OrderInfo> info;
  // Record order and an unknown order both leave info empty, and the cases that read it then give
  // an empty text, 0 or false instead of an error.
  if (number > 0) info = area_.orderInfo(number);
  switch (kind) {
    case DBOI_NAME:
      return info ? info->name : std::string();
    case DBOI_NUMBER:
      return info ? info->number : 0;
    case DBOI_EXPRESSION:
      return info ? info->keyExpr : std::string();
    case DBOI_CONDITION:
      return info ? info->forExpr : std::string();
    case DBOI_BAGNAME:
      return info ? std::filesystem::path(info->bag).stem().string() : std::string();
    case DBOI_BAGEXT:
      return std::string(".CDX");
    case DBOI_FULLPATH:
      return info ? os::windowsPath(info->bag) : std::string();
    case DBOI_ISCOND:
      return info && !info->forExpr.empty();
    case DBOI_ISDESC:
      return info && info->descending;
    case DBOI_UNIQUE:
      return info && info->unique;
    case DBOI_KEYTYPE:
      return info ? std::string(1, info->keyType) : std::string();
    case DBOI_KEYSIZE:
      return info ? static_cast<double>(info->keyLength) : 0.0;
    case DBOI_KEYCOUNT:
      return static_cast<double>(orderKeyCount(order, bag));
    // Scope ends are remembered for the active order alone; asking about another one gives NIL.
    case DBOI_SCOPETOP:
      return number == area_.order() ? scopeTop_ : xbase::Value();
    case DBOI_SCOPEBOTTOM:
      return number == area_.order() ? scopeBottom_ : xbase::Value();
    default:
      return {};
  }
}

std::uint64_t DbServer::orderKeyCount(const xbase::Value& order, std::string_view bag) {
  if (!used()) return 0;
  int number = resolveOrder(order, bag);
  if (number <= 0) return 0;
  return number == area_.order() ? area_.orderKeyCount() : area_.orderKeyCount(number);
}

// Sets one end, 0 for the top and 1 for the bottom, and returns the value it replaces. The area
// takes both ends at once, so the other is passed again: with A to M in force, which = 1 and value
// T call setScope(A, T) and return M.
xbase::Value DbServer::orderScope(int which, const xbase::Value& value) {
  if (!used() || (which != 0 && which != 1)) return {};
  xbase::Value& end = which == 0 ? scopeTop_ : scopeBottom_;
  xbase::Value former = end;
  end = value;
  area_.setScope(scopeTop_, scopeBottom_);
  notify(kNotifyFileChange);
  return former;
}

bool DbServer::setScope(const xbase::Value& top, const xbase::Value& bottom) {
  if (!used()) return false;
  area_.setScope(top, bottom);
  // Remembered after the area has taken them, so an error raised there leaves the earlier ends in
  // place.
  scopeTop_ = top;
  scopeBottom_ = bottom;
  notify(kNotifyFileChange);
  return true;
}

bool DbServer::clearScope() {
  if (!used()) return false;
  area_.clearScope();
  scopeTop_ = scopeBottom_ = {};
  notify(kNotifyFileChange);
  return true;
}

// A block is wrapped as a condition, with text passed along; a string goes to the area as an
// expression, which can fail and then fills status_. Other types return false and leave status_
// alone.
bool DbServer::setFilter(const xbase::Value& filter, std::string_view text) {
  if (!used()) return false;
  if (filter.isCodeBlock()) {
    area_.setFilter(blockCondition(filter.asCodeBlock()), std::string(text));
  } else if (filter.isString()) {
    xbase::Error error;
    if (!area_.setFilter(filter.asString(), &error)) {
      setStatus(std::move(error));
      return false;
    }
  } else {
    return false;
  }
  status_.reset();
  notify(kNotifyFileChange);
  return true;
}

bool DbServer::clearFilter() {
  if (!used()) return false;
  area_.clearFilter();
  notify(kNotifyFileChange);
  return true;
}

bool DbServer::setRelation(DbServer& child, const xbase::Value& key) {
  if (!used() || !child.used()) return false;
  xbase::Error error;
  if (!area_.setRelation(child.area_, nameOf(key), &error)) {
    setStatus(std::move(error));
    return false;
  }
  // Listed once the area has accepted the relation; moved uses this list to tell the child when
  // the parent moves.
  children_.push_back(xbase::ObjectRef::checked(child));
  return true;
}

bool DbServer::clearRelation() {
  if (!used()) return false;
  area_.clearRelation();
  // Cleared together with the area's relations, or former children would still be told of moves
  // that no longer affect them.
  children_.clear();
  return true;
}

bool DbServer::reindex() {
  if (!used()) return false;
  xbase::Error error;
  bool ok = area_.reindex(&error);
  if (!ok) setStatus(std::move(error));
  // Sent after a failure too, so clients read again from the state the rebuild left.
  moved(kNotifyFileChange);
  return ok;
}

// ---- Bulk

void DbServer::finishScan(std::uint32_t recno, bool wasEof) {
  // Record 0 stands for end of file, so a scan started there ends there again. Clients get one
  // completion notice for the whole scan rather than one per record.
  area_.goTo(wasEof ? 0 : recno);
  moved(kNotifyCompletion);
}

// Writes through fieldPut, so field may be a number, text or symbol. A block in with is evaluated
// anew for each record written, so the value can depend on that record; another value is the same
// throughout. A condition that is not a block is ignored.
bool DbServer::replace(const xbase::Value& with, const xbase::Value& field,
                       const xbase::Value& condition) {
  if (!used()) return false;
  std::uint32_t recno = area_.recNo();
  bool wasEof = area_.eof();
  Condition admit;
  if (condition.isCodeBlock()) admit = blockCondition(condition.asCodeBlock());
  RecordAction action;
  if (with.isCodeBlock()) {
    // The block reads fields, so it runs with this area selected.
    action = blockAction(xbase::makeBlock([this, field, with](std::span<const xbase::Value>) {
      return fieldPut(field, with.eval());
    }));
  } else {
    action = [this, field, with](WorkArea&) { fieldPut(field, with); };
  }
  replaceFor(area_, action, admit);
  finishScan(recno, wasEof);
  return true;
}

// Keys come as an array of names, a comma-separated text or a single symbol; another type leaves
// options.keys empty.
bool DbServer::sort(std::string_view file, const xbase::Value& keys,
                    const xbase::Value& condition) {
  if (!used()) return false;
  SortOptions options;
  if (keys.isArray()) {
    for (const xbase::Value& k : keys.asArray().items()) options.keys.emplace_back(nameOf(k));
  } else {
    std::string_view list = keys.isString() ? std::string_view(keys.asString()) : "";
    while (!list.empty()) {
      std::size_t comma = list.find(',');
      // Without a further comma substr takes the rest, and the assignment below ends the loop.
      // "NAME, ,CITY" gives NAME and CITY, the blank piece being dropped.
      std::string_view one = trimmed(list.substr(0, comma));
      if (!one.empty()) options.keys.emplace_back(one);
      list = comma == std::string_view::npos ? "" : list.substr(comma + 1);
    }
    if (keys.isSymbol()) options.keys.push_back(keys.asSymbol().str());
  }
  if (condition.isCodeBlock()) options.transfer.condition = blockCondition(condition.asCodeBlock());
  // Taken before sortTo, which moves the area as it reads; finishScan returns there after a
  // reported failure too.
  std::uint32_t recno = area_.recNo();
  bool wasEof = area_.eof();
  xbase::Error error;
  bool ok = sortTo(area_, file, options, &error);
  if (!ok) setStatus(std::move(error));
  finishScan(recno, wasEof);
  return ok;
}

}  // namespace table
