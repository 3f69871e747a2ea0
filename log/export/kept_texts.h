// The texts of the export's marked records, formatted from the bytes a scan read on a thread of
// their own while the scan and the walk in the caller's order go on, and kept in large chunks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace table {
class RecordBytes;
class WorkArea;
}  // namespace table

namespace logbook {

// Texts kept in large chunks, each in one piece where it was put: a few hundred thousand short
// texts without an allocation each.
class KeptTexts {
 public:
  std::size_t size() const { return texts_.size(); }
  std::string_view operator[](std::size_t index) const { return texts_[index]; }
  void keep(std::string_view text);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* end_ = nullptr;
  std::size_t room_ = 0;
  std::vector<std::string_view> texts_;  // in the chunks
};

// Formats a record given as the bytes a scan read (Windows-1252) onto the end of `out`.
using KeptFormat = std::function<void(const table::RecordBytes& record, std::string& out)>;

// Formats the records handed to it, in the order given, on a thread of its own.
// REQUIRES: `format` reads nothing but the record and what no other thread changes meanwhile
// (the table's layout; the writer it calls is not used elsewhere until texts()), and raises no
// run-time error (xbase::raiseError runs the error handler, which belongs to the caller's
// thread); anything else it throws is thrown again by texts().
class KeptFormatter {
 public:
  // REQUIRES: area.used() while the formatter lives; the area's layout does not change.
  KeptFormatter(const table::WorkArea& area, KeptFormat format);
  ~KeptFormatter();
  KeptFormatter(const KeptFormatter&) = delete;
  KeptFormatter& operator=(const KeptFormatter&) = delete;

  // Copies `record` (the table's record length) for formatting.
  void add(std::string_view record);
  // Waits until every record added is formatted; the i-th text is the i-th record's. Raises what
  // a format raised. No record may be added afterwards.
  const KeptTexts& texts();

 private:
  void handOver();
  void run();

  const table::WorkArea& area_;
  const KeptFormat format_;
  const std::size_t recordLength_;
  std::vector<char> batch_;  // records not yet handed over
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::vector<char>> queue_;  // batches handed over, guarded by mutex_
  bool closed_ = false;                  // guarded by mutex_
  KeptTexts texts_;                      // the thread's until it ends
  std::exception_ptr error_;             // the thread's until it ends
  std::thread thread_;
};

}  // namespace logbook
