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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/table/table_file.h"
#include "platform/xbase/value.h"

namespace table {

// Shared unless tableSettings().exclusive is on.
OpenOptions defaultOpenOptions();

class WorkArea {
 public:
  WorkArea() = default;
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
  bool shared() const { return file_ && file_->shared(); }
  bool readOnly() const { return file_ && file_->readOnly(); }
  TableFile* file() const { return file_.get(); }

  // Structure. Positions are 1-based; names match without regard to case, field aliases too.
  int fcount() const;
  std::string fieldName(int pos) const;             // "" outside 1..fcount
  int fieldPos(std::string_view name) const;        // 0 when there is no such field or alias
  const FieldDescriptor* fieldInfo(int pos) const;  // null outside 1..fcount
  // {{name, type, width, decimals}, ...} as the language's structure arrays.
  xbase::Array dbStruct() const;
  std::uint32_t headerLength() const;
  std::uint32_t recordLength() const;
  // Records in the file, deleted ones included (looks at the file again).
  std::uint32_t lastRec();
  // Makes `alias` another name of field `pos` for access by name. False when pos is outside the
  // fields or the name is a field's own name.
  bool setFieldAlias(std::string_view alias, int pos);

  // Navigation. Moves write a changed buffer first and release the automatic lock. Deleted
  // records are skipped while deletedVisible() is false; GOTO reaches them anyway. Past the
  // last record the area stands on the phantom record (number lastRec()+1, every field empty,
  // eof() true).
  void goTop();
  void goBottom();
  void skip(std::int64_t n = 1);
  void goTo(std::uint32_t recno);  // 0 or beyond lastRec(): the phantom record
  std::uint32_t recNo() const { return recno_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }

  // Field access. Reads give the field's value (C padded to the width); writes return exactly
  // the value given. Outside 1..fcount a read gives NIL and a write does nothing; an unknown name
  // raises kNoVariable. On the phantom record writes are ignored.
  xbase::Value fieldGet(int pos) const;
  xbase::Value fieldGet(std::string_view name) const;
  xbase::Value fieldPut(int pos, const xbase::Value& value);
  xbase::Value fieldPut(std::string_view name, const xbase::Value& value);
  // The stored bytes of a field, unconverted; writes cut or blank-pad to the width.
  std::string fieldGetRaw(int pos) const;
  void fieldPutRaw(int pos, std::string_view bytes);

  // Adds a blank record that becomes current; in shared mode it is locked and the area's other
  // locks are released first. False when another area's file lock refuses it.
  bool append();
  void deleteRecord();
  void recall();
  bool deleted() const { return recno_ && buffer_[0] == '*'; }

  // Locks. A new record lock releases every lock the area held before; recno 0 = the current
  // record. Exclusive opens always succeed. Refusals are plain false results.
  bool rlock(std::uint32_t recno = 0);
  bool flock();
  void unlock();                     // every lock of the area
  void unlock(std::uint32_t recno);  // one record (also the automatic or append lock)
  bool isLocked(std::uint32_t recno) const;

  // Writes the buffer and makes the table durable (fdatasync). False on an I/O failure.
  bool commit();
  // Exclusive opens only: raise kLockFailed on a shared open. Leave the area at the top.
  void pack();
  void zap();

 private:
  void openFile(std::unique_ptr<TableFile> file, std::string alias);
  void flushBuffer();
  void leaveRecord();  // flush and release the automatic lock
  void releaseLocks();
  void lockForWrite();  // raises when the lock cannot be had
  void requireWritable(const char* operation) const;
  bool load(std::uint32_t recno, bool fresh = false);
  void setPhantom();
  bool visible() const;
  int checkedPos(std::string_view name) const;

  std::unique_ptr<TableFile> file_;
  int number_ = 0;
  std::string alias_;
  std::unordered_map<std::string, int> names_;  // upper-case name or field alias -> 0-based index
  std::vector<char> buffer_;                    // the current record as stored
  std::vector<char> blank_;                     // a blank record
  bool dirty_ = false;                          // buffer_ differs from the file
  std::uint32_t recno_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  std::vector<std::uint32_t> locked_;  // explicit record locks (RLOCK)
  std::uint32_t autoLock_ = 0;         // taken by a write or an append; released on a move
  bool fileLocked_ = false;
};

// The registry of open work areas: by number (1-based) and by alias (case-insensitive).
WorkArea* findArea(int number);
WorkArea* findArea(std::string_view alias);
// The current area for the language's work-area functions. select(0) is the lowest free number.
bool selectArea(int number);
bool selectArea(std::string_view alias);
int selectedArea();

}  // namespace table
