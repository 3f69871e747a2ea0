#include "internal/batch_read.h"

#include <linux/aio_abi.h>
#include <linux/fs.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace table {
namespace {

// Forks seen by this process: a child does not inherit its parent's contexts.
std::atomic<unsigned> forks{0};

// Linux's native asynchronous reads: for a file in the page cache the kernel copies at
// submission, so a submit and one collection of the events serve every read. One context per
// thread, made at its first batch (again in a forked child); a system that refuses it reads one
// by one.
class AioContext {
 public:
  AioContext() {
    static std::once_flag once;
    std::call_once(once, [] { ::pthread_atfork(nullptr, nullptr, [] { ++forks; }); });
  }
  ~AioContext() {
    if (usable_ && made_ == forks) ::syscall(SYS_io_destroy, ctx_);
  }
  AioContext(const AioContext&) = delete;
  AioContext& operator=(const AioContext&) = delete;
  bool usable() {
    if (!tried_ || made_ != forks) {
      tried_ = true;
      made_ = forks;
      ctx_ = 0;
      usable_ = ::syscall(SYS_io_setup, kMaxBatchedReads, &ctx_) == 0;
    }
    return usable_;
  }
  aio_context_t id() const { return ctx_; }
  // Waits for whatever the context still runs and stops using it.
  void giveUp() {
    if (usable_) ::syscall(SYS_io_destroy, ctx_);
    usable_ = false;
  }

 private:
  aio_context_t ctx_ = 0;
  bool tried_ = false;
  bool usable_ = false;
  unsigned made_ = 0;  // forks when ctx_ was made
};

AioContext& threadContext() {
  thread_local AioContext context;
  return context;
}

}  // namespace

std::size_t readBatch(int fd, BatchedRead* reads, std::size_t n) {
  AioContext& context = threadContext();
  if (!context.usable() || n == 0 || n > kMaxBatchedReads) return 0;
  std::array<iocb, kMaxBatchedReads> blocks;
  std::array<iocb*, kMaxBatchedReads> pointers;
  for (std::size_t i = 0; i < n; ++i) {
    iocb& b = blocks[i];
    std::memset(&b, 0, sizeof b);
    b.aio_data = i;
    b.aio_lio_opcode = IOCB_CMD_PREAD;
    b.aio_fildes = static_cast<std::uint32_t>(fd);
    b.aio_buf = reinterpret_cast<std::uintptr_t>(reads[i].into);
    b.aio_nbytes = reads[i].bytes;
    b.aio_offset = reads[i].offset;
    // The others are read ahead of their need: they never wait for the disk.
    if (i > 0) b.aio_rw_flags = RWF_NOWAIT;
    pointers[i] = &b;
    reads[i].done = false;
  }
  long submitted;
  do {
    submitted = ::syscall(SYS_io_submit, context.id(), static_cast<long>(n), pointers.data());
  } while (submitted < 0 && errno == EINTR);
  if (submitted <= 0) return 0;
  std::array<io_event, kMaxBatchedReads> events;
  for (long got = 0; got < submitted;) {
    long k = ::syscall(SYS_io_getevents, context.id(), submitted - got, submitted - got,
                       events.data(), nullptr);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      // Not met for reads the kernel completes at submission. The reads not reported count as
      // undone; the context, which may still hold their events, is not used again.
      for (std::size_t i = 0; i < n; ++i) reads[i].done = false;
      context.giveUp();
      return static_cast<std::size_t>(submitted);
    }
    for (long e = 0; e < k; ++e) {
      BatchedRead& r = reads[events[static_cast<std::size_t>(e)].data];
      r.done = events[static_cast<std::size_t>(e)].res == static_cast<std::int64_t>(r.bytes);
    }
    got += k;
  }
  return static_cast<std::size_t>(submitted);
}

}  // namespace table
