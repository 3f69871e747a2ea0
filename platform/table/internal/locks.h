// Locks on one open table file: Linux open-file-description locks on reserved byte offsets
// beyond any real data (dbf_format.h). They belong to the descriptor, so two work areas of one
// process (each with its own descriptor) conflict exactly as two processes do, and they vanish
// when the descriptor closes, also when the process dies.
#pragma once

#include <cstdint>
#include <string>

namespace table {

class Locks {
 public:
  // `fd` stays owned by the caller and must outlive this object.
  explicit Locks(int fd) : fd_(fd) {}

  // The open marker: shared for a shared open, exclusive for an exclusive one. Non-blocking;
  // false when another descriptor holds it incompatibly. A writable shared open also marks
  // itself as a writer (markWriter), so a probe can tell readers from writers.
  bool lockOpen(bool exclusive);
  bool markWriter();

  // One record (1-based), exclusive, non-blocking. REQUIRES: a writable descriptor.
  bool lockRecord(std::uint32_t recno);
  void unlockRecord(std::uint32_t recno);

  // Every record at once (FLOCK): refused while any other descriptor holds a record lock, and
  // holding it refuses every other descriptor's record locks.
  bool lockFile();
  // The same range shared, for a read-only descriptor that needs the records to stay as they are
  // (building an index of a read-only open): refused and refusing as lockFile() towards record
  // locks, but several readers may hold it. unlockFile() releases it.
  bool lockFileShared();
  void unlockFile();

  // Serialises appends and header-count updates between descriptors. Blocks: holders keep it
  // for a few system calls only.
  bool lockAppend();
  void unlockAppend();

 private:
  bool set(short type, std::int64_t start, std::int64_t length, bool wait = false);

  int fd_;  // not owned
};

// Who holds a table file, as seen through its open marker from outside every holder.
struct Holders {
  bool any = false;        // some descriptor has the table open
  bool exclusive = false;  // ... exclusively
  bool writer = false;     // some shared holder may write
};
Holders probeHolders(const std::string& nativePath);

}  // namespace table
