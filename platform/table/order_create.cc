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

// Builds that sort their keys at the same time, each with its sort scratch: the cores a build
// uses and the memory it needs beside the keys.
constexpr std::size_t kSortsAtOnce = 4;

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
  // The keys of a large build are freed beside the caller, who waits for the result alone.
  ~OrderBuild() {
    for (cdx::TagBuild& build : builds_) build.keys.releaseBeside();
  }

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
      if (key.ok()) o.plan = KeyPlan::of(spec.keyText, *area_.schema(), area_.file()->header());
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
    // At most kSortsAtOnce builds sort at a time: the largest sort scratch counts that often.
    std::size_t entryBytes = 0;
    std::vector<std::size_t> scratch;
    for (auto& b : builds_) {
      entryBytes += b.spec.keyLength + 4;
      scratch.push_back(cdx::KeyList::sortScratchPerKey(b.spec.keyLength));
    }
    std::sort(scratch.rbegin(), scratch.rend());
    for (std::size_t i = 0; i < scratch.size() && i < kSortsAtOnce; ++i) entryBytes += scratch[i];
    const std::uint32_t perRun = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(buildBudget() / std::max<std::size_t>(entryBytes, 1), 1,
                                std::max<std::uint32_t>(count, 1)));
    for (auto& b : builds_) b.keys.reserve(perRun);
    std::uint32_t gathered = 0;
    const std::size_t length = table.recordLength();
    // Records are read a chunk at a time (under the lock from the file itself, in one read) and
    // their keys evaluated order by order on a few threads, each through a view of its own.
    constexpr std::uint32_t kChunk = 4096;
    std::vector<char> chunk(std::size_t{std::min(kChunk, std::max(count, 1u))} * length);
    std::vector<std::uint32_t> recnos;  // of the records read into the chunk, in order
    RecordView view(area_.view_->sharedSchema(), &table.header(), table.codePage(), table.memo());
    bool stopped = false;
    std::optional<xbase::Error> evaluated;
    for (std::uint32_t first = 1; first <= count && !evaluated && !stopped;) {
      const std::uint32_t n = std::min({kChunk, count - first + 1, perRun - gathered});
      recnos.clear();
      if (locked) {
        for (std::uint32_t done = 0; done < n;) {
          const std::uint32_t got = table.readFreshRun(
              first + done, n - done, chunk.data() + std::size_t{recnos.size()} * length);
          for (std::uint32_t i = 0; i < got; ++i) recnos.push_back(first + done + i);
          if (got == 0) break;
          done += got;
        }
      } else {
        for (std::uint32_t r = first; r < first + n; ++r)
          if (table.readRecord(r, chunk.data() + std::size_t{recnos.size()} * length))
            recnos.push_back(r);
      }
      evaluated = gatherChunk(chunk.data(), recnos, view);
      if (evaluated) break;
      first += n;
      gathered += n;
      if (gathered == perRun && first <= count) {
        gathered = 0;
        if (!spill()) return failHeld(CreateResult::kCreateFailed, "keys cannot be sorted");
        for (auto& b : builds_) b.keys.reserve(perRun);
      }
      if (progress)
        for (std::uint32_t r = first - n; r < first && !stopped; ++r) stopped = !progress(r);
    }
    if (evaluated)
      return failHeld(CreateResult::kCreateFailed,
                      "key cannot be evaluated: " + evaluated->description);
    if (stopped) return failHeld(CreateResult::kStopped, "stopped");
    eachBuild([](cdx::TagBuild& b) { b.keys.sort(); });
    return CreateResult::kOk;
  }

  // Adds the keys of the records in `records` (recordLength bytes each, numbered by `recnos`) to
  // every build. Orders go to up to kSortsAtOnce threads, each with a view of its own; a table
  // with memos (whose store is not shared that way) or an order with a native key or condition
  // is evaluated on this thread alone. The first evaluation error, if any, is returned.
  std::optional<xbase::Error> gatherChunk(const char* records,
                                          const std::vector<std::uint32_t>& recnos,
                                          const RecordView& like) {
    const std::size_t length = area_.file()->recordLength();
    auto gatherOrder = [&](std::size_t i, RecordView& view) {
      std::string key;
      for (std::size_t k = 0; k < recnos.size(); ++k) {
        view.view(records + k * length, recnos[k]);
        if (orders_[i].keyOf(view, &key)) builds_[i].keys.add(key, recnos[k]);
      }
    };
    const bool alone =
        like.memo() || std::any_of(orders_.begin(), orders_.end(),
                                   [](const Order& o) { return o.nativeKey || o.nativeFor; });
    const std::size_t threads =
        alone || recnos.size() < 256 ? 1 : std::min(orders_.size(), kSortsAtOnce);
    std::atomic<std::size_t> next = 0;
    std::vector<std::optional<xbase::Error>> failed(threads);
    auto run = [&](std::size_t t) {
      RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
      failed[t] = xbase::trapError([&] {
        for (std::size_t i; (i = next++) < orders_.size();) gatherOrder(i, view);
      });
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run, t);
    run(0);
    for (auto& w : workers) w.join();
    for (auto& f : failed)
      if (f) return f;
    return std::nullopt;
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

  // Runs `work` on every order's build, on up to kSortsAtOnce threads.
  template <typename Work>
  void eachBuild(Work work) {
    const std::size_t threads = std::min(builds_.size(), kSortsAtOnce);
    std::atomic<std::size_t> next = 0;
    auto run = [&] {
      for (std::size_t i; (i = next++) < builds_.size();) work(builds_[i]);
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run);
    run();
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
