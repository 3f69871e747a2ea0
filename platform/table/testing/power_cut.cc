/*
 * Stands in for the C library's file-changing calls, passes each on to the real function, and logs
 * those that succeeded on files below one folder; the log can then be replayed up to a chosen
 * point to build the folder a power cut might have left. A wrapper marks its thread with Catch,
 * calls the real function, finds the file by inode or by path, and appends an Op to the active
 * record under recordMutex. The PowerCut must exist before the calls of interest, since its
 * constructor takes the starting contents; cuts then lists the points and rebuild replays them.
 */
#include "platform/table/testing/power_cut.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

namespace table::testing {

namespace fs = std::filesystem;

namespace {

// One logged event; the kind decides which fields count. Writes, truncations and syncs name their
// file by inode, renames and unlinks by path, and a creation ties the two together. A write
// through an open descriptor therefore still finds its file after a rename.
struct Op {
  enum Kind { kWrite, kTruncate, kSync, kCreate, kRename, kUnlink, kNote } kind;
  ino_t ino = 0;
  std::string path{}, to{};  // below the folder
  std::uint64_t at = 0;      // a write's offset, a truncation's size
  std::string bytes{};
  std::uint32_t note = 0;
};

// The unit in which an unsynced write may be partly lost; rebuild cuts writes at multiples of it,
// counted from the start of the file.
constexpr std::uint64_t kBlock = 4096;

}  // namespace

// The starting contents plus the log. The calls change names, tracked and ops but leave initial as
// it was, so each rebuild can start from it again. Inodes are not taken out of tracked, so writes
// to a file that was unlinked while open are still logged.
struct PowerCut::Record {
  std::string folder;  // absolute, with a trailing separator
  std::map<std::string, std::pair<ino_t, std::string>> initial;
  std::map<std::string, ino_t> names;  // the folder as the calls so far left it
  std::set<ino_t> tracked;
  std::vector<Op> ops;
  bool on = true;
};

namespace {

// Not recursive: below, trackedInode and push each lock it themselves, so they must not be called
// with it held.
std::mutex recordMutex;
PowerCut::Record* active = nullptr;  // under recordMutex
// Kept for each thread, so that work inside the recorder on one thread does not hide the calls of
// another.
thread_local bool inside = false;    // our own calls are never recorded

// Marks the thread as inside the recorder; `record` is the active record, null when the call is
// one of ours or nothing records.
struct Catch {
  // The former value is restored at the end, so a nested Catch leaves the outer one's mark in
  // place.
  bool was = inside;
  Catch() { inside = true; }
  ~Catch() { inside = was; }
  Catch(const Catch&) = delete;
  Catch& operator=(const Catch&) = delete;
  bool on() const {
    // Tested before the lock is taken: rebuild writes files while holding recordMutex, and its
    // writes may come back through the wrappers on the same thread, where a second lock would
    // hang.
    if (was) return false;
    std::lock_guard<std::mutex> lock(recordMutex);
    return active && active->on;
  }
};

// The path relative to the recorded folder, or nothing when it lies elsewhere or no record is
// active. With the folder "/tmp/t/", "/tmp/t/a/../x.dbf" gives "x.dbf". The work is done on the
// text alone, so it also holds for a path that has just been renamed or unlinked.
std::optional<std::string> below(const std::string& path, int dirfd = AT_FDCWD) {
  fs::path p(path);
  if (p.is_relative() && dirfd != AT_FDCWD) {
    char link[4096];
    // A relative path given with a directory descriptor starts at that directory, whose path the
    // system shows through this link.
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dirfd)).c_str(), link, sizeof link);
    if (n <= 0) return std::nullopt;
    p = fs::path(std::string(link, static_cast<std::size_t>(n))) / p;
  }
  std::error_code ec;
  std::string full = fs::absolute(p, ec).lexically_normal().string();
  std::lock_guard<std::mutex> lock(recordMutex);
  // The folder's trailing separator keeps "/tmp/t2/x" from matching "/tmp/t".
  if (!active || full.compare(0, active->folder.size(), active->folder) != 0) return std::nullopt;
  return full.substr(active->folder.size());
}

// Write and sync calls carry only a descriptor, so the file is recognised by its inode number.
// Nothing comes back for a descriptor that is not among the tracked files, such as a pipe or a
// file elsewhere.
std::optional<ino_t> trackedInode(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  std::lock_guard<std::mutex> lock(recordMutex);
  if (!active || !active->tracked.count(st.st_ino)) return std::nullopt;
  return st.st_ino;
}

void push(Op op) {
  std::lock_guard<std::mutex> lock(recordMutex);
  // Asked again here because stop may have run on another thread since the wrapper's own test;
  // such an event is dropped.
  if (active && active->on) active->ops.push_back(std::move(op));
}

// Runs after the open, when the inode is known. An open with neither O_CREAT nor O_TRUNC changes
// no name and no contents, so it leaves no event.
void noteOpen(const char* path, int dirfd, int flags, int fd) {
  if (fd < 0 || !(flags & (O_CREAT | O_TRUNC))) return;
  auto rel = below(path, dirfd);
  struct stat st;
  if (!rel || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::lock_guard<std::mutex> lock(recordMutex);
  if (!active || !active->on) return;
  auto it = active->names.find(*rel);
  // O_CREAT on a file already known under this name finds the same inode and creates nothing.
  // Logging a creation then would make rebuild clear contents that the open had kept.
  if (it == active->names.end() || it->second != st.st_ino) {
    active->names[*rel] = st.st_ino;
    active->tracked.insert(st.st_ino);
    active->ops.push_back({.kind = Op::kCreate, .ino = st.st_ino, .path = *rel});
  }
  if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY)
    active->ops.push_back({.kind = Op::kTruncate, .ino = st.st_ino, .at = 0});
}

void noteWrite(ino_t ino, std::uint64_t at, const char* data, std::size_t n) {
  // The bytes are copied, as the caller may reuse its buffer once the call returns.
  if (n > 0) push({.kind = Op::kWrite, .ino = ino, .at = at, .bytes = std::string(data, n)});
}

// Joins the buffers up to the count really written. With buffers of 10 and 20 bytes and 15
// written, it takes 10 from the first and 5 from the second.
void noteVector(ino_t ino, std::uint64_t at, const iovec* iov, int count, ssize_t written) {
  std::string bytes;
  for (int i = 0; i < count && bytes.size() < static_cast<std::size_t>(written); ++i)
    bytes.append(static_cast<const char*>(iov[i].iov_base),
                 std::min(iov[i].iov_len, static_cast<std::size_t>(written) - bytes.size()));
  noteWrite(ino, at, bytes.data(), bytes.size());
}

// Where write() on `fd` will write.
std::uint64_t writePosition(int fd) {
  struct stat st;
  // With O_APPEND the data goes to the end of the file wherever the descriptor's offset stands.
  // Callers must ask before the real call, which moves both the end and the offset.
  if ((::fcntl(fd, F_GETFL) & O_APPEND) && ::fstat(fd, &st) == 0)
    return static_cast<std::uint64_t>(st.st_size);
  return static_cast<std::uint64_t>(::lseek(fd, 0, SEEK_CUR));
}

// The bytes a copy between descriptors wrote, read back from the target.
void noteCopied(int out, std::uint64_t at, ssize_t written) {
  auto ino = trackedInode(out);
  if (!ino || written <= 0) return;
  std::string bytes(static_cast<std::size_t>(written), '\0');
  // pread leaves the descriptor's offset alone, so the program under test sees no change from this
  // read.
  if (::pread(out, bytes.data(), bytes.size(), static_cast<off_t>(at)) == written)
    noteWrite(*ino, at, bytes.data(), bytes.size());
}

void notePath(Op::Kind kind, const char* path, int dirfd = AT_FDCWD) {
  auto rel = below(path, dirfd);
  if (!rel) return;
  std::lock_guard<std::mutex> lock(recordMutex);
  // Erasing serves as the test too: a name not in the map, such as that of a directory given to
  // remove, leaves no event.
  if (!active || !active->on || !active->names.erase(*rel)) return;
  active->ops.push_back({.kind = kind, .path = *rel});
}

void noteRename(const char* from, int fromDir, const char* to, int toDir) {
  auto a = below(from, fromDir), b = below(to, toDir);
  if (!a || !b) return;
  std::lock_guard<std::mutex> lock(recordMutex);
  if (!active || !active->on) return;
  auto it = active->names.find(*a);
  if (it == active->names.end()) return;
  // A rename onto a known name gives that name the moved inode, as the system does when it
  // replaces the target.
  active->names[*b] = it->second;
  active->names.erase(*a);
  active->ops.push_back({.kind = Op::kRename, .path = *a, .to = *b});
}

// Looks the name up in the libraries after this one in search order, which gives the C library's
// function and not the wrapper of the same name. Without it no call could be passed on, so a
// failed lookup aborts.
template <class F>
F next(const char* name) {
  void* f = ::dlsym(RTLD_NEXT, name);
  if (!f) std::abort();
  return reinterpret_cast<F>(f);
}
// Declares `real` as a static, so each wrapper looks its function up once, on its first call.
#define REAL(name, type) static const auto real = next<type>(name)

// The mode argument is there only when the flags call for one, and reading it otherwise would be
// undefined. O_TMPFILE is made of several bits, one shared with O_DIRECTORY, so the whole mask is
// compared.
int openMode(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

}  // namespace

// ---- The C library's functions, caught

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);

// The asm label gives each function the C library's symbol name for the linker, while the C++ name
// stays clear of the declarations in the system headers.
extern "C" int velmar_open(const char*, int, ...) __asm__("open");
extern "C" int velmar_open64(const char*, int, ...) __asm__("open64");
extern "C" int velmar_openat(int, const char*, int, ...) __asm__("openat");
extern "C" int velmar_openat64(int, const char*, int, ...) __asm__("openat64");
extern "C" int velmar_creat(const char*, mode_t) __asm__("creat");
// The C library's headers turn some open calls into these two entry points when fortified; they
// take no mode.
extern "C" int velmar_open_2(const char*, int) __asm__("__open_2");
extern "C" int velmar_open64_2(const char*, int) __asm__("__open64_2");
extern "C" ssize_t velmar_write(int, const void*, size_t) __asm__("write");
extern "C" ssize_t velmar_pwrite(int, const void*, size_t, off_t) __asm__("pwrite");
extern "C" ssize_t velmar_pwrite64(int, const void*, size_t, off_t) __asm__("pwrite64");
extern "C" ssize_t velmar_writev(int, const iovec*, int) __asm__("writev");
extern "C" ssize_t velmar_pwritev(int, const iovec*, int, off_t) __asm__("pwritev");
extern "C" ssize_t velmar_pwritev64(int, const iovec*, int, off_t) __asm__("pwritev64");
extern "C" int velmar_fsync(int) __asm__("fsync");
extern "C" int velmar_fdatasync(int) __asm__("fdatasync");
extern "C" int velmar_ftruncate(int, off_t) __asm__("ftruncate");
extern "C" int velmar_ftruncate64(int, off_t) __asm__("ftruncate64");
extern "C" int velmar_rename(const char*, const char*) __asm__("rename");
extern "C" int velmar_renameat(int, const char*, int, const char*) __asm__("renameat");
extern "C" int velmar_renameat2(int, const char*, int, const char*, unsigned) __asm__("renameat2");
extern "C" int velmar_unlink(const char*) __asm__("unlink");
extern "C" int velmar_unlinkat(int, const char*, int) __asm__("unlinkat");
extern "C" int velmar_remove(const char*) __asm__("remove");
extern "C" ssize_t velmar_copy_file_range(int, off64_t*, int, off64_t*, size_t,
                                          unsigned) __asm__("copy_file_range");
extern "C" ssize_t velmar_sendfile(int, int, off_t*, size_t) __asm__("sendfile");
extern "C" ssize_t velmar_sendfile64(int, int, off_t*, size_t) __asm__("sendfile64");

namespace {

int openAt(const char* name, int dirfd, const char* path, int flags, int mode) {
  // The fifth character picks the signature: "open" has its end mark there and "open64" a '6',
  // while "openat" and "openat64" have an 'a' and take the directory first.
  Catch c;
  int fd = dirfd == AT_FDCWD && name[4] != 'a' ? next<OpenFn>(name)(path, flags, mode)
                                               : next<OpenAtFn>(name)(dirfd, path, flags, mode);
  if (c.on()) noteOpen(path, dirfd, flags, fd);
  return fd;
}

ssize_t writeAt(int fd, const void* data, size_t n, off_t at,
                ssize_t (*real)(int, const void*, size_t, off_t)) {
  Catch c;
  ssize_t w = real(fd, data, n, at);
  // Only the w bytes the system accepted are logged: a request for 4096 that wrote 100 leaves an
  // event of 100.
  if (w > 0 && c.on())
    if (auto ino = trackedInode(fd))
      noteWrite(*ino, static_cast<std::uint64_t>(at), static_cast<const char*>(data),
                static_cast<std::size_t>(w));
  return w;
}

ssize_t writeVectorAt(int fd, const iovec* iov, int count, off_t at,
                      ssize_t (*real)(int, const iovec*, int, off_t)) {
  Catch c;
  ssize_t w = real(fd, iov, count, at);
  if (w > 0 && c.on())
    if (auto ino = trackedInode(fd))
      noteVector(*ino, static_cast<std::uint64_t>(at), iov, count, w);
  return w;
}

int syncFd(int fd, int (*real)(int)) {
  Catch c;
  int r = real(fd);
  // A sync that failed is not logged, so rebuild does not count the writes before it as durable.
  if (r == 0 && c.on())
    if (auto ino = trackedInode(fd)) push({.kind = Op::kSync, .ino = *ino});
  return r;
}

int truncateFd(int fd, off_t size, int (*real)(int, off_t)) {
  Catch c;
  int r = real(fd, size);
  if (r == 0 && c.on())
    if (auto ino = trackedInode(fd))
      push({.kind = Op::kTruncate, .ino = *ino, .at = static_cast<std::uint64_t>(size)});
  return r;
}

ssize_t sendFile(int out, int in, off_t* offset, size_t count,
                 ssize_t (*real)(int, int, off_t*, size_t)) {
  Catch c;
  // Taken before the copy moves the offset. For a target such as a socket the value means nothing,
  // but noteCopied finds no tracked inode and drops it.
  std::uint64_t at = c.on() ? writePosition(out) : 0;
  ssize_t w = real(out, in, offset, count);
  if (w > 0 && c.on()) noteCopied(out, at, w);
  return w;
}

}  // namespace

int velmar_open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = openMode(flags, args);
  va_end(args);
  return openAt("open", AT_FDCWD, path, flags, mode);
}
int velmar_open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = openMode(flags, args);
  va_end(args);
  return openAt("open64", AT_FDCWD, path, flags, mode);
}
int velmar_openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = openMode(flags, args);
  va_end(args);
  return openAt("openat", dirfd, path, flags, mode);
}
int velmar_openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  int mode = openMode(flags, args);
  va_end(args);
  return openAt("openat64", dirfd, path, flags, mode);
}
int velmar_creat(const char* path, mode_t mode) {
  // creat is defined as open with exactly these flags, so it shares that path.
  return openAt("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, static_cast<int>(mode));
}
int velmar_open_2(const char* path, int flags) {
  return openAt("open", AT_FDCWD, path, flags, 0);
}
int velmar_open64_2(const char* path, int flags) {
  return openAt("open64", AT_FDCWD, path, flags, 0);
}

ssize_t velmar_write(int fd, const void* data, size_t n) {
  REAL("write", ssize_t(*)(int, const void*, size_t));
  Catch c;
  // The inode is found first, so that the position is asked only of tracked files.
  std::optional<ino_t> ino = c.on() ? trackedInode(fd) : std::nullopt;
  std::uint64_t at = ino ? writePosition(fd) : 0;
  ssize_t w = real(fd, data, n);
  if (w > 0 && ino) noteWrite(*ino, at, static_cast<const char*>(data), static_cast<size_t>(w));
  return w;
}
ssize_t velmar_pwrite(int fd, const void* data, size_t n, off_t at) {
  REAL("pwrite", ssize_t(*)(int, const void*, size_t, off_t));
  return writeAt(fd, data, n, at, real);
}
ssize_t velmar_pwrite64(int fd, const void* data, size_t n, off_t at) {
  REAL("pwrite64", ssize_t(*)(int, const void*, size_t, off_t));
  return writeAt(fd, data, n, at, real);
}
ssize_t velmar_writev(int fd, const iovec* iov, int count) {
  REAL("writev", ssize_t(*)(int, const iovec*, int));
  Catch c;
  std::optional<ino_t> ino = c.on() ? trackedInode(fd) : std::nullopt;
  std::uint64_t at = ino ? writePosition(fd) : 0;
  ssize_t w = real(fd, iov, count);
  if (w > 0 && ino) noteVector(*ino, at, iov, count, w);
  return w;
}
ssize_t velmar_pwritev(int fd, const iovec* iov, int count, off_t at) {
  REAL("pwritev", ssize_t(*)(int, const iovec*, int, off_t));
  return writeVectorAt(fd, iov, count, at, real);
}
ssize_t velmar_pwritev64(int fd, const iovec* iov, int count, off_t at) {
  REAL("pwritev64", ssize_t(*)(int, const iovec*, int, off_t));
  return writeVectorAt(fd, iov, count, at, real);
}
int velmar_fsync(int fd) {
  REAL("fsync", int (*)(int));
  return syncFd(fd, real);
}
int velmar_fdatasync(int fd) {
  REAL("fdatasync", int (*)(int));
  return syncFd(fd, real);
}
int velmar_ftruncate(int fd, off_t size) {
  REAL("ftruncate", int (*)(int, off_t));
  return truncateFd(fd, size, real);
}
int velmar_ftruncate64(int fd, off_t size) {
  REAL("ftruncate64", int (*)(int, off_t));
  return truncateFd(fd, size, real);
}
int velmar_rename(const char* from, const char* to) {
  REAL("rename", int (*)(const char*, const char*));
  Catch c;
  int r = real(from, to);
  // Only a rename that succeeded is logged; a failed one left the names as they were.
  if (r == 0 && c.on()) noteRename(from, AT_FDCWD, to, AT_FDCWD);
  return r;
}
int velmar_renameat(int fromDir, const char* from, int toDir, const char* to) {
  REAL("renameat", int (*)(int, const char*, int, const char*));
  Catch c;
  int r = real(fromDir, from, toDir, to);
  if (r == 0 && c.on()) noteRename(from, fromDir, to, toDir);
  return r;
}
int velmar_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL("renameat2", int (*)(int, const char*, int, const char*, unsigned));
  Catch c;
  int r = real(fromDir, from, toDir, to, flags);
  if (r == 0 && c.on()) noteRename(from, fromDir, to, toDir);
  return r;
}
int velmar_unlink(const char* path) {
  REAL("unlink", int (*)(const char*));
  Catch c;
  int r = real(path);
  if (r == 0 && c.on()) notePath(Op::kUnlink, path);
  return r;
}
int velmar_unlinkat(int dirfd, const char* path, int flags) {
  REAL("unlinkat", int (*)(int, const char*, int));
  Catch c;
  int r = real(dirfd, path, flags);
  // With AT_REMOVEDIR the call removes a directory, and the record keeps only the names of files.
  if (r == 0 && c.on() && !(flags & AT_REMOVEDIR)) notePath(Op::kUnlink, path, dirfd);
  return r;
}
int velmar_remove(const char* path) {
  REAL("remove", int (*)(const char*));
  Catch c;
  int r = real(path);
  if (r == 0 && c.on()) notePath(Op::kUnlink, path);
  return r;
}
ssize_t velmar_copy_file_range(int in, off64_t* inAt, int out, off64_t* outAt, size_t n,
                               unsigned flags) {
  REAL("copy_file_range", ssize_t(*)(int, off64_t*, int, off64_t*, size_t, unsigned));
  Catch c;
  // With outAt given, the data goes there and the call then advances *outAt; without it the
  // descriptor's own offset is used and moved. Either way the start must be read beforehand.
  std::uint64_t at = !c.on() ? 0 : outAt ? static_cast<std::uint64_t>(*outAt) : writePosition(out);
  ssize_t w = real(in, inAt, out, outAt, n, flags);
  if (w > 0 && c.on()) noteCopied(out, at, w);
  return w;
}
ssize_t velmar_sendfile(int out, int in, off_t* offset, size_t count) {
  REAL("sendfile", ssize_t(*)(int, int, off_t*, size_t));
  return sendFile(out, in, offset, count, real);
}
ssize_t velmar_sendfile64(int out, int in, off_t* offset, size_t count) {
  REAL("sendfile64", ssize_t(*)(int, int, off_t*, size_t));
  return sendFile(out, in, offset, count, real);
}

// ---- Recording and rebuilding

PowerCut::PowerCut(const std::string& folder) : record_(std::make_unique<Record>()) {
  Catch c;
  record_->folder = fs::absolute(folder).lexically_normal().string();
  if (record_->folder.back() != '/') record_->folder += '/';
  for (const auto& e : fs::recursive_directory_iterator(record_->folder)) {
    // Only regular files enter the snapshot; rebuild makes the directories again from the paths of
    // the files.
    if (!e.is_regular_file()) continue;
    struct stat st;
    if (::stat(e.path().c_str(), &st) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string rel = e.path().string().substr(record_->folder.size());
    record_->initial[rel] = {st.st_ino, std::move(bytes)};
    record_->names[rel] = st.st_ino;
    record_->tracked.insert(st.st_ino);
  }
  // The record becomes visible to the wrappers only here, so the scan above needs no lock. Changes
  // made during the scan are not logged, so the folder must be at rest until the constructor
  // returns.
  std::lock_guard<std::mutex> lock(recordMutex);
  // A throw here leaves the other recorder active and untouched, since this object's destructor
  // does not run.
  if (active) throw std::logic_error("one PowerCut at a time");
  active = record_.get();
}

PowerCut::~PowerCut() {
  stop();
  std::lock_guard<std::mutex> lock(recordMutex);
  // Cleared under the lock before record_ is freed, so a wrapper on another thread finds either a
  // living record or none.
  if (active == record_.get()) active = nullptr;
}

void PowerCut::stop() {
  std::lock_guard<std::mutex> lock(recordMutex);
  // Ends the logging for good, as nothing sets it again; the log stays for cuts and rebuild.
  record_->on = false;
}

void PowerCut::note(std::uint32_t promised) {
  // The note takes its place in the log among the calls, so a rebuild returns the number of the
  // last note before its cut.
  push({.kind = Op::kNote, .note = promised});
}

std::size_t PowerCut::calls() const {
  std::lock_guard<std::mutex> lock(recordMutex);
  // Notes are left out here but counted in Cut::prefix: with 3 calls and 2 notes this gives 3,
  // while a prefix may reach 5.
  return static_cast<std::size_t>(std::count_if(record_->ops.begin(), record_->ops.end(),
                                                [](const Op& o) { return o.kind != Op::kNote; }));
}

std::size_t PowerCut::writes() const {
  std::lock_guard<std::mutex> lock(recordMutex);
  return static_cast<std::size_t>(std::count_if(record_->ops.begin(), record_->ops.end(),
                                                [](const Op& o) { return o.kind == Op::kWrite; }));
}

std::vector<PowerCut::Cut> PowerCut::cuts(std::size_t subsets, std::uint32_t seed) const {
  std::lock_guard<std::mutex> lock(recordMutex);
  const auto& ops = record_->ops;
  std::vector<Cut> out;
  // Runs from 0, the untouched folder, through the whole log. For a write, a note and a sync it
  // gives prefix 0, prefix 1 twice (writes dropped, then kept) and prefix 3.
  for (std::size_t k = 0; k <= ops.size(); ++k) {
    if (k > 0 && ops[k - 1].kind == Op::kNote) continue;  // the same state as the one before
    out.push_back({k, 0, 0});
    if (k > 0 && ops[k - 1].kind == Op::kWrite) out.push_back({k, 1, 0});
  }
  std::mt19937 rng(seed);
  for (std::size_t i = 0; i < subsets && !ops.empty(); ++i)
    out.push_back({1 + rng() % ops.size(), 2, static_cast<std::uint32_t>(rng())});
  return out;
}

std::uint32_t PowerCut::rebuild(const Cut& cut, const std::string& target) const {
  // Must come before the file work below, so that writing the target is not taken for calls of the
  // program under test.
  Catch c;
  std::lock_guard<std::mutex> lock(recordMutex);
  const auto& ops = record_->ops;
  const std::size_t prefix = std::min(cut.prefix, ops.size());
  // A write is durable when a sync of its file follows it within the prefix.
  std::vector<bool> durable(prefix, false);
  std::set<ino_t> synced;
  // Going backwards, a write is durable if a sync of its inode has been met already. For write,
  // sync, write on one file, the last write is not durable and the first one is.
  for (std::size_t i = prefix; i-- > 0;) {
    if (ops[i].kind == Op::kSync) synced.insert(ops[i].ino);
    if (ops[i].kind == Op::kCreate) synced.erase(ops[i].ino);  // an inode number used again
    if (ops[i].kind == Op::kWrite) durable[i] = synced.count(ops[i].ino) > 0;
  }
  // Contents are kept by inode and names apart from them. Truncations, creations, renames and
  // unlinks in the prefix take effect in order whether synced or not; only writes can be lost.
  std::map<ino_t, std::string> files;
  std::map<std::string, ino_t> names;
  for (const auto& [rel, file] : record_->initial) {
    files[file.first] = file.second;
    names[rel] = file.first;
  }
  std::mt19937 rng(cut.seed);
  std::uint32_t promised = 0;
  auto put = [](std::string& content, std::uint64_t at, const char* bytes, std::size_t n) {
    // A write past the end fills the gap with zeros, as in a sparse file: 10 bytes at 4096 into
    // 100 bytes of content make 4106. The gap can also come from an earlier write that was
    // dropped.
    if (content.size() < at + n) content.resize(at + n, '\0');
    content.replace(at, n, bytes, n);
  };
  for (std::size_t i = 0; i < prefix; ++i) {
    const Op& op = ops[i];
    switch (op.kind) {
      case Op::kWrite: {
        std::string& content = files[op.ino];
        // With keep 0 a write that is not durable falls through both branches and leaves content
        // and length as they were.
        if (durable[i] || cut.keep == 1) {
          put(content, op.at, op.bytes.data(), op.bytes.size());
        } else if (cut.keep == 2) {
          for (std::uint64_t from = op.at; from < op.at + op.bytes.size();) {
            // Each piece ends at the next block boundary or at the end of the write. For 200 bytes
            // at 4000 the pieces are 4000 to 4096 and 4096 to 4200, and each is kept or lost on
            // its own.
            std::uint64_t to =
                std::min<std::uint64_t>((from / kBlock + 1) * kBlock, op.at + op.bytes.size());
            if (rng() & 1) put(content, from, op.bytes.data() + (from - op.at), to - from);
            from = to;
          }
        }
        break;
      }
      case Op::kTruncate:
        // Also lengthens a file, with zeros, as ftruncate does.
        files[op.ino].resize(op.at, '\0');
        break;
      case Op::kCreate:
        // The inode number may have belonged to a file deleted earlier, whose bytes must not show
        // up in the new one.
        files[op.ino].clear();
        names[op.path] = op.ino;
        break;
      case Op::kRename:
        if (names.count(op.path)) {
          names[op.to] = names[op.path];
          names.erase(op.path);
        }
        break;
      case Op::kUnlink:
        // Only the name goes. The contents stay in the map for later writes by inode, but a file
        // without a name is not written out.
        names.erase(op.path);
        break;
      case Op::kNote:
        promised = op.note;
        break;
      case Op::kSync:
        break;
    }
  }
  std::error_code ec;
  fs::create_directories(target, ec);
  // Empties the target completely, so that nothing of an earlier rebuild remains; it must be a
  // folder kept for this use, not the recorded one.
  for (const auto& e : fs::directory_iterator(target)) fs::remove_all(e.path(), ec);
  const auto stamp = fs::file_time_type::clock::now();
  for (const auto& [rel, ino] : names) {
    fs::path file = fs::path(target) / rel;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << files[ino];
  }
  // A second pass, after the contents are written, gives the files one common time, so their order
  // of writing cannot be read from their dates.
  for (const auto& [rel, ino] : names) fs::last_write_time(fs::path(target) / rel, stamp, ec);
  return promised;
}

std::string PowerCut::describe(const Cut& cut, std::size_t total) {
  static const char* const kinds[] = {"unsynced writes dropped", "unsynced writes kept",
                                      "a random subset of unsynced writes"};
  // keep is the index into kinds and must be 0, 1 or 2. The seed is shown for 2 alone, the one
  // case whose result depends on it.
  return "cut after call " + std::to_string(cut.prefix) + " of " + std::to_string(total) + ", " +
         kinds[cut.keep] + (cut.keep == 2 ? " (seed " + std::to_string(cut.seed) + ")" : "");
}

}  // namespace table::testing
