/*
 * Lists a folder by Windows mask, and deletes files by walking such a listing. The mask is cut at
 * maskStart into a folder, which is resolved to native form, and a pattern. Each name read is
 * tested against the pattern, then examined by describe, and last held against the attribute
 * filter, so names that do not match cost no statx call. Deletion starts only after the listing is
 * complete, so removals cannot disturb the directory read.
 */
#include "platform/os/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/os/file_ops.h"
#include "platform/os/file_times.h"
#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"

namespace os {
namespace {

// Mask and name both pass through here, so the two sides of a comparison are folded alike. Working
// on 32-bit characters lets "?" stand for one character, not one byte.
std::u32string folded(std::string_view s) {
  std::u32string out = xbase::toChars(s);
  for (char32_t& c : out) c = foldNameChar(c);
  return out;
}

// Wildcard match with backtracking to the last "*".
bool wildMatch(std::u32string_view mask, std::u32string_view name) {
  // `star` is the position of the last "*" and `resume` the place in the name where the text after
  // it was last tried. For "a*b" against "axbb", b first matches at index 2, but the name goes on,
  // so the search resumes at index 3 and succeeds there.
  std::size_t m = 0, n = 0, star = std::u32string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == U'*') {
      star = m++;
      resume = n;
    } else if (star != std::u32string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == U'*') ++m;
  return m == mask.size();
}

timespec toTimespec(const statx_timestamp& t) {
  return {static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)};
}

// Fills an entry for `name` in native `folder`; false when it vanished meanwhile.
bool describe(const std::string& folder, const std::string& name, DirEntry& e) {
  std::string path = joinNative(folder.empty() ? "." : folder, name);
  struct statx link, target;
  constexpr unsigned kMask = STATX_BASIC_STATS | STATX_BTIME;
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, kMask, &link) != 0) return false;
  bool isLink = S_ISLNK(link.stx_mode);
  // A link shows what it points to; a dangling one shows itself.
  const struct statx& st =
      isLink && ::statx(AT_FDCWD, path.c_str(), 0, kMask, &target) == 0 ? target : link;
  e.name = name;
  e.shortName = name;
  e.size = st.stx_size;
  e.writeTime = localFromInstant(toTimespec(st.stx_mtime));
  e.accessTime = localFromInstant(toTimespec(st.stx_atime));
  // The filesystem reports in stx_mask whether it supplied a birth time at all.
  e.creationTime =
      (st.stx_mask & STATX_BTIME) ? localFromInstant(toTimespec(st.stx_btime)) : e.writeTime;
  unsigned bits = S_ISDIR(st.stx_mode) ? attr::kDirectory : attr::kArchive;
  if (isLink) bits |= attr::kReparsePoint;
  // "." and ".." are left out, as they would otherwise need the hidden bit in the filter besides
  // the folder bit.
  if (name.size() > 1 && name[0] == '.' && name != "..") bits |= attr::kHidden;
  if (!(st.stx_mode & S_IWUSR)) bits |= attr::kReadOnly;
  e.attributes = bits;
  return true;
}

// Index at which the pattern begins: 7 for "VelCfg\*.cfg", 2 for "C:*.cdx", 0 for a bare mask,
// which has no folder part.
std::size_t maskStart(std::string_view mask) {
  std::size_t sep = mask.find_last_of("\\/");
  if (sep != std::string_view::npos) return sep + 1;
  // "C:*.cdx": the working folder of that drive.
  return mask.size() >= 2 && mask[1] == ':' ? 2 : 0;
}

}  // namespace

bool maskMatches(std::string_view mask, std::string_view name) {
  if (mask == "*.*") return true;
  std::u32string m = folded(mask);
  // "x.*" fails against "x" in the first attempt for want of a dot; the second uses the mask cut
  // to "x". The cut mask still has to cover the entire name, so "xy" does not match.
  std::u32string n = folded(name);
  if (wildMatch(m, n)) return true;
  return m.size() >= 2 && m.substr(m.size() - 2) == U".*" &&
         wildMatch(std::u32string_view(m).substr(0, m.size() - 2), n);
}

std::string attributeLetters(unsigned bits) {
  static constexpr struct {
    unsigned bit;
    char letter;
  } kLetters[] = {{attr::kCompressed, 'C'}, {attr::kReparsePoint, 'O'}, {attr::kTemporary, 'T'},
                  {attr::kArchive, 'A'},    {attr::kDirectory, 'D'},    {attr::kSystem, 'S'},
                  {attr::kHidden, 'H'},     {attr::kReadOnly, 'R'}};
  std::string out;
  for (const auto& l : kLetters)
    if (bits & l.bit) out += l.letter;
  return out;
}

unsigned attributeFilter(std::string_view letters) {
  unsigned filter = 0;
  for (char c : letters) {
    // Clearing bit 0x20 turns an ASCII lower-case letter into its capital: 'd' (0x64) becomes 'D'
    // (0x44).
    switch (c & ~0x20) {
      case 'D':
        filter |= attr::kDirectory;
        break;
      case 'S':
        filter |= attr::kSystem;
        break;
      case 'H':
        filter |= attr::kHidden;
        break;
      case 'C':
        filter |= attr::kCompressed;
        break;
      case 'O':
        filter |= attr::kReparsePoint;
        break;
      case 'T':
        filter |= attr::kTemporary;
        break;
      default:
        break;
    }
  }
  return filter;
}

bool attributesPass(unsigned filter, unsigned bits) {
  // Leaves the special bits that the filter lacks. A hidden folder has 0x12; with filter 0x10 the
  // bit 0x2 remains and the entry is refused. Read-only and archive are not in kSpecial, so they
  // never hold an entry back.
  return (bits & attr::kSpecial & ~filter) == 0;
}

std::string maskFolder(std::string_view mask) {
  std::size_t start = maskStart(mask);
  return start == 0 ? std::string() : resolvePath(mask.substr(0, start));
}

std::vector<DirEntry> listDirectory(std::string_view mask, unsigned filter) {
  std::string folder = maskFolder(mask);
  std::string_view pattern = mask.substr(maskStart(mask));
  std::vector<DirEntry> out;
  // A mask that ends in a separator names a folder but no entries, so nothing is listed.
  if (pattern.empty()) return out;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          ::closedir);
  if (!dir) return out;
  while (dirent* d = ::readdir(dir.get())) {
    DirEntry e;
    if (maskMatches(pattern, d->d_name) && describe(folder, d->d_name, e) &&
        attributesPass(filter, e.attributes))
      out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    std::u32string fa = folded(a.name), fb = folded(b.name);
    // Names that are equal once folded are ordered by their raw bytes, which keeps the result the
    // same from run to run.
    return fa != fb ? fa < fb : a.name < b.name;
  });
  return out;
}

int deleteFiles(std::string_view mask) {
  std::string folder = maskFolder(mask);
  int deleted = 0;
  // The names are native already, so they go to deleteNativeFile without another resolvePath. Each
  // call records its own outcome, so the last error afterwards tells only of the last file tried.
  for (const DirEntry& e : listDirectory(mask, 0))
    if (deleteNativeFile(folder.empty() ? e.name : joinNative(folder, e.name)) == 0) ++deleted;
  return deleted;
}

}  // namespace os
