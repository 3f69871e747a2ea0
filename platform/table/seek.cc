// Navigation of a work area: in the controlling order within its scope through a cursor on the
// index, or in record order; seek, scope and key counts.
#include <algorithm>
#include <cstring>

#include "internal/bag.h"
#include "internal/cdx_cursor.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace table {
namespace {

std::optional<std::string_view> view(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  return std::string_view(*s);
}

// A tag found damaged in use is marked so in its file, durably, so that the next open leaves the
// file out and the start builds it again; an error alone would be met again at every use.
void markForRebuild(cdx::CdxFile& file, const cdx::TagInfo& tag) {
  if (!file.writable() || file.updateLocked()) return;
  if (file.lockForUpdate() != cdx::Status::kOk) return;
  file.markDamaged(tag);
  file.unlockUpdate();
  file.flush();
}

}  // namespace

bool WorkArea::cursorReady() {
  if (!file_ || order_ == 0) return false;
  auto [bag, order] = orderAt(order_);
  if (!bag) return false;
  const std::uint64_t generation = bag->generation;
  if (!syncBag(*bag))
    raiseTableError({.kind = xbase::ErrorKind::kOpenFailed,
                     .operation = "index",
                     .text = "index file cannot be opened",
                     .file = bag->path});
  if (bag->generation != generation) order = orderAt(order_).second;  // a reopened bag's orders
  if (!cursor_ || cursorFile_ != bag->file.get()) {
    cursor_ = std::make_unique<cdx::CdxCursor>(bag->file.get(), order->tag, order->type);
    cursorFile_ = bag->file.get();
  }
  if (cursor_->status() != cdx::Status::kOk) {
    markForRebuild(*bag->file, order->tag);
    raiseTableError({.kind = xbase::ErrorKind::kCorrupt,
                     .operation = "index",
                     .text = "index file is damaged: " + order->tag.name,
                     .file = bag->path});
  }
  return true;
}

namespace {

// The read side of one movement on a bag file.
class StepRead {
 public:
  explicit StepRead(cdx::CdxFile* file, const std::string& path) : file_(file) {
    if (file_->beginStep() != cdx::Status::kOk)
      raiseTableError({.kind = xbase::ErrorKind::kReadFailed,
                       .operation = "index",
                       .text = "index file cannot be read",
                       .file = path});
  }
  ~StepRead() { file_->endStep(); }
  StepRead(const StepRead&) = delete;
  StepRead& operator=(const StepRead&) = delete;

 private:
  cdx::CdxFile* file_;
};

}  // namespace

// A template, not a std::function: a seek's closure would cost an allocation per call.
template <class Move>
void WorkArea::orderedMove(Move move) {
  cdx::CdxFile* file = orderAt(order_).first->file.get();
  StepRead read(file, path());
  std::uint64_t changes = file->changeCount();
  std::uint32_t recno = recno_;
  bool eof = eof_, bof = bof_;
  move();
  if (file->changeCount() == changes) return;
  // Another process changed the bag while the move read it: from the same place on fresh pages,
  // now under the lock.
  if (eof || !place(recno)) {
    setPhantom();
  }
  eof_ = eof;
  bof_ = bof;
  move();
}

bool WorkArea::inTop(std::string_view key) const {
  if (!scopeTop_) return true;
  int c = cdx::comparePrefix(key, *scopeTop_);
  return cursor_->tag().descending ? c <= 0 : c >= 0;
}

bool WorkArea::inBottom(std::string_view key) const {
  if (!scopeBottom_) return true;
  int c = cdx::comparePrefix(key, *scopeBottom_);
  return cursor_->tag().descending ? c >= 0 : c <= 0;
}

bool WorkArea::acceptEntry(const RecnoTest* wanted) {
  return (!wanted || (*wanted)(cursor_->recno())) && show(cursor_->recno());
}

WorkArea::Locate WorkArea::locateCurrent() {
  if (cursor_->valid() && cursor_->recno() == recno_) return Locate::kExact;
  Order* order = controlling();
  std::string key;
  bool in = order->keyOf(*view_, &key);
  if (!in) key = order->keyAlone(*view_);
  cursor_->seek(key, true);
  while (in && cursor_->valid() && cursor_->key() == key) {
    if (cursor_->recno() == recno_) return Locate::kExact;
    if (!cursor_->next()) return Locate::kNone;
  }
  return cursor_->valid() ? Locate::kAfter : Locate::kNone;
}

// From the cursor's entry on: the steps-th record shown within the bottom scope, else the
// phantom record.
bool WorkArea::forwardFromCursor(std::int64_t steps, const RecnoTest* wanted) {
  for (std::int64_t done = 0; cursor_->valid();) {
    // Without a bottom to the scope, the entries whose numbers the test turns down are passed
    // inside the cursor.
    if (wanted && !scopeBottom_ && !cursor_->nextWhere(*wanted)) break;
    if (!inBottom(cursor_->key())) break;
    if (acceptEntry(wanted) && ++done == steps) return true;
    if (!cursor_->next()) break;
  }
  if (cursor_->status() != cdx::Status::kOk) cursorReady();  // reports the damage
  setPhantom();
  return false;
}

// Backwards from the cursor's entry; false when the top of the scope came first.
bool WorkArea::backwardFromCursor(std::int64_t steps) {
  for (std::int64_t done = 0; cursor_->valid();) {
    if (!inTop(cursor_->key())) break;
    if (acceptEntry() && ++done == steps) return true;
    if (!cursor_->prev()) break;
  }
  if (cursor_->status() != cdx::Status::kOk) cursorReady();
  return false;
}

void WorkArea::orderedTop() {
  bool on = scopeTop_ ? cursor_->seek(*scopeTop_, true) || cursor_->valid() : cursor_->goTop();
  if (!on || !forwardFromCursor(1)) {
    setPhantom();
    bof_ = true;
  }
}

void WorkArea::orderedBottom() {
  bool on;
  if (!scopeBottom_) {
    on = cursor_->goBottom();
  } else if (cursor_->seek(*scopeBottom_, true, true)) {
    on = true;
  } else {
    on = cursor_->valid() ? cursor_->prev() : cursor_->goBottom();
  }
  if (!on || !backwardFromCursor(1)) {
    setPhantom();
    bof_ = true;
  }
}

void WorkArea::orderedSkip(std::int64_t n, const RecnoTest* wanted) {
  if (n > 0) {
    if (eof_) return;
    bof_ = false;
    Locate at = locateCurrent();
    if (at == Locate::kNone || (at == Locate::kExact && !cursor_->next())) {
      setPhantom();
      return;
    }
    forwardFromCursor(n, wanted);
    return;
  }
  bool on;
  if (eof_) {
    on = scopeBottom_ ? (cursor_->seek(*scopeBottom_, true, true) ||
                         (cursor_->valid() ? cursor_->prev() : cursor_->goBottom()))
                      : cursor_->goBottom();
  } else {
    Locate at = locateCurrent();
    on = at == Locate::kNone ? cursor_->goBottom() : cursor_->prev();
  }
  if (on && backwardFromCursor(-n)) return;
  // Before the first record: the first record is current.
  orderedTop();
  bof_ = true;
}

void WorkArea::goTop() {
  if (!file_) return;
  leaveRecord();
  if (cursorReady())
    orderedMove([this] { orderedTop(); });
  else
    naturalTop();
  moved();
}

void WorkArea::goBottom() {
  if (!file_) return;
  leaveRecord();
  if (cursorReady())
    orderedMove([this] { orderedBottom(); });
  else
    naturalBottom();
  moved();
}

void WorkArea::skip(std::int64_t n) {
  if (!file_) return;
  leaveRecord();
  const std::uint32_t from = recno_;
  bool step = false;
  if (n == 0) {
    if (!eof_) load(recno_);
  } else if (cursorReady()) {
    orderedMove([this, n] { orderedSkip(n); });
    step = (n == 1 || n == -1) && !eof_;
  } else {
    naturalSkip(n);
  }
  if (!step) {
    walk_ = 0;
  } else if (walk_ > 0 && from == walkAt_ && n == walkWay_) {
    ++walk_;
  } else {
    walk_ = 1;
    walkRead_ = 0;
  }
  walkAt_ = recno_;
  walkWay_ = static_cast<std::int8_t>(n > 0 ? 1 : -1);
  moved();
}

void WorkArea::skipTo(const RecnoTest& wanted) {
  if (!file_) return;
  leaveRecord();
  if (cursorReady())
    orderedMove([&] { orderedSkip(1, &wanted); });
  else
    naturalSkip(1, &wanted);
  moved();
}

bool WorkArea::orderedNumbers(const RecnoTest& wanted, std::vector<std::uint32_t>* out) {
  out->clear();
  if (!file_ || filter_ || !showsDeleted() || scopeTop_ || scopeBottom_) return false;
  leaveRecord();
  if (!cursorReady()) return false;
  cdx::CdxFile* file = orderAt(order_).first->file.get();
  bool read = false;
  {
    StepRead step(file, path());
    const std::uint64_t changes = file->changeCount();
    read = cursor_->recnosWhere(wanted, out);
    // Another process changed the bag meanwhile: read again on fresh pages, now under the lock.
    if (read && file->changeCount() != changes) {
      out->clear();
      read = cursor_->recnosWhere(wanted, out);
    }
  }
  if (!read) {
    out->clear();
    cursorReady();  // reports the damage
    raiseTableError({.kind = xbase::ErrorKind::kReadFailed,
                     .operation = "index",
                     .text = "index file cannot be read",
                     .file = path()});
  }
  // Entries of records the file does not hold are passed, as a move passes them (place).
  std::uint32_t count = file_->recordCount();
  bool refreshed = false;
  std::erase_if(*out, [&](std::uint32_t r) {
    if (r > count && !refreshed) {
      count = std::max(count, file_->refreshCount());
      refreshed = true;
    }
    return r == 0 || r > count;
  });
  return true;
}

bool WorkArea::seek(const xbase::Value& value, std::optional<bool> soft, bool last) {
  if (!file_) return false;
  leaveRecord();
  found_ = false;
  if (!cursorReady()) {
    setPhantom();
    moved();
    return false;
  }
  Order* order = controlling();
  // The key's room is kept for the thread's next seek (a seek nested in this one makes its own).
  thread_local std::string spare;
  std::string key = std::move(spare);
  if (!cdx::seekKey(value, order->type, order->tag.keyLength, &key))
    raiseTableError({.kind = xbase::ErrorKind::kTypeError,
                     .operation = "seek",
                     .text = "seek value does not fit the key",
                     .file = path()});
  bool softSeek = soft.value_or(tableSettings().softSeek);
  orderedMove([&] { seekKey(key, softSeek, last); });
  spare = std::move(key);
  moved();
  return found_;
}

void WorkArea::seekKey(const std::string& key, bool softSeek, bool last) {
  found_ = false;
  auto matches = [&] { return cdx::comparePrefix(cursor_->key(), key) == 0; };
  if (last && cursor_->seek(key, true, true)) {
    // The last visible match within the scope, walking back over the matches.
    for (bool on = true; on && matches(); on = cursor_->prev()) {
      if (inTop(cursor_->key()) && inBottom(cursor_->key()) && acceptEntry()) {
        found_ = true;
        return;
      }
    }
  }
  cursor_->seek(key, true);
  if (scopeTop_ && cursor_->valid() && !inTop(cursor_->key())) cursor_->seek(*scopeTop_, true);
  if (forwardFromCursor(1)) {
    found_ = matches();
    if (!found_ && !softSeek) setPhantom();
  }
  if (found_ || !softSeek || !last) return;
  // A soft seek for the last match that finds none stands on the last record before the value,
  // as other engines do; none before it: the phantom record.
  cursor_->seek(key, true);
  bool on = cursor_->valid() ? cursor_->prev() : cursor_->goBottom();
  while (on && !inBottom(cursor_->key())) on = cursor_->prev();
  if (!on || !backwardFromCursor(1)) setPhantom();
}

void WorkArea::setScope(const xbase::Value& top, const xbase::Value& bottom) {
  clearScope();
  Order* order = controlling();
  if (!order) return;
  auto encode = [&](const xbase::Value& v) -> std::optional<std::string> {
    if (v.isNil()) return std::nullopt;
    auto key = cdx::seekKey(v, order->type, order->tag.keyLength);
    if (!key)
      raiseTableError({.kind = xbase::ErrorKind::kTypeError,
                       .operation = "scope",
                       .text = "scope value does not fit the key",
                       .file = path()});
    return key;
  };
  scopeTop_ = encode(top);
  scopeBottom_ = encode(bottom);
}

void WorkArea::clearScope() {
  scopeTop_.reset();
  scopeBottom_.reset();
}

std::uint64_t WorkArea::orderKeyCount() {
  if (!file_) return 0;
  flushBuffer();
  if (!cursorReady()) return 0;
  std::uint64_t count = 0;
  orderedMove([&] { count = cursor_->keyCount(view(scopeTop_), view(scopeBottom_)); });
  return count;
}

std::uint64_t WorkArea::orderKeyCount(int number) {
  if (!file_) return 0;
  flushBuffer();
  auto [bag, order] = orderAt(number);
  if (!bag || !syncBag(*bag)) return 0;
  order = orderAt(number).second;
  cdx::CdxFile* file = bag->file.get();
  StepRead read(file, bag->path);
  std::uint64_t changes = file->changeCount();
  std::uint64_t count = cdx::CdxCursor(file, order->tag, order->type).keyCount();
  // A count interrupted by another process's change is taken again on the fresh pages.
  if (file->changeCount() != changes)
    count = cdx::CdxCursor(file, order->tag, order->type).keyCount();
  return count;
}

// ---- Record order

void WorkArea::naturalTop() {
  noticeOtherWriters(true);
  std::uint32_t count = file_->refreshCount();
  for (std::uint32_t r = 1; r <= count; ++r)
    if (show(r)) return;
  setPhantom();
  bof_ = true;
}

void WorkArea::naturalBottom() {
  noticeOtherWriters(true);
  for (std::uint32_t r = file_->refreshCount(); r >= 1; --r)
    if (show(r)) return;
  setPhantom();
  bof_ = true;
}

void WorkArea::naturalSkip(std::int64_t n, const RecnoTest* wanted) {
  noticeOtherWriters(true);
  if (n > 0) {
    if (eof_) return;
    bof_ = false;
    std::uint32_t r = recno_;
    for (std::int64_t step = 0; step < n; ++step) {
      for (;;) {
        ++r;
        if (r > file_->recordCount() && r > file_->refreshCount()) {
          setPhantom();
          return;
        }
        if ((!wanted || (*wanted)(r)) && show(r)) break;
      }
    }
    return;
  }
  std::uint32_t from = eof_ ? file_->refreshCount() + 1 : recno_;
  std::uint32_t r = from;
  for (std::int64_t step = 0; step > n; --step) {
    std::uint32_t found = 0;
    for (std::uint32_t p = r; p-- > 1;)
      if (show(p)) {
        found = p;
        break;
      }
    if (!found) {  // before the first record: that record stays current
      if (r <= file_->recordCount() && load(r)) {
        bof_ = true;
      } else {
        naturalTop();
        bof_ = true;
      }
      return;
    }
    r = found;
  }
}

}  // namespace table
