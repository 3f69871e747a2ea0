// The records whose keys writers of this machine changed in a bag, newest last, in shared memory
// named after the bag file. It lets a process that keeps a structure beside the bag (the
// candidates of unique orders) catch up with other processes' changes by re-reading those records
// instead of the whole table.
//
// Every entry is written under the bag's update lock together with the change it records, and
// names the update counter that change gave the file. The journal covers the counter range
// (base, counter]: every write that moved the counter in that range left its record number here.
// A writer that keeps no journal (another program, another machine sharing the folder) moves the
// counter without an entry; the journal then no longer reaches the file's counter and readers
// fall back to a full pass. So does a reader that fell behind the entries kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/unique_fd.h"

namespace table::cdx {

class KeyJournal {
 public:
  // The journal of the bag open on `bagFd`; null when shared memory cannot be had (callers then
  // do without). Created owner-only: only this user's processes take part; removed when the
  // last of them lets it go. `kind` names what
  // the entries hold: record numbers ("keys") or the offsets of the pages written ("pages").
  static std::unique_ptr<KeyJournal> open(int bagFd, const char* kind = "keys");
  // Removes this user's journals that no process holds any more (their holders were killed
  // before they let go); the first open of a process does it. Returns how many went.
  static std::size_t removeUnheld();
  ~KeyJournal();
  KeyJournal(const KeyJournal&) = delete;
  KeyJournal& operator=(const KeyJournal&) = delete;

  // REQUIRES for both: the bag's update lock is held.
  // Records that the write taking the file's counter from `before` to `after` changed the keys
  // of record `recno`.
  void record(std::uint32_t before, std::uint32_t after, std::uint32_t recno) {
    recordAll(before, after, &recno, 1);
  }
  // The same for every value of one write.
  void recordAll(std::uint32_t before, std::uint32_t after, const std::uint32_t* values,
                 std::size_t count);
  // The records changed by the writes after counter `since` up to `now`, the file's counter
  // (repeats possible); false when the journal does not cover them all.
  bool changedSince(std::uint32_t since, std::uint32_t now,
                    std::vector<std::uint32_t>* records) const;

  // One entry: the write that gave the file counter `counter` changed record `recno`.
  struct Change {
    std::uint32_t counter;
    std::uint32_t recno;
    bool operator<(const Change& o) const {
      return counter != o.counter ? counter < o.counter : recno < o.recno;
    }
    bool operator==(const Change&) const = default;
  };
  // The same with each write's counter (REQUIRES: the update lock).
  bool changesSince(std::uint32_t since, std::uint32_t now, std::vector<Change>* changes) const;
  // Without the lock, while writers may be adding entries: what the journal seems to hold after
  // `since`, newest first. Only a guess (an entry may be read half written, a range missed);
  // every entry a writer completed before the call is in it unless the journal was reset.
  void peekSince(std::uint32_t since, std::vector<Change>* changes) const;

 private:
  struct Layout;
  KeyJournal(Layout* layout, os::UniqueFd fd, std::string name, std::uint64_t dev,
             std::uint64_t ino, std::uint64_t born);
  bool mine() const;  // the shared part is whole and belongs to this file

  Layout* layout_;   // the shared mapping
  os::UniqueFd fd_;  // holds the shared lock that keeps it in being
  std::string name_;
  int opener_;                      // the process that took the lock
  std::uint64_t dev_, ino_, born_;  // the bag file served
};

}  // namespace table::cdx
