/*
 * Supplies the shared steps of bulk table work. A walk positions a work area record by record, and
 * forEach runs a body on the records that pass a condition. That body can call a RecordCopier,
 * which matches fields by name once, in its constructor, and replays the resulting steps for each
 * record. NewTable creates a temporary table beside its target and lends out its area for filling;
 * install() then commits, closes and renames it through installTableFiles, so create() has to
 * succeed first.
 */
#include "internal/transfer.h"

#include <unistd.h>

#include <atomic>

#include "internal/field_codec.h"
#include "internal/table_file.h"
#include "platform/os/errors.h"
#include "platform/os/file_ops.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"

namespace table::transfer {
namespace {

enum class Kind { kText, kNumber, kDate, kLogic, kMemo, kOther };

// The memo test comes before the type letter, so a letter listed below still counts as a memo when
// isMemoType claims the field.
Kind kindOf(const FieldDescriptor& f) {
  if (isMemoType(f)) return Kind::kMemo;
  switch (f.type) {
    case 'C':
    case 'V':
      return Kind::kText;
    case 'N':
    case 'F':
    case 'I':
    case 'Y':
    case 'B':
      return Kind::kNumber;
    case 'D':
    case 'T':
      return Kind::kDate;
    case 'L':
      return Kind::kLogic;
    default:
      return Kind::kOther;
  }
}

// Native path without its extension.
std::string stem(const std::string& path) {
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  // The dot counts only inside the last path component and not as its first character: "/a/t.dbf"
  // gives "/a/t", while "/a.b/t" and "/a/.dbf" stay whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
      dot != (slash == std::string::npos ? 0 : slash + 1))
    return path.substr(0, dot);
  return path;
}

}  // namespace

// ---- Walks

Walk navigationWalk() {
  return [](WorkArea& area, bool first) {
    if (first)
      area.goTop();
    else
      area.skip(1);
    return !area.eof();
  };
}

Walk naturalWalk() {
  // The record count is read on the first call, so records the body appends do not lengthen the
  // pass. Numbers start at 1 because next is incremented before use; in an empty table 1 > 0 ends
  // the pass at once.
  return [next = std::uint32_t{0}, count = std::uint32_t{0}](WorkArea& area, bool first) mutable {
    if (first) {
      next = 0;
      count = area.lastRec();
    }
    if (++next > count) return false;
    area.goTo(next);
    return !area.eof();
  };
}

Walk listWalk(std::vector<std::uint32_t> recnos) {
  return [recnos = std::move(recnos), next = std::size_t{0}](WorkArea& area, bool first) mutable {
    if (first) next = 0;
    while (next < recnos.size()) {
      area.goTo(recnos[next++]);
      // Unlike in naturalWalk, end of file here does not end the pass: the loop goes on to the
      // next number in the list.
      if (!area.eof()) return true;  // a record gone meanwhile is passed over
    }
    return false;
  };
}

void forEach(WorkArea& area, const Walk& walk, const Condition& condition,
             const std::function<void()>& body) {
  const std::uint32_t limit = area.lastRec();
  Walk step = walk;  // walks keep their position
  for (bool more = step(area, true); more; more = step(area, false)) {
    // This skips instead of stopping, because in an index order an appended record can come before
    // older ones still to be visited.
    if (area.recNo() > limit) continue;
    if (condition && !condition(area)) continue;
    body();
  }
}

// ---- Record copies

RecordCopier::RecordCopier(WorkArea& source, WorkArea& target, const FieldList& targetFields)
    : source_(source), target_(target) {
  std::vector<int> targets;
  if (targetFields.empty()) {
    for (int i = 1; i <= target.fcount(); ++i) targets.push_back(i);
  } else {
    // Field positions start at 1, so a result of 0 means the name is unknown.
    for (const auto& name : targetFields)
      if (int pos = target.fieldPos(name)) targets.push_back(pos);
  }
  const bool samePage = source.file()->codePage() == target.file()->codePage();
  for (int to : targets) {
    const FieldDescriptor* t = target.fieldInfo(to);
    int from = source.fieldPos(t->name);
    if (from == 0) continue;
    const FieldDescriptor* s = source.fieldInfo(from);
    Kind kind = kindOf(*s);
    if (kind != kindOf(*t) || kind == Kind::kOther) continue;
    // Raw copying needs equal type letters. Text must also be type C under one code page, but may
    // differ in width; the other kinds need equal width and decimals, so N 10,2 into N 12,2 goes
    // through a value. Memos go by value, since their stored bytes only refer to the source's own
    // memo file.
    bool raw = kind != Kind::kMemo && s->type == t->type &&
               (kind == Kind::kText ? samePage && s->type == 'C'
                                    : s->width == t->width && s->decimals == t->decimals);
    steps_.push_back({from, to, raw});
  }
}

// The append comes first because it makes the new record current in the target, and the field
// writes and the deletion mark go to the current record.
void RecordCopier::appendCurrent() {
  if (!target_.append())
    raiseTableError({.kind = xbase::ErrorKind::kLockFailed,
                     .operation = "append",
                     .text = "table locked by another user",
                     .file = target_.path()});
  for (const Step& s : steps_) {
    if (s.raw)
      target_.fieldPutRaw(s.to, source_.fieldGetRaw(s.from));
    else
      target_.fieldPut(s.to, source_.fieldGet(s.from));
  }
  if (source_.deleted()) target_.deleteRecord();
}

std::vector<FieldSpec> fieldSpecsOf(const WorkArea& source, const FieldList& names) {
  std::vector<int> positions;
  if (names.empty()) {
    // The '0' fields are dropped only when no names are given; one asked for by name is kept.
    for (int i = 1; i <= source.fcount(); ++i)
      if (source.fieldInfo(i)->type != '0') positions.push_back(i);
  } else {
    for (const auto& name : names) {
      int pos = source.fieldPos(name);
      if (pos == 0)
        raiseTableError({.kind = xbase::ErrorKind::kArgument,
                         .operation = "copy",
                         .text = "field not found: " + name,
                         .file = source.path()});
      positions.push_back(pos);
    }
  }
  std::vector<FieldSpec> out;
  for (int pos : positions) {
    const FieldDescriptor* f = source.fieldInfo(pos);
    FieldSpec spec{f->name, f->type, static_cast<int>(f->width), f->decimals};
    // The source's memo width is not kept: a memo field 4 bytes wide comes out as M with width 10.
    if (isMemoType(*f)) spec = {f->name, 'M', 10, 0};
    if (f->type == 'V') spec.type = 'C';
    out.push_back(std::move(spec));
  }
  return out;
}

// ---- New tables

std::string temporaryBeside(const std::string& target) {
  // The process id separates processes and the atomic counter separates calls within one. In
  // process 812 the first call for "/d/log.dbf" gives "/d/log.~812-1.dbf", in the same folder, so
  // that a rename can put it in place.
  static std::atomic<unsigned> counter{0};
  return stem(target) + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
         ".dbf";
}

NewTable::NewTable(std::string_view target)
    : target_(tablePath(target)), temp_(temporaryBeside(target_)) {}

NewTable::~NewTable() {
  if (!installed_) removeTemporary();
}

// Errors from close() stop here because the destructor calls this, and an exception leaving a
// destructor ends the program.
void NewTable::removeTemporary() {
  try {
    area_.close();
  } catch (const xbase::RuntimeError&) {
    // The temporary table is dropped anyway.
  }
  ::unlink(temp_.c_str());
  if (memo_) ::unlink(memoPathFor(temp_, MemoKind::kFpt).c_str());
}

bool NewTable::create(const std::vector<FieldSpec>& fields, xbase::Error* error) {
  // Set before the table is created, so that the destructor also removes the memo file when
  // creation fails halfway.
  for (const auto& f : fields) memo_ = memo_ || f.type == 'M' || f.type == 'm';
  if (!createTable(temp_, fields, error)) {
    // The caller knows only the target, so the error names that and not the temporary file.
    if (error) error->fileName = target_;
    return false;
  }
  return area_.tryUse(temp_, {}, OpenOptions{false, false}, error);
}

bool NewTable::install(xbase::Error* error) {
  if (!area_.used())
    return failTableError(error, {.kind = xbase::ErrorKind::kCreateFailed,
                                  .operation = "create",
                                  .text = "table not created",
                                  .file = target_});
  bool committed = area_.commit();
  // The area is closed whether or not the commit worked, and before the files are renamed.
  area_.close();
  if (!committed)
    return failTableError(error, {.kind = xbase::ErrorKind::kWriteFailed,
                                  .operation = "create",
                                  .text = "table cannot be written",
                                  .file = target_,
                                  .osCode = os::win::kDiskFull});
  const MemoKind fpt = MemoKind::kFpt;
  if (int code = installTableFiles(temp_, target_, memo_ ? &fpt : nullptr); code != 0)
    return failTableError(
        error,
        {.kind = xbase::ErrorKind::kCreateFailed,
         .operation = "create",
         .text = code == os::win::kSharingViolation ? "table in use" : "table cannot be replaced",
         .file = target_,
         .osCode = code});
  installed_ = true;
  return true;
}

int installTableFiles(const std::string& tempTable, const std::string& target,
                      const MemoKind* kind) {
  if (!kind) return os::replaceFile(tempTable, target, "");
  // Two files cannot be renamed in one step, so the old table is kept as a backup until the memo
  // has followed. Without an old table there is nothing to back up, and a failure removes the new
  // one instead.
  std::string backup = target + ".~bak" + std::to_string(::getpid());
  bool hadTarget = os::fileExists(target);
  if (int code = os::replaceFile(tempTable, target, hadTarget ? backup : ""); code != 0)
    return code;
  int code = os::replaceFile(memoPathFor(tempTable, *kind), memoPathFor(target, *kind), "");
  if (code != 0) {
    // The new table without its memo would be unusable: the old pair stays.
    if (hadTarget)
      os::replaceFile(backup, target, "");
    else
      ::unlink(target.c_str());
    return code;
  }
  if (hadTarget) ::unlink(backup.c_str());
  return 0;
}

}  // namespace table::transfer
