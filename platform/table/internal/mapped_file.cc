#include "internal/mapped_file.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "internal/open_for_mapping.h"

namespace table {
namespace {

// The copy under way on this thread, if any: the bytes it reads and where it resumes.
struct CopyGuard {
  sigjmp_buf* resume = nullptr;
  const char* first = nullptr;
  const char* end = nullptr;
};
thread_local CopyGuard guard;

struct sigaction before;  // the handling in place when ours was installed

void onBusError(int signal, siginfo_t* info, void* context) {
  const bool sent = info->si_code <= 0;  // by kill() or the like, not by an access
  const CopyGuard& g = guard;
  const char* at = static_cast<const char*>(info->si_addr);
  if (!sent && g.resume != nullptr && at >= g.first && at < g.end) siglongjmp(*g.resume, 1);
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
    return;
  }
  if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
    return;
  }
  if (sent && before.sa_handler == SIG_IGN) return;
  // As if nobody had handled it: the faulting access runs again, or the signal sent is raised
  // again, and ends the program.
  struct sigaction none {};
  none.sa_handler = SIG_DFL;
  ::sigaction(SIGBUS, &none, nullptr);
  if (sent) ::raise(signal);
}

// Installs the guard's handler once; false when it cannot be.
bool handlerInstalled() {
  static const bool installed = [] {
    struct sigaction ours {};
    ours.sa_sigaction = onBusError;
    // Not blocked while handled: the handler leaves by a jump that restores no signal mask.
    ours.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&ours.sa_mask);
    return ::sigaction(SIGBUS, &ours, &before) == 0;
  }();
  return installed;
}

// Someone may have put their own handler in place since ours: the view is then not used.
bool handlerStillOurs() {
  struct sigaction now {};
  return ::sigaction(SIGBUS, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) &&
         now.sa_sigaction == onBusError;
}

}  // namespace

bool MappedFile::map(int fd, std::uint64_t bytes) {
  // Each touch reads only its own page from the disk: the reads are for records far apart.
  return mapAt(fd, 0, bytes, MADV_RANDOM);
}

bool MappedFile::mapRange(int fd, std::uint64_t from, std::uint64_t bytes) {
  return mapAt(fd, from, bytes, MADV_NORMAL);
}

bool MappedFile::mapAt(int fd, std::uint64_t from, std::uint64_t bytes, int advice) {
  unmap();
  if (bytes == 0 || !handlerInstalled() || !handlerStillOurs()) return false;
  static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t origin = from / page * page;
  const std::uint64_t size = bytes + (from - origin);
  // Not through `fd`, whose locks must not outlive its close (or the process).
  const os::UniqueFd view = openForMapping(fd);
  if (!view.valid()) return false;
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, view.get(), static_cast<off_t>(origin));
  if (at == MAP_FAILED) return false;
  if (advice != MADV_NORMAL) ::madvise(at, size, advice);
  base_ = static_cast<char*>(at);
  origin_ = origin;
  size_ = size;
  return true;
}

void MappedFile::unmap() {
  if (base_ != nullptr) ::munmap(base_, size_);
  base_ = nullptr;
  origin_ = 0;
  size_ = 0;
}

namespace {

// Runs `read` over the bytes [first, end) of the view with a bus error in them ending it: false
// then, true when it ran through.
template <typename Read>
bool guarded(const char* first, const char* end, const Read& read) {
  CopyGuard& g = guard;
  sigjmp_buf resume;
  if (sigsetjmp(resume, 0) != 0) {
    g.resume = nullptr;
    return false;
  }
  g.first = first;
  g.end = end;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g.resume = &resume;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  read();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g.resume = nullptr;
  return true;
}

}  // namespace

bool MappedFile::copy(char* out, off_t offset, std::size_t n) const {
  const char* from = at(offset);
  return guarded(from, from + n, [&] { std::memcpy(out, from, n); });
}

bool MappedFile::gather(char* out, off_t offset, std::size_t stride, std::size_t count) const {
  const char* from = at(offset);
  return guarded(from, from + (count - 1) * stride + 1, [&] {
    for (std::size_t i = 0; i < count; ++i) out[i] = from[i * stride];
  });
}

}  // namespace table
