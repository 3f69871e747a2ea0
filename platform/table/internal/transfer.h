// What the bulk operations share: walking the records of a pass, copying a record into another
// table by field name, and writing a new table under a temporary name beside its target before it
// takes the target's place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/memo_store.h"
#include "platform/table/bulk.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace table::transfer {

// Positions the area on the next record of a pass (`first` on the first call); false when the
// pass is over.
using Walk = std::function<bool(WorkArea& area, bool first)>;
Walk navigationWalk();  // the area's own order and visibility, from the top
Walk naturalWalk();     // every record by number, deleted ones included
Walk listWalk(std::vector<std::uint32_t> recnos);

// Runs `body` on each record of the walk that meets `condition`. Records appended after the pass
// started (a table appended to itself) are not visited.
void forEach(WorkArea& area, const Walk& walk, const Condition& condition,
             const std::function<void()>& body);

// Copies the current record of `source` into a new record of `target`, field by field by name:
// fields of one kind (text, number, date, logical, memo) are carried, text cut or blank-padded to
// the target's width and converted when the code pages differ; fields missing on either side, or
// of different kinds, stay blank. The deletion mark is carried.
class RecordCopier {
 public:
  // `targetFields` limits the target fields filled (unknown names are dropped).
  RecordCopier(WorkArea& source, WorkArea& target, const FieldList& targetFields = {});
  // Raises kLockFailed when the target refuses the new record.
  void appendCurrent();

 private:
  struct Step {
    int from;  // source position
    int to;    // target position
    bool raw;  // the stored bytes can be carried as they are
  };
  WorkArea& source_;
  WorkArea& target_;
  std::vector<Step> steps_;
};

// The structure of the source fields `names` (all when empty) in list order, as a new table would
// hold them: memo-like types become M, V becomes C, VFP's hidden null flags are left out. Raises
// kArgument for a name the source does not have.
std::vector<FieldSpec> fieldSpecsOf(const WorkArea& source, const FieldList& names);

// A new table written beside `target` under a temporary name, opened exclusively, and moved into
// the target's place by install(). Until then the target is untouched; the temporary files go
// with this object when install() was not reached or failed.
class NewTable {
 public:
  explicit NewTable(std::string_view target);
  ~NewTable();
  NewTable(const NewTable&) = delete;
  NewTable& operator=(const NewTable&) = delete;

  // Creates and opens the temporary table. False with *error filled when it cannot be written.
  bool create(const std::vector<FieldSpec>& fields, xbase::Error* error);
  WorkArea& area() { return area_; }
  // Commits, closes and replaces the target (and its memo). False with *error filled
  // (kCreateFailed, osCode 32 while any work area or process holds the target).
  bool install(xbase::Error* error);

 private:
  void removeTemporary();

  std::string target_;  // native path of the target table
  std::string temp_;    // native path of the temporary table
  bool memo_ = false;   // the new table has a memo file
  bool installed_ = false;
  WorkArea area_;
};

// A fresh name for a temporary table beside the native path `target`: its base name with a
// process and sequence mark, extension ".dbf" (so the memo beside it is named by the usual rule).
std::string temporaryBeside(const std::string& target);

// Moves a finished table (and its memo when `kind` is given) into the target's place, each file in
// one rename. When the memo cannot follow, the old target table is put back. Returns 0 or the
// Windows error number (32: a holder refuses the target).
int installTableFiles(const std::string& tempTable, const std::string& target,
                      const MemoKind* kind);

}  // namespace table::transfer
