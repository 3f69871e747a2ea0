#include "maintenance/restore_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "data/log_recovery.h"
#include "maintenance/block_io.h"
#include "maintenance/volume_joiner.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/os/sharing.h"
#include "platform/table/mem_file.h"

namespace maintenance {
namespace fs = std::filesystem;
namespace {

// Whether something of that name is there, a link (even a dangling one) included: what the
// medium holds is looked at, never followed.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The entry of `folder` named `name` without regard to case, else `folder`/`name`.
fs::path findNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (present(folder / name)) return folder / name;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (os::sameName(e.path().filename().string(), name)) return e.path();
  }
  return folder / name;
}

// The first `limit` bytes of a marker on the medium; nothing when it is missing, a link or no
// regular file.
std::optional<std::string> readUpTo(const fs::path& path, std::size_t limit) {
  os::UniqueFd in = os::openRegularFile(path.string(), O_RDONLY, os::Links::kRefuse);
  if (!in.valid()) return std::nullopt;
  std::string bytes(limit, '\0');
  std::size_t done = 0;
  while (done < limit) {
    ssize_t got = ::read(in.get(), bytes.data() + done, limit - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

// Reads `n` bytes at `offset`; false when fewer are there.
bool readAt(int fd, void* out, std::size_t n, off_t offset) {
  return ::pread(fd, out, n, offset) == static_cast<ssize_t>(n);
}

// A dBase table whose header agrees with its length: the header and every record it counts are
// there, with at most the end-of-file byte and one record not yet counted beyond them (a write
// cut short). A piece of another backup, or a cut one, does not pass.
bool wholeTable(int fd, std::uint64_t size) {
  unsigned char h[12];
  if (size < 34 || !readAt(fd, h, sizeof h, 0)) return false;
  const std::uint64_t records = h[4] | h[5] << 8 | h[6] << 16 | std::uint64_t{h[7]} << 24;
  const std::uint64_t header = h[8] | h[9] << 8, width = h[10] | h[11] << 8;
  if (header < 33 || width == 0) return false;
  const std::uint64_t least = header + records * width;
  return size >= least && size <= least + width + 1;
}

// Written beside, synced and renamed, so a failed write leaves the file that was there.
bool replaceBeside(const fs::path& dest, std::string_view data) {
  const fs::path temp = PieceJoiner::temporaryFor(dest);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeBlock(fd, data.data(), data.size()) == data.size();
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), dest.c_str()) == 0) return true;
  std::error_code ec;
  fs::remove(temp, ec);
  return false;
}

// The check a restored file must pass before it replaces the one there: tables must be whole.
PieceJoiner::Check checkFor(const std::string& fileName) {
  if (os::sameName(fs::path(fileName).extension().string(), ".DBF")) return wholeTable;
  return {};
}

// Far more records than a configuration folder holds; a longer marker is not read further.
constexpr std::size_t kMaxConfigMarker = 4096 * kRecordSize;

struct Target {
  std::string base;      // piece base name on the medium
  std::string fileName;  // name in the destination folder
  std::uint64_t size = 0;
};

bool ask(const std::function<bool()>& f) {
  return !f || f();
}

class Run {
 public:
  Run(const RestoreJob& job, const RestorePrompts& prompts) : job_(job), prompts_(prompts) {}

  bool firstVolume() {
    if (job_.removable && prompts_.insertVolume && !prompts_.insertVolume(volume_)) return false;
    return ask(prompts_.readyDrive);
  }

  // Joins one file into `dest`; anything but kSucceeded leaves `dest` untouched. `beforeReplace`
  // runs once the joined copy has passed its check, just before it replaces `dest`; false keeps
  // `dest` (the join then counts as refused).
  RestoreOutcome join(const Target& t, const fs::path& dest,
                      std::function<bool()> beforeReplace = {}) {
    PieceJoiner::Check check = checkFor(t.fileName);
    if (beforeReplace)
      check = [check, beforeReplace](int fd, std::uint64_t size) {
        if (check && !check(fd, size)) return false;
        return beforeReplace();
      };
    joiner_.expect(t.size, std::move(check));
    joiner_.append(findNoCase(job_.source, pieceName(t.base, volume_)), dest);
    while (joiner_.pending()) {
      if (!job_.removable) {
        // The folder holds the file in one piece: what it lacks, the backup lacks.
        joiner_.abort();
        return RestoreOutcome::kDamaged;
      }
      ++volume_;
      for (;;) {
        if ((prompts_.insertVolume && !prompts_.insertVolume(volume_)) ||
            !ask(prompts_.readyDrive)) {
          joiner_.abort();
          return RestoreOutcome::kCancelled;
        }
        fs::path piece = findNoCase(job_.source, pieceName(t.base, volume_));
        if (present(piece)) {
          joiner_.append(piece, dest);
          break;
        }
      }
    }
    if (joiner_.refused()) return RestoreOutcome::kDamaged;
    if (joiner_.destinationFailed()) return RestoreOutcome::kIncomplete;
    return joiner_.completed() ? RestoreOutcome::kSucceeded : RestoreOutcome::kFailed;
  }

 private:
  const RestoreJob& job_;
  const RestorePrompts& prompts_;
  PieceJoiner joiner_;
  int volume_ = 1;
};

// Makes a name's appearance or disappearance in the file's folder durable.
void syncFolderOf(const fs::path& file) {
  int fd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Removes the table's index, durably: a power cut must not leave the restored table beside the
// old table's index, which only a time-stamp check could tell apart.
void removeIndexOf(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  const fs::path index = findNoCase(folder, fs::path(fileName).stem().string() + ".CDX");
  if (fs::remove(index, ec)) syncFolderOf(index);
}

// Whether a work area of this program or another holds one of `files` (a table or its memo):
// replaced under it, the file would live on for that holder alone, and what it writes next would
// be lost.
bool held(const std::vector<fs::path>& files) {
  for (const fs::path& f : files)
    if (present(f) && os::inUse(f.string(), os::Access::kDelete, os::Share::kDenyNone)) return true;
  return false;
}

// Where one file of a table and its memo is joined and checked before either replaces its
// destination.
fs::path stagedFor(const fs::path& dest) {
  return dest.parent_path() / ("~" + dest.filename().string() + ".staged");
}

// A table with its memo: both are joined and checked first, and only then take their places, so
// a failed piece leaves the old pair. The old table goes first, durably, and the restored table
// comes last: a cut between the renames leaves a memo without its table (the run marker tells of
// it), never one table with the other's memo.
RestoreOutcome restorePair(const RestoreJob& job, Run& run, const std::vector<Target>& targets) {
  std::vector<fs::path> dests, staged;
  for (const auto& t : targets) {
    dests.push_back(findNoCase(job.destination, t.fileName));
    staged.push_back(stagedFor(dests.back()));
  }
  auto dropStaged = [&] {
    std::error_code ec;
    for (const auto& s : staged) fs::remove(s, ec);
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    RestoreOutcome o = run.join(targets[i], staged[i]);
    if (o != RestoreOutcome::kSucceeded) {
      dropStaged();
      return o;
    }
  }
  if (held(dests)) {  // opened while the media were asked for
    dropStaged();
    return RestoreOutcome::kInUse;
  }
  std::error_code ec;
  fs::remove(dests.front(), ec);
  removeIndexOf(job.destination, targets.front().fileName);
  syncFolderOf(dests.front());
  for (std::size_t i = targets.size(); i-- > 0;) {
    if (std::rename(staged[i].c_str(), dests[i].c_str()) != 0) {
      dropStaged();
      return RestoreOutcome::kFailed;
    }
    syncFolderOf(dests[i]);
  }
  return RestoreOutcome::kSucceeded;
}

// The text of a variable of an old marker, trimmed; "" when missing.
std::string memText(const table::MemFile& mem, const char* name) {
  const xbase::Value* v = mem.find(name);
  if (!v || !v->isString()) return {};
  std::string text = v->asString();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

// A size of an old marker; nothing when missing or not a whole count.
std::optional<std::uint64_t> memSize(const table::MemFile& mem, const char* name) {
  const xbase::Value* v = mem.find(name);
  if (!v || !v->isNumber()) return std::nullopt;
  const double n = v->asNumber();
  if (!(n >= 0) || n > static_cast<double>(kMaxFileSize)) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}

// The old memory-variable marker of the kind, when the medium holds one.
std::optional<table::MemFile> oldMarker(const RestoreJob& job) {
  for (const char* name : {"velsaven.mem", "velsave.mem"}) {
    if (job.kind == BackupKind::kLog && std::string_view(name) == "velsaven.mem") continue;
    fs::path file = findNoCase(job.source, name);
    if (!present(file)) continue;
    // A link or special file in its place is no marker; it is not read.
    if (!os::openRegularFile(file.string(), O_RDONLY, os::Links::kRefuse).valid()) {
      return table::MemFile{};  // kFailed
    }
    return table::readMemFile(file.string());
  }
  return std::nullopt;
}

RestoreResult restoreTables(const RestoreJob& job, const RestorePrompts& prompts, Run& run) {
  std::vector<Target> targets;
  const std::optional<table::MemFile> mem = oldMarker(job);
  if (mem) {
    if (mem->status != table::MemStatus::kOk) return {RestoreOutcome::kNotABackup, {}};
    const std::string name = memText(*mem, "LOG_NAME");
    const auto size = memSize(*mem, "LOG_SIZE");
    if (job.kind == BackupKind::kLog) {
      if (os::sameName(name, "QSONOTIZ")) return {RestoreOutcome::kNotesBackup, {}};
      if (!size || !os::isSafeFileName(name)) return {RestoreOutcome::kNotABackup, {}};
      targets.push_back({name, name + ".DBF", *size});
    } else {
      const auto memo = memSize(*mem, "LOG_SIZE1");
      if (!size || !memo) return {RestoreOutcome::kNotABackup, {}};
      const bool fpt = os::sameName(memText(*mem, "LOG_NAME1"), "FPT");
      targets.push_back({"QSO_DBF", "QSONOTIZ.DBF", *size});
      targets.push_back(
          {fpt ? "QSO_FPT" : "QSO_DBT", fpt ? "QSONOTIZ.FPT" : "QSONOTIZ.DBT", *memo});
    }
  } else if (job.kind == BackupKind::kLog) {
    auto bytes = readUpTo(findNoCase(job.source, kLogMarker), kRecordSize);
    auto entry = bytes ? readLogMarker(*bytes) : std::nullopt;
    if (!entry) return {RestoreOutcome::kNotABackup, {}};
    if (!os::isSafeFileName(entry->name)) return {RestoreOutcome::kBadName, {}};
    targets.push_back({entry->name, entry->name + ".DBF", entry->size});
  } else {
    auto bytes = readUpTo(findNoCase(job.source, kNotesMarker), kNotesMarkerSize + 1);
    auto sizes = bytes ? readNotesMarker(*bytes) : std::nullopt;
    if (!sizes) return {RestoreOutcome::kNotABackup, {}};
    targets.push_back({kNotesTableBase, "QSONOTIZ.DBF", sizes->first});
    targets.push_back({kNotesMemoBase, "QSONOTIZ.FPT", sizes->second});
  }
  // A table of no bytes is no table: restoring it would leave an empty file in place of the log.
  for (const auto& t : targets)
    if (t.size == 0) return {RestoreOutcome::kDamaged, {}};
  const std::string original = fs::path(targets.front().fileName).stem().string();
  std::string table = original;
  // A new name is asked about again while a table of that name exists too: the operator gave it
  // to keep one table, and another must not be replaced unasked. Keeping the name offered
  // replaces that table.
  for (std::string offered; present(findNoCase(job.destination, table + ".DBF")) &&
                            (offered.empty() || !os::sameName(table, offered));) {
    offered = table;
    auto chosen = prompts.resolveConflict ? prompts.resolveConflict(table) : std::optional(table);
    if (!chosen) return {RestoreOutcome::kCancelled, {}};
    if (!os::isSafeFileName(*chosen)) return {RestoreOutcome::kBadNewName, {}};
    table = *chosen;
  }
  if (table != original) {  // the names on the medium are kept as they are otherwise
    targets.front().fileName = table + ".DBF";
    if (targets.size() > 1)
      targets[1].fileName = table + fs::path(targets[1].fileName).extension().string();
  }
  std::vector<fs::path> dests;
  for (const auto& t : targets) dests.push_back(findNoCase(job.destination, t.fileName));
  if (held(dests)) return {RestoreOutcome::kInUse, table};
  if (targets.size() > 1) {
    RestoreOutcome o = restorePair(job, run, targets);
    if (o != RestoreOutcome::kSucceeded) return {o, table};
  } else {
    // The old index goes before the restored table takes the log's place; a table opened while
    // the media were asked for is not replaced.
    const Target& t = targets.front();
    bool heldAtReplace = false;
    RestoreOutcome o = run.join(t, dests.front(), [&] {
      heldAtReplace = held(dests);
      if (!heldAtReplace) removeIndexOf(job.destination, t.fileName);
      return !heldAtReplace;
    });
    if (heldAtReplace) return {RestoreOutcome::kInUse, table};
    if (o != RestoreOutcome::kSucceeded) return {o, table};
  }
  return {RestoreOutcome::kSucceeded, table, mem.has_value()};
}

RestoreResult restoreConfig(const RestoreJob& job, const RestorePrompts& prompts, Run& run) {
  auto bytes = readUpTo(findNoCase(job.source, kConfigMarker), kMaxConfigMarker);
  auto entries = bytes ? readConfigMarker(*bytes) : std::nullopt;
  if (!entries) return {RestoreOutcome::kNotABackup, {}};
  std::uint64_t total = 0;
  for (const auto& e : *entries) {
    if (!os::isSafeFileName(e.name)) return {RestoreOutcome::kBadName, {}};
    if (&e != &entries->front()) total += e.size;
  }
  const MarkerEntry& head = entries->front();
  // The header's size is the sum of the files packed behind it; else the marker is not whole.
  if (head.size != total) return {RestoreOutcome::kDamaged, {}};
  std::string packedName = head.name + ".INP";
  // Joined, read and removed under one name: one left behind may be spelt in another case.
  const fs::path packed = findNoCase(job.destination, packedName);
  RestoreOutcome o = run.join({head.name, packedName, head.size}, packed);
  if (o != RestoreOutcome::kSucceeded) return {o, {}};
  bool ok = true;
  {
    std::ifstream in(packed, std::ios::binary);
    ok = static_cast<bool>(in);
    for (std::size_t i = 1; ok && i < entries->size(); ++i) {
      const MarkerEntry& e = (*entries)[i];
      std::string data(static_cast<std::size_t>(e.size), '\0');
      in.read(data.data(), static_cast<std::streamsize>(e.size));
      if (static_cast<std::uint64_t>(in.gcount()) != e.size) break;
      fs::path dest = findNoCase(job.destination, e.name);
      if (present(dest) && prompts.overwrite && !prompts.overwrite(dest)) continue;
      if (!replaceBeside(dest, data)) ok = false;
    }
  }
  std::error_code ec;
  fs::remove(packed, ec);
  return {ok ? RestoreOutcome::kSucceeded : RestoreOutcome::kFailed, {}};
}

}  // namespace

RestoreResult runRestore(const RestoreJob& job, const RestorePrompts& prompts) {
  Run run(job, prompts);
  if (!run.firstVolume()) return {RestoreOutcome::kNothingDone, {}};
  if (job.kind == BackupKind::kConfig) return restoreConfig(job, prompts, run);
  data::RunMarker marker("restore");  // told at the next start when the run is cut short
  return restoreTables(job, prompts, run);
}

}  // namespace maintenance
