#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <optional>

#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/backup_run.h"
#include "maintenance/restore_run.h"
#include "maintenance/tests/table_bytes.h"
#include "maintenance/volume_joiner.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/testing/power_cut.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;
using os::testing::ScratchFolder;

using testing::bytesOf;
using testing::tableBytes;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Media that take at most `capacity` bytes per file: a write beyond fails as on a full diskette.
class SmallMedia {
 public:
  explicit SmallMedia(rlim_t capacity) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{capacity, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SmallMedia() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(Backup, LogToAFolderThatDoesNotExist) {
  ScratchFolder dir;
  dir.write("log/VELMARW.dbf", bytesOf(512 * 3));
  BackupJob job;
  job.logFile = dir.path() / "log/VELMARW.dbf";
  job.target = dir.path() / "save/deep/er";
  EXPECT_EQ(runBackup(job, {}), BackupOutcome::kFinished);
  EXPECT_EQ(namesIn(job.target), (std::vector<std::string>{"VELMARW.001", "velsave.txt"}));
  EXPECT_EQ(dir.read("save/deep/er/VELMARW.001"), bytesOf(512 * 3));
  EXPECT_EQ(dir.read("save/deep/er/velsave.txt"), markerRecord("VELMARW", 1536));
}

TEST(Backup, FailuresAreNotReportedAsFinished) {
  ScratchFolder dir;
  BackupJob job;
  job.logFile = dir.path() / "missing.dbf";
  job.target = dir.path() / "save";
  EXPECT_EQ(runBackup(job, {}), BackupOutcome::kSourceUnreadable);

  // Too large for the marker's ten digits: refused before anything is written.
  dir.write("big.dbf");
  fs::resize_file(dir.path() / "big.dbf", kMaxFileSize + 1);
  job.logFile = dir.path() / "big.dbf";
  job.target = dir.path() / "save2";
  EXPECT_EQ(runBackup(job, {}), BackupOutcome::kTooLarge);
  EXPECT_FALSE(fs::exists(job.target / "velsave.txt"));
}

// A log that is a FIFO or a link to a device is refused at once, never read or waited on.
TEST(Backup, ALogThatIsNoPlainFileIsRefused) {
  ScratchFolder dir;
  fs::create_directories(dir.path() / "log");
  ASSERT_EQ(::mkfifo((dir.path() / "log/FIFO.dbf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "log/ZERO.dbf");
  for (const char* name : {"log/FIFO.dbf", "log/ZERO.dbf"}) {
    BackupJob job;
    job.logFile = dir.path() / name;
    job.target = dir.path() / "save";
    EXPECT_EQ(runBackup(job, {}), BackupOutcome::kSourceUnreadable) << name;
    EXPECT_FALSE(fs::exists(job.target / "velsave.txt")) << name;
  }
}

// A configuration backup of prog/VelCfg in `dir` to save.
BackupJob configJob(const ScratchFolder& dir) {
  BackupJob job;
  job.kind = BackupKind::kConfig;
  job.programFolder = dir.path() / "prog";
  job.configFolder = dir.path() / "prog/VelCfg";
  job.configFiles = configFilesOf(job.configFolder);
  job.target = dir.path() / "save";
  return job;
}

// Prompts that answer No to replacing a backup on the medium, counting the questions.
BackupPrompts refusingToReplace(int& asked) {
  BackupPrompts no;
  no.replaceExisting = [&asked] {
    ++asked;
    return false;
  };
  return no;
}

TEST(Backup, AnExistingMarkerIsAskedAboutOnlyForItsKind) {
  ScratchFolder dir;
  dir.write("prog/VelCfg/a.cfg", "alpha");
  dir.write("save/confsave.txt", "old");
  dir.write("log/LOG.dbf", "x");
  BackupJob job = configJob(dir);
  int asked = 0;
  const BackupPrompts no = refusingToReplace(asked);
  EXPECT_EQ(runBackup(job, no), BackupOutcome::kNothingDone);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dir.read("save/confsave.txt"), "old");
  EXPECT_FALSE(fs::exists(job.programFolder / "$$vxcfg$.inp"));
  job.kind = BackupKind::kLog;
  job.logFile = dir.path() / "log/LOG.dbf";
  EXPECT_EQ(runBackup(job, no), BackupOutcome::kFinished);
  EXPECT_EQ(asked, 1);
}

// A medium written where names are kept in capitals holds the same backup: it is asked about
// all the same, and No leaves its marker and pieces as they were.
TEST(Backup, AMarkerInCapitalsIsAskedAboutToo) {
  ScratchFolder dir;
  dir.write("log/VELMARW.dbf", "new log");
  dir.write("prog/qsonotiz.dbf", tableBytes(40));
  dir.write("prog/qsonotiz.fpt", bytesOf(10));
  const struct {
    BackupKind kind;
    const char* marker;
    const char* piece;
  } cases[] = {{BackupKind::kLog, "VELSAVE.TXT", "VELMARW.001"},
               {BackupKind::kNotes, "VELSAVEN.TXT", "QSO_DBF.001"},
               {BackupKind::kConfig, "CONFSAVE.TXT", "$VEL_CFG.001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    ScratchFolder medium;
    medium.write(c.marker, "old marker");
    medium.write(c.piece, "old piece");
    BackupJob job;
    job.kind = c.kind;
    job.target = medium.path();
    job.logFile = dir.path() / "log/VELMARW.dbf";
    job.programFolder = dir.path() / "prog";
    job.configFolder = dir.path() / "prog/VelCfg";
    int asked = 0;
    const BackupPrompts no = refusingToReplace(asked);
    EXPECT_EQ(runBackup(job, no), BackupOutcome::kNothingDone);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(namesIn(medium.path()), (std::vector<std::string>{c.piece, c.marker}));
    EXPECT_EQ(medium.read(c.piece), "old piece");
  }
}

// Notes restored onto a fresh program folder are named in capitals; they are saved all the same.
TEST(Backup, NotesNamedInCapitalsAreSaved) {
  ScratchFolder dir;
  dir.write("prog/QSONOTIZ.DBF", tableBytes(700, 1));
  dir.write("prog/QSONOTIZ.FPT", bytesOf(600, 2));
  BackupJob job;
  job.kind = BackupKind::kNotes;
  job.programFolder = dir.path() / "prog";
  job.target = dir.path() / "save";
  EXPECT_EQ(runBackup(job, {}), BackupOutcome::kFinished);
  EXPECT_EQ(dir.read("save/velsaven.txt"), notesMarker(700, 600));
  EXPECT_TRUE(dir.read("save/qso_dbf.001") == tableBytes(700, 1));
  EXPECT_TRUE(dir.read("save/qso_fpt.001") == bytesOf(600, 2));
}

// A backup of `log` (written as log/LOG.dbf) onto the removable medium folder "a".
BackupJob removableLogBackup(const ScratchFolder& dir, const std::string& log) {
  dir.write("log/LOG.dbf", log);
  fs::create_directories(dir.path() / "a");
  BackupJob job;
  job.logFile = dir.path() / "log/LOG.dbf";
  job.target = dir.path() / "a";
  job.removable = true;
  return job;
}

TEST(Backup, CancelAtTheFirstVolumeWritesNothing) {
  ScratchFolder dir;
  BackupJob job = removableLogBackup(dir, "x");
  std::vector<int> asked;
  BackupPrompts prompts;
  prompts.insertVolume = [&](int v) {
    asked.push_back(v);
    return false;
  };
  EXPECT_EQ(runBackup(job, prompts), BackupOutcome::kNothingDone);
  EXPECT_EQ(asked, std::vector<int>{1});
  EXPECT_TRUE(namesIn(job.target).empty());
}

struct RoundTrip {
  ScratchFolder dir;
  fs::path prog = dir.path() / "prog";
  fs::path save = dir.path() / "save";
  fs::path back = dir.path() / "back";
  RoundTrip() {
    fs::create_directories(back);
    dir.write("prog/qsonotiz.dbf", tableBytes(1300, 1));
    dir.write("prog/qsonotiz.fpt", bytesOf(777, 2));
    dir.write("prog/VelCfg/standard.cfg", bytesOf(300, 3));
    dir.write("prog/VelCfg/other.cfg", bytesOf(0, 4));
    dir.write("prog/VelCfg/qso.bro", bytesOf(90, 5));
    dir.write("log/VELMARW.dbf", tableBytes(5000, 6));
  }
  BackupJob job(BackupKind kind) {
    BackupJob j;
    j.kind = kind;
    j.target = save;
    j.logFile = dir.path() / "log/VELMARW.dbf";
    j.programFolder = prog;
    j.configFolder = prog / "VelCfg";
    j.configFiles = configFilesOf(j.configFolder);
    return j;
  }
  RestoreJob restore(BackupKind kind) { return {kind, save, false, back}; }
};

TEST(RoundTrip, EachKindGivesIdenticalFiles) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kLog), {}), BackupOutcome::kFinished);
  ASSERT_EQ(runBackup(t.job(BackupKind::kNotes), {}), BackupOutcome::kFinished);
  ASSERT_EQ(runBackup(t.job(BackupKind::kConfig), {}), BackupOutcome::kFinished);
  EXPECT_FALSE(fs::exists(t.prog / "$$vxcfg$.inp"));
  EXPECT_EQ(fs::file_size(t.save / "confsave.txt"), 4 * 256u);
  EXPECT_EQ(t.dir.read("save/qso_fpt.001"), bytesOf(777, 2));

  for (auto kind : {BackupKind::kLog, BackupKind::kNotes, BackupKind::kConfig}) {
    EXPECT_EQ(runRestore(t.restore(kind), {}).outcome, RestoreOutcome::kSucceeded);
  }
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), tableBytes(5000, 6));
  EXPECT_EQ(t.dir.read("back/QSONOTIZ.DBF"), tableBytes(1300, 1));
  EXPECT_EQ(t.dir.read("back/QSONOTIZ.FPT"), bytesOf(777, 2));
  EXPECT_EQ(t.dir.read("back/standard.cfg"), bytesOf(300, 3));
  EXPECT_EQ(t.dir.read("back/other.cfg"), "");
  EXPECT_EQ(t.dir.read("back/qso.bro"), bytesOf(90, 5));
  EXPECT_FALSE(fs::exists(t.back / "$vel_cfg.INP"));
}

TEST(Restore, ConflictKeepsRenamesOrCancels) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kLog), {}), BackupOutcome::kFinished);
  t.dir.write("back/VELMARW.DBF", "old log");
  t.dir.write("back/VELMARW.CDX", "old index");

  std::vector<std::string> offered;
  RestorePrompts closeBox;
  closeBox.resolveConflict = [&](const std::string& n) -> std::optional<std::string> {
    offered.push_back(n);
    return std::nullopt;
  };
  EXPECT_EQ(runRestore(t.restore(BackupKind::kLog), closeBox).outcome, RestoreOutcome::kCancelled);
  EXPECT_EQ(offered, std::vector<std::string>{"VELMARW"});
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), "old log");
  EXPECT_TRUE(fs::exists(t.back / "VELMARW.CDX"));

  RestorePrompts rename;
  rename.resolveConflict = [](const std::string&) { return std::optional<std::string>("NEWLOG"); };
  RestoreResult r = runRestore(t.restore(BackupKind::kLog), rename);
  EXPECT_EQ(r.outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(r.tableName, "NEWLOG");
  EXPECT_EQ(t.dir.read("back/NEWLOG.DBF"), tableBytes(5000, 6));
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), "old log");

  RestorePrompts same;  // OK with the name unchanged
  same.resolveConflict = [](const std::string& n) { return std::optional<std::string>(n); };
  EXPECT_EQ(runRestore(t.restore(BackupKind::kLog), same).outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), tableBytes(5000, 6));
  EXPECT_FALSE(fs::exists(t.back / "VELMARW.CDX"));
}

// A log named with an umlaut: the marker holds its name in Windows-1252 as earlier versions wrote
// it, and the restore names the file as the system names files, whether the medium came from this
// program or from an earlier version (whose pieces a mounted medium shows in UTF-8).
TEST(RoundTrip, ALogNamedWithAnUmlautComesBackUnderItsName) {
  const std::string umlaut = "M\u00d6W";
  RoundTrip t;
  t.dir.write("log/" + umlaut + ".dbf", tableBytes(5000, 6));
  BackupJob job = t.job(BackupKind::kLog);
  job.logFile = t.dir.path() / "log" / (umlaut + ".dbf");
  ASSERT_EQ(runBackup(job, {}), BackupOutcome::kFinished);
  EXPECT_EQ(t.dir.read("save/velsave.txt").substr(0, 4), "M\xd6W ");

  ScratchFolder earlier;  // a medium the earlier version wrote
  earlier.write("L\u00d6G.001", tableBytes(5000, 6));
  earlier.write("velsave.txt", "L\xd6G" + std::string(243, ' ') +
                                   sizeField(fs::file_size(earlier.path() / "L\u00d6G.001")));
  for (const auto& [medium, name] :
       {std::pair{t.save, umlaut}, std::pair{earlier.path(), std::string("L\u00d6G")}}) {
    SCOPED_TRACE(name);
    const RestoreResult r = runRestore({BackupKind::kLog, medium, false, t.back}, {});
    EXPECT_EQ(r.outcome, RestoreOutcome::kSucceeded);
    EXPECT_EQ(r.tableName, name);
    EXPECT_EQ(namesIn(t.back), std::vector<std::string>{name + ".DBF"});
    EXPECT_TRUE(t.dir.read("back/" + name + ".DBF") == tableBytes(5000, 6));
    fs::remove_all(t.back);
    fs::create_directories(t.back);
  }
}

// A new name given in the conflict dialog that another table has is asked about again: that
// table is replaced only when the operator keeps its name, and closing the second question keeps
// both tables.
TEST(Restore, ANewNameOfAnotherExistingTableIsAskedAboutAgain) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;  // to the questions in turn
    RestoreOutcome outcome;
    const char* otherAfter;  // back/OTHER.DBF afterwards
    const char* restoredAs;  // the file holding the restored log; nullptr: none
  };
  const std::string restored = tableBytes(5000, 6);
  const Case cases[] = {
      {"closed at the second question",
       {"OTHER", std::nullopt},
       RestoreOutcome::kCancelled,
       "other log",
       nullptr},
      {"the second name kept",
       {"OTHER", "OTHER"},
       RestoreOutcome::kSucceeded,
       nullptr,
       "back/OTHER.DBF"},
      {"a third name that is free",
       {"other", "FRESH"},
       RestoreOutcome::kSucceeded,
       "other log",
       "back/FRESH.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoundTrip t;
    ASSERT_EQ(runBackup(t.job(BackupKind::kLog), {}), BackupOutcome::kFinished);
    t.dir.write("back/VELMARW.DBF", "old log");
    t.dir.write("back/OTHER.DBF", "other log");
    t.dir.write("back/OTHER.CDX", "other index");
    std::vector<std::string> offered;
    RestorePrompts prompts;
    prompts.resolveConflict = [&](const std::string& n) {
      offered.push_back(n);
      return offered.size() <= c.answers.size() ? c.answers[offered.size() - 1] : std::nullopt;
    };
    const RestoreResult r = runRestore(t.restore(BackupKind::kLog), prompts);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(offered.size(), 2u);
    if (offered.size() == 2) EXPECT_EQ(offered[1], *c.answers[0]);
    EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), "old log");
    if (c.otherAfter) {
      EXPECT_TRUE(t.dir.read("back/OTHER.DBF") == c.otherAfter) << "OTHER.DBF was replaced";
      EXPECT_TRUE(fs::exists(t.back / "OTHER.CDX"));
    }
    if (c.restoredAs) EXPECT_TRUE(t.dir.read(c.restoredAs) == restored) << c.restoredAs;
  }
}

// A folder medium that lacks bytes the marker counts holds no whole backup: that is what the run
// tells (not a full destination), and the old log and index stay.
TEST(Restore, AnIncompleteJoinLeavesTheOldFileAndIndex) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kLog), {}), BackupOutcome::kFinished);
  t.dir.write("save/velsave.txt", markerRecord("VELMARW", 9000));  // more than the piece holds
  t.dir.write("back/VELMARW.DBF", "old log");
  t.dir.write("back/VELMARW.CDX", "old index");
  EXPECT_EQ(runRestore(t.restore(BackupKind::kLog), {}).outcome, RestoreOutcome::kDamaged);
  EXPECT_EQ(namesIn(t.back), (std::vector<std::string>{"VELMARW.CDX", "VELMARW.DBF"}));
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), "old log");
}

// The table and its memo are joined and checked before either is replaced: a memo piece that
// is missing or cut short leaves the old table with its own memo, and nothing staged behind.
TEST(Restore, AFailedMemoPieceLeavesTheOldNotesTableAndMemo) {
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "memo piece missing" : "memo piece short");
    RoundTrip t;
    ASSERT_EQ(runBackup(t.job(BackupKind::kNotes), {}), BackupOutcome::kFinished);
    if (missing)
      fs::remove(t.save / "qso_fpt.001");
    else
      t.dir.write("save/qso_fpt.001", bytesOf(700, 2));
    t.dir.write("back/QSONOTIZ.DBF", "old notes");
    t.dir.write("back/QSONOTIZ.FPT", "old memo");
    EXPECT_EQ(runRestore(t.restore(BackupKind::kNotes), {}).outcome, RestoreOutcome::kDamaged);
    EXPECT_EQ(namesIn(t.back), (std::vector<std::string>{"QSONOTIZ.DBF", "QSONOTIZ.FPT"}));
    EXPECT_EQ(t.dir.read("back/QSONOTIZ.DBF"), "old notes");
    EXPECT_EQ(t.dir.read("back/QSONOTIZ.FPT"), "old memo");
  }
}

TEST(Restore, MarkersThatNameNothingOrEscapeTouchNothing) {
  struct Case {
    BackupKind kind;
    const char* marker;
    std::string bytes;
    RestoreOutcome outcome;
  };
  const Case cases[] = {
      {BackupKind::kLog, "velsaven.txt", notesMarker(1, 1), RestoreOutcome::kNotABackup},
      {BackupKind::kLog, "velsave.txt", std::string(100, ' '), RestoreOutcome::kNotABackup},
      {BackupKind::kLog, "velsave.txt", markerRecord("../evil", 3), RestoreOutcome::kBadName},
      {BackupKind::kNotes, "velsaven.txt", "qso_dbf", RestoreOutcome::kNotABackup},
      {BackupKind::kConfig, "confsave.txt", configMarker({{"../x.cfg", 1}}),
       RestoreOutcome::kBadName},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    dir.write(std::string("save/") + c.marker, c.bytes);
    dir.write("save/..evil.001", "abc");
    dir.write("save/$vel_cfg.001", "x");
    fs::create_directories(dir.path() / "back/in");
    RestoreJob job{c.kind, dir.path() / "save", false, dir.path() / "back/in"};
    EXPECT_EQ(runRestore(job, {}).outcome, c.outcome) << c.marker;
    EXPECT_TRUE(namesIn(dir.path() / "back/in").empty());
    EXPECT_FALSE(fs::exists(dir.path() / "back/evil.DBF"));
  }
}

TEST(Restore, ConfigAsksOncePerExistingFile) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kConfig), {}), BackupOutcome::kFinished);
  t.dir.write("back/standard.cfg", "mine");
  std::vector<fs::path> asked;
  RestorePrompts prompts;
  prompts.overwrite = [&](const fs::path& p) {
    asked.push_back(p);
    return false;
  };
  EXPECT_EQ(runRestore(t.restore(BackupKind::kConfig), prompts).outcome,
            RestoreOutcome::kSucceeded);
  EXPECT_EQ(asked, std::vector<fs::path>{t.back / "standard.cfg"});
  EXPECT_EQ(t.dir.read("back/standard.cfg"), "mine");
  EXPECT_EQ(t.dir.read("back/qso.bro"), bytesOf(90, 5));
}

// A packed file left behind by a restore cut short, in whatever case, is joined over, read and
// removed like the packed file of the run.
TEST(Restore, ConfigOverAPackedFileLeftBehind) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kConfig), {}), BackupOutcome::kFinished);
  t.dir.write("back/$VEL_CFG.INP", "left behind");
  EXPECT_EQ(runRestore(t.restore(BackupKind::kConfig), {}).outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(t.dir.read("back/standard.cfg"), bytesOf(300, 3));
  EXPECT_EQ(namesIn(t.back), (std::vector<std::string>{"other.cfg", "qso.bro", "standard.cfg"}));
}

TEST(Restore, ThreeMediaAskedInOrderAndARepeatedMediumAskedAgain) {
  ScratchFolder dir;
  std::string log = tableBytes(2 * 512 + 100);
  dir.write("a/velsave.txt", markerRecord("LOG", log.size()));
  dir.write("a/LOG.001", log.substr(0, 512));
  dir.write("hidden/LOG.002", log.substr(512, 512));
  dir.write("a/LOG.003", log.substr(1024) + "surplus of an earlier backup");
  fs::create_directories(dir.path() / "back");
  std::vector<int> asked;
  RestorePrompts prompts;
  prompts.insertVolume = [&](int v) {
    asked.push_back(v);
    // The operator first puts medium 001 back in when 002 is asked for.
    if (v == 2 && std::count(asked.begin(), asked.end(), 2) == 2) {
      fs::rename(dir.path() / "hidden/LOG.002", dir.path() / "a/LOG.002");
    }
    return true;
  };
  RestoreJob job{BackupKind::kLog, dir.path() / "a", true, dir.path() / "back"};
  EXPECT_EQ(runRestore(job, prompts).outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(dir.read("back/LOG.DBF"), log);
}

// A medium whose piece was cut short (a damaged diskette, a copy stopped halfway) is told as a
// backup that is not whole, and the old log stays: the bytes of the following media, or those an
// earlier backup left on them, never close the gap of a piece that ends inside a block.
TEST(Restore, ACutPieceOnAMediumIsRefusedAndKeepsTheOldLog) {
  ScratchFolder dir;
  const std::string log = tableBytes(2 * 512 + 100, 3);
  const std::string old = tableBytes(700, 9);
  dir.write("medium1/velsave.txt", markerRecord("LOG", log.size()));
  dir.write("medium1/LOG.001", log.substr(0, 512));
  dir.write("medium2/LOG.002", log.substr(512, 300));  // cut inside its first block
  dir.write("medium3/LOG.003", log.substr(1024) + bytesOf(600, 4));
  dir.write("back/LOG.DBF", old);
  dir.write("back/LOG.CDX", "old index");
  fs::create_directories(dir.path() / "a");
  std::vector<int> asked;
  RestorePrompts prompts;
  prompts.insertVolume = [&](int v) {
    asked.push_back(v);
    for (const auto& e : fs::directory_iterator(dir.path() / "a")) fs::remove(e.path());
    const fs::path medium = dir.path() / ("medium" + std::to_string(v));
    if (!fs::exists(medium)) return false;
    for (const auto& e : fs::directory_iterator(medium))
      fs::copy_file(e.path(), dir.path() / "a" / e.path().filename());
    return true;
  };
  prompts.resolveConflict = [](const std::string& n) { return std::optional<std::string>(n); };
  RestoreJob job{BackupKind::kLog, dir.path() / "a", true, dir.path() / "back"};
  EXPECT_EQ(runRestore(job, prompts).outcome, RestoreOutcome::kDamaged);
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dir.read("back/LOG.DBF") == old);
  EXPECT_EQ(namesIn(dir.path() / "back"), (std::vector<std::string>{"LOG.CDX", "LOG.DBF"}));
}

// A destination that runs full is told as such, and the old log stays.
TEST(Restore, AFullDestinationIsToldAndKeepsTheOldLog) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kLog), {}), BackupOutcome::kFinished);
  t.dir.write("back/VELMARW.DBF", "old log");
  RestorePrompts same;
  same.resolveConflict = [](const std::string& n) { return std::optional<std::string>(n); };
  RestoreOutcome outcome;
  {
    SmallMedia full(2000);  // the piece holds 5000 bytes
    outcome = runRestore(t.restore(BackupKind::kLog), same).outcome;
  }
  EXPECT_EQ(outcome, RestoreOutcome::kIncomplete);
  EXPECT_EQ(t.dir.read("back/VELMARW.DBF"), "old log");
  EXPECT_EQ(namesIn(t.back), std::vector<std::string>{"VELMARW.DBF"});
}

TEST(Restore, CancelAtALaterMediumLeavesTheOldFile) {
  ScratchFolder dir;
  dir.write("a/velsave.txt", markerRecord("LOG", 1000));
  dir.write("a/LOG.001", bytesOf(512));
  dir.write("back/LOG.DBF", "old");
  RestorePrompts prompts;
  prompts.insertVolume = [](int v) { return v == 1; };
  prompts.resolveConflict = [](const std::string& n) { return std::optional<std::string>(n); };
  RestoreJob job{BackupKind::kLog, dir.path() / "a", true, dir.path() / "back"};
  EXPECT_EQ(runRestore(job, prompts).outcome, RestoreOutcome::kCancelled);
  EXPECT_EQ(namesIn(dir.path() / "back"), std::vector<std::string>{"LOG.DBF"});
  EXPECT_EQ(dir.read("back/LOG.DBF"), "old");
}

// What does not describe a whole log is refused before anything is replaced: the log and its
// index stay as they were and no temporary file is left.
TEST(Restore, WhatIsNotAWholeLogIsRefusedAndReplacesNothing) {
  const std::string log = tableBytes(3000, 4);
  struct Case {
    const char* what;
    std::function<void(ScratchFolder&)> medium;
  } cases[] = {
      {"size 0",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 0));
         d.write("save/LOG.001", "");
       }},
      {"a piece of another backup",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 3000));
         d.write("save/LOG.001", tableBytes(2000, 5) + bytesOf(1000));
       }},
      {"a piece that is no table",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 3000));
         d.write("save/LOG.001", bytesOf(3000));
       }},
      {"a piece that is a link",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 3000));
         d.write("elsewhere/LOG.001", log);
         fs::create_symlink(d.path() / "elsewhere/LOG.001", d.path() / "save/LOG.001");
       }},
      {"a piece that is a FIFO",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 3000));
         ASSERT_EQ(::mkfifo((d.path() / "save/LOG.001").c_str(), 0600), 0);
       }},
      {"a piece that is a folder",
       [&](ScratchFolder& d) {
         d.write("save/velsave.txt", markerRecord("LOG", 3000));
         fs::create_directories(d.path() / "save/LOG.001");
       }},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    c.medium(dir);
    dir.write("back/LOG.DBF", "old log");
    dir.write("back/LOG.CDX", "old index");
    RestoreJob job{BackupKind::kLog, dir.path() / "save", false, dir.path() / "back"};
    EXPECT_EQ(runRestore(job, {}).outcome, RestoreOutcome::kDamaged) << c.what;
    EXPECT_EQ(dir.read("back/LOG.DBF"), "old log") << c.what;
    EXPECT_EQ(namesIn(dir.path() / "back"), (std::vector<std::string>{"LOG.CDX", "LOG.DBF"}))
        << c.what;
  }
  // A marker that is a link is no marker: the medium holds no backup.
  ScratchFolder dir;
  dir.write("elsewhere/velsave.txt", markerRecord("LOG", log.size()));
  dir.write("save/LOG.001", log);
  fs::create_symlink(dir.path() / "elsewhere/velsave.txt", dir.path() / "save/velsave.txt");
  fs::create_directories(dir.path() / "back");
  RestoreJob job{BackupKind::kLog, dir.path() / "save", false, dir.path() / "back"};
  EXPECT_EQ(runRestore(job, {}).outcome, RestoreOutcome::kNotABackup);
  EXPECT_TRUE(namesIn(dir.path() / "back").empty());
}

TEST(Restore, AConfigMarkerWhoseSizesDoNotAddUpIsRefused) {
  RoundTrip t;
  ASSERT_EQ(runBackup(t.job(BackupKind::kConfig), {}), BackupOutcome::kFinished);
  std::string marker = t.dir.read("save/confsave.txt");
  marker.replace(0, kRecordSize, markerRecord(kConfigBase, 391));  // one byte more than packed
  t.dir.write("save/confsave.txt", marker);
  t.dir.write("back/standard.cfg", "mine");
  EXPECT_EQ(runRestore(t.restore(BackupKind::kConfig), {}).outcome, RestoreOutcome::kDamaged);
  EXPECT_EQ(namesIn(t.back), std::vector<std::string>{"standard.cfg"});
  EXPECT_EQ(t.dir.read("back/standard.cfg"), "mine");
}

// A memory-variable file of the old markers: texts and numbers.
std::string memFile(const std::vector<std::pair<std::string, std::string>>& texts,
                    const std::vector<std::pair<std::string, double>>& numbers) {
  auto header = [](const std::string& name, char type, int length) {
    std::string h(32, '\0');
    h.replace(0, name.size(), name);
    h[11] = static_cast<char>(type | 0x80);
    h[16] = static_cast<char>(length & 0xFF);
    h[17] = static_cast<char>(length >> 8);
    return h;
  };
  std::string out;
  for (const auto& [name, value] : texts)
    out += header(name, 'C', static_cast<int>(value.size() + 1)) + value + std::string(1, '\0');
  for (const auto& [name, value] : numbers) {
    out += header(name, 'N', 10);
    out.append(reinterpret_cast<const char*>(&value), 8);
  }
  return out + "\x1a";
}

TEST(Restore, OldMemoryVariableMarkers) {
  ScratchFolder dir;
  fs::create_directories(dir.path() / "back");
  dir.write("save/velsave.mem", memFile({{"LOG_NAME", "QSO_DBF"}, {"LOG_NAME1", "DBT"}},
                                        {{"LOG_SIZE", 600}, {"LOG_SIZE1", 40}}));
  dir.write("save/QSO_DBF.001", tableBytes(600));
  dir.write("save/QSO_DBT.001", bytesOf(40, 9));
  RestoreJob notes{BackupKind::kNotes, dir.path() / "save", false, dir.path() / "back"};
  RestoreResult r = runRestore(notes, {});
  EXPECT_EQ(r.outcome, RestoreOutcome::kSucceeded);
  EXPECT_TRUE(r.oldForm);
  EXPECT_EQ(dir.read("back/QSONOTIZ.DBF"), tableBytes(600));
  EXPECT_EQ(dir.read("back/QSONOTIZ.DBT"), bytesOf(40, 9));

  dir.write("save/velsave.mem", memFile({{"LOG_NAME", "QSONOTIZ "}}, {{"LOG_SIZE", 600}}));
  RestoreJob log{BackupKind::kLog, dir.path() / "save", false, dir.path() / "back"};
  EXPECT_EQ(runRestore(log, {}).outcome, RestoreOutcome::kNotesBackup);

  dir.write("save/velsave.mem", memFile({{"LOG_NAME", "OLDLOG"}}, {{"LOG_SIZE", 600}}));
  dir.write("save/OLDLOG.001", tableBytes(600, 3));
  EXPECT_EQ(runRestore(log, {}).outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(dir.read("back/OLDLOG.DBF"), tableBytes(600, 3));
}

}  // namespace
}  // namespace maintenance

namespace maintenance {
namespace {

// The packed configuration file cannot be written whole (its folder is full): the run says so
// and writes nothing to the medium, rather than a backup whose marker promises more than it holds.
TEST(Backup, AConfigurationThatCannotBePackedWholeWritesNothing) {
  ScratchFolder dir;
  dir.write("prog/VelCfg/standard.cfg", bytesOf(700, 3));
  BackupJob job = configJob(dir);
  BackupOutcome outcome;
  {
    SmallMedia full(600);  // room for the marker, not for the packed file
    outcome = runBackup(job, {});
  }
  EXPECT_EQ(outcome, BackupOutcome::kSourceUnreadable);
  EXPECT_FALSE(fs::exists(job.target / "confsave.txt"));
  EXPECT_FALSE(fs::exists(job.programFolder / "$$vxcfg$.inp"));
}

TEST(DisketteSet, NotesAcrossThreeMediaAndBack) {
  ScratchFolder dir;
  dir.write("prog/qsonotiz.dbf", tableBytes(1300, 1));
  dir.write("prog/qsonotiz.fpt", bytesOf(1500, 2));
  fs::create_directories(dir.path() / "a");
  fs::create_directories(dir.path() / "back");
  BackupJob job;
  job.kind = BackupKind::kNotes;
  job.target = dir.path() / "a";
  job.removable = true;
  job.programFolder = dir.path() / "prog";
  // Taking a medium out moves what it holds to a folder of its own.
  auto swap = [&](int volume) {
    const fs::path kept = dir.path() / ("medium" + std::to_string(volume));
    fs::create_directories(kept);
    for (const auto& e : fs::directory_iterator(dir.path() / "a"))
      fs::rename(e.path(), kept / e.path().filename());
  };
  std::vector<int> asked;
  BackupPrompts prompts;
  prompts.insertVolume = [&](int v) {
    if (v > 1) swap(v - 1);
    asked.push_back(v);
    return true;
  };
  BackupOutcome outcome;
  {
    SmallMedia media(1100);
    outcome = runBackup(job, prompts);
  }
  swap(static_cast<int>(asked.size()));
  EXPECT_EQ(outcome, BackupOutcome::kFinished);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(namesIn(dir.path() / "medium1"),
            (std::vector<std::string>{"qso_dbf.001", "velsaven.txt"}));
  EXPECT_EQ(fs::file_size(dir.path() / "medium1/qso_dbf.001"), 1024u);
  // The table ends on medium 2, where the memo begins.
  EXPECT_EQ(namesIn(dir.path() / "medium2"),
            (std::vector<std::string>{"qso_dbf.002", "qso_fpt.002"}));
  EXPECT_EQ(namesIn(dir.path() / "medium3"), std::vector<std::string>{"qso_fpt.003"});

  RestorePrompts back;
  std::vector<int> restoreAsked;
  back.insertVolume = [&](int v) {
    restoreAsked.push_back(v);
    for (const auto& e : fs::directory_iterator(dir.path() / "a")) fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(dir.path() / ("medium" + std::to_string(v))))
      fs::copy_file(e.path(), dir.path() / "a" / e.path().filename());
    return true;
  };
  RestoreJob restore{BackupKind::kNotes, dir.path() / "a", true, dir.path() / "back"};
  EXPECT_EQ(runRestore(restore, back).outcome, RestoreOutcome::kSucceeded);
  EXPECT_EQ(restoreAsked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dir.read("back/QSONOTIZ.DBF"), tableBytes(1300, 1));
  EXPECT_EQ(dir.read("back/QSONOTIZ.FPT"), bytesOf(1500, 2));
}

// A medium that takes no piece (write-protected, or refusing the file) is asked for again under
// the same number: the set holds every number from 001 on, and the restore joins it whole.
TEST(DisketteSet, AMediumThatTakesNoPieceIsAskedForAgain) {
  ScratchFolder dir;
  const std::string log = tableBytes(3 * 512 + 100, 5);
  BackupJob job = removableLogBackup(dir, log);
  // Taking a medium out moves what it holds to a folder of its own.
  int media = 0;
  auto takeOut = [&] {
    const fs::path kept = dir.path() / ("medium" + std::to_string(++media));
    fs::create_directories(kept);
    for (const auto& e : fs::directory_iterator(dir.path() / "a"))
      if (e.is_regular_file()) fs::rename(e.path(), kept / e.path().filename());
    fs::remove_all(dir.path() / "a");
    fs::create_directories(dir.path() / "a");
  };
  std::vector<int> asked;
  BackupPrompts prompts;
  prompts.insertVolume = [&](int v) {
    if (!asked.empty()) takeOut();
    asked.push_back(v);
    // The first medium offered as 002 refuses the piece's name.
    if (v == 2 && std::count(asked.begin(), asked.end(), 2) == 1)
      fs::create_directories(dir.path() / "a/LOG.002");
    return true;
  };
  BackupOutcome outcome;
  {
    SmallMedia small(1024);
    outcome = runBackup(job, prompts);
  }
  takeOut();
  EXPECT_EQ(outcome, BackupOutcome::kFinished);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 2}));

  fs::create_directories(dir.path() / "back");
  RestorePrompts back;
  int offered = 0;
  back.insertVolume = [&](int v) {
    // The medium that took nothing is not part of the set.
    const fs::path medium = dir.path() / ("medium" + std::to_string(v == 1 ? 1 : v + 1));
    if (++offered > 8 || !fs::exists(medium)) return false;  // the operator gives up
    for (const auto& e : fs::directory_iterator(dir.path() / "a")) fs::remove_all(e.path());
    for (const auto& e : fs::directory_iterator(medium))
      fs::copy_file(e.path(), dir.path() / "a" / e.path().filename());
    return true;
  };
  RestoreJob restore{BackupKind::kLog, dir.path() / "a", true, dir.path() / "back"};
  EXPECT_EQ(runRestore(restore, back).outcome, RestoreOutcome::kSucceeded);
  EXPECT_TRUE(dir.read("back/LOG.DBF") == log);
}

// The operator may pull a full medium as soon as the next one is asked for, before the system
// has written what it caches: the marker and the piece it took are on it by then.
TEST(Backup, AFullMediumHoldsItsPieceAndTheMarkerWhenTheNextIsAskedFor) {
  ScratchFolder dir, pulled;
  const std::string log = bytesOf(512 * 5, 3);
  BackupJob job = removableLogBackup(dir, log);
  std::optional<table::testing::PowerCut> cut;
  BackupPrompts prompts;
  prompts.insertVolume = [&](int v) {
    if (v == 1) return true;
    cut->stop();  // medium 001 is pulled here
    return false;
  };
  cut.emplace((dir.path() / "a").string());
  {
    SmallMedia small(1024);
    EXPECT_EQ(runBackup(job, prompts), BackupOutcome::kAborted);
  }
  const std::string marker = dir.read("a/velsave.txt");
  ASSERT_FALSE(marker.empty());
  // Every call made, none of the writes the system had not been told to put on the medium.
  std::optional<table::testing::PowerCut::Cut> atPull;
  for (const auto& c : cut->cuts(0))
    if (c.prefix == cut->calls() && c.keep == 0) atPull = c;
  ASSERT_TRUE(atPull);
  cut->rebuild(*atPull, pulled.str());
  EXPECT_EQ(pulled.read("velsave.txt"), marker);
  EXPECT_TRUE(pulled.read("LOG.001") == log.substr(0, 1024));
}

}  // namespace
}  // namespace maintenance
