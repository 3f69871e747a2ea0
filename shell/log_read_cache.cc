#include "shell/log_read_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/os/folders.h"
#include "platform/os/paths.h"

namespace shell {
namespace {

std::int64_t nanoseconds(const timespec& t) {
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A file's identity as text ("device inode size modified changed"); empty when it is not a
// regular file.
struct Stamp {
  std::string text;
  std::int64_t modified = 0, changed = 0;
};

Stamp stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Stamp s{{}, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
  s.text = std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' +
           std::to_string(st.st_size) + ' ' + std::to_string(s.modified) + ' ' +
           std::to_string(s.changed);
  return s;
}

// Whether a later write could no longer leave the times as they are. File times come from the
// kernel's coarse clock; a file system that keeps whole seconds shows no nanoseconds, and then
// the margin is two seconds.
bool settled(const Stamp& s) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const bool wholeSeconds = s.modified % 1'000'000'000 == 0 && s.changed % 1'000'000'000 == 0;
  const std::int64_t margin = wholeSeconds ? 2'000'000'000 : 50'000'000;
  return nanoseconds(now) - std::max(s.modified, s.changed) >= margin;
}

// The kept values, one line each: "<key>\t<table>\t<table's stamp>\t<value>".
std::string keptFile() {
  return os::resolvePath(os::programFolder() + "__LOGKEPT__.TXT");
}

std::string keptBagFile() {
  return os::resolvePath(os::programFolder() + "__GQSLKEPT__.CDX");
}

struct Line {
  std::string key, table, stamp, value;
};

// The lines as last read, while the file stays as it was then: an opening asks for two values.
struct KeptLines {
  std::string stamp;
  std::vector<Line> lines;
};

KeptLines& keptLines() {
  static KeptLines kept;
  return kept;
}

std::vector<Line> readKept() {
  const std::string file = keptFile();
  const Stamp now = stampOf(file);
  KeptLines& kept = keptLines();
  if (!now.text.empty() && now.text == kept.stamp) return kept.lines;
  std::vector<Line> lines;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Line l;
    if (std::getline(fields, l.key, '\t') && std::getline(fields, l.table, '\t') &&
        std::getline(fields, l.stamp, '\t') && std::getline(fields, l.value))
      lines.push_back(std::move(l));
  }
  kept = {settled(now) ? now.text : std::string(), lines};
  return lines;
}

std::optional<std::string> keptValue(const std::string& key, const std::string& table,
                                     const Stamp& stamp) {
  if (stamp.text.empty()) return std::nullopt;
  for (const Line& l : readKept())
    if (l.key == key && l.table == table && l.stamp == stamp.text) return l.value;
  return std::nullopt;
}

// Written in place of the old file without a sync: a file lost or torn by a crash only costs
// the next opening its pass over the log.
void keep(const std::string& key, const std::string& table, const Stamp& stamp,
          const std::string& value) {
  std::vector<Line> lines = readKept();
  std::erase_if(lines, [&](const Line& l) { return l.key == key; });
  lines.push_back({key, table, stamp.text, value});
  const std::string file = keptFile(), fresh = file + ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    for (const Line& l : lines)
      out << l.key << '\t' << l.table << '\t' << l.stamp << '\t' << l.value << '\n';
    if (!out.flush()) {
      std::remove(fresh.c_str());
      return;
    }
  }
  if (std::rename(fresh.c_str(), file.c_str()) != 0) std::remove(fresh.c_str());
  keptLines() = {};
}

// The bytes of `from` in a new file `to`, without the sync of os::copyFile: a copy is only taken
// while its stamp is the one noted, so one lost or torn by a crash is made again.
bool copyUnsynced(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ostringstream read;
  if (!in || !(read << in.rdbuf())) return false;
  const std::string bytes = read.str();
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// Whether the table is still as `before` and settled, so that what was read from it may be kept.
bool unchangedAndSettled(const std::string& table, const Stamp& before) {
  const Stamp after = stampOf(table);
  return !before.text.empty() && after.text == before.text && settled(after);
}

}  // namespace

std::optional<std::string> keptLogRead(const std::string& table, std::string_view key,
                                       const std::function<std::optional<std::string>()>& read) {
  // Stored behind a mark, so that an empty text is a value too.
  const std::string name(key);
  const Stamp before = stampOf(table);
  if (std::optional<std::string> kept = keptValue(name, table, before))
    if (!kept->empty() && kept->front() == '=') return kept->substr(1);
  std::optional<std::string> text = read();
  if (text && text->find('\n') == std::string::npos && unchangedAndSettled(table, before))
    keep(name, table, before, "=" + *text);
  return text;
}

std::uint32_t keptQslCount(const std::string& table, std::string_view kind,
                           const std::function<std::uint32_t(bool& whole)>& count) {
  std::uint32_t counted = 0;
  bool fresh = false;
  const std::optional<std::string> text =
      keptLogRead(table, "count " + std::string(kind), [&]() -> std::optional<std::string> {
        fresh = true;
        bool whole = true;
        counted = count(whole);
        if (!whole) return std::nullopt;
        return std::to_string(counted);
      });
  if (fresh || !text) return counted;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text->c_str(), &end, 10);
  bool whole = true;
  return !text->empty() && end && *end == 0 ? std::uint32_t(n) : count(whole);
}

bool keptOutgoingBag(const std::string& table, const std::string& bag,
                     const std::function<bool()>& build) {
  const std::string kept = keptBagFile();
  const Stamp before = stampOf(table);
  if (std::optional<std::string> copy = keptValue("outgoing bag", table, before))
    if (*copy == stampOf(kept).text && copyUnsynced(kept, os::resolvePath(bag))) return true;
  if (!build()) return false;
  if (unchangedAndSettled(table, before)) {
    ::unlink(kept.c_str());
    if (copyUnsynced(os::resolvePath(bag), kept))
      keep("outgoing bag", table, before, stampOf(kept).text);
  }
  return true;
}

}  // namespace shell
