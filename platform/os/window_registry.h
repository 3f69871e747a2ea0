// Finding top-level windows by title. Linux has no system-wide window list a program may search,
// so the layers that own windows register themselves as sources: the GUI model (this process's
// windows) and the IPC layer (local peers, each announced with a title). Searches ask the
// sources in the order of their kind, so the program's own windows and its peers answer before
// anything else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

struct TopWindow {
  std::string title;
  std::uint64_t id = 0;  // the source's own handle of the window
  bool visible = true;
};

// Search order of the sources.
enum class WindowSourceKind { kOwn = 0, kPeer = 1, kDesktop = 2 };

class WindowSource {
 public:
  virtual ~WindowSource() = default;
  // The source's top-level windows, visible or not, at the time of the call.
  virtual std::vector<TopWindow> topWindows() const = 0;
};

// Registers `source` (not owned) for the lifetime of the guard. GUI thread only.
class WindowSourceRegistration {
 public:
  WindowSourceRegistration(const WindowSource& source, WindowSourceKind kind);
  ~WindowSourceRegistration();
  WindowSourceRegistration(const WindowSourceRegistration&) = delete;
  WindowSourceRegistration& operator=(const WindowSourceRegistration&) = delete;

 private:
  const WindowSource* source_;
};

struct FoundWindow {
  TopWindow window;
  const WindowSource* source = nullptr;
  WindowSourceKind kind = WindowSourceKind::kOwn;
};

// The first window whose title contains `text`, both compared in upper case (Windows-1252 letters
// included, so "ä" finds "Ä"). An empty text matches every window.
std::optional<FoundWindow> findWindowContaining(std::string_view text);
// The first window whose title is exactly `title`.
std::optional<FoundWindow> findWindowByTitle(std::string_view title);

// True when a window title contains `name` (as findWindowContaining) or a running process's name
// (/proc/<pid>/comm) equals `name` ignoring case. Process names are at most 15 characters, so
// only the first 15 of `name` are compared. `procRoot` is for tests.
bool isApplicationRunning(std::string_view name, const std::string& procRoot = "/proc");
// True when a running process's name (/proc/<pid>/comm, at most 15 characters) equals the first
// 15 characters of `name` ignoring case; windows are not asked. `procRoot` is for tests.
bool isProcessRunning(std::string_view name, const std::string& procRoot = "/proc");

}  // namespace os
