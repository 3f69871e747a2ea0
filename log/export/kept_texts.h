// The texts of the export's marked records, formatted from the bytes a scan read on a thread of
// their own while the scan and the walk in the caller's order go on (the caller's thread joining
// in once it waits for them), and kept in large chunks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace table {
class RecordBytes;
class StoredRecords;
class WorkArea;
}  // namespace table

namespace logbook {

// Texts kept in large chunks, each in one piece where it was written: a few hundred thousand
// short texts without an allocation or a copy each.
class KeptTexts {
 public:
  std::size_t size() const { return sealed_ ? texts_.size() : places_.size(); }
  // REQUIRES: seal() after the last text was kept.
  std::string_view operator[](std::size_t index) const { return texts_[index]; }
  // The next text is appended to the string returned (nothing else is), then ended by end().
  std::string& begin();
  void end();
  // Makes the views of the texts kept; none is kept afterwards.
  void seal();
  // Takes over the chunks of `other`, whose views stay valid but leave it.
  // REQUIRES: both sealed.
  void adoptChunks(KeptTexts&& other);
  // Appends the views of texts [from, from + count) of `other` (sealed), whose chunks this one
  // takes over then.
  void appendViews(const KeptTexts& other, std::size_t from, std::size_t count);

 private:
  struct Place {
    std::size_t chunk, offset, size;
  };
  std::vector<std::string> chunks_;  // written at their ends, within their reserved room
  std::size_t start_ = 0;            // where the text begun lies in the last chunk
  std::vector<Place> places_;
  std::vector<std::string_view> texts_;  // by seal() or appendViews(), into the chunks
  bool sealed_ = false;
};

// Texts `order` of `texts` (sealed) one after the other in one piece, copied in `parts` slices
// side by side.
struct JoinedTexts {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};
JoinedTexts joinTexts(const KeptTexts& texts, const std::vector<std::uint32_t>& order,
                      std::uint32_t parts);

// A record added by number could not be read when it was to be formatted: the table's file no
// longer holds it (another program shrank it) or the disk failed.
struct KeptRecordLost : std::runtime_error {
  KeptRecordLost() : std::runtime_error("a record of the table could not be read") {}
};

// Formats a record given as the bytes a scan read (Windows-1252) onto the end of `out`.
using KeptFormat = std::function<void(const table::RecordBytes& record, std::string& out)>;

// Formats the records handed to it, in the order given, on threads of its own (one for each
// format given); given a helper format, texts() formats the records still waiting with it on the
// caller's thread meanwhile.
// REQUIRES: each format reads nothing but the record and what no other thread changes meanwhile
// (the table's layout; the writer it calls is used by no other format nor elsewhere until
// texts()), and raises no run-time error (xbase::raiseError runs the error handler, which belongs
// to the caller's thread); anything else it throws is thrown again by texts(). All formats, the
// helper's too, give the same texts, each with a writer of its own, so that they can run at once.
class KeptFormatter {
 public:
  // Records handed over at a time: few wake-ups, while the batch stays in cache.
  static constexpr std::size_t kBatchRecords = 256;

  // REQUIRES: area.used() while the formatter lives; the area's layout does not change.
  KeptFormatter(const table::WorkArea& area, KeptFormat format, KeptFormat helper = {});
  // REQUIRES: `formats` not empty.
  KeptFormatter(const table::WorkArea& area, std::vector<KeptFormat> formats, KeptFormat helper);
  ~KeptFormatter();
  KeptFormatter(const KeptFormatter&) = delete;
  KeptFormatter& operator=(const KeptFormatter&) = delete;

  // Copies `record` (the table's record length) for formatting.
  void add(std::string_view record);
  // Takes the records in `bytes` (records of the table's length one after the other) for
  // formatting, after those added before.
  void add(std::vector<char>&& bytes);
  // Takes the records `recnos` of `records` (the area's table, ANSI) for formatting, after those
  // added before: the threads read each when they format it. A read that fails (the file lost
  // the record) makes texts() raise KeptRecordLost.
  void add(std::shared_ptr<const table::StoredRecords> records,
           const std::vector<std::uint32_t>& recnos);
  // Waits until every record added is formatted; the i-th text is the i-th record's. Raises what
  // a format raised. No record may be added afterwards.
  const KeptTexts& texts();

 private:
  // Records [first, first + count) have texts [at, at + count) of the KeptTexts of one source:
  // a thread by its number, or the caller's (the number of threads).
  struct Slice {
    std::size_t first, at, count, source;
  };
  struct Batch {
    std::vector<char> bytes;
    std::vector<std::uint32_t> recnos;  // of `records`, read when formatted (bytes empty then)
    const table::StoredRecords* records = nullptr;
    std::size_t first = 0;  // the number of its first record among those added
  };
  // What one thread, or the caller's, formats, and the texts it made.
  struct Source {
    KeptFormat format;
    KeptTexts texts;
    std::vector<Slice> slices;
    std::exception_ptr error;
    std::vector<char> record;  // a record read by number
  };
  void handOver();
  void run(std::size_t source);
  // Formats `batch` with source `source` onto its texts, noting its slice; the batch's memory goes
  // back for reuse.
  void format(std::size_t source, table::RecordBytes& record, Batch& batch);
  // The texts of every source as one, in the order added.
  void join();

  const table::WorkArea& area_;
  const std::size_t recordLength_;
  // What the batches added by number read, kept while the formatter lives (this thread's).
  std::vector<std::shared_ptr<const table::StoredRecords>> records_;
  Batch batch_;            // records not yet handed over
  std::size_t added_ = 0;  // records added
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Batch> queue_;               // batches handed over, guarded by mutex_
  std::vector<std::vector<char>> spare_;  // batch memory to use again, guarded by mutex_
  bool closed_ = false;                   // guarded by mutex_
  // The threads' sources, each its thread's until it ends, and last the caller's (empty format
  // without a helper).
  std::vector<Source> sources_;
  KeptTexts joined_;  // the sources' texts in the order added, when more than one made some
  bool joinedReady_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace logbook
