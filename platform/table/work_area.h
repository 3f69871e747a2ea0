// A work area: one table open under an alias, with its own current record, record buffer and
// locks. Work areas are numbered and named process-wide; several may hold one file, and each
// conflicts with the others exactly as another process would.
//
// Field writes go into the record buffer and reach the file when the record is committed or left
// (any move, lock change, commit or close). In shared mode a write first locks the record unless
// the area already holds it; that automatic lock is released when the area moves on, and when it
// cannot be had the write raises kLockFailed and changes nothing.
//
// Failures that callers test are results (false, 0); an open that fails, a refused write and an
// I/O error are run-time errors (xbase::raiseError).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/table/bulk.h"
#include "platform/table/field_descriptor.h"
#include "platform/table/open_options.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/value.h"

namespace table {

// The engine's own parts, which the area holds but does not show.
class TableFile;
class RecordView;
struct Bag;
struct Order;
namespace cdx {
class CdxCursor;
class CdxFile;
}  // namespace cdx

// Shared unless tableSettings().exclusive is on.
OpenOptions defaultOpenOptions();

class WorkArea {
 public:
  WorkArea();
  ~WorkArea();  // closes
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // Opens `file` (a table name: default folder and ".dbf" added as tablePath does) under `alias`
  // (empty: the file's base name, made unique with "_<n>" when taken) and goes to the top.
  // Raises kOpenFailed (an alias given explicitly that another area uses, a missing file, a
  // sharing conflict) or kCorrupt; the area then stays closed. An open area is closed first.
  void use(std::string_view file, std::string_view alias = {},
           OpenOptions options = defaultOpenOptions());
  // The same, returning false and filling *error instead of raising.
  bool tryUse(std::string_view file, std::string_view alias, OpenOptions options,
              xbase::Error* error);
  bool used() const { return file_ != nullptr; }
  // Writes the buffer and header, releases every lock and the alias.
  void close();

  int number() const { return number_; }  // 0 while closed
  const std::string& alias() const { return alias_; }
  const std::string& path() const;
  bool shared() const;
  bool readOnly() const;
  TableFile* file() const { return file_.get(); }

  // Structure. Positions are 1-based; names match without regard to case, field aliases too.
  int fcount() const;
  std::string fieldName(int pos) const;  // "" outside 1..fcount
  // 0 when there is no such field or alias. Other threads may ask too while the area's own
  // thread uses the table (its names change only on open, close and alias changes).
  int fieldPos(std::string_view name) const;
  const FieldDescriptor* fieldInfo(int pos) const;  // null outside 1..fcount
  // {{name, type, width, decimals}, ...} as the language's structure arrays.
  xbase::Array dbStruct() const;
  std::uint32_t headerLength() const;
  std::uint32_t recordLength() const;
  // Records in the file, deleted ones included (looks at the file again).
  std::uint32_t lastRec();
  // Makes `alias` another name of field `pos` for access by name. False when pos is outside the
  // fields or the name is a field's own name.
  // Aliases are visible to index key and FOR texts compiled afterwards.
  bool setFieldAlias(std::string_view alias, int pos);

  // The current record as expressions read it (fields, aliases, DELETED(), RECNO()), and the
  // schema they compile against. Both live as long as the area stays open.
  const xbase::RecordBinding& record() const;
  const xbase::Schema* schema() const { return schema_.get(); }

  // Navigation, in the controlling order within its scope, or in record order. Moves write a
  // changed buffer first and release the automatic lock. Deleted records are skipped while
  // deletedVisible() is false, and records the filter rejects always; GOTO reaches them anyway.
  // Past the last record the area stands on the phantom record (number lastRec()+1, every field
  // empty, eof() true). Every move positions the related child areas. A move reads the record it
  // lands on only when something needs it (a field, the deletion mark, the filter, hidden deleted
  // records); ordered moves read the bag as one whole tree (CdxFile::beginStep).
  void goTop();
  void goBottom();  // the last record of the order; in record order the newest record
  void skip(std::int64_t n = 1);
  // skip(1) to the next record shown whose number `wanted` accepts. Numbers are tested first, so
  // the records turned down are neither read nor tested against the filter: a walk that knows its
  // records by number (the marks of a scan) goes through a large order without a move per entry.
  using RecnoTest = std::function<bool(std::uint32_t)>;
  void skipTo(const RecnoTest& wanted);
  // The numbers `wanted` accepts of the records that goTop() and then skip() until eof() would
  // stand on, in that sequence, into *out, read from the controlling order without moving: a walk
  // that only needs their sequence is spared the moves. False, with nothing read, where that walk
  // must read records to know (a filter, deleted records hidden), stops at a scope, or runs in
  // record order. Raises as the walk does on a damaged or unreadable index.
  bool orderedNumbers(const RecnoTest& wanted, std::vector<std::uint32_t>* out);
  void goTo(std::uint32_t recno);  // 0 or beyond lastRec(): the phantom record
  std::uint32_t recNo() const { return recno_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool found() const { return found_; }

  // ---- Index orders (orders.h). Bags are attached by name (bagPath rules).
  // Attaches a bag; its first order becomes controlling and the area goes top. Attaching a bag
  // the area already has only selects its first order. False with *error filled when the file
  // is missing or damaged.
  bool setIndex(std::string_view bag, xbase::Error* error = nullptr);
  // Detaches one bag (case-insensitive name); natural order when it held the controlling one.
  bool closeIndex(std::string_view bag);
  // Detaches every bag, the structural one included; natural order.
  void clearIndex();
  // Selects an order by number (0: natural order) or by tag name, optionally only in `bag`.
  // False, and the order unchanged, when there is no such order. Does not move the pointer.
  bool setOrder(int number);
  bool setOrder(std::string_view tag, std::string_view bag = {});
  int order() const { return order_; }
  std::string orderName() const;  // "" for natural order
  // Orders of one bag (every attached bag when empty).
  int orderCount(std::string_view bag = {}) const;
  // Null when there is no such order (0: the controlling one).
  std::optional<OrderInfo> orderInfo(int number = 0);
  // Records read by navigation in every work area of the process (for tests of index-only
  // answers).
  static std::uint64_t recordReads();
  std::size_t bagCount() const { return bags_.size(); }
  Bag* bag(std::size_t i) { return bags_[i].get(); }
  Bag* findBag(std::string_view name);
  // Attaches an opened bag (order_create) as setIndex does.
  void attachBag(std::unique_ptr<Bag> bag, bool select);
  // The order with that number and its bag; nulls when there is none.
  std::pair<Bag*, Order*> orderAt(int number);

  // Positions on the first record of the controlling order, within the scope and visible, whose
  // key begins with `value` (cut to the key length; numbers and dates whole); with `last` on the
  // last such record. An empty text matches every key: the first record in scope, with `last`
  // the last one. Not found: with soft seek (per call, else the process switch) on the first
  // record after the value, with `last` on the last record before it (the phantom record when
  // there is none), else the phantom record. Returns found(). Without a controlling order: false
  // and the phantom record.
  // A value of the wrong type for the key raises kTypeError.
  bool seek(const xbase::Value& value, std::optional<bool> soft = std::nullopt, bool last = false);
  // Scope of the controlling order: keys from top to bottom, each end by the seek's prefix rule;
  // a NIL end is open. Cleared by a change of order. Does not move the pointer.
  void setScope(const xbase::Value& top, const xbase::Value& bottom);
  void clearScope();
  // Keys of the controlling order within its scope (records its FOR admits, deleted or
  // filtered ones included); reads the index only. 0 in natural order.
  std::uint64_t orderKeyCount();
  // The same for any order by number, without scope.
  std::uint64_t orderKeyCount(int number);

  // Filter: navigation shows only records `filter` accepts. `text` is kept for dbFilter().
  void setFilter(Condition filter, std::string text = {});
  // Whether this area shows records marked as deleted whatever the process-wide setting says;
  // nullopt (the default) follows deletedVisible().
  void setDeletedShown(std::optional<bool> shown) { deletedShown_ = shown; }
  std::optional<bool> deletedShown() const { return deletedShown_; }
  // Compiles `text` against the area's fields; false with *error filled when it does not.
  bool setFilter(std::string_view text, xbase::Error* error = nullptr);
  void clearFilter();
  const std::string& dbFilter() const { return filterText_; }

  // Relation: after every move of this area `child` is positioned on the first record of its
  // controlling order whose key begins with the value of `key` on this area's record (a record
  // number in natural order); end of file when there is none or this area is at end of file.
  // REQUIRES: child outlives the relation or is cleared first (closing either clears it).
  bool setRelation(WorkArea& child, std::string_view key, xbase::Error* error = nullptr);
  void setRelation(WorkArea& child, xbase::Expression key);
  void clearRelation();

  // Field access. Reads give the field's value (C padded to the width); writes return exactly
  // the value given. Outside 1..fcount a read gives NIL and a write does nothing; an unknown name
  // raises kNoVariable. On the phantom record writes are ignored.
  xbase::Value fieldGet(int pos) const;
  xbase::Value fieldGet(std::string_view name) const;
  xbase::Value fieldPut(int pos, const xbase::Value& value);
  xbase::Value fieldPut(std::string_view name, const xbase::Value& value);
  // The stored bytes of a field, unconverted; writes cut or blank-pad to the width.
  std::string fieldGetRaw(int pos) const;
  // The same bytes in the record buffer, without a copy: valid until the area moves or writes.
  std::string_view fieldBytes(int pos) const;
  void fieldPutRaw(int pos, std::string_view bytes);

  // Adds a blank record that becomes current; in shared mode it is locked and the area's other
  // locks are released first. False when another area's file lock refuses it.
  bool append();
  void deleteRecord();
  void recall();
  bool deleted() const {
    fetch();
    return recno_ && buffer_[0] == '*';
  }

  // Locks. A new record lock releases every lock the area held before; recno 0 = the current
  // record. Exclusive opens always succeed. Refusals are plain false results.
  bool rlock(std::uint32_t recno = 0);
  bool flock();
  void unlock();                     // every lock of the area
  void unlock(std::uint32_t recno);  // one record (also the automatic or append lock)
  bool isLocked(std::uint32_t recno) const;

  // Writes the buffer and makes the table and its attached bags durable (fdatasync). False on an
  // I/O failure. Ends the batch's hold of the orders' update locks (see beginBatch).
  bool commit();
  // Many writes follow (a merge, a booking run). Through a shared table each bag's update lock is
  // then taken at a write and kept over the following ones: let go at the first write after
  // half a second once another process waits for it, and at the next commit(), endBatch() or
  // close, so that the changed index pages go out once per hold instead of once per record, and
  // a hold nobody waits for puts all its queued keys in together: other processes wait for the
  // release and then see every write of the batch so far (never a half-updated tree); this
  // process's own seeks see
  // each write at once, and its other work areas read and write under the hold. A crash during a
  // hold leaves the bags marked as changing, so the next open finds them damaged and they are
  // rebuilt. The keys of appended records are queued per order and go in sorted, leaf by leaf,
  // before the order is next read and before its pages are written (cdx::CdxFile::deferInsert).
  // Exclusive opens, which hold their pages until the commit anyway, queue the keys of appended
  // records whether in a batch or not.
  void beginBatch() { batch_ = true; }
  // In a batch through a shared table: the records appended from here on reach the table whole,
  // in large pieces, under the append lock kept while a piece is collected (others append between
  // two pieces), and are not locked (see TableFile::holdAppends). Every piece is written before
  // the orders' pages that name its records, and the last at the batch's end, commit() or close.
  void holdAppends();
  // Writes the current record and the appends held so far and lets the append lock go; the hold
  // goes on with the next append. Before the caller lets events run (a progress dialog), in
  // which another process, or another work area of this one, may append. Raises kWriteFailed
  // when they cannot be written.
  void writeHeldAppends();
  // Reads the leaves of the controlling order into the process's cache
  // (cdx::CdxFile::preloadTag), for a run of look-ups that will reach most of them.
  void preloadOrder();
  void endBatch();
  // Lets the batch's held update locks go, their pages written, without ending the batch: before
  // a wait others should not wait through. The next write takes them again.
  void releaseBatchHold();
  // Exclusive opens only: raise kLockFailed on a shared open. Leave the area at the top.
  // Attached orders are rebuilt.
  void pack();
  void zap();
  // Rebuilds every order of every attached bag; false with *error filled when a bag cannot be
  // written (see order_create.h). Leaves the area at the top.
  bool reindex(xbase::Error* error = nullptr);

 private:
  friend class OrderBuild;  // order_create.cc

  void openFile(std::unique_ptr<TableFile> file, std::string alias);
  void flushBuffer();
  void leaveRecord();  // flush and release the automatic lock
  void releaseLocks();
  void lockForWrite();  // raises when the lock cannot be had
  void requireWritable(const char* operation) const;
  // Sets the header's structural-index flag right, once per open, before the first write.
  void syncIndexFlag();
  bool load(std::uint32_t recno, bool fresh = false);
  // Makes `recno` current without reading it: fetch() reads it on first use. False when the
  // file has no such record.
  bool place(std::uint32_t recno);
  void fetch() const;
  // Reads record `recno` into `out` as the cache has it; on a walk in the controlling order
  // whose records are read, with the records of the next steps (TableFile::readRecordAhead).
  bool readShown(std::uint32_t recno, char* out) const;
  // Forgets the records this process has cached of the table when another process changed it
  // since; `refresh` looks at the index files first (a movement that read them has done so).
  void noticeOtherWriters(bool refresh) const;
  bool show(std::uint32_t recno);  // makes `recno` current; true when navigation shows it
  void setPhantom();
  bool visible();
  int checkedPos(std::string_view name) const;
  void viewBuffer();
  void beginChange();  // keeps the record as the orders know it before the first change
  // Change marks of the writable bags (cdx_file.h): set durably before the table changes (raises
  // when one cannot be set), cleared durably at a commit, a close or a batch's end, once the
  // table's changes and the bags' keys of every change are durable; kept for good when a change
  // failed half way. settleBags writes the held key changes and, with `clearMarks`, clears.
  void markBags();
  void settleBags(bool clearMarks = true);
  // The held appends' piece written (TableFile::writeHeldAppends); raises when it cannot be.
  void writeHeldPiece();
  bool batchWaitedFor() const;  // see beginBatch()
  void keepBagMarks();
  void checkMaintainable();
  // Ordered navigation (seek.cc).
  Order* controlling();
  bool compileOrder(Bag& bag, Order& order);
  bool syncBag(Bag& bag);  // false when the bag file cannot be reopened
  bool cursorReady();
  enum class Locate { kExact, kAfter, kNone };
  Locate locateCurrent();
  bool inTop(std::string_view key) const;
  bool inBottom(std::string_view key) const;
  void seekKey(const std::string& key, bool soft, bool last);  // the ordered part of seek()
  // Loads the cursor's record; true when it is shown (and `wanted`, if given, accepts it first).
  bool acceptEntry(const RecnoTest* wanted = nullptr);
  bool forwardFromCursor(std::int64_t steps, const RecnoTest* wanted = nullptr);
  bool backwardFromCursor(std::int64_t steps);
  // Runs one ordered movement so that it reads one whole tree (CdxFile::beginStep), taking it
  // again from the same place when the bag changed under it.
  template <class Move>
  void orderedMove(Move move);
  void orderedTop();
  void orderedBottom();
  void orderedSkip(std::int64_t n, const RecnoTest* wanted = nullptr);  // wanted: n > 0 only
  void naturalTop();
  void naturalBottom();
  void naturalSkip(std::int64_t n, const RecnoTest* wanted = nullptr);
  void moved();  // positions related children
  struct Relation;
  void follow(Relation& relation);  // positions one related child (relations.cc)
  void dropOrders();

  std::unique_ptr<TableFile> file_;
  int number_ = 0;
  std::string alias_;
  // Looked up by a name on the stack (transparent): programs ask by name for every field they use.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // upper-case name or field alias -> 0-based index
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> names_;
  // The names asked last, by a cheap hash of their upper-case spelling: a run over a table asks
  // for the same few dozen names at every record.
  struct NameSlot {
    std::uint8_t length = 0xFF;  // 0xFF: empty
    char name[15] = {};
    int pos = 0;  // fieldPos's answer
  };
  // The area's own thread only: a pass that formats records on other threads asks them too.
  mutable std::array<NameSlot, 64> nameCache_{};
  std::thread::id namesThread_;  // the thread that opened the table (or changed its aliases)
  void forgetNames() {
    nameCache_.fill(NameSlot{});
    namesThread_ = std::this_thread::get_id();
  }
  mutable std::vector<char> buffer_;  // the current record as stored
  mutable bool pending_ = false;      // buffer_ is not read yet (place)
  std::function<void()> fetcher_;     // fetch(), for the record view
  std::vector<char> blank_;           // a blank record
  bool dirty_ = false;                // buffer_ differs from the file
  std::uint32_t recno_ = 0;
  // A walk: single steps in the controlling order one way, each from where the last one left
  // (walkAt_); walk_ counts them, 0 when the last movement was none.
  std::uint32_t walk_ = 0;
  std::uint32_t walkAt_ = 0;
  std::int8_t walkWay_ = 0;
  mutable std::uint32_t walkRead_ = 0;  // walk_ at the walk's last record read, 0 for none
  mutable std::uint32_t readRun_ = 0;   // steps in a row of the walk whose records were read
  bool eof_ = true;
  bool bof_ = true;
  std::vector<std::uint32_t> locked_;  // explicit record locks (RLOCK)
  std::uint32_t autoLock_ = 0;         // taken by a write or an append; released on a move
  bool fileLocked_ = false;

  std::shared_ptr<xbase::Schema> schema_;  // fields and aliases for compiled expressions
  std::uint64_t schemaGeneration_ = 1;     // bumped by every new alias
  std::unique_ptr<RecordView> view_;       // buffer_ as a RecordBinding
  std::vector<char> before_;  // the record as the orders hold it, while the buffer is changed
  bool hasBefore_ = false;    // false for an appended record not yet in the orders
  bool batch_ = false;        // see beginBatch()
  // When batchWaitedFor() may next ask the bags whether others wait.
  mutable std::chrono::steady_clock::time_point nextWaitCheck_;
  // syncIndexFlag() has run since the table was opened.
  bool indexFlagSynced_ = false;
  std::vector<std::unique_ptr<Bag>> bags_;
  int order_ = 0;                                      // controlling order number, 0: natural
  std::unique_ptr<cdx::CdxCursor> cursor_;             // on the controlling order
  const cdx::CdxFile* cursorFile_ = nullptr;           // the bag file the cursor was made on
  std::optional<std::string> scopeTop_, scopeBottom_;  // key bytes
  bool found_ = false;
  Condition filter_;
  std::string filterText_;
  std::optional<bool> deletedShown_;  // this area's own choice over deletedVisible()
  bool showsDeleted() const;
  struct KnownSeeks;  // the child records of keys already sought (relations.cc)
  struct Relation {
    WorkArea* child;
    xbase::Expression key;
    // The parent's field whose value the key is, alone or under UPPER/TRIM; 0 for any other key.
    int field = 0;
    std::shared_ptr<KnownSeeks> known;
  };
  std::vector<Relation> relations_;
  std::vector<WorkArea*> parents_;  // areas relating into this one
  bool positioning_ = false;        // a relation is being followed (stops cycles)
};

// The registry of open work areas: by number (1-based) and by alias (case-insensitive).
WorkArea* findArea(int number);
WorkArea* findArea(std::string_view alias);
// The current area for the language's work-area functions. select(0) is the lowest free number.
bool selectArea(int number);
bool selectArea(std::string_view alias);
int selectedArea();

// Keeps a work area in a batch (WorkArea::beginBatch) for its lifetime; end() ends it earlier,
// with its errors raised. The destructor swallows them (an exception may be on its way already).
class WriteBatch {
 public:
  explicit WriteBatch(WorkArea& area) : area_(&area) { area.beginBatch(); }
  ~WriteBatch() {
    try {
      end();
    } catch (...) {
    }
  }
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  void end() {
    if (WorkArea* area = std::exchange(area_, nullptr)) area->endBatch();
  }

 private:
  WorkArea* area_;
};

}  // namespace table
