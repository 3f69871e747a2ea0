#include "maintenance/backup_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

#include "maintenance/block_io.h"
#include "maintenance/volume_copier.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

namespace maintenance {
namespace fs = std::filesystem;
namespace {

inline constexpr const char* kPackedFile = "$$vxcfg$.inp";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool ask(const std::function<bool()>& f) {
  return !f || f();
}

// Synced: a medium may be pulled as soon as the operator is asked for the next one.
bool writeFile(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool whole = writeBlock(fd, bytes.data(), bytes.size()) == bytes.size();
  const bool synced = whole && ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

std::uint64_t sizeOf(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Packs the listed files into `packed`; returns the records of those packed whole, or nothing
// when the packed file itself could not be written whole (its folder is full).
std::optional<std::vector<MarkerEntry>> pack(const fs::path& folder,
                                             const std::vector<MarkerEntry>& files,
                                             const fs::path& packed) {
  std::vector<MarkerEntry> records;
  std::ofstream out(packed, std::ios::binary | std::ios::trunc);
  for (const auto& f : files) {
    if (!os::isSafeFileName(f.name)) continue;
    // A folder, FIFO or device of that name is no configuration file and is never waited on.
    std::optional<std::string> read = os::readRegularFile((folder / f.name).string(), kMaxFileSize);
    if (!read) continue;
    const std::string& bytes = *read;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return std::nullopt;
    records.push_back({f.name, bytes.size()});
  }
  out.close();
  if (out.fail()) return std::nullopt;
  return records;
}

struct Source {
  std::string base;
  fs::path path;
  std::uint64_t size;
};

class Run {
 public:
  Run(const BackupJob& job, const BackupPrompts& prompts) : job_(job), prompts_(prompts) {}

  BackupOutcome start(const std::vector<Source>& sources, const std::string& marker,
                      const char* markerName) {
    for (const auto& s : sources) {
      if (s.size > kMaxFileSize) return BackupOutcome::kTooLarge;
      // A source that cannot be read (missing, a FIFO, a device) leaves no marker behind that
      // would describe a backup that is not there.
      if (!os::openRegularFile(s.path.string()).valid()) return BackupOutcome::kSourceUnreadable;
    }
    if (!job_.removable) {
      std::error_code ec;
      if (!fs::is_directory(job_.target, ec)) {
        fs::create_directories(job_.target, ec);
        if (!fs::is_directory(job_.target, ec)) return BackupOutcome::kFolderNotCreated;
      }
    } else if (prompts_.insertVolume && !prompts_.insertVolume(volume_)) {
      return BackupOutcome::kNothingDone;
    }
    if (!ask(prompts_.readyDrive)) return BackupOutcome::kNothingDone;
    // Names on a medium are compared without regard to case: "VELSAVE.TXT" is this marker too.
    if (os::fileExists((job_.target / markerName).string()) && !ask(prompts_.replaceExisting)) {
      return BackupOutcome::kNothingDone;
    }
    if (job_.removable && prompts_.format) prompts_.format(volume_);
    if (!writeFile(job_.target / markerName, marker)) return BackupOutcome::kMarkerNotCreated;
    bool unreadable = false;
    for (const auto& s : sources) {
      if (prompts_.writing) prompts_.writing(volume_);
      copier_.start(s.path, job_.target / pieceName(s.base, volume_));
      BackupOutcome o = continueOnNewVolumes(s.base);
      unreadable = unreadable || copier_.failed();
      copier_.close();
      if (o != BackupOutcome::kFinished) return o;
    }
    return unreadable ? BackupOutcome::kSourceUnreadable : BackupOutcome::kFinished;
  }

 private:
  BackupOutcome continueOnNewVolumes(const std::string& base) {
    while (copier_.pending()) {
      if (!job_.removable) return BackupOutcome::kMediumFull;
      // A medium that took no piece holds nothing of the set: another takes its number, so the
      // restore finds every number from 001 on.
      if (copier_.created()) ++volume_;
      if (prompts_.insertVolume && !prompts_.insertVolume(volume_)) return BackupOutcome::kAborted;
      if (!ask(prompts_.readyDrive)) return BackupOutcome::kAborted;
      if (prompts_.writing) prompts_.writing(volume_);
      if (prompts_.format) prompts_.format(volume_);
      copier_.next(job_.target / pieceName(base, volume_));
    }
    return BackupOutcome::kFinished;
  }

  const BackupJob& job_;
  const BackupPrompts& prompts_;
  PieceCopier copier_;
  int volume_ = 1;
};

}  // namespace

std::vector<MarkerEntry> configFilesOf(const fs::path& configFolder) {
  std::vector<MarkerEntry> files;
  for (const char* ext : {".cfg", ".bro"}) {
    std::vector<MarkerEntry> group;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(configFolder, ec)) {
      if (!e.is_regular_file(ec) || lower(e.path().extension().string()) != ext) continue;
      group.push_back({e.path().filename().string(), sizeOf(e.path())});
    }
    std::sort(group.begin(), group.end(),
              [](const auto& a, const auto& b) { return lower(a.name) < lower(b.name); });
    files.insert(files.end(), group.begin(), group.end());
  }
  return files;
}

BackupOutcome runBackup(const BackupJob& job, const BackupPrompts& prompts) {
  Run run(job, prompts);
  switch (job.kind) {
    case BackupKind::kLog: {
      std::uint64_t size = sizeOf(job.logFile);
      std::string base = job.logFile.stem().string();
      return run.start({{base, job.logFile, size}}, markerRecord(base, size), kLogMarker);
    }
    case BackupKind::kNotes: {
      // In whatever case they are named: a restore onto a fresh folder names them in capitals.
      fs::path table = os::resolvePath((job.programFolder / "qsonotiz.dbf").string());
      fs::path memo = os::resolvePath((job.programFolder / "qsonotiz.fpt").string());
      std::uint64_t tableSize = sizeOf(table);
      std::uint64_t memoSize = tableSize ? sizeOf(memo) : 0;
      return run.start({{kNotesTableBase, table, tableSize}, {kNotesMemoBase, memo, memoSize}},
                       notesMarker(tableSize, memoSize), kNotesMarker);
    }
    case BackupKind::kConfig: {
      fs::path packed = job.programFolder / kPackedFile;
      const std::optional<std::vector<MarkerEntry>> records =
          pack(job.configFolder, job.configFiles, packed);
      const BackupOutcome o = records ? run.start({{kConfigBase, packed, sizeOf(packed)}},
                                                  configMarker(*records), kConfigMarker)
                                      : BackupOutcome::kSourceUnreadable;
      std::error_code ec;
      fs::remove(packed, ec);
      return o;
    }
  }
  return BackupOutcome::kNothingDone;
}

}  // namespace maintenance
