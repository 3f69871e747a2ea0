/*
 * Keeps the process's open tables in a numbered registry and moves each area's one-record buffer
 * between its table file and its callers. goTo merely places the area on a record number; the
 * bytes are read when a field, the view or a visibility check first needs them. A change locks the
 * record, keeps a copy of its earlier bytes, edits the buffer and marks it dirty; flushBuffer then
 * writes it and hands both versions to the index orders. goTo, the lock calls, commit and close
 * flush before they move on or give up a lock. Index files are marked before the table changes and
 * unmarked only after the table is committed.
 */
#include "platform/table/work_area.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>

#include "internal/bag.h"
#include "internal/batch_read.h"
#include "internal/cdx_cursor.h"
#include "internal/dbf_format.h"
#include "internal/field_codec.h"
#include "internal/order_maintenance.h"
#include "internal/record_view.h"
#include "internal/structural_flag.h"
#include "internal/table_file.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/symbol.h"

namespace table {
namespace {

// Holds the open areas without owning them: openFile enters an area, close() takes it out.
// `selected` may name a number at which no area is open.
struct Areas {
  std::map<int, WorkArea*> byNumber;
  int selected = 1;
};

Areas& areas() {
  static Areas& a = *new Areas;  // never destroyed: work areas kept in statics outlive it
  return a;
}

// Relies on the map's ascending order: with 1, 2 and 4 in use the walk stops at 4 and gives 3; an
// empty map gives 1.
int lowestFreeNumber() {
  int n = 1;
  for (const auto& [number, area] : areas().byNumber) {
    if (number != n) break;
    ++n;
  }
  return n;
}

// Takes off the folder and the last extension: "/data/log.old.dbf" gives "log.old". A dot in first
// place is kept, so ".dbf" does not become an empty name.
std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

OpenOptions defaultOpenOptions() {
  return OpenOptions{!tableSettings().exclusive, false};
}

WorkArea* findArea(int number) {
  auto it = areas().byNumber.find(number);
  return it == areas().byNumber.end() ? nullptr : it->second;
}

// Looks through the areas in number order and gives the first match, or null.
WorkArea* findArea(std::string_view alias) {
  for (const auto& [number, area] : areas().byNumber)
    if (os::sameName(area->alias(), alias)) return area;
  return nullptr;
}

// 0 selects the lowest free number and a negative one is refused. The number need not belong to an
// open area.
bool selectArea(int number) {
  if (number < 0) return false;
  areas().selected = number == 0 ? lowestFreeNumber() : number;
  return true;
}

bool selectArea(std::string_view alias) {
  WorkArea* area = findArea(alias);
  if (!area) return false;
  areas().selected = area->number();
  return true;
}

int selectedArea() {
  return areas().selected;
}

WorkArea::~WorkArea() {
  try {
    close();
  } catch (const xbase::RuntimeError&) {
    // Nothing can report it here; an explicit close() reports write failures.
  }
}

WorkArea::WorkArea() = default;

bool WorkArea::shared() const {
  return file_ && file_->shared();
}

bool WorkArea::readOnly() const {
  return file_ && file_->readOnly();
}

// The view is created by openFile, so the area must have been opened before this is called.
const xbase::RecordBinding& WorkArea::record() const {
  return *view_;
}

const std::string& WorkArea::path() const {
  // A static empty string, so that a reference can be returned while no table is open.
  static const std::string none;
  return file_ ? file_->path() : none;
}

void WorkArea::use(std::string_view file, std::string_view alias, OpenOptions options) {
  xbase::Error error;
  if (!tryUse(file, alias, options, &error)) xbase::raiseError(std::move(error));
}

// Opens a table in this area. On failure the area stays closed: the table it had before is already
// gone by then.
bool WorkArea::tryUse(std::string_view file, std::string_view alias, OpenOptions options,
                      xbase::Error* error) {
  // Closing first frees the area's own alias and its hold on the file, so the same table can be
  // opened again under the same name.
  close();
  std::string path = tablePath(file);
  std::string name(alias);
  if (!name.empty() && findArea(name)) {
    return failTableError(error, {.kind = xbase::ErrorKind::kOpenFailed,
                                  .operation = "open",
                                  .text = "alias already in use: " + name,
                                  .file = path});
  }
  auto opened = TableFile::open(path, options, error);
  if (!opened) return false;
  if (name.empty()) {
    // Without a given alias the file name serves, numbered from 2 when taken: LOG, LOG_2, LOG_3.
    std::string base = xbase::symbolSpelling(baseName(path));
    name = base;
    for (int n = 2; findArea(name); ++n) name = base + "_" + std::to_string(n);
  }
  openFile(std::move(opened), std::move(name));
  return true;
}

void WorkArea::openFile(std::unique_ptr<TableFile> file, std::string alias) {
  file_ = std::move(file);
  alias_ = std::move(alias);
  // The area takes the lowest free number, whatever number is selected at the moment.
  number_ = lowestFreeNumber();
  areas().byNumber[number_] = this;
  names_.clear();
  // fieldPos remembers answers taken from `names_`, misses included, so they have to be forgotten
  // whenever that map changes.
  forgetNames();
  const auto& fields = file_->header().fields;
  // Holds positions from 0, while callers count from 1. Of two fields with the same name, emplace
  // keeps the first.
  for (std::size_t i = 0; i < fields.size(); ++i) names_.emplace(fields[i].name, i);
  // Blanks fill the whole record first, its delete flag in byte 0 included; blankField then gives
  // each field the empty form of its type.
  blank_.assign(file_->recordLength(), ' ');
  for (const auto& f : fields) blankField(f, blank_.data());
  schema_ = schemaOf(file_->header(), alias_);
  ++schemaGeneration_;
  view_ = std::make_unique<RecordView>(schema_, &file_->header(), file_->codePage(), file_->memo());
  // The view keeps the address of `fetcher_`, which in turn holds `this`: an open area must stay
  // where it is in memory.
  fetcher_ = [this] { fetch(); };
  indexFlagSynced_ = false;
  buffer_ = blank_;
  pending_ = false;
  viewBuffer();
  // The structural bag opens with the table and selects no order; a damaged one is left out.
  std::string structural = structuralBagPath(file_->path());
  if (!structural.empty())
    if (auto bag = openBag(structural, nullptr)) attachBag(std::move(bag), false);
  goTop();
}

void WorkArea::close() {
  if (!file_) return;
  // Runs as a destructor, so the area is fully released even when the flush below raises.
  struct Cleanup {
    WorkArea* area;
    ~Cleanup() {
      area->clearRelation();
      for (WorkArea* parent : std::vector<WorkArea*>(area->parents_)) {
        auto& r = parent->relations_;
        // Parent areas forget this one, or their relations would keep pointing at a closed child.
        r.erase(
            std::remove_if(r.begin(), r.end(), [&](const Relation& x) { return x.child == area; }),
            r.end());
      }
      area->parents_.clear();
      // An exception must not leave a destructor, so orders that fail to close properly are simply
      // let go.
      try {
        area->dropOrders();
      } catch (const xbase::RuntimeError&) {
        area->bags_.clear();
      }
      area->clearFilter();
      area->found_ = false;
      area->hasBefore_ = false;
      area->batch_ = false;
      areas().byNumber.erase(area->number_);
      area->file_.reset();  // closes the descriptor, which drops its locks
      area->number_ = 0;
      area->alias_.clear();
      area->names_.clear();
      area->forgetNames();
      area->locked_.clear();
      area->autoLock_ = 0;
      area->fileLocked_ = false;
      area->dirty_ = false;
      area->recno_ = 0;
      // A closed area answers as being at both ends.
      area->eof_ = area->bof_ = true;
    }
  } cleanup{this};
  // The last change is written while the file is open and its locks are held; the cleanup comes
  // after it.
  flushBuffer();
}

int WorkArea::fcount() const {
  return file_ ? static_cast<int>(file_->header().fields.size()) : 0;
}

// Positions count from 1; anything outside gives null, as does a closed area. The pointer leads
// into the open file's header, so it must not be used after close().
const FieldDescriptor* WorkArea::fieldInfo(int pos) const {
  if (pos < 1 || pos > fcount()) return nullptr;
  return &file_->header().fields[static_cast<std::size_t>(pos - 1)];
}

std::string WorkArea::fieldName(int pos) const {
  const FieldDescriptor* f = fieldInfo(pos);
  return f ? f->name : std::string();
}

// Gives the position counted from 1, or 0 for an unknown name. Names that are longer than 32 bytes
// or not plain ASCII take the slower way at the end.
int WorkArea::fieldPos(std::string_view name) const {
  if (!file_) return 0;
  // A plain ASCII name is upper-cased on the stack, as the symbol spelling does it.
  if (char upper[32]; name.size() <= sizeof upper) {
    bool ascii = true;
    for (std::size_t i = 0; i < name.size() && ascii; ++i) {
      const char c = name[i];
      ascii = static_cast<unsigned char>(c) < 0x80;
      upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
    }
    if (ascii) {
      const std::string_view spelled = xbase::trimRight(std::string_view(upper, name.size()));
      const std::size_t n = spelled.size();
      // Stays null on any thread but `namesThread_`. The others look in `names_` directly, so the
      // cache has a single user and needs no lock.
      NameSlot* slot = nullptr;
      if (n > 0 && n <= sizeof slot->name && std::this_thread::get_id() == namesThread_) {
        // A cheap mix of the length and three characters: BAND gives 4*131 + 66*31 + 68*7 + 78 =
        // 3124. Names may share a slot, hence the full comparison before a hit counts; the later
        // name replaces the earlier one.
        const unsigned h = static_cast<unsigned>(n) * 131u +
                           static_cast<unsigned char>(spelled[0]) * 31u +
                           static_cast<unsigned char>(spelled[n - 1]) * 7u +
                           static_cast<unsigned char>(spelled[n / 2]);
        slot = &nameCache_[h % nameCache_.size()];
        if (slot->length == n && std::memcmp(slot->name, spelled.data(), n) == 0) return slot->pos;
      }
      auto it = names_.find(spelled);
      const int pos = it == names_.end() ? 0 : it->second + 1;
      // A miss is kept as well, with position 0.
      if (slot) {
        slot->length = static_cast<std::uint8_t>(n);
        std::memcpy(slot->name, spelled.data(), n);
        slot->pos = pos;
      }
      return pos;
    }
  }
  std::string upper = xbase::symbolSpelling(name);
  upper.resize(xbase::trimRight(upper).size());
  auto it = names_.find(upper);
  return it == names_.end() ? 0 : it->second + 1;
}

// Raises for an unknown name in an open table. In a closed area it gives 0, which fieldGet answers
// with an empty value and fieldPut by handing its argument back.
int WorkArea::checkedPos(std::string_view name) const {
  int pos = fieldPos(name);
  if (pos == 0 && file_)
    raiseTableError({.kind = xbase::ErrorKind::kNoVariable,
                     .operation = "FIELD",
                     .text = "field not found: " + std::string(name),
                     .file = path()});
  return pos;
}

bool WorkArea::setFieldAlias(std::string_view alias, int pos) {
  if (!fieldInfo(pos)) return false;
  std::string upper = xbase::symbolSpelling(alias);
  // The name of a real field cannot be taken over, while an alias set before may be pointed at
  // another field.
  if (file_->header().fieldIndex(upper) >= 0) return false;
  names_[upper] = pos - 1;
  // The new name may have been asked for earlier and remembered as missing.
  forgetNames();
  schema_->addAlias(xbase::Symbol(upper), pos - 1);
  ++schemaGeneration_;
  return true;
}

xbase::Array WorkArea::dbStruct() const {
  xbase::Array out;
  for (int i = 1; i <= fcount(); ++i) {
    const FieldDescriptor* f = fieldInfo(i);
    out.add(xbase::Array{f->name, std::string(1, f->type), static_cast<int>(f->width),
                         static_cast<int>(f->decimals)});
  }
  return out;
}

std::uint32_t WorkArea::headerLength() const {
  return file_ ? file_->header().headerLength : 0;
}
std::uint32_t WorkArea::recordLength() const {
  return file_ ? file_->recordLength() : 0;
}
// Asks the file again, so records appended by other areas are counted.
std::uint32_t WorkArea::lastRec() {
  return file_ ? file_->refreshCount() : 0;
}

// ---- Records and navigation

namespace {
// Counts the record reads of all areas together, in load() and fetch(). Placing an area on a
// record does not count until its bytes are needed.
std::uint64_t loads = 0;
}

std::uint64_t WorkArea::recordReads() {
  return loads;
}

// Reads a record at once, where place() puts the read off. `fresh` is passed after a lock was
// taken, when earlier bytes may be out of date. If the read fails, the area keeps its record
// number and end flags.
bool WorkArea::load(std::uint32_t recno, bool fresh) {
  ++loads;
  pending_ = false;
  noticeOtherWriters(false);
  buffer_.resize(file_->recordLength());
  if (!(fresh ? file_->readRecord(recno, buffer_.data(), true)
              : readShown(recno, buffer_.data()))) {
    viewBuffer();
    return false;
  }
  recno_ = recno;
  eof_ = bof_ = false;
  viewBuffer();
  return true;
}

// Moves to a record without reading it; false for 0 or a number past the end. The file is asked
// for its size only when the number exceeds the known count: with 3 known records, going to 2
// costs no call.
bool WorkArea::place(std::uint32_t recno) {
  if (recno == 0 || (recno > file_->recordCount() && recno > file_->refreshCount())) return false;
  recno_ = recno;
  eof_ = bof_ = false;
  pending_ = true;
  viewBuffer();
  return true;
}

// Uses the index files' change counters as the sign that others wrote to a shared table, and drops
// the cached records then. With `refresh` the counters are brought up to date first; without it
// the values already known are compared. A table without index files gets no sign this way.
void WorkArea::noticeOtherWriters(bool refresh) const {
  if (!file_ || !file_->shared()) return;
  bool changed = false;
  for (const auto& bag : bags_) {
    if (refresh) bag->file->refresh();
    const std::uint64_t seen = bag->file->foreignChangeCount();
    // The loop does not stop at the first difference: each counter must be remembered, or the same
    // change would empty the cache again next time.
    changed = changed || seen != bag->foreignSeen;
    bag->foreignSeen = seen;
  }
  if (changed) file_->dropCachedRecords();
}

// The delayed read behind place(). It is const because reading a field counts as looking, though
// it fills the buffer.
void WorkArea::fetch() const {
  if (!pending_) return;
  pending_ = false;
  ++loads;
  noticeOtherWriters(false);
  if (!readShown(recno_, buffer_.data())) {
    // The area is left on a blank record that no longer counts as pending, so later field reads
    // see blanks and do not raise again.
    buffer_ = blank_;
    view_->view(buffer_.data(), recno_);
    raiseTableError({.kind = xbase::ErrorKind::kReadFailed,
                     .operation = "read",
                     .text = "record cannot be read",
                     .file = path()});
  }
  view_->view(buffer_.data(), recno_);
}

// Reads a record for display. During a walk along an order it also requests the records that come
// next, so that a scan fetches several at a time.
bool WorkArea::readShown(std::uint32_t recno, char* out) const {
  // The record the walk stands on, or the one its step is deciding on.
  const bool walking = walk_ > 0 && (walkAt_ == recno || walkAt_ == recno_) && cursor_ &&
                       cursor_->valid() && cursor_->recno() == recno;
  if (!walking) return file_->readRecord(recno, out);
  // From the second step in a row whose record is read on, as a scan's read-ahead grows.
  const bool run = walkRead_ != 0 && walkRead_ + 1 >= walk_;
  walkRead_ = walk_;
  readRun_ = run ? readRun_ + 1 : 0;
  if (!run) return file_->readRecord(recno, out);
  std::array<std::uint32_t, kMaxBatchedReads - 1> ahead;
  // The read-ahead grows 4, 8, 16, 32 and then stays at 32, within the batch limit; one place of
  // the batch belongs to the wanted record itself.
  const std::size_t want =
      std::min(ahead.size(), std::size_t{4} << std::min<std::uint32_t>(readRun_ - 1, 3));
  const std::size_t n = cursor_->recnosAhead(walkWay_ > 0, ahead.data(), want);
  return file_->readRecordAhead(recno, out, ahead.data(), n);
}

// The area's own setting, when there is one, goes before the one for the whole process.
bool WorkArea::showsDeleted() const {
  return deletedShown_.value_or(deletedVisible());
}

// Tries to stand on `recno` and tells whether it may be shown. After false the area can already be
// on a hidden record, so the caller has to move on.
bool WorkArea::show(std::uint32_t recno) {
  // Nothing to decide on the record's bytes: they are read when first used.
  if (showsDeleted() && !filter_) return place(recno);
  if (recno > file_->recordCount()) file_->refreshCount();  // appended by another area
  return load(recno) && visible();
}

// Must follow each change of `recno_`, `pending_` or the buffer's storage. A pending record gives
// the view the fetcher in place of bytes.
void WorkArea::viewBuffer() {
  if (pending_)
    view_->viewLater(recno_, &fetcher_);
  else
    view_->view(buffer_.data(), recno_);
}

// The blank record past the end: with 3 records it has number 4. `bof_` is left as it was.
void WorkArea::setPhantom() {
  pending_ = false;
  buffer_ = blank_;
  recno_ = file_->recordCount() + 1;
  eof_ = true;
  viewBuffer();
}

bool WorkArea::visible() {
  fetch();
  // The delete flag is tested first, so the filter is not run on records that are hidden anyway.
  if (!showsDeleted() && buffer_[0] == dbf::kDeleted) return false;
  return !filter_ || filter_(*this);
}

// Keeps the bytes from before the first change since the last write; the orders need them to find
// the old keys. A new record is dirty from its append on, so it gets no earlier version here.
void WorkArea::beginChange() {
  fetch();
  if (!dirty_) {
    before_ = buffer_;
    hasBefore_ = true;
  }
}

// Compiles the orders before a change begins, so that a write is refused while table and orders
// still agree.
void WorkArea::checkMaintainable() {
  for (auto& bag : bags_)
    for (auto& order : bag->orders)
      if (!compileOrder(*bag, order))
        raiseTableError(
            {.kind = xbase::ErrorKind::kWriteFailed,
             .operation = "write",
             .text = "order cannot be maintained: " + order.tag.name + " (" + order.error + ")",
             .file = bag->path});
}

// Comes before the table is written: if the work stops between the two files, the mark is still
// there to show it. Index files that cannot be written are passed over.
void WorkArea::markBags() {
  for (auto& bag : bags_)
    if (bag->file->writable() && bag->file->markChanging() != cdx::Status::kOk)
      raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                       .operation = "write",
                       .text = "index file cannot be marked for a change",
                       .file = bag->path});
}

void WorkArea::settleBags(bool clearMarks) {
  // Appends collected in a batch go before the pages that name them.
  if (file_) writeHeldPiece();
  // A batch's held update locks go first: that writes their pages.
  for (auto& bag : bags_)
    if (bag->file->updateLocked()) bag->file->unlockUpdate();
  // Between commits the marks stay: clearing them durably costs a wait for the disk per record.
  if (!clearMarks) return;
  bool marked = std::any_of(bags_.begin(), bags_.end(),
                            [](const auto& bag) { return bag->file->changing(); });
  // The marks go only once the table's changes are durable (an exclusive open's held appends
  // among them), its header count included, so the index file is the last to change.
  if (!marked || !file_ || !file_->commit()) return;
  for (auto& bag : bags_) bag->file->clearChanging();
}

// For writes that failed part-way: the table and its orders may then disagree, and the marks have
// to outlast that.
void WorkArea::keepBagMarks() {
  for (auto& bag : bags_) bag->file->keepChanging();
}

// Writes the changed record and then brings the orders in line: mark, write, maintain. Does
// nothing when the record is unchanged.
void WorkArea::flushBuffer() {
  if (!dirty_ || !file_) return;
  markBags();
  // Cleared before the write, so that a record that failed is not tried again by the next flush,
  // such as the one in close().
  dirty_ = false;
  if (!file_->writeRecord(recno_, buffer_.data())) {
    keepBagMarks();
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "write",
                     .text = "record cannot be written",
                     .file = path()});
  }
  noteTableWrite(file_->path());
  if (bags_.empty()) return;
  // A held piece goes out before the orders' update lock is waited for: another process may hold
  // that lock while it waits for the append lock.
  if (file_->appendLockHeld() && std::any_of(bags_.begin(), bags_.end(), [](const auto& bag) {
        return bag->file->writable() && !bag->file->updateLocked();
      }))
    writeHeldPiece();
  RecordView before(schema_, &file_->header(), file_->codePage(), file_->memo());
  before.view(before_.data(), recno_);
  try {
    for (auto& bag : bags_) {
      for (auto& order : bag->orders) compileOrder(*bag, order);
      // A null earlier version means a new record, which has keys to add and none to remove.
      maintainRecord(*bag, *file_, recno_, hasBefore_ ? &before : nullptr, *view_, batch_);
    }
  } catch (...) {
    keepBagMarks();
    throw;
  }
  // The record is in the orders from here on: its next change replaces keys.
  hasBefore_ = true;
  // A shared open writes its key changes at once, a batch when it lets go; an exclusive one
  // holds them until a commit.
  if (file_->shared() && !batch_) {
    settleBags(false);
  } else if (file_->shared() && batchWaitedFor()) {
    settleBags(false);
    for (auto& bag : bags_) bag->file->yieldNext();
  }
}

// The write comes before the unlock, or another area could lock the record and still read its old
// bytes. An automatic lock is kept when the caller has also locked that record with rlock.
void WorkArea::leaveRecord() {
  flushBuffer();
  if (autoLock_) {
    if (!isLocked(autoLock_)) file_->locks().unlockRecord(autoLock_);
    autoLock_ = 0;
  }
}

void WorkArea::goTo(std::uint32_t recno) {
  if (!file_) return;
  leaveRecord();
  noticeOtherWriters(true);
  // The phantom's number is taken from the known count, so that has to be current first.
  if (recno > file_->recordCount()) file_->refreshCount();
  if (!place(recno)) setPhantom();
  moved();
}

// ---- Field access

xbase::Value WorkArea::fieldGet(int pos) const {
  const FieldDescriptor* f = fieldInfo(pos);
  if (!f) return {};
  fetch();
  return decodeField(*f, buffer_.data(), file_->codePage(), file_->memo());
}

xbase::Value WorkArea::fieldGet(std::string_view name) const {
  return fieldGet(checkedPos(name));
}

std::string WorkArea::fieldGetRaw(int pos) const {
  return std::string(fieldBytes(pos));
}

// The result points into the buffer: it holds until the area moves or the record changes.
std::string_view WorkArea::fieldBytes(int pos) const {
  const FieldDescriptor* f = fieldInfo(pos);
  if (!f) return {};
  fetch();
  return {buffer_.data() + f->offset, f->width};
}

void WorkArea::requireWritable(const char* operation) const {
  if (file_->readOnly())
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = operation,
                     .text = "table is read-only",
                     .file = path()});
}

void WorkArea::syncIndexFlag() {
  if (indexFlagSynced_) return;
  // Set before the call, so the flag is synchronised once per open, at the first write or append.
  indexFlagSynced_ = true;
  syncStructuralFlag(file_->path());
}

void WorkArea::lockForWrite() {
  requireWritable("write");
  // A changed record was checked at its first change (or its append); writing it checks again.
  if (!dirty_) checkMaintainable();
  syncIndexFlag();
  // No automatic lock is needed in an exclusive open, under a file lock or a record lock already
  // held, or for an appended record still collected in memory.
  if (!file_->shared() || fileLocked_ || autoLock_ == recno_ || isLocked(recno_) ||
      file_->collected(recno_))
    return;
  if (!file_->locks().lockRecord(recno_))
    raiseTableError({.kind = xbase::ErrorKind::kLockFailed,
                     .operation = "write",
                     .text = "record is locked by another user",
                     .file = path()});
  autoLock_ = recno_;
  // A buffer with unsaved changes is not read again, as that would lose them.
  if (!dirty_) load(recno_, true);  // another user may have changed it before we locked
}

// Returns the value it was given and not what was stored: "DL1ABCDEFGHIJ" comes back whole though
// a field of 10 keeps "DL1ABCDEFG". On the phantom record nothing is stored.
xbase::Value WorkArea::fieldPut(int pos, const xbase::Value& value) {
  const FieldDescriptor* f = fieldInfo(pos);
  if (!f || eof_) return value;
  lockForWrite();
  // Has to follow the lock, which may load newer bytes: the copy kept for the orders must be of
  // those.
  beginChange();
  // A value the field refuses leaves it as it was; only its own bytes change.
  char* at = buffer_.data() + f->offset;
  std::string saved(at, f->width);
  try {
    encodeField(*f, value, buffer_.data(), file_->codePage(), file_->memo());
  } catch (...) {
    std::memcpy(at, saved.data(), saved.size());
    throw;
  }
  // Set only after the value was accepted, so a refused one does not cause a write.
  dirty_ = true;
  view_->changed();
  return value;
}

xbase::Value WorkArea::fieldPut(std::string_view name, const xbase::Value& value) {
  return fieldPut(checkedPos(name), value);
}

// Stores bytes without conversion, cut at the field's width or filled up with blanks: "AB" in a
// field of 5 becomes "AB" and three blanks.
void WorkArea::fieldPutRaw(int pos, std::string_view bytes) {
  const FieldDescriptor* f = fieldInfo(pos);
  if (!f || eof_) return;
  lockForWrite();
  beginChange();
  std::size_t n = std::min<std::size_t>(bytes.size(), f->width);
  std::memcpy(buffer_.data() + f->offset, bytes.data(), n);
  std::memset(buffer_.data() + f->offset + n, ' ', f->width - n);
  dirty_ = true;
  view_->changed();
}

// Adds a blank record and stands on it. False means no table is open or, in a shared open, the
// record was refused; by then the former record has been written and the area's locks are gone.
bool WorkArea::append() {
  if (!file_) return false;
  requireWritable("append");
  checkMaintainable();
  syncIndexFlag();
  leaveRecord();
  if (file_->shared()) releaseLocks();
  markBags();  // the record is in the table before it enters the orders
  std::uint32_t recno = file_->appendRecord(blank_.data(), file_->shared());
  if (recno == 0) {
    if (file_->shared()) return false;  // another area's file lock
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "append",
                     .text = "record cannot be appended",
                     .file = path()});
  }
  pending_ = false;
  buffer_ = blank_;
  recno_ = recno;
  eof_ = bof_ = false;
  found_ = false;
  viewBuffer();
  // The new record enters the orders when it is left or committed.
  dirty_ = true;
  // Tells the flush that there are no old keys to remove, so the record is entered in the orders
  // as new.
  hasBefore_ = false;
  // Remembered so that leaving the record releases its lock. A collected record has none to
  // release.
  if (file_->shared() && !file_->collected(recno)) autoLock_ = recno;
  moved();
  return true;
}

// Only the flag byte changes: the record keeps its number and still counts until pack() removes
// it.
void WorkArea::deleteRecord() {
  if (!file_ || eof_) return;
  lockForWrite();
  beginChange();
  buffer_[0] = dbf::kDeleted;
  dirty_ = true;
  view_->changed();
}

void WorkArea::recall() {
  if (!file_ || eof_) return;
  lockForWrite();
  beginChange();
  buffer_[0] = dbf::kLive;
  dirty_ = true;
  view_->changed();
}

// ---- Locks

bool WorkArea::isLocked(std::uint32_t recno) const {
  return std::find(locked_.begin(), locked_.end(), recno) != locked_.end();
}

// Does not write the record, so callers flush first. A record locked both ways is unlocked just
// once.
void WorkArea::releaseLocks() {
  Locks& locks = file_->locks();
  for (std::uint32_t r : locked_) locks.unlockRecord(r);
  if (autoLock_ && !isLocked(autoLock_)) locks.unlockRecord(autoLock_);
  if (fileLocked_) locks.unlockFile();
  locked_.clear();
  autoLock_ = 0;
  fileLocked_ = false;
}

// Locks one record, 0 meaning the current one. Earlier locks of the area go first and are not
// restored when the new one is refused. An exclusive open needs no lock and gets true.
bool WorkArea::rlock(std::uint32_t recno) {
  if (!file_) return false;
  if (recno == 0) recno = recno_;
  if (!file_->shared()) return true;
  flushBuffer();
  releaseLocks();
  if (recno == 0) return false;
  // The current record, known to exist, is read afresh once locked: the file's size need not be
  // looked at for it (records only grow in number while the table is open shared).
  const bool current = recno == recno_ && !eof_ && recno <= file_->recordCount();
  if (!current && recno > file_->refreshCount()) return false;
  if (file_->readOnly() || !file_->locks().lockRecord(recno)) return false;
  locked_.push_back(recno);
  // The bytes held so far were read without the lock, so an edit must not start from them.
  if (recno == recno_ && !eof_) load(recno_, true);
  return true;
}

bool WorkArea::flock() {
  if (!file_) return false;
  if (!file_->shared()) return true;
  flushBuffer();
  releaseLocks();
  if (file_->readOnly() || !file_->locks().lockFile()) return false;
  fileLocked_ = true;
  // Records may have been appended up to the moment the lock was granted.
  file_->refreshCount();
  if (!eof_) load(recno_, true);
  return true;
}

void WorkArea::unlock() {
  if (!file_) return;
  flushBuffer();
  releaseLocks();
}

void WorkArea::unlock(std::uint32_t recno) {
  if (!file_) return;
  flushBuffer();
  bool held = isLocked(recno) || autoLock_ == recno;
  locked_.erase(std::remove(locked_.begin(), locked_.end(), recno), locked_.end());
  if (autoLock_ == recno) autoLock_ = 0;
  // Under a file lock the single record is left alone: the file lock still covers it.
  if (held && !fileLocked_) file_->locks().unlockRecord(recno);
}

// ---- Whole table

// A batch lets the orders go when another process waits for them, after holding them for half a
// second at least (so that two batches do not hand them over at every write); the look costs a
// system call, so it is made every few milliseconds.
bool WorkArea::batchWaitedFor() const {
  constexpr auto kShortest = std::chrono::milliseconds(500);
  constexpr auto kLookEvery = std::chrono::milliseconds(5);
  const auto now = std::chrono::steady_clock::now();
  if (now < nextWaitCheck_) return false;
  bool held = false;
  for (const auto& bag : bags_) {
    if (!bag->file->updateLocked()) continue;
    // One index file held for less than half a second is enough to keep them all: at 300 ms the
    // answer is no without asking, at 600 ms the waiting processes are looked for.
    if (bag->file->updateLockedFor() < kShortest) return false;
    held = true;
  }
  if (!held) return false;
  nextWaitCheck_ = now + kLookEvery;
  return std::any_of(bags_.begin(), bags_.end(), [](const auto& bag) {
    return bag->file->updateLocked() && bag->file->othersWaiting();
  });
}

void WorkArea::preloadOrder() {
  auto [bag, order] = orderAt(order_);
  if (order) bag->file->preloadTag(order->tag, order->type);
}

void WorkArea::holdAppends() {
  if (batch_ && file_) file_->holdAppends();
}

// The record in the buffer may itself be a collected one, so its fields are written before the
// piece goes out.
void WorkArea::writeHeldAppends() {
  if (!file_) return;
  flushBuffer();
  writeHeldPiece();
}

void WorkArea::writeHeldPiece() {
  if (!file_->writeHeldAppends()) {
    // The orders may already name records that did not reach the table.
    keepBagMarks();
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "append",
                     .text = "records cannot be appended",
                     .file = path()});
  }
}

void WorkArea::endBatch() {
  // Cleared first, so that the flush below settles the orders of a shared table like a single
  // write.
  batch_ = false;
  if (!file_) return;
  flushBuffer();
  file_->endAppendHold();
  if (file_->shared()) settleBags();
}

// Lets other processes at the orders in the middle of a batch; the marks stay, since nothing was
// committed.
void WorkArea::releaseBatchHold() {
  if (batch_ && file_ && file_->shared()) settleBags(false);
}

// Table first, index files second, marks last. A failed commit or index flush gives false and
// leaves the marks, while a record that cannot be written raises.
bool WorkArea::commit() {
  if (!file_) return false;
  flushBuffer();
  bool ok = file_->commit();
  for (auto& bag : bags_)
    if (bag->file->writable() && bag->file->flush() != cdx::Status::kOk) ok = false;
  if (ok) settleBags();
  return ok;
}

void WorkArea::pack() {
  if (!file_) return;
  requireWritable("pack");
  if (file_->shared())
    raiseTableError({.kind = xbase::ErrorKind::kLockFailed,
                     .operation = "pack",
                     .text = "exclusive use required",
                     .file = path()});
  // Packing works on the file, so a change still in the buffer has to be there first.
  flushBuffer();
  markBags();  // the orders name moved records until they are rebuilt
  if (!file_->pack())
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "pack",
                     .text = "table cannot be packed",
                     .file = path()});
  noteTableWrite(file_->path());
  xbase::Error error;
  // Packing renumbers: of 5 records with 2 and 4 deleted, record 5 becomes 3. The orders hold the
  // old numbers and are built anew.
  if (!bags_.empty() && !reindex(&error)) xbase::raiseError(std::move(error));
  goTop();
}

void WorkArea::zap() {
  if (!file_) return;
  requireWritable("zap");
  if (file_->shared())
    raiseTableError({.kind = xbase::ErrorKind::kLockFailed,
                     .operation = "zap",
                     .text = "exclusive use required",
                     .file = path()});
  // A change not yet written is dropped, since its record is about to go.
  dirty_ = false;
  markBags();
  if (!file_->zap())
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "zap",
                     .text = "table cannot be emptied",
                     .file = path()});
  noteTableWrite(file_->path());
  xbase::Error error;
  if (!bags_.empty() && !reindex(&error)) xbase::raiseError(std::move(error));
  goTop();
}

}  // namespace table
