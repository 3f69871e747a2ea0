// The power-cut replay of the log for tests: every state a recorded run could leave
// (table/testing/power_cut.h) is rebuilt in a folder of its own and put through the program's
// start: the recovery of runs cut short, CREATELOGINDEX, then a check that the log opens with its
// thirteen orders and that each order holds what a build from the table would hold. Each state
// is tallied as consistent, rebuilt at the start, silently wrong, damaged at first use (and
// whether the next start then rebuilds it) or lost (the start refuses the log, or QSOs that a
// commit had promised are missing).
//
// The number of random subsets of unsynced writes is `subsets`, or VELMAR_POWER_CUT_SUBSETS
// from the environment when that is set (the larger run, see docs/power-cut-replay.md).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/index_progress.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/log_recovery.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/testing/power_cut.h"
#include "platform/table/work_area.h"

namespace data::testing {

struct ReplayTally {
  std::size_t states = 0, consistent = 0, rebuilt = 0, silent = 0, damagedAtUse = 0,
              damagedNotRebuilt = 0, lost = 0;
  std::vector<std::string> failures;  // the first few, described
  std::string summary() const {
    return std::to_string(states) + " states: " + std::to_string(consistent) + " consistent, " +
           std::to_string(rebuilt) + " rebuilt at start, " + std::to_string(silent) +
           " silently wrong, " + std::to_string(damagedAtUse) + " damaged at first use (" +
           std::to_string(damagedNotRebuilt) + " not rebuilt by the next start), " +
           std::to_string(lost) + " lost";
  }
};

inline std::size_t replaySubsets(std::size_t fallback) {
  const char* env = std::getenv("VELMAR_POWER_CUT_SUBSETS");
  return env && *env ? static_cast<std::size_t>(std::strtoul(env, nullptr, 10)) : fallback;
}

// The record numbers of each of the table's orders, from the top; throws what the engine
// raises when an order is damaged.
inline std::vector<std::vector<std::uint32_t>> orderWalks(table::WorkArea& area) {
  std::vector<std::vector<std::uint32_t>> walks;
  area.setDeletedShown(true);
  for (int i = 1; i <= area.orderCount(); ++i) {
    area.setOrder(i);
    std::vector<std::uint32_t>& walk = walks.emplace_back();
    for (area.goTop(); !area.eof(); area.skip()) walk.push_back(area.recNo());
  }
  return walks;
}

class LogReplay {
 public:
  // Runs a step as the program's event loop would (the test driver's run), so that boxes and
  // dialogs of the start are handled.
  using Loop = std::function<void(const std::function<void()>&)>;
  // `scratch`: a folder for the rebuilt states; `name`: the log's base name. The log location
  // is set to the rebuilt state while each is checked and put back afterwards.
  LogReplay(std::filesystem::path scratch, std::string name, Loop loop)
      : scratch_(std::move(scratch)), name_(std::move(name)), loop_(std::move(loop)) {}

  ReplayTally run(const table::testing::PowerCut& cut, std::size_t subsets) {
    const std::string folder = GCLOGPATH(), name = GCLOGNAME();
    ReplayTally tally;
    const auto cuts = cut.cuts(replaySubsets(subsets));
    for (const auto& c : cuts) check(cut, c, &tally);
    setLogLocation(folder, name);
    return tally;
  }

 private:
  enum class Outcome { kConsistent, kSilent, kDamaged, kRefused };

  // The start's check of the log at the current location; *rebuilt tells whether it built the
  // orders.
  Outcome start(bool* rebuilt) {
    int dialogs = 0;
    bool ok = false;
    {
      ProgressObserverGuard guard([&](const ProgressReport&) { ++dialogs; });
      loop_([&] {
        recoverInterruptedRuns();
        ok = CREATELOGINDEX(nullptr, false);
      });
    }
    *rebuilt = dialogs > 0;
    if (!ok) return Outcome::kRefused;
    return compare();
  }

  Outcome compare() {
    const std::string dbf = logTablePath();
    std::vector<std::vector<std::uint32_t>> have, want;
    try {
      table::WorkArea log;
      if (!log.tryUse(dbf, "", {.shared = true, .readOnly = false}, nullptr))
        return Outcome::kRefused;
      if (log.orderCount() != kLogOrderCount) return Outcome::kSilent;
      have = orderWalks(log);
    } catch (...) {
      return Outcome::kDamaged;
    }
    const std::filesystem::path reference = scratch_ / "reference";
    std::error_code ec;
    std::filesystem::remove_all(reference, ec);
    std::filesystem::create_directories(reference);
    std::filesystem::copy_file(os::resolvePath(dbf), reference / "REF.DBF");
    table::WorkArea ref;
    ref.use((reference / "REF.DBF").string(), "", {.shared = false});
    if (table::createOrders(ref, "", logOrderSpecs()) != table::CreateResult::kOk)
      return Outcome::kSilent;
    want = orderWalks(ref);
    return have == want ? Outcome::kConsistent : Outcome::kSilent;
  }

  std::uint32_t liveQsos() {
    table::WorkArea log;
    if (!log.tryUse(logTablePath(), "", {.shared = true, .readOnly = true}, nullptr)) return 0;
    return log.lastRec();
  }

  void check(const table::testing::PowerCut& cut, const table::testing::PowerCut::Cut& c,
             ReplayTally* tally) {
    const std::filesystem::path state = scratch_ / "state";
    const std::uint32_t promised = cut.rebuild(c, state.string());
    setLogLocation(state.string() + "/", name_);
    ++tally->states;
    bool rebuilt = false;
    Outcome outcome = start(&rebuilt);
    std::string what;
    if (outcome == Outcome::kRefused) {
      ++tally->lost;
      what = "the start refuses the log";
    } else if (liveQsos() < promised) {
      ++tally->lost;
      what = "committed QSOs missing";
    } else if (outcome == Outcome::kSilent) {
      ++tally->silent;
      what = "orders differ from the table";
    } else if (outcome == Outcome::kDamaged) {
      ++tally->damagedAtUse;
      bool again = false;
      if (start(&again) != Outcome::kConsistent || !again) {
        ++tally->damagedNotRebuilt;
        what = "damaged at first use, not rebuilt by the next start";
      }
    } else if (rebuilt) {
      ++tally->rebuilt;
    } else {
      ++tally->consistent;
    }
    if (!what.empty() && tally->failures.size() < 5)
      tally->failures.push_back(table::testing::PowerCut::describe(c, cut.calls()) + ": " + what);
  }

  std::filesystem::path scratch_;
  std::string name_;
  Loop loop_;
};

}  // namespace data::testing
