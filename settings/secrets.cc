/*
 * Keeps named values in a small text file of name=hex lines and decodes passwords of the older
 * scrambled form. Nothing is cached: get and put each read the whole file into a sorted map, after
 * checks on its kind, owner, mode and size. put changes that map and writes all of it to a
 * temporary file, which then takes the old one's place by rename. The scrambler key is separate
 * state, shared by the whole process.
 */
#include "settings/secrets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

#include "framework/award_titles.h"
#include "platform/os/crypt.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/unique_fd.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/numbers.h"

namespace settings {
namespace {

using Entries = std::map<std::string, std::string, std::less<>>;

// A digit's index is its value, for encoding and decoding alike. Upper-case digits are not found,
// so hexDecode rejects them.
constexpr std::string_view kHex = "0123456789abcdef";
// Far above any real file (a few short entries); a larger one is not ours to load.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

std::error_code lastErrno() {
  return {errno, std::generic_category()};
}

// The bytes are taken as unsigned so that those above 0x7F also give indexes from 0 to 15: 0xE4
// becomes "e4". Hex also keeps a line break inside a value from splitting its line.
std::string hexEncode(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::optional<std::string> hexDecode(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto hi = kHex.find(text[i]), lo = kHex.find(text[i + 1]);
    if (hi == std::string_view::npos || lo == std::string_view::npos) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

void logRefusal(const std::string& path, std::string_view why, std::error_code error) {
  xbase::Error entry;
  entry.kind = xbase::ErrorKind::kOpenFailed;
  entry.subsystem = "VELMAR";
  entry.operation = "SECRETS";
  entry.description = "Secrets file not used: " + std::string(why);
  entry.osCode = error.value();
  entry.fileName = path;
  xbase::appendErrorLog(entry);
}

// Reads every entry; a missing file is empty. Refuses files others could read or replace.
std::error_code readEntries(const std::string& path, Entries& entries) {
  // Without waiting: a FIFO or a device put in its place must not block the reader.
  os::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT) return {};
    // The code is saved before logging, which may change errno. O_NOFOLLOW makes a symbolic link
    // fail with ELOOP.
    std::error_code error = lastErrno();
    logRefusal(path, errno == ELOOP ? "it is a symbolic link" : error.message(), error);
    return error;
  }
  struct stat info {};
  // The checks ask the open descriptor, not the path, so they hold for the very file that is read,
  // even if the name passes to another file meanwhile.
  if (::fstat(fd.get(), &info) != 0) return lastErrno();
  auto refuse = [&](std::string_view why) {
    std::error_code error = std::make_error_code(std::errc::permission_denied);
    logRefusal(path, why, error);
    return error;
  };
  if (!S_ISREG(info.st_mode)) return refuse("it is not a plain file");
  if (info.st_uid != ::geteuid()) return refuse("it belongs to another user");
  // 077 covers the bits of group and others: 0600 passes, while 0640 leaves 040 and is refused.
  if (info.st_mode & 077)
    return refuse("group or others may access it; make it private (chmod 600) and try again");
  auto tooLarge = [&] {
    std::error_code error = std::make_error_code(std::errc::file_too_large);
    logRefusal(path, "it is larger than 1 MB, far more than any secrets file holds", error);
    return error;
  };
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) return tooLarge();
  std::string content;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastErrno();
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
    if (content.size() > kMaxFileSize) return tooLarge();  // grew while being read
  }
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    // A last line without a newline still counts; start then ends up past the content and stops
    // the loop.
    if (end == std::string::npos) end = content.size();
    std::string_view line(content.data() + start, end - start);
    std::size_t eq = line.find('=');
    // Lines without "=" or with bad hex are skipped, and of two lines with the same name the first
    // wins.
    if (eq != std::string_view::npos)
      if (auto value = hexDecode(line.substr(eq + 1)))
        entries.try_emplace(std::string(line.substr(0, eq)), *std::move(value));
    start = end + 1;
  }
  return {};
}

// write may take only part of the bytes, so the rest is offered again until none is left.
std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastErrno();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Replaces the file by a new owner-only file holding `entries`; removes it when they are none.
std::error_code writeEntries(const std::string& path, const Entries& entries) {
  if (entries.empty()) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return lastErrno();
    return {};
  }
  std::string content;
  for (const auto& [name, value] : entries) content += name + "=" + hexEncode(value) + "\n";
  static std::atomic<unsigned> counter{0};
  std::string temp;
  os::UniqueFd fd;
  // A leftover file of the same name makes O_EXCL fail with EEXIST; the counter then gives another
  // name, for up to 100 tries. Other errors end the loop at once.
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    temp = path + ".new" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    fd = os::UniqueFd(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && errno != EEXIST) return lastErrno();
  }
  if (!fd.valid()) return std::make_error_code(std::errc::file_exists);
  std::error_code error = writeAll(fd.get(), content);
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (!error && ::fsync(fd.get()) != 0) error = lastErrno();
  if (int closed = fd.close(); !error && closed != 0) error = {closed, std::generic_category()};
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = lastErrno();
  if (error) ::unlink(temp.c_str());
  return error;
}

std::string& scramblerKey() {
  static std::string key = "k7mq4p";
  return key;
}

}  // namespace

std::string secretsPath() {
  // Found as the configuration's own file is: the name is upper-cased after the first start.
  return os::resolvePath(os::joinNative(os::programFolder(),
                                        "VelCfg/" + framework::activeConfiguration() + ".secrets"));
}

SecretStore::SecretStore(std::string nativePath) : path_(std::move(nativePath)) {}

// readEntries can fail only before it parses a line, so a lookup with an error set carries no
// value.
SecretStore::Lookup SecretStore::get(std::string_view name) const {
  Entries entries;
  Lookup lookup;
  lookup.error = readEntries(path_, entries);
  if (auto at = entries.find(name); at != entries.end()) lookup.value = at->second;
  return lookup;
}

std::error_code SecretStore::put(std::string_view name, std::string_view value) {
  Entries entries;
  // A refused or unreadable file ends the call here, before anything is written over it.
  if (std::error_code error = readEntries(path_, entries)) return error;
  auto at = entries.find(name);
  if (value.empty()) {
    if (at == entries.end()) return {};
    entries.erase(at);
  } else if (at != entries.end() && at->second == value) {
    return {};
  } else {
    entries.insert_or_assign(std::string(name), std::string(value));
  }
  // When the last name was erased the map is empty, and writeEntries deletes the file.
  return writeEntries(path_, entries);
}

std::string legacyScramblerKey() {
  return scramblerKey();
}

void setLegacyScramblerKey(std::string key) {
  scramblerKey() = std::move(key);
}

// "065066" gives the bytes 65 and 66; a code above 255 keeps its low eight bits, so 300 becomes
// 44. The bytes are unscrambled before the conversion to UTF-8, which would otherwise change the
// input that the key applies to.
std::string LEGACYPASSWORDDECODE(std::string_view digits, std::string_view key) {
  std::string scrambled;
  for (std::size_t i = 0; i < digits.size(); i += 3) {
    double code = xbase::VAL(digits.substr(i, 3));
    scrambled += static_cast<char>(code > 0 ? static_cast<unsigned>(code) & 0xFF : 0);
  }
  return xbase::cp1252ToUtf8(os::CRYPT(scrambled, key));
}

}  // namespace settings
