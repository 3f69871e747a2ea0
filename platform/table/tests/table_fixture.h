// Shared helpers of the table tests: a scratch folder per test, an in-memory memo store, and the
// 59-field log layout.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "internal/memo_store.h"
#include "internal/table_file.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace table::testing {

using os::testing::ScratchFolder;

// The path of one of the dBase fixtures written by an independent engine (data/dbase/, see its
// README.md). Throws when the file is missing, so that the test fails naming it instead of going
// on over an empty file.
inline std::string dbaseFixture(const std::string& name) {
  std::string path = VELMAR_SOURCE_DIR "/platform/table/tests/data/dbase/" + name;
  if (!std::filesystem::is_regular_file(path))
    throw std::runtime_error("dBase fixture missing: " + path);
  return path;
}

// The bytes of one fixture file; throws as dbaseFixture() does.
inline std::string readDbaseFixture(const std::string& name) {
  return ScratchFolder::readFile(dbaseFixture(name));
}

// Copies a fixture table (and its memo file) into the scratch folder, writable, so that no test
// changes the repository's copies, and returns the table's path. Throws as dbaseFixture() does.
inline std::string copyDbaseFixture(const ScratchFolder& dir, const std::string& name) {
  std::filesystem::path from = dbaseFixture(name);
  std::string to = dir / name;
  std::vector<std::filesystem::path> files = {from};
  for (const char* memo : {".fpt", ".dbt"}) {
    std::filesystem::path companion = std::filesystem::path(from).replace_extension(memo);
    if (from.extension() == ".dbf" && std::filesystem::exists(companion))
      files.push_back(companion);
  }
  for (const auto& file : files) {
    std::string target = dir / file.filename().string();
    std::filesystem::copy_file(file, target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  return to;
}

// Memos kept in memory, shared by every store opened on one path: enough to test M fields
// before a real memo file is there.
class MemoryMemo : public MemoStore {
 public:
  using Blocks = std::map<std::uint32_t, std::string>;
  explicit MemoryMemo(std::shared_ptr<Blocks> blocks) : blocks_(std::move(blocks)) {}
  std::optional<std::string> read(std::uint32_t block) override {
    auto it = blocks_->find(block);
    if (it == blocks_->end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::uint32_t> write(std::string_view bytes, std::uint32_t, bool) override {
    if (bytes.empty()) return 0;
    std::uint32_t block = static_cast<std::uint32_t>(blocks_->size()) + 1;
    (*blocks_)[block] = std::string(bytes);
    return block;
  }
  bool flush() override { return true; }

 private:
  std::shared_ptr<Blocks> blocks_;
};

// Each memo file exists on disk and its blocks are found by the file's identity, so they follow
// the file through renames (a table replaced by a finished copy).
inline void installMemoryMemos() {
  using Identity = std::pair<dev_t, ino_t>;
  static std::map<Identity, std::shared_ptr<MemoryMemo::Blocks>> files;
  auto identity = [](const std::string& path) -> std::optional<Identity> {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
  };
  MemoFactory f;
  f.create = [identity](const std::string& path, MemoKind) {
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    auto id = identity(path);
    if (!id) return false;
    files[*id] = std::make_shared<MemoryMemo::Blocks>();
    return true;
  };
  f.open = [identity](const std::string& path, MemoKind, bool,
                      xbase::Error*) -> std::unique_ptr<MemoStore> {
    auto id = identity(path);
    if (!id) return nullptr;
    auto& blocks = files[*id];  // a file written elsewhere (a byte copy) holds no blocks here
    if (!blocks) blocks = std::make_shared<MemoryMemo::Blocks>();
    return std::make_unique<MemoryMemo>(blocks);
  };
  setMemoFactory(std::move(f));
}

// In-memory memos for the guard's lifetime; the memo factory it found is put back after, so
// later tests in the same process read real memo files.
class MemoryMemos {
 public:
  MemoryMemos() : previous_(memoFactory()) { installMemoryMemos(); }
  ~MemoryMemos() { setMemoFactory(previous_); }
  MemoryMemos(const MemoryMemos&) = delete;
  MemoryMemos& operator=(const MemoryMemos&) = delete;

 private:
  MemoFactory previous_;
};

// Runs `body` in a child process; its result is the exit code (an exception gives 99).
inline pid_t spawn(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  return pid;
}

inline int exitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Six letters from a generator stepped in `state`: callsigns in no record order, so that a walk
// in their order reads each record far from the one before.
inline std::string scatteredCall(std::uint32_t& state) {
  std::string call;
  for (int c = 0; c < 6; ++c) {
    state = state * 1103515245u + 12345u;
    call += static_cast<char>('A' + (state >> 16) % 26);
  }
  return call;
}

// The record numbers in the order of the work area's controlling order, top to bottom.
inline std::vector<std::uint32_t> walk(WorkArea& w) {
  std::vector<std::uint32_t> order;
  for (w.goTop(); !w.eof(); w.skip()) order.push_back(w.recNo());
  return order;
}

// The 13 orders of the log as key texts (the status letter normalised as the system does).
inline std::vector<OrderSpec> logOrderSpecs() {
  const std::string s = "if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))";
  return {{"log1", "CALLSIGN+DTOS(DATUM)+AZEIT"},
          {"log2", "DXCC+STR(BAND)+" + s + "+MODE", "", true},
          {"log3", "ZONE+STR(BAND)+" + s + "+MODE", "", true},
          {"log4", "DOK+DXCC+Str(BAND)+" + s + "+MODE", "", true},
          {"log5", "LOCATOR+STR(BAND)+" + s + "+MODE", "", true},
          {"log6", "WPX+STR(BAND)+" + s + "+MODE", "", true},
          {"log7", "IOTA+STR(BAND)+" + s + "+MODE", "", true},
          {"log8", "CALLSIGN+STR(BAND)+" + s + "+MODE", "", true},
          {"log9", "LEFT(LOCATOR,4)+STR(BAND)+" + s + "+MODE", "", true},
          {"log10", "WAE+STR(BAND)+" + s + "+MODE", "", true},
          {"log11", "CALLSIGN+DXCC+DTOS(DATUM)+AZEIT", "", true},
          {"log12", "CALLSIGN+STR(BAND)"},
          {"log13", "USSTATE+STR(BAND)+" + s + "+MODE", "", true}};
}

// The log record: 59 fields, record length 496.
inline std::vector<FieldSpec> logLayout() {
  std::vector<FieldSpec> f = {
      {"PREFIX", 'C', 8, 0},   {"CALLSIGN", 'C', 10, 0}, {"SUFFIX", 'C', 6, 0},
      {"DATUM", 'D', 8, 0},    {"AZEIT", 'C', 5, 0},     {"EZEIT", 'C', 5, 0},
      {"MODE", 'C', 8, 0},     {"FREQ", 'C', 16, 0},     {"ERPT", 'C', 7, 0},
      {"GRPT", 'C', 7, 0},     {"DOK", 'C', 12, 0},      {"OP_NAME", 'C', 15, 0},
      {"ORT", 'C', 25, 0},     {"LOCATOR", 'C', 6, 0},   {"ZONE", 'C', 2, 0},
      {"DIG", 'C', 6, 0},      {"BEM", 'C', 50, 0},      {"PWR", 'C', 4, 0},
      {"GQSL", 'C', 1, 0},     {"EQSL", 'C', 1, 0},      {"BAND", 'N', 3, 0},
      {"DXCC", 'C', 5, 0},     {"CN", 'C', 2, 0},        {"SPEZ", 'C', 30, 0},
      {"SQSL", 'C', 1, 0},     {"RIG", 'C', 4, 0},       {"WAE", 'C', 5, 0},
      {"QSLMGR", 'C', 8, 0},   {"DISTRICT", 'C', 3, 0},  {"WPX", 'C', 5, 0},
      {"IOTA", 'C', 5, 0},     {"POINTS", 'N', 6, 0},    {"SATMODE", 'C', 2, 0},
      {"SATNAME", 'C', 10, 0}, {"QTHREF", 'C', 2, 0},    {"ITU", 'C', 2, 0},
      {"QSLTYPE", 'C', 1, 0},  {"QSONBR", 'N', 8, 0},    {"LOTW_STATE", 'C', 1, 0},
      {"QSLRDATE", 'D', 8, 0}, {"USSTATE", 'C', 2, 0},   {"USCOUNTY", 'C', 22, 0},
      {"TX", 'C', 4, 0},       {"ANT", 'C', 4, 0}};
  for (int i = 1; i <= 15; ++i) f.push_back({"AWARD" + std::to_string(i), 'C', 10, 0});
  return f;
}

}  // namespace table::testing
