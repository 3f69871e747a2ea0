#include "platform/table/order_create.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "internal/bag.h"
#include "internal/cdx_builder.h"
#include "internal/locks.h"
#include "internal/order_maintenance.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"

namespace table {
namespace {

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

cdx::KeyType typeOfShape(char type) {
  return type == 'N'   ? cdx::KeyType::kNumeric
         : type == 'D' ? cdx::KeyType::kDate
                       : cdx::KeyType::kCharacter;
}

// The key type of a stored key text, as the area's fields give it.
cdx::KeyType storedKeyType(const xbase::Schema* schema, const std::string& keyExpr) {
  auto r = xbase::tryCompile(xbase::cp1252ToUtf8(keyExpr), xbase::CompileOptions{schema});
  return r.ok() ? typeOfShape(r.expression.keyShape().type) : cdx::KeyType::kCharacter;
}

std::string defaultBag(const std::string& tablePath) {
  auto dot = tablePath.find_last_of("./");
  std::string base =
      dot != std::string::npos && tablePath[dot] == '.' ? tablePath.substr(0, dot) : tablePath;
  return os::resolvePath(base + ".cdx");
}

}  // namespace

CreateResult createOrders(WorkArea& area, std::string_view bagName,
                          const std::vector<OrderSpec>& specs, const BuildProgress& progress,
                          xbase::Error* error) {
  std::string path;
  auto fail = [&](CreateResult result, std::string text, int osCode = 0) {
    if (error) {
      *error = xbase::Error{};
      error->kind = result == CreateResult::kConditionFailed ? xbase::ErrorKind::kCompile
                                                             : xbase::ErrorKind::kCreateFailed;
      error->subsystem = "DBFCDX";
      error->operation = "index";
      error->description = std::move(text);
      error->osCode = osCode;
      error->fileName = path;
    }
    return result;
  };
  if (!area.used() || specs.empty()) return fail(CreateResult::kCreateFailed, "nothing to index");
  area.flushBuffer();
  path = bagName.empty() ? defaultBag(area.path()) : bagPath(bagName);

  // Compile every key and condition before touching anything.
  std::vector<Order> orders;
  std::vector<cdx::TagBuild> builds;
  for (const auto& spec : specs) {
    Order o;
    o.tag.name = upperAscii(spec.tag);
    o.tag.keyExpr = xbase::utf8ToCp1252(spec.keyText);
    o.tag.forExpr = xbase::utf8ToCp1252(spec.forText);
    o.tag.unique = spec.unique;
    o.tag.descending = spec.descending;
    o.nativeKey = spec.key;
    o.nativeFor = spec.condition;
    xbase::CompileOptions options{area.schema()};
    auto key = xbase::tryCompile(spec.keyText, options);
    if (!key.ok() && !spec.key)
      return fail(CreateResult::kCreateFailed,
                  "key cannot be compiled: " + spec.keyText + ": " + key.error->description);
    if (key.ok()) o.key = key.expression;
    if (!spec.forText.empty() && !spec.condition) {
      auto cond = xbase::tryCompile(spec.forText, options);
      if (!cond.ok())
        return fail(CreateResult::kConditionFailed,
                    "condition cannot be compiled: " + spec.forText);
      o.condition = cond.expression;
    }
    xbase::KeyShape shape = key.ok() ? key.expression.keyShape() : xbase::KeyShape{};
    o.type = typeOfShape(shape.type);
    std::size_t length = 0;
    if (shape.type == 'N' || shape.type == 'D')
      length = cdx::kNumericKeyLength;
    else if (shape.type == 'C' || shape.type == 'L')
      length = static_cast<std::size_t>(shape.width);
    if (length == 0) {  // shape unknown: the key's value on the current record tells
      xbase::Value v;
      if (!xbase::trapError([&] {
            v = o.nativeKey ? o.nativeKey(area.record())
                            : o.key.evaluate(xbase::Context{&area.record()});
          })) {
        if (v.isNumber() || v.isDate()) {
          o.type = v.isNumber() ? cdx::KeyType::kNumeric : cdx::KeyType::kDate;
          length = cdx::kNumericKeyLength;
        } else if (v.isString()) {
          length = xbase::utf8ToCp1252(v.asString()).size();
        }
      }
    }
    if (length == 0 || length > cdx::kMaxKeyLength)
      return fail(CreateResult::kCreateFailed, "key length cannot be determined: " + spec.keyText);
    o.tag.keyLength = length;
    o.compiledFor = 1;
    builds.push_back(
        {{o.tag.name, o.tag.keyExpr, o.tag.forExpr, o.tag.unique, o.tag.descending, o.type, length},
         cdx::KeyList(length)});
    orders.push_back(std::move(o));
  }

  // Nobody else may hold the bag: their orders would no longer match the file.
  Bag* attached = area.findBag(path);
  if (attached) attached->hold = os::UniqueFd();
  auto retake = [&] {
    if (!attached) return;
    attached->hold = os::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (attached->hold.get() >= 0) Locks(attached->hold.get()).lockOpen(false);
  };
  if (probeHolders(path).any) {
    retake();
    return fail(CreateResult::kCreateFailed, "index file is in use", 32);
  }

  // No record may change during the build.
  TableFile& table = *area.file();
  bool locked = false;
  if (area.shared() && !area.fileLocked_) {
    // A read-only descriptor cannot hold a write lock; a shared one keeps writers out as well.
    bool held = area.readOnly() ? table.locks().lockFileShared() : table.locks().lockFile();
    if (!held) {
      retake();
      return fail(CreateResult::kCreateFailed, "table is locked by another user", 33);
    }
    locked = true;
  }
  struct Unlock {
    TableFile& table;
    bool locked;
    ~Unlock() {
      if (locked) table.locks().unlockFile();
    }
  } unlock{table, locked};

  std::uint32_t count = table.refreshCount();
  for (auto& b : builds) b.keys.reserve(count);
  std::vector<char> buffer(table.recordLength());
  RecordView view(area.view_->sharedSchema(), &table.header(), table.codePage(), table.memo());
  bool stopped = false;
  auto evaluated = xbase::trapError([&] {
    std::string key;
    for (std::uint32_t r = 1; r <= count; ++r) {
      if (!table.readRecord(r, buffer.data(), locked)) continue;
      view.view(buffer.data(), r);
      for (std::size_t i = 0; i < orders.size(); ++i)
        if (orders[i].keyOf(view, &key)) builds[i].keys.add(key, r);
      if (progress && !progress(r)) {
        stopped = true;
        return;
      }
    }
  });
  if (evaluated) {
    retake();
    return fail(CreateResult::kCreateFailed, "key cannot be evaluated: " + evaluated->description);
  }
  if (stopped) {
    retake();
    return fail(CreateResult::kStopped, "stopped");
  }
  if (builds.size() == 1) {
    builds[0].keys.sort();
  } else {
    std::vector<std::thread> sorters;
    for (auto& b : builds) sorters.emplace_back([&b] { b.keys.sort(); });
    for (auto& t : sorters) t.join();
  }

  cdx::Status old = cdx::Status::kOk;
  if (::access(path.c_str(), F_OK) == 0 && !cdx::CdxFile::open(path, &old) &&
      old == cdx::Status::kCorrupt)
    ::unlink(path.c_str());  // a damaged bag is rebuilt with the new tags only
  const xbase::Schema* schema = area.schema();
  cdx::Status st = cdx::replaceTags(path, std::move(builds), [&](const cdx::TagInfo& t) {
    if (attached)
      for (const auto& o : attached->orders)
        if (o.tag.name == t.name && o.compiledFor) return o.type;
    return storedKeyType(schema, t.keyExpr);
  });
  bagReplaced(path);
  forgetCandidates(path);
  if (st != cdx::Status::kOk) {
    retake();
    return fail(CreateResult::kCreateFailed, "index file cannot be written");
  }
  for (std::size_t i = 0; i < specs.size(); ++i)
    registerNatives(path, orders[i].tag.name, specs[i].key, specs[i].condition);

  if (attached) {
    area.syncBag(*attached);
  } else {
    auto bag = openBag(path, error);
    if (!bag) return CreateResult::kCreateFailed;
    area.attachBag(std::move(bag), false);
  }
  area.setOrder(orders[0].tag.name, path);
  area.goTop();
  return CreateResult::kOk;
}

bool WorkArea::reindex(xbase::Error* error) {
  if (!file_) return false;
  flushBuffer();
  int keep = order_;
  std::vector<std::string> paths;
  for (auto& bag : bags_) paths.push_back(bag->path);
  for (const auto& path : paths) {
    Bag* bag = findBag(path);
    if (!bag || bag->orders.empty()) continue;
    std::vector<OrderSpec> specs;
    for (auto& o : bag->orders) {
      compileOrder(*bag, o);
      OrderSpec spec(o.tag.name, xbase::cp1252ToUtf8(o.tag.keyExpr),
                     xbase::cp1252ToUtf8(o.tag.forExpr), o.tag.unique);
      spec.key = o.nativeKey;
      spec.condition = o.nativeFor;
      spec.descending = o.tag.descending;
      specs.push_back(std::move(spec));
    }
    if (createOrders(*this, path, specs, {}, error) != CreateResult::kOk) {
      setOrder(keep);
      return false;
    }
  }
  setOrder(keep);
  goTop();
  return true;
}

}  // namespace table
