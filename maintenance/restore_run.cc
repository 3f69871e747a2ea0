#include "maintenance/restore_run.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "data/log_recovery.h"
#include "maintenance/volume_joiner.h"
#include "platform/os/paths.h"
#include "platform/table/mem_file.h"

namespace maintenance {
namespace fs = std::filesystem;
namespace {

// The entry of `folder` named `name` without regard to case, else `folder`/`name`.
fs::path findNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return folder / name;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (os::sameName(e.path().filename().string(), name)) return e.path();
  }
  return folder / name;
}

std::optional<std::string> readUpTo(const fs::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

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

  // Joins one file; FALSE when it did not arrive whole (the destination is then untouched).
  RestoreOutcome join(const Target& t) {
    fs::path dest = findNoCase(job_.destination, t.fileName);
    joiner_.expect(t.size);
    joiner_.append(findNoCase(job_.source, pieceName(t.base, volume_)), dest);
    while (joiner_.pending()) {
      if (!job_.removable) {
        joiner_.abort();
        return RestoreOutcome::kIncomplete;
      }
      ++volume_;
      for (;;) {
        if ((prompts_.insertVolume && !prompts_.insertVolume(volume_)) ||
            !ask(prompts_.readyDrive)) {
          joiner_.abort();
          return RestoreOutcome::kCancelled;
        }
        fs::path piece = findNoCase(job_.source, pieceName(t.base, volume_));
        std::error_code ec;
        if (fs::exists(piece, ec)) {
          joiner_.append(piece, dest);
          break;
        }
      }
    }
    return joiner_.completed() ? RestoreOutcome::kSucceeded : RestoreOutcome::kFailed;
  }

 private:
  const RestoreJob& job_;
  const RestorePrompts& prompts_;
  PieceJoiner joiner_;
  int volume_ = 1;
};

void removeIndexOf(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  fs::remove(findNoCase(folder, fs::path(fileName).stem().string() + ".CDX"), ec);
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
  std::error_code ec;
  for (const char* name : {"velsaven.mem", "velsave.mem"}) {
    if (job.kind == BackupKind::kLog && std::string_view(name) == "velsaven.mem") continue;
    fs::path file = findNoCase(job.source, name);
    if (fs::exists(file, ec)) return table::readMemFile(file.string());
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
  std::string table = fs::path(targets.front().fileName).stem().string();
  std::error_code ec;
  if (fs::exists(findNoCase(job.destination, targets.front().fileName), ec)) {
    auto chosen = prompts.resolveConflict ? prompts.resolveConflict(table) : std::optional(table);
    if (!chosen) return {RestoreOutcome::kCancelled, {}};
    if (!os::isSafeFileName(*chosen)) return {RestoreOutcome::kBadName, {}};
    table = *chosen;
    targets.front().fileName = table + ".DBF";
    if (targets.size() > 1)
      targets[1].fileName = table + fs::path(targets[1].fileName).extension().string();
  }
  for (const auto& t : targets) {
    RestoreOutcome o = run.join(t);
    if (o != RestoreOutcome::kSucceeded) return {o, table};
    if (&t == &targets.front()) removeIndexOf(job.destination, t.fileName);
  }
  return {RestoreOutcome::kSucceeded, table, mem.has_value()};
}

RestoreResult restoreConfig(const RestoreJob& job, const RestorePrompts& prompts, Run& run) {
  std::ifstream marker(findNoCase(job.source, kConfigMarker), std::ios::binary);
  if (!marker) return {RestoreOutcome::kNotABackup, {}};
  std::string bytes((std::istreambuf_iterator<char>(marker)), std::istreambuf_iterator<char>());
  auto entries = readConfigMarker(bytes);
  if (!entries) return {RestoreOutcome::kNotABackup, {}};
  for (const auto& e : *entries) {
    if (!os::isSafeFileName(e.name)) return {RestoreOutcome::kBadName, {}};
  }
  const MarkerEntry& head = entries->front();
  std::string packedName = head.name + ".INP";
  RestoreOutcome o = run.join({head.name, packedName, head.size});
  if (o != RestoreOutcome::kSucceeded) return {o, {}};
  fs::path packed = job.destination / packedName;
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
      std::error_code ec;
      if (fs::exists(dest, ec) && prompts.overwrite && !prompts.overwrite(dest)) continue;
      // Written beside and renamed, so a failed write leaves the file that was there.
      const fs::path temp = PieceJoiner::temporaryFor(dest);
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
      out.close();
      if (out.fail() || std::rename(temp.c_str(), dest.c_str()) != 0) {
        fs::remove(temp, ec);
        ok = false;
      }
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
