/*
 * Keeps one process-wide list of window sources and answers title searches by asking the sources
 * for their windows at the time of the call. A registration guard adds its source on construction
 * and takes it out on destruction, so a source must outlive its guard. Process names are looked up
 * separately, by reading procRoot afresh on each call.
 */
#include "platform/os/window_registry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace os {
namespace {

struct Registered {
  const WindowSource* source;
  WindowSourceKind kind;
};

std::vector<Registered>& sources() {
  static std::vector<Registered> list;
  return list;
}

std::u32string upper(std::string_view s) {
  std::u32string chars = xbase::toChars(s);
  for (char32_t& c : chars) c = xbase::upperChar(c);
  return chars;
}

template <typename Match>
std::optional<FoundWindow> findFirst(Match match) {
  // Sorting a copy leaves the shared list in registration order, and the stable sort lets sources
  // of the same kind answer in that order.
  std::vector<Registered> ordered = sources();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Registered& a, const Registered& b) { return a.kind < b.kind; });
  for (const Registered& r : ordered) {
    for (TopWindow& w : r.source->topWindows()) {
      if (match(w.title)) return FoundWindow{std::move(w), r.source, r.kind};
    }
  }
  return std::nullopt;
}

}  // namespace

WindowSourceRegistration::WindowSourceRegistration(const WindowSource& source,
                                                   WindowSourceKind kind)
    : source_(&source) {
  sources().push_back({&source, kind});
}

WindowSourceRegistration::~WindowSourceRegistration() {
  std::erase_if(sources(), [this](const Registered& r) { return r.source == source_; });
}

std::optional<FoundWindow> findWindowContaining(std::string_view text) {
  std::u32string needle = upper(text);
  return findFirst(
      [&](const std::string& title) { return upper(title).find(needle) != std::u32string::npos; });
}

std::optional<FoundWindow> findWindowByTitle(std::string_view title) {
  return findFirst([&](const std::string& t) { return t == title; });
}

bool isApplicationRunning(std::string_view name, const std::string& procRoot) {
  return findWindowContaining(name) || isProcessRunning(name, procRoot);
}

bool isProcessRunning(std::string_view name, const std::string& procRoot) {
  // The cut matches the kernel's limit on comm: "inventory-manager" is looked up as
  // "INVENTORY-MANAG".
  std::u32string wanted = upper(name).substr(0, 15);
  if (wanted.empty()) return false;
  // With the error code a procRoot that cannot be listed ends the loop and gives false instead of
  // throwing.
  std::error_code ec;
  namespace fs = std::filesystem;
  for (fs::directory_iterator it(procRoot, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string pid = path.filename().string();
    if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // A process may end between the listing and this read; getline then fails and the search moves
    // on.
    std::ifstream in(path / "comm");
    std::string comm;
    if (std::getline(in, comm) && upper(comm) == wanted) return true;
  }
  return false;
}

}  // namespace os
