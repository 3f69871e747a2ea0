#include "platform/table/order_create.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "internal/bag.h"
#include "internal/cdx_builder.h"
#include "internal/cdx_temp.h"
#include "internal/key_runs.h"
#include "internal/locks.h"
#include "internal/order_maintenance.h"
#include "internal/record_view.h"
#include "internal/structural_flag.h"
#include "internal/table_file.h"
#include "platform/os/paths.h"
#include "platform/table/table_error.h"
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

// The key type of a stored key text, as the area's fields give it.
cdx::KeyType storedKeyType(const xbase::Schema* schema, const std::string& keyExpr) {
  auto r = xbase::tryCompile(xbase::cp1252ToUtf8(keyExpr), xbase::CompileOptions{schema});
  return r.ok() ? cdx::keyTypeOfShape(r.expression.keyShape().type) : cdx::KeyType::kCharacter;
}

std::string defaultBag(const std::string& tablePath) {
  auto dot = tablePath.find_last_of("./");
  std::string base =
      dot != std::string::npos && tablePath[dot] == '.' ? tablePath.substr(0, dot) : tablePath;
  return os::resolvePath(base + ".cdx");
}

// The file a build writes for the bag named `named`: an existing file keeps its name; a new
// structural bag named in other letters (the system writes "LOG.CDX") gets the name other
// engines look for beside the table, its base name and ".cdx".
std::string bagToWrite(const std::string& named, const std::string& tablePath) {
  if (::access(named.c_str(), F_OK) == 0) return named;
  std::string structural = defaultBag(tablePath);
  // A name relative to the working folder (a log in no folder of its own) is that file too.
  std::error_code ec;
  std::string full = std::filesystem::absolute(named, ec).lexically_normal().string();
  return os::sameName(named, structural) || (!ec && os::sameName(full, structural)) ? structural
                                                                                    : named;
}

std::atomic<std::size_t>& budget() {
  static std::atomic<std::size_t> bytes{kDefaultBuildBudget};
  return bytes;
}

std::size_t buildBudget() {
  return budget().load();
}

}  // namespace

std::size_t setOrderBuildBudget(std::size_t bytes) {
  return budget().exchange(bytes);
}

// One build of orders into a bag, in three phases: compile every key and condition, collect and
// sort the keys in one pass over the table, then write the bag and install it in the area. Any
// phase may fail; the bag file is then as it was and the area holds it again.
class OrderBuild {
 public:
  enum class Mode { kCreate, kWriteOnly };

  OrderBuild(WorkArea& area, Mode mode, xbase::Error* error)
      : area_(area), mode_(mode), error_(error) {}
  OrderBuild(const OrderBuild&) = delete;
  OrderBuild& operator=(const OrderBuild&) = delete;

  CreateResult run(std::string_view bagName, const std::vector<OrderSpec>& specs,
                   const BuildProgress& progress, GatheredKeys* given = nullptr) {
    if (!area_.used() || specs.empty())
      return fail(CreateResult::kCreateFailed, "nothing to index");
    area_.flushBuffer();
    path_ = bagName.empty() ? defaultBag(area_.path()) : bagToWrite(bagPath(bagName), area_.path());
    if (CreateResult r = compile(specs); r != CreateResult::kOk) return r;
    cdx::removeDeadTemporaries(path_);
    if (CreateResult r = release(); r != CreateResult::kOk) return r;
    if (CreateResult r = given ? adopt(std::move(*given)) : build(progress); r != CreateResult::kOk)
      return r;
    return install(specs);
  }

 private:
  CreateResult fail(CreateResult result, std::string text, int osCode = 0) {
    failTableError(
        error_, {.kind = result == CreateResult::kConditionFailed ? xbase::ErrorKind::kCompile
                                                                  : xbase::ErrorKind::kCreateFailed,
                 .operation = "index",
                 .text = std::move(text),
                 .file = path_,
                 .osCode = osCode});
    return result;
  }

  // The failure of a phase after the area let go of the bag.
  CreateResult failHeld(CreateResult result, std::string text, int osCode = 0) {
    retake();
    return fail(result, std::move(text), osCode);
  }

  // Compiles every spec before anything is touched.
  CreateResult compile(const std::vector<OrderSpec>& specs) {
    for (const auto& spec : specs) {
      Order o;
      o.tag.name = upperAscii(spec.tag);
      o.tag.keyExpr = xbase::utf8ToCp1252(spec.keyText);
      o.tag.forExpr = xbase::utf8ToCp1252(spec.forText);
      o.tag.unique = spec.unique;
      o.tag.descending = spec.descending;
      o.nativeKey = spec.key;
      o.nativeFor = spec.condition;
      xbase::CompileOptions options{area_.schema()};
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
      std::size_t length = keyLength(key.ok() ? key.expression.keyShape() : xbase::KeyShape{}, &o);
      if (length == 0 || length > cdx::kMaxKeyLength)
        return fail(CreateResult::kCreateFailed,
                    "key length cannot be determined: " + spec.keyText);
      o.tag.keyLength = length;
      o.compiledFor = 1;
      builds_.push_back({{o.tag.name, o.tag.keyExpr, o.tag.forExpr, o.tag.unique, o.tag.descending,
                          o.type, length},
                         cdx::KeyList(length)});
      orders_.push_back(std::move(o));
    }
    return CreateResult::kOk;
  }

  // The key length of `o` (setting its type), from the key's shape or, when the shape does not
  // tell, from its value on the current record; 0 when neither tells.
  std::size_t keyLength(const xbase::KeyShape& shape, Order* o) {
    o->type = cdx::keyTypeOfShape(shape.type);
    if (o->type != cdx::KeyType::kCharacter) {
      if (o->type == cdx::KeyType::kDateTime)
        o->stampField = stampFieldOf(*area_.schema(), xbase::cp1252ToUtf8(o->tag.keyExpr));
      return cdx::kNumericKeyLength;
    }
    if (shape.type == 'C' || shape.type == 'L') {
      if (shape.width > 0) return static_cast<std::size_t>(shape.width);
    }
    xbase::Value v;
    if (xbase::trapError([&] {
          v = o->nativeKey ? o->nativeKey(area_.record())
                           : o->key.evaluate(xbase::Context{&area_.record()});
        }))
      return 0;
    if (v.isNumber() || v.isDate()) {
      o->type = v.isNumber() ? cdx::KeyType::kNumeric : cdx::KeyType::kDate;
      return cdx::kNumericKeyLength;
    }
    return v.isString() ? xbase::utf8ToCp1252(v.asString()).size() : 0;
  }

  // Nobody else may hold the bag: their orders would no longer match the file. The area's own
  // hold is let go for the build.
  CreateResult release() {
    attached_ = area_.findBag(path_);
    if (attached_) attached_->hold = os::UniqueFd();
    if (probeHolders(path_).any)
      return failHeld(CreateResult::kCreateFailed, "index file is in use", 32);
    return CreateResult::kOk;
  }

  void retake() {
    if (!attached_) return;
    attached_->hold = os::UniqueFd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (attached_->hold.get() >= 0) Locks(attached_->hold.get()).lockOpen(false);
  }

  // Reads every record once and sorts each order's keys.
  CreateResult build(const BuildProgress& progress) {
    TableFile& table = *area_.file();
    // No record may change during the build; a write-only build reads a table it cannot lock.
    bool locked = false;
    if (mode_ == Mode::kCreate && area_.shared() && !area_.fileLocked_) {
      // A read-only descriptor cannot hold a write lock; a shared one keeps writers out as well.
      bool held = area_.readOnly() ? table.locks().lockFileShared() : table.locks().lockFile();
      if (!held)
        return failHeld(CreateResult::kCreateFailed, "table is locked by another user", 33);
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
    // The keys of `perRun` records fit the budget; a larger table is sorted in runs of that many.
    // Builds are sorted one after another: the largest sort scratch counts once.
    std::size_t entryBytes = 0, scratch = 0;
    for (auto& b : builds_) {
      entryBytes += b.spec.keyLength + 4;
      scratch = std::max(scratch, cdx::KeyList::sortScratchPerKey(b.spec.keyLength));
    }
    entryBytes += scratch;
    const std::uint32_t perRun = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(buildBudget() / std::max<std::size_t>(entryBytes, 1), 1,
                                std::max<std::uint32_t>(count, 1)));
    for (auto& b : builds_) b.keys.reserve(perRun);
    std::uint32_t gathered = 0;
    bool spillFailed = false;
    std::vector<char> buffer(table.recordLength());
    // Under the lock every record is read from the file itself: in runs, not one read each.
    constexpr std::uint32_t kRun = 512;
    std::vector<char> run(locked ? std::size_t{kRun} * table.recordLength() : 0);
    std::uint32_t runFirst = 0, runCount = 0;
    RecordView view(area_.view_->sharedSchema(), &table.header(), table.codePage(), table.memo());
    bool stopped = false;
    auto evaluated = xbase::trapError([&] {
      std::string key;
      for (std::uint32_t r = 1; r <= count; ++r) {
        const char* record = buffer.data();
        if (locked) {
          if (r >= runFirst + runCount) {
            runFirst = r;
            runCount = table.readFreshRun(r, kRun, run.data());
          }
          if (r >= runFirst + runCount) continue;
          record = run.data() + std::size_t{r - runFirst} * table.recordLength();
        } else if (!table.readRecord(r, buffer.data())) {
          continue;
        }
        view.view(record, r);
        for (std::size_t i = 0; i < orders_.size(); ++i)
          if (orders_[i].keyOf(view, &key)) builds_[i].keys.add(key, r);
        if (++gathered == perRun && r < count) {
          gathered = 0;
          if (!spill()) {
            spillFailed = true;
            return;
          }
          for (auto& b : builds_) b.keys.reserve(perRun);
        }
        if (progress && !progress(r)) {
          stopped = true;
          return;
        }
      }
    });
    if (evaluated)
      return failHeld(CreateResult::kCreateFailed,
                      "key cannot be evaluated: " + evaluated->description);
    if (stopped) return failHeld(CreateResult::kStopped, "stopped");
    if (spillFailed) return failHeld(CreateResult::kCreateFailed, "keys cannot be sorted");
    eachBuild([](cdx::TagBuild& b) { b.keys.sort(); });
    return CreateResult::kOk;
  }

  // Takes the keys a caller gathered under its own hold of the table's lock.
  CreateResult adopt(GatheredKeys given) {
    cdx::KeyList& keys = builds_[0].keys;
    if (builds_.size() != 1 || given.keys.size() != given.recnos.size() * keys.keyLength())
      return failHeld(CreateResult::kCreateFailed, "gathered keys do not fit the order");
    if (mode_ == Mode::kCreate && area_.shared() && !area_.fileLocked_)
      return failHeld(CreateResult::kCreateFailed, "table is not locked for gathered keys", 33);
    keys.adopt(std::move(given.keys), std::move(given.recnos));
    keys.sort();
    return CreateResult::kOk;
  }

  // Runs `work` on every order's build, on a thread each.
  template <typename Work>
  void eachBuild(Work work) {
    if (builds_.size() == 1) {
      work(builds_[0]);
      return;
    }
    std::vector<std::thread> workers;
    for (auto& b : builds_) workers.emplace_back([&b, &work] { work(b); });
    for (auto& t : workers) t.join();
  }

  // Moves the keys gathered so far to sorted runs in a temporary file beside the bag.
  bool spill() {
    if (!runs_) {
      auto slash = path_.find_last_of('/');
      runs_ = cdx::RunFile::create(slash == std::string::npos ? "." : path_.substr(0, slash));
      if (!runs_) return false;
    }
    std::atomic<bool> ok = true;
    eachBuild([&](cdx::TagBuild& b) {
      if (!b.keys.spill(runs_, b.spec.unique)) ok = false;
    });
    return ok;
  }

  // Writes the tags into the bag file and gives the area the new orders.
  CreateResult install(const std::vector<OrderSpec>& specs) {
    // The new file carries no change mark: it may name only records the table file holds.
    if (!area_.readOnly() && !area_.file()->writePending())
      return failHeld(CreateResult::kCreateFailed, "table cannot be written");
    cdx::Status old = cdx::Status::kOk;
    if (::access(path_.c_str(), F_OK) == 0 && !cdx::CdxFile::open(path_, &old) &&
        old == cdx::Status::kCorrupt)
      ::unlink(path_.c_str());  // a damaged bag is rebuilt with the new tags only
    const xbase::Schema* schema = area_.schema();
    cdx::Status st = cdx::replaceTags(path_, std::move(builds_), [&](const cdx::TagInfo& t) {
      if (attached_)
        for (const auto& o : attached_->orders)
          if (o.tag.name == t.name && o.compiledFor) return o.type;
      return storedKeyType(schema, t.keyExpr);
    });
    bagReplaced(path_);
    forgetCandidates(path_);
    if (st != cdx::Status::kOk)
      return failHeld(CreateResult::kCreateFailed, "index file cannot be written");
    syncStructuralFlag(area_.path());  // read-only areas too: other engines need the flag
    for (std::size_t i = 0; i < specs.size(); ++i)
      registerNatives(path_, orders_[i].tag.name, specs[i].key, specs[i].condition);

    if (attached_) {
      area_.syncBag(*attached_);
    } else if (mode_ == Mode::kCreate) {
      auto bag = openBag(path_, error_);
      if (!bag) return CreateResult::kCreateFailed;
      area_.attachBag(std::move(bag), false);
    }
    if (mode_ == Mode::kCreate) {
      area_.setOrder(orders_[0].tag.name, path_);
      area_.goTop();
    }
    return CreateResult::kOk;
  }

  WorkArea& area_;
  Mode mode_;
  xbase::Error* error_;                 // null: failures are not described
  std::string path_;                    // the bag's native path
  std::vector<Order> orders_;           // compiled, one per order asked for
  std::vector<cdx::TagBuild> builds_;   // their keys, in the same order
  std::shared_ptr<cdx::RunFile> runs_;  // the sorted runs of a build larger than the budget
  Bag* attached_ = nullptr;             // the area's own hold of the bag, if any
};

CreateResult createOrders(WorkArea& area, std::string_view bag, const std::vector<OrderSpec>& specs,
                          const BuildProgress& progress, xbase::Error* error) {
  return OrderBuild(area, OrderBuild::Mode::kCreate, error).run(bag, specs, progress);
}

CreateResult writeOrders(WorkArea& area, std::string_view bag, const std::vector<OrderSpec>& specs,
                         const BuildProgress& progress, xbase::Error* error) {
  return OrderBuild(area, OrderBuild::Mode::kWriteOnly, error).run(bag, specs, progress);
}

CreateResult createOrderFromKeys(WorkArea& area, std::string_view bag, const OrderSpec& spec,
                                 GatheredKeys keys, xbase::Error* error) {
  return OrderBuild(area, OrderBuild::Mode::kCreate, error).run(bag, {spec}, {}, &keys);
}

int removeIndexLeftovers(std::string_view bag) {
  return cdx::removeDeadTemporaries(bagPath(bag));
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
